/*
 * makeElement, valueOf and append hide the differences between int and Record and between
 * push_back and the engine's append, so one BM_Append body and one BM_Sum body serve all four
 * containers. Each of the eight registrations runs at 1000, 10000, 100000 and 1000000 elements.
 */
#include <korvane/KorvaneVector.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <type_traits>
#include <vector>

// Appending and iterating the engine vector against std::vector, for a word-sized element and a
// 32-byte record, so growth (in-place attempts, bytewise moves) shows against the standard one.

namespace {

struct Record
{
    int64_t a;
    int64_t b;
    int64_t c;
    int64_t d;
};
// Keeps Record at four 8-byte fields with no padding, so its size stays at the 32 bytes being
// measured.
static_assert(sizeof(Record) == 32);

template <typename T>
T makeElement(int64_t i)
{
    // Element i of a Record container holds i, i + 1, i + 2 and i + 3.
    if constexpr (std::is_same_v<T, Record>)
        return Record{i, i + 1, i + 2, i + 3};
    else
        return T(i);
}

template <typename T>
int64_t valueOf(const T &item)
{
    if constexpr (std::is_same_v<T, Record>)
        return item.a + item.d;
    else
        return int64_t(item);
}

template <typename Container, typename T>
void append(Container &container, const T &value)
{
    // Only an exact std::vector<T> uses push_back; every other container goes through append.
    if constexpr (std::is_same_v<Container, std::vector<T>>)
        container.push_back(value);
    else
        container.append(value);
}

template <typename Container>
void BM_Append(benchmark::State &state)
{
    using T = typename Container::value_type;
    const int64_t count = state.range(0);
    for (auto _ : state) {
        // A new container each round, so every round grows from empty and frees its memory inside
        // the timed part.
        Container container;
        for (int64_t i = 0; i < count; ++i)
            append(container, makeElement<T>(i));
        // DoNotOptimize on begin() together with ClobberMemory keeps the appended elements from
        // being dropped.
        benchmark::DoNotOptimize(container.begin());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

template <typename Container>
void BM_Sum(benchmark::State &state)
{
    using T = typename Container::value_type;
    const int64_t count = state.range(0);
    // Filled once, outside the timing loop, so only the walk over the elements is timed.
    Container container;
    for (int64_t i = 0; i < count; ++i)
        append(container, makeElement<T>(i));
    for (auto _ : state) {
        int64_t sum = 0;
        for (const T &item : container)
            sum += valueOf(item);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK_TEMPLATE(BM_Append, Korvane::Vector<int>)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK_TEMPLATE(BM_Append, std::vector<int>)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK_TEMPLATE(BM_Append, Korvane::Vector<Record>)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK_TEMPLATE(BM_Append, std::vector<Record>)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK_TEMPLATE(BM_Sum, Korvane::Vector<int>)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK_TEMPLATE(BM_Sum, std::vector<int>)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK_TEMPLATE(BM_Sum, Korvane::Vector<Record>)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK_TEMPLATE(BM_Sum, std::vector<Record>)->RangeMultiplier(10)->Range(1000, 1000000);
