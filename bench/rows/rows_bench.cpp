// The row store at its capacity: sorting 32 000 rows, the row file image both ways, saving and
// loading the file through the disk, importing 32 000 text lines and scrolling the editor.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/files.h"
#include "rows/row_file.h"
#include "rows/row_import.h"
#include "rows/row_text.h"
#include "rows/row_utils.h"

#ifdef ZW_BENCH_EDITOR
#include "rows/row_editor.h"
#include "support/fake_platform.h"
#endif

namespace zw {
namespace {

// 32 000 valid rows in normal form, in random order.
void fillStore(const CurrentGame& g, RowStore& s, unsigned seed) {
    // A fixed seed gives the same rows on every run, so timings of different builds stay
    // comparable.
    std::mt19937 rng(seed);
    s.clearAll();
    for (int r = 1; r <= RowStore::maxRows; ++r) {
        RowValues v{};
        // p moves on only when the drawn number is not yet among the first p entries; a duplicate
        // is simply drawn again. The main numbers of a row are therefore distinct.
        for (int p = 0; p < g.mainCount();) {
            const auto x = std::uint8_t(1 + rng() % std::uint32_t(g.highestNumber));
            if (std::find(v.begin(), v.begin() + p, x) == v.begin() + p) v[p++] = x;
        }
        // The two extra numbers come from separate ranges, 1 to 5 and 6 to 10, so they can never
        // be equal and need no second draw.
        if (g.isFiveNumberGame) {
            v[5] = std::uint8_t(1 + rng() % 5);
            v[6] = std::uint8_t(6 + rng() % 5);
        }
        if (g.isSwiss) v[6] = std::uint8_t(1 + rng() % 6);
        normaliseRow(g, v);
        putRow(s, r, v);
    }
    s.rowCount = RowStore::maxRows;
}

// Shared by the save and load benchmarks. A directory left from an earlier run is no error for
// create_directories.
std::string benchDir() {
    const auto d = std::filesystem::temp_directory_path() / "zw_rows_bench";
    std::filesystem::create_directories(d);
    return d.string();
}

// Sorting works in place, so each pass first restores the unsorted rows with the clock stopped.
// Without the copy, every pass after the first would sort rows already in order.
void BM_SortRows(benchmark::State& state) {
    const CurrentGame g = deriveGame(GameId(state.range(0)));
    RowStore filled;
    fillStore(g, filled, 1);
    RowStore s;
    for (auto _ : state) {
        state.PauseTiming();
        s = filled;
        state.ResumeTiming();
        sortRows(g, s);
        benchmark::DoNotOptimize(s.rowCount);
    }
}
BENCHMARK(BM_SortRows)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_EncodeRowFile(benchmark::State& state) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    RowStore s;
    fillStore(g, s, 2);
    for (auto _ : state) benchmark::DoNotOptimize(encodeRowFile(g, s));
}
BENCHMARK(BM_EncodeRowFile)->Unit(benchmark::kMicrosecond);

// The image is built once before the loop, so only decoding is timed.
void BM_DecodeRowFile(benchmark::State& state) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    RowStore s;
    fillStore(g, s, 3);
    const std::string file = encodeRowFile(g, s);
    for (auto _ : state) benchmark::DoNotOptimize(decodeRowFile(g, file, s));
}
BENCHMARK(BM_DecodeRowFile)->Unit(benchmark::kMicrosecond);

// Save as the command does: the file image, written to a temporary file, synced and renamed.
void BM_SaveRowFile(benchmark::State& state) {
    const CurrentGame g = deriveGame(GameId(state.range(0)));
    RowStore s;
    fillStore(g, s, 4);
    const std::string path = joinPath(benchDir(), "bench" + rowFileExtension(g));
    // Encoding sits inside the timed expression, so the figure covers building the image as well
    // as writing it.
    for (auto _ : state) benchmark::DoNotOptimize(writeFileAtomic(path, encodeRowFile(g, s)));
    removeFile(path);
}
// Real time is reported because waiting for the disk uses no CPU time and would otherwise not
// show.
BENCHMARK(BM_SaveRowFile)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadRowFile(benchmark::State& state) {
    const CurrentGame g = deriveGame(GameId(state.range(0)));
    RowStore s;
    fillStore(g, s, 5);
    const std::string path = joinPath(benchDir(), "bench" + rowFileExtension(g));
    // Written once, outside the timing. The later reads may come from the system's file cache
    // rather than the disk itself.
    writeFileAtomic(path, encodeRowFile(g, s));
    for (auto _ : state) {
        // With 32 000 rows the second argument is 2 + 7 * 32 001 + 1 = 224 010; it follows
        // maxRows.
        const auto bytes = readFile(path, 2 + 7 * std::size_t(RowStore::maxRows + 1) + 1);
        benchmark::DoNotOptimize(decodeRowFile(g, *bytes, s));
    }
    removeFile(path);
}
BENCHMARK(BM_LoadRowFile)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The text is exported from the same store first, so the import reads exactly what the program
// writes for 32 000 rows.
void BM_ImportText(benchmark::State& state) {
    const CurrentGame g = deriveGame(GameId::EuroMillionen);
    RowStore s;
    fillStore(g, s, 6);
    const std::string text = rowsExportText(g, s);
    for (auto _ : state) benchmark::DoNotOptimize(importRowsFromText(g, text, s));
}
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond);

#ifdef ZW_BENCH_EDITOR
// Page and line keys on a full store; every key redraws the editor's page.
void BM_EditorScroll(benchmark::State& state) {
    FakePlatform fake;
    Ui ui(fake);
    const CurrentGame g = deriveGame(GameId::Lotto);
    RowStore s;
    fillStore(g, s, 7);
    std::string name;
    RowContext ctx{ui, g, s, name};
    constexpr int kKeys = 400;
    for (auto _ : state) {
        state.PauseTiming();
        fake.script.clear();
        // Each round pushes four events, so 100 rounds make the 400 of kKeys. End and Home
        // alternate, beginning with End, which makes the view jump between the far ends of the
        // store. The script is rebuilt for every pass while the clock is stopped.
        for (int i = 0; i < kKeys / 4; ++i) {
            fake.pushKey(vk::PageUp, 1);
            fake.pushKey(vk::Up, 1);
            fake.push(Event::wheel(-1, 1));
            fake.pushKey(i % 2 ? vk::Home : vk::End, 1);
        }
        fake.push(Event::character(U'o', 1));
        state.ResumeTiming();
        openRowEditor(ctx);
    }
    // Counts the 400 scrolling events of each pass; the closing 'o' is left out.
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_EditorScroll)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace zw
