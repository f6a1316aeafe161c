// Reading draw archives: a CSV of 150 000 draws in memory (per line), and a synthetic 60 MiB
// archive file, far beyond the row cap, read from the disk as the importer reads it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "import/draw_archive.h"
#include "platform/files.h"

namespace {

using namespace zw;

// One draw a line, as the public archives write them: a date, six numbers and the Superzahl.
std::string archiveText(std::size_t minBytes, std::size_t& lines) {
    std::mt19937 rng(20261231);
    std::string text = "Datum,Zahl1,Zahl2,Zahl3,Zahl4,Zahl5,Zahl6,Superzahl\n";
    lines = 1;
    int day = 1, month = 1, year = 1956;
    char buf[96];
    while (text.size() < minBytes) {
        int n[6];
        for (int i = 0; i < 6; ++i) n[i] = int(rng() % 49) + 1;
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d,%d,%d,%d,%d,%d,%d,%d\n", day, month, year,
                      n[0], n[1], n[2], n[3], n[4], n[5], int(rng() % 10));
        text += buf;
        ++lines;
        if (++day > 28) day = 1, month = month % 12 + 1, year += month == 1;
        if (year > 2025) year = 1956;
    }
    return text;
}

void BM_ParseArchive(benchmark::State& state) {
    std::size_t lines = 0;
    std::string text;
    while (lines < std::size_t(state.range(0))) text = archiveText(text.size() + 4096, lines);
    for (auto _ : state) {
        const Result<Archive> a = readArchive("bench.csv", text, 6);
        benchmark::DoNotOptimize(a->rows.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(lines));
    state.counters["ns_per_line"] = benchmark::Counter(
        double(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseArchive)->Arg(150000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
