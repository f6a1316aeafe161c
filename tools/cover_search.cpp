// Local search for covering designs C(n, k, t): rows of k positions out of n such that every
// t positions lie together in some row. Simulated annealing on the number of uncovered t-sets,
// with incremental updates: a move swaps one position of one row, mostly chosen so that the row
// then covers a random uncovered t-set. Options:
//   --fixed / --fixed-last  rows that stay as they are (written first / last)
//   --weight-after N        every N moves without progress, the uncovered t-sets get heavier
//                           (0: plain annealing; the weights help the 4- and 5-set covers)
//   --t0 --tmin --cool      temperature schedule, reheated to t0 below tmin
//   --cycle-seconds S       instead of --cool: the temperature falls geometrically from t0 to
//                           tmin over S seconds of the run's clock, then starts at t0 again
//   --descend 1             start from a greedy cover and remove one row at a time
//   --cycles L,L,...        cover invariant under one permutation (cycles on consecutive
//                           points, the rest fixed); the search then moves whole orbits
//   --best-pick 1, --tabu N best of all moves that cover the chosen t-set; no immediate undo
//   --perturb N             descent: after N moves at one size without a cover, go back to
//                           the last cover and drop a random row instead of the weakest
// Threads run seeds seed, seed+1, ...; each smaller cover found is written to --out at once.
//
// zw_cover_search n k t rows [options]
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "systems/cover_search.h"
#include "table_io.h"

namespace {

using zw::systems::RowMask;
namespace systems = zw::systems;

struct Params {
    int n = 0, k = 0, t = 0, rows = 0;
    int m = 0;  // "t if m": every m-set meets a row in t points; 0 for m = t
    std::uint64_t seed = 1;
    int threads = 2;
    double seconds = 600;
    std::vector<RowMask> fixed;
    std::vector<std::string> fixedText;  // as given, so a row keeps its written order
    std::size_t fixedLast = 0;           // how many of the fixed rows go to the end of the table
    std::vector<RowMask> start;
    std::string startHow;  // how the start cover was found (its file's comment line)
    std::string out;
    // Annealing schedule: temperature from t0 down to tmin, multiplied by cool per move;
    // reheated to t0 when it reaches tmin. weightAfter > 0 turns on the weights.
    double t0 = 1.0, tmin = 0.3, cool = 0.99999;
    double cycleSeconds = 0;  // > 0: the temperature cycles on the clock instead of cooling
    std::uint64_t weightAfter = 2000;
    std::uint64_t restartAfter = 200000000;  // moves without a new best before starting over
    std::uint64_t perturbAfter = 0;          // descent: moves at one size before another drop
    bool descend = false;                    // from a greedy cover down, one row at a time
    bool bestPick = false;   // best move for the chosen uncovered set instead of a random one
    std::uint64_t tabu = 0;  // moves before a position may re-enter the row it left
    int reportSeconds = 60;
    std::vector<int> cycles;  // prescribed symmetry: cycle lengths of one permutation
};

// The library's search with the tool's options.
systems::CoverSearchOptions searchOptions(const Params& p) {
    systems::CoverSearchOptions o;
    for (auto r : p.fixed) o.fixed.push_back(r);
    o.t0 = p.t0, o.tmin = p.tmin, o.cool = p.cool, o.cycleSeconds = p.cycleSeconds;
    o.weightAfter = p.weightAfter, o.restartAfter = p.restartAfter;
    o.perturbAfter = p.perturbAfter, o.bestPick = p.bestPick, o.tabu = p.tabu;
    o.cycles = p.cycles;
    o.reportSeconds = p.reportSeconds;
    o.report = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    return o;
}

std::vector<RowMask> narrow(const std::vector<systems::DesignMask>& rows) {
    return {rows.begin(), rows.end()};
}

bool parseArgs(int argc, char** argv, Params& p) {
    if (argc < 5) return false;
    p.n = std::atoi(argv[1]);
    p.k = std::atoi(argv[2]);
    p.t = std::atoi(argv[3]);
    p.rows = std::atoi(argv[4]);
    for (int i = 5; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const std::string v = argv[i + 1];
        if (a == "--seed")
            p.seed = std::stoull(v);
        else if (a == "--m")
            p.m = std::stoi(v);
        else if (a == "--threads")
            p.threads = std::stoi(v);
        else if (a == "--seconds")
            p.seconds = std::stod(v);
        else if (a == "--out")
            p.out = v;
        else if (a == "--t0")
            p.t0 = std::stod(v);
        else if (a == "--tmin")
            p.tmin = std::stod(v);
        else if (a == "--cool")
            p.cool = std::stod(v);
        else if (a == "--cycle-seconds")
            p.cycleSeconds = std::stod(v);
        else if (a == "--weight-after")
            p.weightAfter = std::stoull(v);
        else if (a == "--perturb")
            p.perturbAfter = std::stoull(v);
        else if (a == "--restart-after")
            p.restartAfter = std::stoull(v);
        else if (a == "--descend")
            p.descend = v == "1";
        else if (a == "--best-pick")
            p.bestPick = v == "1";
        else if (a == "--tabu")
            p.tabu = std::stoull(v);
        else if (a == "--report")
            p.reportSeconds = std::stoi(v);
        else if (a == "--cycles") {
            std::string w;
            for (char c : v + ",") {
                if (c == ',') {
                    if (!w.empty()) p.cycles.push_back(std::stoi(w));
                    w.clear();
                } else {
                    w += c;
                }
            }
        } else if (a == "--fixed") {
            for (auto& w : zw::tools::splitWords(v)) {
                p.fixed.push_back(zw::tools::maskFromLetters(w));
                p.fixedText.push_back(w);
            }
        } else if (a == "--fixed-last") {
            for (auto& w : zw::tools::splitWords(v)) {
                p.fixed.push_back(zw::tools::maskFromLetters(w));
                p.fixedText.push_back(w);
                ++p.fixedLast;
            }
        } else if (a == "--start") {
            auto rows = zw::tools::readLetterRows(v);
            if (!rows) return false;
            for (auto& w : *rows) p.start.push_back(zw::tools::maskFromLetters(w));
            std::ifstream in(v);
            std::string head;
            std::getline(in, head);
            if (const auto colon = head.find(": ");
                head.rfind("#", 0) == 0 && colon != std::string::npos)
                p.startHow = head.substr(colon + 2);
        } else
            return false;
    }
    if (p.m == 0) p.m = p.t;
    return p.n >= p.k && p.k >= p.t && p.t >= 1 && p.m >= p.t && p.m <= p.n && p.n <= 26 &&
           p.k <= 7 && p.rows > 0;
}

}  // namespace

