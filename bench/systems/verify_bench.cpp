// Verification of the largest built-in tables: the covering check over all t-sets and the
// best-hit distribution over all drawn sets of the n positions (fast and plain versions).
#include <benchmark/benchmark.h>

#include <bit>

#include "systems/covering.h"
#include "systems/guarantee_tables.h"

namespace {

using namespace zw::systems;

// Turns each row of a table into a bit mask of its positions. An id without a table gives an empty
// list.
std::vector<RowMask> tableRows(int commandId) {
    std::vector<RowMask> rows;
    if (auto t = guaranteeTable(commandId))
        for (const auto& r : t->rows) rows.push_back(maskFromPositions(r));
    return rows;
}

// The rows and the table's figures are fetched before the loop, so the time is that of the
// covering check alone. The ids passed must belong to known tables, since info is used without a
// test.
void BM_Uncovered(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    const auto rows = tableRows(id);
    const auto* info = guaranteeInfo(id);
    for (auto _ : state)
        benchmark::DoNotOptimize(uncoveredCount(rows, info->numberCount, info->level));
    state.SetLabel(std::to_string(rows.size()) + " rows");
}
BENCHMARK(BM_Uncovered)->Arg(254)->Arg(246)->Arg(237)->Unit(benchmark::kMillisecond);

void BM_HitHistogram(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    const auto rows = tableRows(id);
    const auto* info = guaranteeInfo(id);
    for (auto _ : state)
        benchmark::DoNotOptimize(bestHitHistogram(rows, info->numberCount, info->rowLength));
    state.SetLabel(std::to_string(rows.size()) + " rows");
}
BENCHMARK(BM_HitHistogram)->Arg(254)->Arg(246)->Arg(339)->Unit(benchmark::kMillisecond);

// Takes the same arguments as BM_HitHistogram, so the times for ids 254 and 246 can be set side by
// side.
void BM_HitHistogramNaive(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    const auto rows = tableRows(id);
    const auto* info = guaranteeInfo(id);
    for (auto _ : state)
        benchmark::DoNotOptimize(bestHitHistogramNaive(rows, info->numberCount, info->rowLength));
    state.SetLabel(std::to_string(rows.size()) + " rows");
}
BENCHMARK(BM_HitHistogramNaive)->Arg(254)->Arg(246)->Unit(benchmark::kMillisecond);

// The widest case of the selection systems: 26 positions, all 230230 sets of six drawn.
void BM_HitHistogram26(benchmark::State& state) {
    std::vector<RowMask> rows;
    // A fixed start value and unsigned arithmetic that wraps at 32 bits give the same 130 rows on
    // every run.
    std::uint32_t x = 12345;
    for (int i = 0; i < 130; ++i) {
        RowMask r = 0;
        // Setting a bit that is already set leaves the bit count as it is, so the loop runs until
        // six different positions are chosen.
        while (std::popcount(r) < 6) {
            x = x * 1103515245 + 12345;
            // The upper bits are used because the low bits of such a generator repeat after very
            // short periods. The remainder keeps the position in 0..25.
            r |= RowMask{1} << ((x >> 16) % 26);
        }
        rows.push_back(r);
    }
    for (auto _ : state) benchmark::DoNotOptimize(bestHitHistogram(rows, 26, 6));
}
BENCHMARK(BM_HitHistogram26)->Unit(benchmark::kMillisecond);

}  // namespace
