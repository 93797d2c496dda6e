// The similar-texture search on generated projects of 1,000 and 10,000 textures (varied colours
// and patterns, one texture in thirty-three with two near-duplicates, fixed seed), threshold 95,
// grid 32:
// - end to end: the search driven by update() until finished, on the shared job queue;
// - over the same fingerprints, on one thread: the comparison through the candidate index with
//   the disjoint-set grouping, against comparing every pair with the same grouping. Both must
//   give the same links and groups (the program stops otherwise).
//
// Goals: at 10,000 the indexed comparison and grouping at least 20x faster than the all-pairs
// pass; from 1,000 to 10,000 their time grows under 20x (the all-pairs pass about 100x). The
// program prints each figure against its goal after the table.

#include <cleaner/similar/Dsu.h>
#include <cleaner/similar/Fingerprint.h>
#include <cleaner/similar/SimilarCandidates.h>
#include <cleaner/similar/SimilarSearcher.h>

#include <support/GeneratedProject.h>
#include <support/ProjectFiles.h>

#include <editor_core/assets/AssetManager.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneImage.h>

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>

namespace {

using Korvane::Image;
using Korvane::KGUID;
using Korvane::Ptr;

constexpr int Threshold = 95;
constexpr int Blocks = 32;
constexpr int Side = 32;

// One texture's pixels: a base colour under one of four patterns with a little noise.
Ptr<Image> patternImage(std::mt19937 &random)
{
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> pattern(0, 3);
    std::uniform_int_distribution<int> period(2, 12);
    const int base[3] = {channel(random), channel(random), channel(random)};
    const int other[3] = {channel(random), channel(random), channel(random)};
    const int kind = pattern(random);
    const int step = period(random);
    std::uniform_int_distribution<int> noise(-6, 6);
    Ptr<Image> image = Image::create(Side, Side, Image::FORMAT_RGB8);
    unsigned char *pixel = image->getPixels();
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x, pixel += 3) {
            double t = 0.0;
            if (kind == 0)
                t = double(x) / Side;
            else if (kind == 1)
                t = (x / step) % 2;
            else if (kind == 2)
                t = ((x / step) + (y / step)) % 2;
            else
                t = double(x + y) / (2 * Side);
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<unsigned char>(std::clamp(int(base[c] * (1 - t) + other[c] * t) + noise(random), 0, 255));
        }
    }
    return image;
}

// A near-duplicate: the same pixels with a little more noise.
Ptr<Image> nearDuplicate(const Ptr<Image> &source, std::mt19937 &random)
{
    std::uniform_int_distribution<int> noise(-3, 3);
    Ptr<Image> image = Image::create(source);
    unsigned char *pixel = image->getPixels();
    for (size_t i = 0; i < image->getPixelsSize(); ++i)
        pixel[i] = static_cast<unsigned char>(std::clamp(int(pixel[i]) + noise(random), 0, 255));
    return image;
}

bool writeTextures(const QByteArray &data, int count)
{
    std::mt19937 random(20261213);
    Ptr<Image> last;
    for (int i = 0; i < count; ++i) {
        const QByteArray folder = "textures_" + QByteArray::number(i / 500) + '/';
        if (i % 500 == 0 && !QDir().mkpath(QString::fromUtf8(data + folder)))
            return false;
        // One in thirty-three starts a cluster of three.
        const Ptr<Image> image = (i % 33 == 1 || i % 33 == 2) && last ? nearDuplicate(last, random) : patternImage(random);
        if (i % 33 == 0)
            last = image;
        const Korvane::AssetMetaRuntime primary{KGUID::generate(), 4, QStringLiteral("texture"), false, true,
                                                QStringLiteral("texture"), {}};
        const QByteArray guid = primary.guid.makeString().get();
        const QByteArray runtime_folder = data + ".runtimes/" + guid.left(2) + '/';
        if (!QDir().mkpath(QString::fromUtf8(runtime_folder)) || !image->save(runtime_folder + guid + ".texture"))
            return false;
        Korvane::AssetMeta meta;
        meta.guid = KGUID::generate();
        meta.type = 6;
        meta.runtimes = {primary};
        if (!bench::writeAsset(data + folder + "t" + QByteArray::number(i) + ".png", meta, QByteArray(64, '\x7f')))
            return false;
    }
    return true;
}

