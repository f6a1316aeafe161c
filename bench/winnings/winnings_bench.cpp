// The comparison at the row store's capacity: one "+" step (32 000 rows compared with a draw
// and the screen's figures drawn again) and the per-row winnings report, for a random set of
// rows and for rows that all win.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "support/draw_history.h"
#include "support/fake_platform.h"
#include "winnings/expectation.h"
#include "winnings/winnings_report.h"

namespace zw {
namespace {

struct Bench {
    explicit Bench(GameId id, bool allWin) : game(deriveGame(id)) {
        fillTable(draws, id, randomDraws(id, 3000, 11));
        std::mt19937 rng(5);
        const std::uint8_t* last = draws.draw(draws.drawCount);
        for (int r = 1; r <= RowStore::maxRows; ++r) {
            RowValues v{};
            std::vector<int> nums;
            // All-winning rows keep three numbers of the last draw.
            if (allWin)
                for (int i = 0; i < 3; ++i) nums.push_back(last[i]);
            while (int(nums.size()) < game.mainCount()) {
                const int x = 1 + int(rng() % std::uint32_t(game.highestNumber));
                if (std::find(nums.begin(), nums.end(), x) == nums.end()) nums.push_back(x);
            }
            for (int i = 0; i < game.mainCount(); ++i) v[i] = std::uint8_t(nums[i]);
            if (game.isSwiss) v[6] = std::uint8_t(1 + rng() % 6);
            if (game.isFiveNumberGame) {
                v[5] = std::uint8_t(1 + rng() % 12);
                v[6] = std::uint8_t(1 + rng() % 12);
            }
            putRow(rows, r, v);
        }
        rows.rowCount = RowStore::maxRows;
        for (std::size_t g = 0; g < 5; ++g) q.stakePerRow[g] = 120;
        canvas = fake.createCanvas(1003, 494);
    }
    FakePlatform fake;
    Ui ui{fake};
    CurrentGame game;
    DrawTable draws;
    RowStore rows;
    QuotaSettings q;
    WinningsContext ctx{ui, game, draws, rows, q, 12};
    std::unique_ptr<Canvas> canvas;
};

// One "+" step: compare every row with the draw and draw date, numbers and figures.
void BM_PlusStep(benchmark::State& state) {
    Bench b(GameId(state.range(0)), state.range(1) != 0);
    ComparisonState st;
    auto& texts = static_cast<RecordingCanvas&>(*b.canvas).texts;
    for (auto _ : state) {
        texts.clear();
        CompareWithDraw(b.ctx, st, *b.canvas, b.draws.drawCount);
        benchmark::DoNotOptimize(st.classCount);
    }
    state.SetItemsProcessed(state.iterations() * RowStore::maxRows);
}
BENCHMARK(BM_PlusStep)
    ->ArgsProduct({{4, 3, 5, 7}, {0, 1}})
    ->ArgNames({"game", "allWin"})
    ->Unit(benchmark::kMicrosecond);

// The "Gewinnverteilung" text for 32 000 rows.
void BM_WinningsReport(benchmark::State& state) {
    Bench b(GameId(state.range(0)), state.range(1) != 0);
    ComparisonState st;
    CompareRows(b.ctx, st, b.draws.drawCount);
    ReportText report;
    for (auto _ : state) {
        buildWinningsReport(b.ctx, st, b.draws.drawCount, report);
        benchmark::DoNotOptimize(report.lines.data());
    }
    state.counters["lines"] = double(report.count());
}
BENCHMARK(BM_WinningsReport)
    ->ArgsProduct({{4, 7}, {0, 1}})
    ->ArgNames({"game", "allWin"})
    ->Unit(benchmark::kMicrosecond);

// "Gewinnerwartung" of the rows in memory: the first `rows` of the random rows of Lotto 6 aus 49
// over all 13 983 816 draws (two threads, as the program runs it).
void BM_ExpectedWinnings(benchmark::State& state) {
    Bench b(GameId::Lotto, false);
    b.rows.rowCount = int(state.range(0));
    for (auto _ : state) {
        const systems::SystemTable s = systemOfRows(b.game, b.rows);
        const auto patterns = systems::hitPatterns(s);
        const Expectation e = expectationOf(b.game, b.q, s.numberCount, s.systemRowCount(),
                                            ticketCount(s.systemRowCount(), 12), &*patterns);
        benchmark::DoNotOptimize(e.anyWin);
    }
}
BENCHMARK(BM_ExpectedWinnings)
    ->Arg(1000)
    ->Arg(32000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zw
