// Counting and generating rows: the fast methods against the straightforward ones.
//
// CountPossibleRows runs after every click in the console, so it must stay far below a
// millisecond even for all numbers as tips with filters on. Random generation is measured
// for 32 000 rows out of 33 649 (1 bank + 23 tips) and under narrow filters.

#include <benchmark/benchmark.h>

#include <random>

#include "generator/generation.h"
#include "generator/reference_methods.h"
#include "generator/row_pool.h"
#include "support/draw_history.h"

namespace zw {
namespace {

ClassSet classSet(std::initializer_list<int> v) {
    ClassSet s;
    for (int c : v) s.set(std::size_t(c));
    return s;
}

// Every number as a tip, filters on, the extra values the game needs.
GeneratorState allTips(const CurrentGame& g) {
    GeneratorState s;
    for (int v = 1; v <= g.highestNumber; ++v) s.tipNumbers.set(std::size_t(v));
    if (g.isSwiss)
        for (int l = 1; l <= 6; ++l) s.tipNumbers.set(std::size_t(kLuckyCellBase + l));
    if (g.isFiveNumberGame)
        for (int x = 1; x <= kExtraCells; ++x) s.tipExtras.set(std::size_t(x));
    s.filters.evenClasses = classSet({2, 3, 4});
    s.filters.lowClasses = classSet({1, 2, 3, 4});
    return s;
}

GeneratorState oneBankTwentyThreeTips() {
    GeneratorState s;
    s.bankNumbers.set(7);
    for (int v = 10; v <= 32; ++v) s.tipNumbers.set(std::size_t(v));
    return s;
}

GeneratorState allOddAndLow() {
    GeneratorState s;
    for (int v = 1; v <= 49; ++v) s.tipNumbers.set(std::size_t(v));
    s.filters.evenClasses = classSet({0});
    s.filters.lowClasses = classSet({6});
    return s;
}

RandomBelow seeded(std::mt19937& rng) {
    return [&rng](std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng);
    };
}

void BM_CountPossibleRows(benchmark::State& state) {
    const CurrentGame g = deriveGame(GameId(state.range(0)));
    const GeneratorState s = allTips(g);
    for (auto _ : state) benchmark::DoNotOptimize(CountPossibleRows(g, s));
    state.SetLabel(g.spec().title);
}
BENCHMARK(BM_CountPossibleRows)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void BM_CountPossibleRowsByEnumeration(benchmark::State& state) {
    const CurrentGame g = deriveGame(GameId(state.range(0)));
    const GeneratorState s = allTips(g);
    for (auto _ : state) benchmark::DoNotOptimize(countPossibleRowsByEnumeration(g, s));
    state.SetLabel(g.spec().title);
}
BENCHMARK(BM_CountPossibleRowsByEnumeration)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

// "Beliebte meiden" at the game's default on the whole slip (no other filter), with the stored
// draws of the game: the pruned count and the plain walk over every row.
GeneratorState unpopular(const CurrentGame& g, const DrawTable& history) {
    GeneratorState s = allTips(g);
    s.filters.evenClasses.set();
    s.filters.lowClasses.set();
    s.filters.avoidPopular = true;
    s.history = &history;
    return s;
}
void BM_CountUnpopularRows(benchmark::State& state, bool plain) {
    const CurrentGame g = deriveGame(GameId(state.range(0)));
    DrawTable history;
    fillTable(history, g.id, publishedDraws(g.id));
    const GeneratorState s = unpopular(g, history);
    for (auto _ : state)
        benchmark::DoNotOptimize(plain ? countPossibleRowsByEnumeration(g, s)
                                       : CountPossibleRows(g, s));
    state.SetLabel(g.spec().title);
}
BENCHMARK_CAPTURE(BM_CountUnpopularRows, pruned, false)
    ->Arg(4)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountUnpopularRows, plain, true)
    ->Arg(4)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond);

// The index of the allowed rows is built on every run; it is part of the cost.
void BM_RandomRows(benchmark::State& state, GeneratorState s, int wanted) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    std::mt19937 rng(1);
    RowStore rows;
    for (auto _ : state) {
        fillRows(g, s, rows, wanted, seeded(rng), [](int) { return true; });
        benchmark::DoNotOptimize(rows.rowCount);
    }
}
BENCHMARK_CAPTURE(BM_RandomRows, 32000_of_33649, oneBankTwentyThreeTips(), 32000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RandomRows, 923_of_924_all_odd_low, allOddAndLow(), 923)
    ->Unit(benchmark::kMillisecond);

void BM_RandomRowsByRejection(benchmark::State& state, GeneratorState s, int wanted) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    std::mt19937 rng(1);
    for (auto _ : state) benchmark::DoNotOptimize(randomRowsByRejection(g, s, wanted, seeded(rng)));
}
BENCHMARK_CAPTURE(BM_RandomRowsByRejection, 32000_of_33649, oneBankTwentyThreeTips(), 32000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RandomRowsByRejection, 923_of_924_all_odd_low, allOddAndLow(), 923)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_CompleteRows(benchmark::State& state) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    const GeneratorState s = allOddAndLow();
    RowStore rows;
    for (auto _ : state) {
        fillRows(g, s, rows, 924, nullptr, nullptr);
        benchmark::DoNotOptimize(rows.rowCount);
    }
}
BENCHMARK(BM_CompleteRows)->Unit(benchmark::kMillisecond);

void BM_CompleteRowsByEnumeration(benchmark::State& state) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    const GeneratorState s = allOddAndLow();
    for (auto _ : state) benchmark::DoNotOptimize(completeRowsByEnumeration(g, s));
}
BENCHMARK(BM_CompleteRowsByEnumeration)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zw
