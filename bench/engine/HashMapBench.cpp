/*
 * Each key kind supplies an engine key type, a standard key type and a generator, and each adapter
 * (EngineMap, UnorderedMap, AbslMap) converts keys to its own type and wraps insert, find and
 * erase. makeKeys draws twice as many distinct keys as a map will hold. Fixture splits the
 * converted keys into stored and absent halves, shuffles the stored half and fills a map. Each BM_
 * function builds one Fixture per run and times one operation over all its keys. The initializer
 * of `registered` registers every key kind, adapter, operation and size while the program starts,
 * before any benchmark runs.
 */
#include <korvane/KorvaneHashMap.h>

#include <benchmark/benchmark.h>

#ifdef KORVANE_HAVE_ABSL
#include <absl/container/flat_hash_map.h>
#include <absl/hash/hash.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The engine hash map against std::unordered_map and absl::flat_hash_map: inserting into an
// empty map, finding present and absent keys and erasing every key, for int, 64-bit, 20-byte
// GUID-like and string keys. Keys are random and visited in random order, so large maps pay
// for cache misses as real lookups do.

namespace {

// Five 32-bit words, so the struct has no padding and bytewise equality matches comparing the
// words.
struct Guid
{
    uint32_t w[5];

    friend bool operator==(const Guid &a, const Guid &b) { return std::memcmp(a.w, b.w, sizeof(a.w)) == 0; }

    template <typename H>
    friend H AbslHashValue(H state, const Guid &g)
    {
        // Hashes the same 20 bytes that operator== compares, so equal Guids always hash alike
        // under absl.
        return H::combine_contiguous(std::move(state), reinterpret_cast<const unsigned char *>(g.w), sizeof(g.w));
    }
};

// The engine's GUID hash, for the engine map and std::unordered_map alike.
struct GuidHash
{
    // The shift is done on uint32_t before the value widens to size_t, so the top 5 bits of w[0] ^
    // w[1] are lost and the result always fits in 32 bits.
    size_t operator()(const Guid &g) const { return ((g.w[0] ^ g.w[1]) << 5) ^ g.w[2] ^ g.w[3] ^ g.w[4]; }
};

} // namespace

namespace Korvane {

// Gives the engine map the same hash that std::unordered_map gets from GuidHash; the cast to
// uint32_t loses nothing because GuidHash never sets bits above 32.
template <>
struct HashTraits<Guid>
{
    using HashType = uint32_t;
    static uint32_t hash(const Guid &g) { return uint32_t(GuidHash()(g)); }
    static bool equal(const Guid &a, const Guid &b) { return a == b; }
};

} // namespace Korvane

