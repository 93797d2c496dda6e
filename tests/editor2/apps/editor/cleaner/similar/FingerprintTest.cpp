#include <cleaner/similar/Fingerprint.h>
#include <cleaner/similar/SimilarCandidates.h>

#include <testsupport/Paths.h>

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// Pixel (x, y) holds red x, green y and blue 7.
Ptr<Image> coordinateImage(int width, int height)
{
    Ptr<Image> image = Image::create(width, height, Image::FORMAT_RGB8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Image::Pixel pixel;
            pixel.i.r = x;
            pixel.i.g = y;
            pixel.i.b = 7;
            image->set2D(x, y, pixel);
        }
    return image;
}

// The pixel under the centre of cell `cell` of `cells` along an axis of `pixels` < `cells`.
int pixelUnderCentre(int cell, int cells, int pixels)
{
    return int(std::floor((cell + 0.5) * pixels / cells));
}

// Along an axis shorter than the grid every cell shows the pixel under its centre, so no cell is
// left black; along an axis of at least N pixels a cell is the mean of its whole pixels.
TEST(FingerprintTest, SmallSides_EveryCellShowsThePixelUnderItsCentre)
{
    struct Case
    {
        int width, height, n;
    } const cases[] = {{10, 10, 32}, {32, 32, 128}, {64, 32, 128}, {31, 7, 32},
                       {200, 16, 32}, {16, 200, 32}, {1, 1, 256}, {255, 3, 256}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.n);
        Fingerprint print;
        ASSERT_TRUE(cleaner::fingerprint(coordinateImage(c.width, c.height), c.n, print));
        ASSERT_EQ(print.cells(), c.n * c.n);
        std::set<int> columns;
        std::set<int> rows;
        for (int r = 0; r < c.n; ++r) {
            for (int col = 0; col < c.n; ++col) {
                // A whole cell of k pixels from p holds the mean coordinate p + (k - 1) / 2.
                const int span_x = c.width / c.n;
                const int span_y = c.height / c.n;
                const int x = c.width < c.n ? pixelUnderCentre(col, c.n, c.width) : col * span_x + (span_x - 1) / 2;
                const int y = c.height < c.n ? pixelUnderCentre(r, c.n, c.height) : r * span_y + (span_y - 1) / 2;
                const size_t cell = size_t(r * c.n + col);
                ASSERT_EQ(print.red[cell], x) << r << "," << col;
                ASSERT_EQ(print.green[cell], y) << r << "," << col;
                ASSERT_EQ(print.blue[cell], 7) << r << "," << col;
                columns.insert(print.red[cell]);
                rows.insert(print.green[cell]);
            }
        }
        // Every pixel of a short side shows in the grid.
        if (c.width < c.n) {
            EXPECT_EQ(int(columns.size()), c.width);
        }
        if (c.height < c.n) {
            EXPECT_EQ(int(rows.size()), c.height);
        }
    }
}

// A picture of N x N pixels or more: each cell is the truncated mean of its (W / N) x (H / N)
// pixels from the top left, the pixels past N whole cells unsampled.
TEST(FingerprintTest, PicturesOfAtLeastNByN_CellsAreTheMeansOfTheirPixels)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    struct Case
    {
        int width, height;
    } const sizes[] = {{300, 257}, {256, 256}, {1000, 260}, {32, 32}};
    for (const Case &size : sizes) {
        Ptr<Image> image = Image::create(size.width, size.height, Image::FORMAT_RGB8);
        unsigned char *bytes = image->getPixels();
        for (int i = 0; i < size.width * size.height * 3; ++i)
            bytes[i] = static_cast<unsigned char>(byte(random));
        for (const int n : {32, 64, 128, 256}) {
            if (size.width < n || size.height < n)
                continue;
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << " at " << n);
            Fingerprint print;
            ASSERT_TRUE(cleaner::fingerprint(image, n, print));
            const int cw = size.width / n;
            const int ch = size.height / n;
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    int sum[3] = {0, 0, 0};
                    for (int y = r * ch; y < (r + 1) * ch; ++y)
                        for (int x = c * cw; x < (c + 1) * cw; ++x)
                            for (int channel = 0; channel < 3; ++channel)
                                sum[channel] += bytes[(y * size.width + x) * 3 + channel];
                    const size_t cell = size_t(r * n + c);
                    ASSERT_EQ(print.red[cell], sum[0] / (cw * ch)) << r << "," << c;
                    ASSERT_EQ(print.green[cell], sum[1] / (cw * ch)) << r << "," << c;
                    ASSERT_EQ(print.blue[cell], sum[2] / (cw * ch)) << r << "," << c;
                }
            }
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

// Small pictures: the sample's textures and sprite (32 x 32, and 64 x 32 or 32 x 64) and generated
// ones of sides that divide no grid. However fine the grid, unlike pictures stay apart and
// identical ones match fully; a 32 x 32 picture compares the same at every grid, each pixel
// filling an equal square of cells.
TEST(FingerprintTest, SmallPictures_UnlikeStayApartAndIdenticalMatchAtEveryGrid)
{
    struct Picture
    {
        std::string name;
        Ptr<Image> image;
    };
    std::vector<Picture> pictures;
    for (const char *file : {"textures/rock_alb.png", "textures/stripes.png", "addons/forest/pine.png",
                             "textures/noise_unused.png", "textures/wood_alb.png", "textures/wood_n.png"}) {
        const QString path = testsupport::examplePath(QStringLiteral("Showcase/data/") + QLatin1String(file));
        pictures.push_back({file, Image::create(path.toUtf8().constData())});
        ASSERT_FALSE(pictures.back().image->isEmpty()) << file;
    }
    Ptr<Image> checker = filledImage(24, 24, 0, 0, 0);
    Ptr<Image> gradient = filledImage(10, 6, 0, 0, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            Image::Pixel pixel;
            pixel.i.r = pixel.i.g = pixel.i.b = (x / 3 + y / 3) % 2 ? 255 : 0;
            checker->set2D(x, y, pixel);
            if (x < 10 && y < 6) {
                pixel.i.r = x * 25;
                pixel.i.g = 128;
                pixel.i.b = 255 - y * 40;
                gradient->set2D(x, y, pixel);
            }
        }
    pictures.push_back({"24 x 24 checker", checker});
    pictures.push_back({"10 x 6 gradient", gradient});

    const auto printOf = [](const Ptr<Image> &image, int n) {
        Fingerprint print;
        EXPECT_TRUE(cleaner::fingerprint(Image::create(image), n, print));
        return print;
    };
    for (size_t a = 0; a < pictures.size(); ++a) {
        for (size_t b = a; b < pictures.size(); ++b) {
            double at32 = 0.0;
            for (const int n : {32, 64, 128, 256}) {
                const double similarity = cleaner::compare(printOf(pictures[a].image, n), printOf(pictures[b].image, n));
                const std::string pair = pictures[a].name + " / " + pictures[b].name + " at " + std::to_string(n);
                if (a == b)
                    EXPECT_EQ(similarity, 100.0) << pair;
                else
                    EXPECT_LT(similarity, 95.0) << pair;
                const bool square32 = pictures[a].image->getWidth(0) == 32 && pictures[a].image->getHeight(0) == 32 &&
                                      pictures[b].image->getWidth(0) == 32 && pictures[b].image->getHeight(0) == 32;
                if (n == 32) {
                    at32 = similarity;
                } else if (square32) {
                    EXPECT_EQ(similarity, at32) << pair;
                }
            }
        }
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