double secondsSince(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

using Links = std::set<std::pair<int, int>>;
using GroupSet = std::set<std::vector<int>>;

// Unites the links, carves every component: the groups as sorted member lists.
GroupSet group(int n, const Links &links)
{
    cleaner::Dsu dsu;
    dsu.reset(n);
    Korvane::Vector<Korvane::Vector<int>> adjacency;
    adjacency.resize(size_t(n));
    for (const auto &[i, j] : links) {
        adjacency[size_t(i)].append(j);
        adjacency[size_t(j)].append(i);
        dsu.unite(i, j);
    }
    Korvane::Vector<int> marks(size_t(n), -1);
    std::atomic<int> generation{0};
    GroupSet groups;
    for (const Korvane::Vector<int> &members : dsu.groups())
        for (const Korvane::Vector<int> &carved : cleaner::carveGroups(members, adjacency, marks, generation)) {
            std::vector<int> sorted(carved.begin(), carved.end());
            std::sort(sorted.begin(), sorted.end());
            groups.insert(sorted);
        }
    return groups;
}

struct Figures
{
    double search = 0.0;
    double indexed = 0.0;
    double naive = 0.0;
    int64_t comparisons = 0;
    int64_t pairs = 0;
    size_t links = 0;
    size_t groups = 0;
};
std::map<int, Figures> g_figures;

void BM_SimilarTextures(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bench::GeneratedProject *project = bench::generatedProject(count, writeTextures);
    if (!project || !project->isValid()) {
        state.SkipWithError("the project could not be set up");
        return;
    }
    as::AssetManager &manager = project->assetManager();
    Figures &figures = g_figures[count];
    for (auto _ : state) {
        // End to end, as the tab drives it once per frame.
        cleaner::SimilarSearcher searcher(&manager);
        bool finished = false;
        QObject::connect(&searcher, &cleaner::SimilarSearcher::finished, [&finished] { finished = true; });
        searcher.setTypes({0, 1});
        searcher.setThreshold(Threshold);
        searcher.setBlocks(Blocks);
        const auto start = std::chrono::steady_clock::now();
        searcher.start();
        while (!finished) {
            searcher.update();
            QCoreApplication::processEvents();
        }
        figures.search = secondsSince(start);

        // The same fingerprints, compared both ways on this thread.
        Korvane::Vector<KGUID> guids;
        Korvane::Vector<cleaner::Fingerprint> prints;
        for (const as::Asset &asset : manager.assets()) {
            if (asset.getType() != 6)
                continue;
            guids.append(asset.getGUID());
            prints.append(cleaner::Fingerprint());
            cleaner::fingerprint(Image::create(Korvane::FileSystem::guidToPath(asset.findWRuntime().getGUID()).get()),
                                 Blocks, prints.last());
        }
        const int n = int(prints.size());

        auto begin = std::chrono::steady_clock::now();
        Links indexed_links;
        figures.comparisons = 0;
        const cleaner::SimilarCandidates candidates(prints, Threshold);
        for (int i = 0; i + 1 < n; ++i)
            for (const int j : candidates.similarTo(i, &figures.comparisons))
                indexed_links.insert({i, j});
        const GroupSet indexed_groups = group(n, indexed_links);
        figures.indexed = secondsSince(begin);

        begin = std::chrono::steady_clock::now();
        Links naive_links;
        for (int i = 0; i + 1 < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (cleaner::compare(prints[size_t(i)], prints[size_t(j)]) >= double(Threshold))
                    naive_links.insert({i, j});
        const GroupSet naive_groups = group(n, naive_links);
        figures.naive = secondsSince(begin);

        // The search found the same groups: compare them by GUID.
        std::set<std::set<KGUID>> searched;
        for (const auto &found : searcher.results())
            searched.insert(std::set<KGUID>(found.begin(), found.end()));
        std::set<std::set<KGUID>> expected;
        for (const std::vector<int> &members : indexed_groups) {
            std::set<KGUID> keys;
            for (const int m : members)
                keys.insert(guids[size_t(m)]);
            expected.insert(keys);
        }
        if (indexed_links != naive_links || indexed_groups != naive_groups || searched != expected) {
            state.SkipWithError("the indexed comparison, the all-pairs pass and the search disagree");
            return;
        }
        figures.pairs = int64_t(n) * (n - 1) / 2;
        figures.links = indexed_links.size();
        figures.groups = indexed_groups.size();
    }
    state.counters["links"] = double(figures.links);
    state.counters["groups"] = double(figures.groups);
    std::printf("%d textures: search %.3f s; indexed %.4f s, all pairs %.3f s, %.1fx; %lld of %lld pairs compared\n",
                count, figures.search, figures.indexed, figures.naive, figures.naive / figures.indexed,
                static_cast<long long>(figures.comparisons), static_cast<long long>(figures.pairs));
    std::fflush(stdout);
}

void printGoals()
{
    const auto small = g_figures.find(1000);
    const auto large = g_figures.find(10000);
    if (small == g_figures.end() || large == g_figures.end())
        return;
    const double speedup = large->second.naive / large->second.indexed;
    const double growth = large->second.indexed / small->second.indexed;
    const double naive_growth = large->second.naive / small->second.naive;
    std::printf("goal: at 10,000 indexed at least 20x faster than all pairs: %.1fx (%s)\n", speedup,
                speedup >= 20.0 ? "met" : "missed");
    std::printf("goal: indexed 1,000 -> 10,000 grows under 20x: %.1fx (%s); all pairs grows %.1fx\n", growth,
                growth < 20.0 ? "met" : "missed", naive_growth);
}

void BM_Goals(benchmark::State &state)
{
    for (auto _ : state) {
    }
    printGoals();
    std::fflush(stdout);
}

} // namespace

BENCHMARK(BM_SimilarTextures)->ArgName("textures")->Arg(1000)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// Runs after both sizes: the figures against their goals.
BENCHMARK(BM_Goals)->Iterations(1);