namespace {

// Each key kind: the engine's key type, the standard one, and how the i-th random key is made.
struct IntKeys
{
    using Engine = int;
    using Std = int;
    // Becomes the key part of each benchmark name, e.g. HashMap/insert/int/Korvane::HashMap.
    static constexpr const char *name = "int";
    // Narrowing the 64-bit draw to int lets different draws give the same key; makeKeys drops such
    // repeats.
    static int make(std::mt19937_64 &random) { return int(random()); }
    static const int &toStd(const int &key) { return key; }
};

struct Int64Keys
{
    using Engine = uint64_t;
    using Std = uint64_t;
    static constexpr const char *name = "int64";
    static uint64_t make(std::mt19937_64 &random) { return random(); }
    static const uint64_t &toStd(const uint64_t &key) { return key; }
};

struct GuidKeys
{
    using Engine = Guid;
    using Std = Guid;
    static constexpr const char *name = "guid";
    static Guid make(std::mt19937_64 &random)
    {
        Guid g;
        // Each word keeps the low 32 bits of its own 64-bit draw.
        for (uint32_t &w : g.w)
            w = uint32_t(random());
        return g;
    }
    static const Guid &toStd(const Guid &key) { return key; }
};

// Asset-path-like texts, longer than any inline buffer.
struct StringKeys
{
    using Engine = Korvane::String;
    using Std = std::string;
    static constexpr const char *name = "string";
    static Korvane::String make(std::mt19937_64 &random)
    {
        // The number is below 10^11, so texts run from 18 characters ("Data/assets/" + 1 digit +
        // ".mesh") to 28 (11 digits).
        const std::string text = "Data/assets/" + std::to_string(random() % 100000000000ull) + ".mesh";
        return Korvane::String(text.c_str(), int(text.size()));
    }
    // Copies the text out by pointer and length; used both for deduplication in makeKeys and to
    // build the standard maps' keys.
    static std::string toStd(const Korvane::String &key) { return std::string(key.get(), size_t(key.size())); }
};

// Guid has no std::hash specialization, so the standard maps use GuidHash for it; every other key
// type uses std::hash.
template <typename Key>
using StdHasher = std::conditional_t<std::is_same_v<Key, Guid>, GuidHash, std::hash<Key>>;

// Distinct random keys: the first `count` are stored, the next `count` are absent.
template <typename Keys>
std::vector<typename Keys::Engine> makeKeys(size_t count)
{
    // The seed depends only on count, so each size gets the same keys on every run and for every
    // adapter, e.g. count 1000 seeds 7001.
    std::mt19937_64 random(count * 7 + 1);
    std::vector<typename Keys::Engine> keys;
    keys.reserve(2 * count);
    // Duplicates are detected in standard form, so string keys are compared by their text.
    std::unordered_set<typename Keys::Std, StdHasher<typename Keys::Std>> seen;
    while (keys.size() < 2 * count) {
        auto key = Keys::make(random);
        // A repeated key is dropped and another draw is taken, so the loop ends only after 2 *
        // count distinct keys exist.
        if (seen.insert(Keys::toStd(key)).second)
            keys.push_back(std::move(key));
    }
    return keys;
}

template <typename Keys>
struct EngineMap
{
    using Key = typename Keys::Engine;
    using Map = Korvane::HashMap<Key, int>;
    static constexpr const char *name = "Korvane::HashMap";

    static std::vector<Key> convert(const std::vector<Key> &keys) { return keys; }
    static void insert(Map &map, const Key &key, int value) { map[key] = value; }
    static int find(const Map &map, const Key &key)
    {
        const auto it = map.find(key);
        // Hits return the stored value, which is 0 to count - 1, so -1 marks a miss without
        // ambiguity.
        return it == map.end() ? -1 : *it;
    }
    static void erase(Map &map, const Key &key) { map.remove(key); }
};

template <typename Keys, typename StdMap>
struct StandardMap
{
    using Key = typename Keys::Std;
    using Map = StdMap;

    static std::vector<Key> convert(const std::vector<typename Keys::Engine> &keys)
    {
        std::vector<Key> out;
        out.reserve(keys.size());
        for (const auto &key : keys)
            out.push_back(Keys::toStd(key));
        return out;
    }
    // operator[] adds a default entry for a new key and then assigns it.
    static void insert(Map &map, const Key &key, int value) { map[key] = value; }
    static int find(const Map &map, const Key &key)
    {
        const auto it = map.find(key);
        return it == map.end() ? -1 : it->second;
    }
    static void erase(Map &map, const Key &key) { map.erase(key); }
};

template <typename Keys>
struct UnorderedMap : StandardMap<Keys, std::unordered_map<typename Keys::Std, int, StdHasher<typename Keys::Std>>>
{
    static constexpr const char *name = "std::unordered_map";
};

#ifdef KORVANE_HAVE_ABSL
template <typename Keys>
struct AbslMap : StandardMap<Keys, absl::flat_hash_map<typename Keys::Std, int>>
{
    static constexpr const char *name = "absl::flat_hash_map";
};
#endif

// The stored keys, the absent keys, and the stored keys in another order for lookups.
template <typename Impl, typename Keys>
struct Fixture
{
    explicit Fixture(size_t count)
    {
        // Conversion happens once, before the split, so both halves hold the adapter's own key
        // type.
        const auto all = Impl::convert(makeKeys<Keys>(count));
        stored.assign(all.begin(), all.begin() + std::ptrdiff_t(count));
        absent.assign(all.begin() + std::ptrdiff_t(count), all.end());
        shuffled = stored;
        // Seeded by count, so every run visits the keys in the same order.
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937_64(count));
        for (size_t i = 0; i < count; ++i)
            Impl::insert(map, stored[i], int(i));
    }