namespace {

// Table text: fixed rows keep their place at the front or the end; the others are sorted.
std::string tableText(const Params& p, const std::vector<RowMask>& rows, const std::string& how) {
    std::vector<std::string> free;
    for (std::size_t i = p.fixed.size(); i < rows.size(); ++i)
        free.push_back(zw::tools::lettersFromMask(rows[i]));
    std::sort(free.begin(), free.end());
    char head[64];
    if (p.m == p.t)
        std::snprintf(head, sizeof head, "# C(%d,%d,%d) in %zu rows: ", p.n, p.k, p.t, rows.size());
    else
        std::snprintf(head, sizeof head, "# %d if %d, n = %d, k = %d in %zu rows: ", p.t, p.m, p.n,
                      p.k, rows.size());
    std::string text = head + how + "\n";
    const std::size_t front = p.fixed.size() - p.fixedLast;
    for (std::size_t i = 0; i < front; ++i) text += p.fixedText[i] + "\n";
    for (auto& r : free) text += r + "\n";
    for (std::size_t i = front; i < p.fixed.size(); ++i) text += p.fixedText[i] + "\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Params p;
    if (!parseArgs(argc, argv, p)) {
        std::fprintf(
            stderr,
            "usage: %s n k t rows [--seed S] [--threads T] [--seconds S] "
            "[--fixed \"ROWS\"] [--fixed-last \"ROWS\"] [--start FILE] [--out FILE] "
            "[--descend 1] [--t0 X] [--tmin X] [--cool X] [--weight-after N] "
            "[--restart-after N] [--report S] [--best-pick 1] [--tabu N] [--cycles L,L,...] "
            "[--perturb N] [--cycle-seconds S]\n",
            argv[0]);
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const auto deadline = t0 + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(p.seconds));
    std::atomic<bool> done{false};
    std::mutex mu;
    std::size_t bestSize = SIZE_MAX;
    std::string bestText;
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    // Every smaller cover found is written at once, so a long run that is stopped still
    // leaves its best result behind.
    auto record = [&](const std::vector<RowMask>& rows, std::uint64_t seed, std::uint64_t moves) {
        const std::vector<systems::DesignMask> wide(rows.begin(), rows.end());
        if (systems::designHoleCount(wide, {p.n, p.k, p.t, p.m}) != 0) return;
        std::lock_guard lock(mu);
        if (rows.size() >= bestSize) return;
        bestSize = rows.size();
        std::string method = "local search";
        if (p.descend) {
            if (p.start.empty())
                method = "greedy cover, then local search down one row at a time";
            else
                method = "from the " + std::to_string(p.start.size()) + "-row cover" +
                         (p.startHow.empty() ? "" : " (" + p.startHow + ")") +
                         ", local search down one row at a time";
        }
        if (!p.cycles.empty()) {
            method += " invariant under a permutation with cycles";
            for (int c : p.cycles) method += " " + std::to_string(c);
        }
        if (p.cycleSeconds > 0) {
            char cycle[128];
            std::snprintf(cycle, sizeof cycle,
                          ", the temperature falling geometrically from %g to %g and starting "
                          "over every %g s",
                          p.t0, p.tmin, p.cycleSeconds);
            method += cycle;
        }
        char how[1024];
        std::snprintf(how, sizeof how, "%s, seed %llu, %.1f s, %llu moves", method.c_str(),
                      static_cast<unsigned long long>(seed), elapsed(),
                      static_cast<unsigned long long>(moves));
        // A cover with prescribed symmetry can come out a few rows short of the count; any
        // further distinct rows fill it up.
        std::vector<RowMask> full = rows;
        zw::tools::replaceRepeatedRows(full, p.n, p.k, p.fixed.size());
        std::string note = how;
        if (static_cast<int>(full.size()) < p.rows) {
            note += ", plus " + std::to_string(p.rows - full.size()) + " rows to fill the count";
            for (RowMask s = (RowMask{1} << p.k) - 1; static_cast<int>(full.size()) < p.rows;) {
                if (std::find(full.begin(), full.end(), s) == full.end()) full.push_back(s);
                const RowMask c = s & -s;
                const RowMask r = s + c;
                s = (((r ^ s) >> 2) / c) | r;
            }
        }
        bestText = tableText(p, full, note);
        if (!p.out.empty()) {
            std::ofstream(p.out + ".tmp") << bestText;
            std::rename((p.out + ".tmp").c_str(), p.out.c_str());
        }
        std::fprintf(stderr, "%.1f s: %zu rows (seed %llu)\n", elapsed(), rows.size(),
                     static_cast<unsigned long long>(seed));
        if (static_cast<int>(rows.size()) <= p.rows) done = true;
    };
    const systems::CoverSearchOptions options = searchOptions(p);
    std::vector<std::thread> threads;
    for (int i = 0; i < p.threads; ++i) {
        threads.emplace_back([&, i] {
            const std::uint64_t seed = p.seed + static_cast<std::uint64_t>(i);
            const systems::DesignSpec spec{p.n, p.k, p.t, p.m};
            systems::CoverSearch s(spec, options, seed);
            std::uint64_t moves = 0;
            if (!p.descend) {
                s.loadRandom(p.rows, {p.start.begin(), p.start.end()});
                if (s.anneal(deadline, done, moves)) record(narrow(s.rows()), seed, moves);
                return;
            }
            if (!p.start.empty()) {
                std::vector<systems::DesignMask> rows(p.fixed.begin(), p.fixed.end());
                rows.insert(rows.end(), p.start.begin(), p.start.end());
                s.load(rows);
            } else if (!s.loadGreedy(done)) {
                return;
            }
            std::vector<systems::DesignMask> lastCover;
            while (!done) {
                if (!s.anneal(deadline, done, moves)) {
                    if (!s.gaveUp() || lastCover.empty()) return;
                    s.load(lastCover);
                    s.dropRandomRow();
                    continue;
                }
                record(narrow(s.rows()), seed, moves);
                if (static_cast<int>(s.rows().size()) <= p.rows) return;
                lastCover = s.rows();
                s.dropWeakestRow();
            }
        });
    }
    for (auto& th : threads) th.join();
    if (bestSize == SIZE_MAX || static_cast<int>(bestSize) > p.rows) {
        std::printf("not reached: C(%d,%d,%d) with %d rows, best %s, seeds %llu..%llu, %.1f s\n",
                    p.n, p.k, p.t, p.rows,
                    bestSize == SIZE_MAX ? "none" : std::to_string(bestSize).c_str(),
                    static_cast<unsigned long long>(p.seed),
                    static_cast<unsigned long long>(p.seed + p.threads - 1), elapsed());
        return 1;
    }
    if (p.out.empty())
        std::fputs(bestText.c_str(), stdout);
    else
        std::fputs(bestText.substr(0, bestText.find('\n') + 1).c_str(), stdout);
    return 0;
}
