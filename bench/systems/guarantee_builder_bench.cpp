// The system builder within its default 20 s on two threads: every shipped guarantee table
// built from scratch (without the table as start; the shipped row count as the row limit, so a
// case ends as soon as it is reached), and the common "t if m" guarantees for n = 10 .. 30.
// Counters: rows = the smallest complete system, open = m-sets left open at the row limit.
#include <benchmark/benchmark.h>

#include "systems/guarantee_builder.h"
#include "systems/guarantee_tables.h"

namespace {

using namespace zw::systems;

constexpr double kSeconds = 20;

void report(benchmark::State& state, const DesignSpec& d, const GuaranteeBuildResult& r) {
    state.counters["rows"] = r.completeRows;
    state.counters["open"] = double(r.complete ? 0 : r.uncovered);
    state.counters["bound"] = designLowerBound(d);
}

void BM_BuildShippedTable(benchmark::State& state) {
    const auto* info = guaranteeInfo(int(state.range(0)));
    const DesignSpec d{info->numberCount, info->rowLength, info->level, info->level};
    GuaranteeBuildOptions o;
    o.seconds = kSeconds;
    o.threads = 2;
    o.useShippedStart = false;
    o.maxRows = info->rowCount;
    for (auto _ : state) {
        const auto r = buildGuaranteeSystem(d, o);
        report(state, d, r);
        state.counters["shipped"] = info->rowCount;
        state.counters["reached"] = r.complete && int(r.rows.size()) <= info->rowCount;
    }
    state.SetLabel("C(" + std::to_string(d.n) + "," + std::to_string(d.k) + "," +
                   std::to_string(d.t) + ")");
}

void shippedTables(benchmark::internal::Benchmark* b) {
    for (const auto& info : guaranteeCatalogue()) b->Arg(info.commandId);
}
BENCHMARK(BM_BuildShippedTable)
    ->Apply(shippedTables)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// n, t, m in rows of six; the shipped tables serve as start where they fit, as in the program.
void BM_BuildLottoDesign(benchmark::State& state) {
    const DesignSpec d{int(state.range(0)), 6, int(state.range(1)), int(state.range(2))};
    GuaranteeBuildOptions o;
    o.seconds = kSeconds;
    o.threads = 2;
    for (auto _ : state) report(state, d, buildGuaranteeSystem(d, o));
}

void lottoDesigns(benchmark::internal::Benchmark* b) {
    const int guarantees[][2] = {{3, 4}, {3, 5}, {3, 6}, {4, 5}, {4, 6}, {5, 6}};
    for (const auto& g : guarantees)
        for (int n = 10; n <= 30; ++n) b->Args({n, g[0], g[1]});
}
BENCHMARK(BM_BuildLottoDesign)
    ->Apply(lottoDesigns)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The largest case the form takes for memory: 36 numbers, 3 if 6.
BENCHMARK(BM_BuildLottoDesign)
    ->Args({36, 3, 6})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