    std::vector<typename Impl::Key> stored;
    std::vector<typename Impl::Key> absent;
    std::vector<typename Impl::Key> shuffled;
    // Filled at construction; the find benchmarks read it, while insert and erase build their own
    // maps.
    typename Impl::Map map;
};

template <typename Impl, typename Keys>
void BM_Insert(benchmark::State &state)
{
    // Built before the timing loop, so key generation and the fixture's own filled map are never
    // timed.
    const Fixture<Impl, Keys> fixture(size_t(state.range(0)));
    for (auto _ : state) {
        // A new map each round, so the time includes growth from empty and freeing the map at the
        // end of the body.
        typename Impl::Map map;
        int value = 0;
        for (const auto &key : fixture.shuffled)
            Impl::insert(map, key, value++);
        benchmark::DoNotOptimize(map);
    }
    // Counts one item per key, so reported rates are per operation.
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

template <typename Impl, typename Keys>
void BM_FindHit(benchmark::State &state)
{
    const Fixture<Impl, Keys> fixture(size_t(state.range(0)));
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto &key : fixture.shuffled)
            sum += Impl::find(fixture.map, key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

template <typename Impl, typename Keys>
void BM_FindMiss(benchmark::State &state)
{
    const Fixture<Impl, Keys> fixture(size_t(state.range(0)));
    for (auto _ : state) {
        int64_t sum = 0;
        // Every absent key returns -1, so each round sums to -count.
        for (const auto &key : fixture.absent)
            sum += Impl::find(fixture.map, key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// Each round erases from a map built by insertion, as the fixture's is. (A copy would not do:
// the engine map's copy is sized for its entries alone, so it starts at the 85 % limit.)
template <typename Impl, typename Keys>
void BM_Erase(benchmark::State &state)
{
    const Fixture<Impl, Keys> fixture(size_t(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that its memory is freed at the reset below with timing paused; a
        // local map would be freed inside the timed part.
        auto map = std::make_unique<typename Impl::Map>();
        for (size_t i = 0; i < fixture.stored.size(); ++i)
            Impl::insert(*map, fixture.stored[i], int(i));
        state.ResumeTiming();
        for (const auto &key : fixture.shuffled)
            Impl::erase(*map, key);
        benchmark::DoNotOptimize(*map);
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

template <typename Keys, template <typename> class Impl>
void registerImplementation()
{
    using I = Impl<Keys>;
    // For example "/guid/std::unordered_map".
    const std::string suffix = std::string("/") + Keys::name + "/" + I::name;
    // Each benchmark runs at 1000, 100000 and 1000000 keys, read back as state.range(0).
    const auto sizes = [](benchmark::internal::Benchmark *b) { b->Arg(1000)->Arg(100000)->Arg(1000000); };
    sizes(benchmark::RegisterBenchmark(("HashMap/insert" + suffix).c_str(), BM_Insert<I, Keys>));
    sizes(benchmark::RegisterBenchmark(("HashMap/find_hit" + suffix).c_str(), BM_FindHit<I, Keys>));
    sizes(benchmark::RegisterBenchmark(("HashMap/find_miss" + suffix).c_str(), BM_FindMiss<I, Keys>));
    sizes(benchmark::RegisterBenchmark(("HashMap/erase" + suffix).c_str(), BM_Erase<I, Keys>));
}

template <typename Keys>
void registerKeys()
{
    registerImplementation<Keys, EngineMap>();
    registerImplementation<Keys, UnorderedMap>();
#ifdef KORVANE_HAVE_ABSL
    registerImplementation<Keys, AbslMap>();
#endif
}

// An immediately invoked lambda, so registration runs during static initialization; the bool
// itself is never read.
const bool registered = [] {
    registerKeys<IntKeys>();
    registerKeys<Int64Keys>();
    registerKeys<GuidKeys>();
    registerKeys<StringKeys>();
    return true;
}();

} // namespace
