// The system analysis: the program's method (subset counts, hashed patterns, two threads)
// against the plain method (every case against every row), on the biggest built-in table and
// on loaded systems of the row store's size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "systems/analysis.h"

namespace {

using namespace zw::systems;

// `rows` random rows over `pool` of the numbers 1..49 (50 in the five-number games).
SystemTable loaded(int rows, int pool, int p = 6) {
    std::mt19937 rng(20261215);
    const int highest = p == 6 ? 49 : 50;
    std::vector<int> numbers;
    for (int v = 1; v <= highest; ++v) numbers.push_back(v);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    numbers.resize(std::size_t(pool));
    std::vector<PositionRow> main;
    for (int r = 0; r < rows; ++r) {
        std::shuffle(numbers.begin(), numbers.end(), rng);
        PositionRow row{};
        for (int i = 0; i < p; ++i) row[std::size_t(i)] = std::uint8_t(numbers[std::size_t(i)]);
        main.push_back(row);
    }
    return *SystemFromRows(main, p, highest);
}

// `rows` rows over 1..49, number v drawn with weight 1 / v^power, so the low numbers come
// far more often than the high ones:
// the rows overlap unevenly, so the cases fall into millions of distinct hit patterns (the
// worst case of the pattern store's memory).
SystemTable skewed(int rows, double power) {
    std::mt19937 rng(20261216);
    std::vector<double> weights;
    for (int v = 1; v <= 49; ++v) weights.push_back(1.0 / std::pow(v, power));
    std::vector<PositionRow> main;
    for (int r = 0; r < rows; ++r) {
        std::vector<double> w = weights;
        PositionRow row{};
        for (int i = 0; i < 6; ++i) {
            std::discrete_distribution<int> pick(w.begin(), w.end());
            const int v = pick(rng);
            w[std::size_t(v)] = 0;
            row[std::size_t(i)] = std::uint8_t(v + 1);
        }
        main.push_back(row);
    }
    return *SystemFromRows(main, 6, 49);
}

void label(benchmark::State& state, const SystemTable& s) {
    state.SetLabel(std::to_string(s.numberCount) + " numbers, " +
                   std::to_string(s.systemRowCount()) + " rows");
}

void BM_AnalyseTable(benchmark::State& state) {
    const auto s = GuaranteeSystemTable(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(analyseSystem(*s));
    label(state, *s);
}
// CPU time of the whole process: the analysis counts on two threads.
BENCHMARK(BM_AnalyseTable)
    ->Arg(254)
    ->Arg(246)
    ->Arg(357)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_AnalyseTablePlain(benchmark::State& state) {
    const auto s = GuaranteeSystemTable(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(analyseSystemPlain(*s));
    label(state, *s);
}
BENCHMARK(BM_AnalyseTablePlain)
    ->Arg(254)
    ->Arg(246)
    ->Arg(357)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_AnalyseLoaded(benchmark::State& state) {
    const SystemTable s = loaded(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(analyseSystem(s));
    label(state, s);
}
BENCHMARK(BM_AnalyseLoaded)
    ->Args({2000, 20})
    ->Args({32000, 20})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_AnalyseLoaded)
    ->Args({32000, 49})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The peak memory of this case is what matters (measured on the whole process from outside,
// for example with /usr/bin/time -v): it must stay under 1 GiB. Arguments: rows, power x 10.
void BM_AnalyseSkewed(benchmark::State& state) {
    const SystemTable s = skewed(int(state.range(0)), double(state.range(1)) / 10);
    for (auto _ : state) benchmark::DoNotOptimize(analyseSystem(s));
    label(state, s);
}
// Weights 1/sqrt(v): over 8 million distinct patterns in the thesis of six hits. Peak memory of
// the whole process (median of three runs, 2 cores): 281 MiB since the workers share the
// patterns in parts; 451 MiB with a table per worker merged by sorting, and 1059 MiB while the
// threads' tables were merged into a growing table and copied into a 24-byte list.
BENCHMARK(BM_AnalyseSkewed)
    ->Args({32000, 5})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The plain method grows with the rows: measured on the smaller loaded system only (the
// row store's size takes it minutes).
void BM_AnalyseLoadedPlain(benchmark::State& state) {
    const SystemTable s = loaded(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(analyseSystemPlain(s));
    label(state, s);
}
BENCHMARK(BM_AnalyseLoadedPlain)->Args({2000, 20})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
