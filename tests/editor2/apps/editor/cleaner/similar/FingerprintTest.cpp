#include <cleaner/similar/Fingerprint.h>
#include <cleaner/similar/SimilarCandidates.h>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace {

using cleaner::Fingerprint;
using Korvane::Image;
using Korvane::Ptr;

Ptr<Image> filledImage(int width, int height, int r, int g, int b)
{
    Ptr<Image> image = Image::create(width, height, Image::FORMAT_RGB8);
    unsigned char *pixel = image->getPixels();
    for (int i = 0; i < width * height; ++i, pixel += 3) {
        pixel[0] = static_cast<unsigned char>(r);
        pixel[1] = static_cast<unsigned char>(g);
        pixel[2] = static_cast<unsigned char>(b);
    }
    return image;
}

Fingerprint uniform(int n, int value)
{
    Fingerprint print;
    print.red.resize(size_t(n * n), static_cast<unsigned char>(value));
    print.green = print.red;
    print.blue = print.red;
    return print;
}

TEST(FingerprintTest, SmallImagesFillOnlyTheCellsTheyCover)
{
    Fingerprint print;
    ASSERT_TRUE(cleaner::fingerprint(filledImage(10, 10, 200, 100, 50), 32, print));
    ASSERT_EQ(print.cells(), 32 * 32);
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            const bool inside = r < 10 && c < 10;
            const size_t cell = size_t(r * 32 + c);
            EXPECT_EQ(print.red[cell], inside ? 200 : 0) << r << "," << c;
            EXPECT_EQ(print.blue[cell], inside ? 50 : 0) << r << "," << c;
        }
    }
}

TEST(FingerprintTest, WideImagesAreSampledInWholeCellsInsideTheImage)
{
    // 300 x 100 over 32 cells: cells of 9 x 3 pixels; the columns from 288 and the rows from
    // 96 are not sampled, so white there changes nothing.
    Ptr<Image> image = filledImage(300, 100, 0, 0, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (x >= 288 || y >= 96) {
                Image::Pixel white;
                white.i.r = white.i.g = white.i.b = 255;
                image->set2D(x, y, white);
            }
    // One pixel of the last cell of the first row differs: (287, 0) lies in cell (0, 31).
    Image::Pixel grey;
    grey.i.r = 27 * 9;
    image->set2D(287, 0, grey);
    Fingerprint print;
    ASSERT_TRUE(cleaner::fingerprint(image, 32, print));
    for (int cell = 0; cell < 32 * 32; ++cell) {
        EXPECT_EQ(print.red[size_t(cell)], cell == 31 ? 9 : 0) << cell;
        EXPECT_EQ(print.green[size_t(cell)], 0) << cell;
    }
}

TEST(FingerprintTest, ImagesWithoutPixelsHaveNoFingerprintAndAreLikeNothing)
{
    Fingerprint print = uniform(2, 7);
    EXPECT_FALSE(cleaner::fingerprint(Image::create(), 32, print));
    EXPECT_TRUE(print.empty());
    EXPECT_FALSE(cleaner::fingerprint(Ptr<Image>(), 32, print));

    const Fingerprint black = uniform(32, 0);
    EXPECT_EQ(cleaner::compare(print, black), 0.0);
    EXPECT_EQ(cleaner::compare(black, print), 0.0);
    EXPECT_EQ(cleaner::compare(print, print), 0.0);
    EXPECT_EQ(cleaner::compare(uniform(8, 0), black), 0.0);
}

TEST(FingerprintTest, CompareMeasuresTheWorstChannel)
{
    Fingerprint print;
    ASSERT_TRUE(cleaner::fingerprint(filledImage(64, 64, 10, 20, 30), 32, print));
    EXPECT_EQ(cleaner::compare(print, print), 100.0);
    EXPECT_EQ(cleaner::compare(uniform(32, 255), uniform(32, 0)), 0.0);
    Fingerprint half = uniform(4, 0);
    for (int i = 0; i < 8; ++i)
        half.green[size_t(i)] = 255;
    EXPECT_EQ(cleaner::compare(half, uniform(4, 0)), 50.0);
}

TEST(FingerprintTest, ThePairAtTheThresholdLinksAndTheOneBelowDoesNot)
{
    // 4 cells: a distance of 51 in one channel gives exactly 95 %.
    const int64_t bound = cleaner::SimilarCandidates::distanceBound(4, 95);
    ASSERT_EQ(bound, 51);
    ASSERT_EQ(cleaner::similarityOfDistance(51, 4), 95.0);
    EXPECT_EQ(cleaner::SimilarCandidates::distanceBound(4, 101), -1);
    EXPECT_EQ(cleaner::SimilarCandidates::distanceBound(4, 0), 4 * 255);

    Korvane::Vector<Fingerprint> prints;
    prints.append(uniform(2, 100));
    prints.append(uniform(2, 100));
    prints.append(uniform(2, 100));
    prints[1].red[0] = 151; // distance 51
    prints[2].blue[3] = 152; // distance 52
    const cleaner::SimilarCandidates candidates(prints, 95);
    EXPECT_EQ(cleaner::compare(prints[0], prints[1]), 95.0);
    const Korvane::Vector<int> similar = candidates.similarTo(0);
    EXPECT_EQ(std::vector<int>(similar.begin(), similar.end()), std::vector<int>{1});
    EXPECT_TRUE(candidates.similarTo(1).empty());
}

// Random fingerprints with pairs planted at, just above and just below the threshold: the
// candidates give exactly the links of comparing every pair.
TEST(FingerprintTest, CandidatesGiveTheLinksOfTheAllPairsComparison)
{
    std::mt19937 random(7);
    const int n = 8;
    const int cells = n * n;
    const int threshold = 95;
    const int64_t bound = cleaner::SimilarCandidates::distanceBound(cells, threshold);
    Korvane::Vector<Fingerprint> prints;
    auto randomPrint = [&](int base, int spread) {
        Fingerprint print = uniform(n, 0);
        std::uniform_int_distribution<int> noise(-spread, spread);
        for (int i = 0; i < cells; ++i) {
            print.red[size_t(i)] = static_cast<unsigned char>(std::clamp(base + noise(random), 0, 255));
            print.green[size_t(i)] = static_cast<unsigned char>(std::clamp(base / 2 + noise(random), 0, 255));
            print.blue[size_t(i)] = static_cast<unsigned char>(std::clamp(255 - base + noise(random), 0, 255));
        }
        return print;
    };
    // A copy of `print` whose red channel lies `distance` away, spread over the cells.
    auto shifted = [&](const Fingerprint &print, int64_t distance) {
        Fingerprint copy = print;
        for (int i = 0; i < cells && distance > 0; ++i) {
            const int value = copy.red[size_t(i)];
            const int step = int(std::min<int64_t>(distance, value < 128 ? 255 - value : value));
            copy.red[size_t(i)] = static_cast<unsigned char>(value < 128 ? value + step : value - step);
            distance -= step;
        }
        return copy;
    };
    std::uniform_int_distribution<int> base(20, 235);
    for (int i = 0; i < 150; ++i) {
        prints.append(randomPrint(base(random), 12));
        if (i % 10 == 0) {
            const Fingerprint seed = prints.last();
            prints.append(shifted(seed, bound));
            prints.append(shifted(seed, bound + 1));
            prints.append(shifted(seed, bound - 1));
        }
    }
    prints.append(Fingerprint());
    prints.append(uniform(4, 0));

    const cleaner::SimilarCandidates candidates(prints, threshold);
    std::set<std::pair<int, int>> expected;
    std::set<std::pair<int, int>> found;
    int64_t comparisons = 0;
    for (int i = 0; i < prints.size(); ++i) {
        for (int j = i + 1; j < prints.size(); ++j)
            if (cleaner::compare(prints[size_t(i)], prints[size_t(j)]) >= double(threshold))
                expected.insert({i, j});
        for (const int j : candidates.similarTo(i, &comparisons))
            found.insert({i, j});
    }
    EXPECT_EQ(found, expected);
    EXPECT_GE(expected.size(), 30u);
    const int64_t all_pairs = int64_t(prints.size()) * (prints.size() - 1) / 2;
    EXPECT_LT(comparisons, all_pairs / 4);
}

} // namespace
