#include "systems/guarantee_builder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/workers.h"
#include "systems/cover_search.h"
#include "systems/guarantee_tables.h"

namespace zw::systems {

std::vector<DesignMask> shippedGuaranteeRows(int n, int k, int t) {
    for (const auto& info : guaranteeCatalogue()) {
        if (info.numberCount != n || info.rowLength != k || info.level != t) continue;
        const auto table = guaranteeTable(info.commandId);
        if (!table) continue;
        std::vector<DesignMask> rows;
        for (const auto& r : table->rows) rows.push_back(designMask(r));
        return rows;
    }
    return {};
}

namespace {

using Clock = std::chrono::steady_clock;

// What the workers share: the best complete system, the best partial one at the row limit, and
// the state each worker shows.
struct Shared {
    std::mutex mu;
    std::vector<DesignMask> bestComplete;
    std::vector<DesignMask> bestPartial;
    std::size_t bestPartialOpen = SIZE_MAX;
    std::atomic<bool> stop{false};
    std::atomic<int> completeRows{0};
    // 0 greedy, 1 the shipped table, 2 the pigeonhole groups, 3 the orbits of a cyclic group
    std::atomic<int> startKind{0};
    std::atomic<int> startRows{0};  // rows of worker 0's start when it was given or built
    struct Slot {
        std::atomic<int> rows{0};
        std::atomic<std::uint64_t> open{0};
    };
    std::vector<Slot> slots;
    explicit Shared(int workers) : slots(std::size_t(workers)) {}

    // The start of the worker whose system is the smallest so far: its kind and rows.
    int bestStartKind = 0, bestStartRows = 0;

    void complete(const std::vector<DesignMask>& rows, int kind, int rowsAtStart) {
        std::lock_guard lock(mu);
        if (!bestComplete.empty() && rows.size() >= bestComplete.size()) return;
        bestComplete = rows;
        completeRows = int(rows.size());
        bestStartKind = kind;
        bestStartRows = rowsAtStart;
    }
    void partial(const std::vector<DesignMask>& rows, std::size_t open) {
        std::lock_guard lock(mu);
        if (open >= bestPartialOpen) return;
        bestPartial = rows;
        bestPartialOpen = open;
    }
};

// From the search's rows down: whenever nothing is open, the system is handed to `complete` and
// the weakest row goes (straight down to `limit` when there is one); a size that does not come
// out within the search's moves is left for the last complete system less a random row. Ends
// at the deadline, on `stop`, at the lower bound or once a complete system is within `limit`.
// At the limit the search keeps the rows of the fewest open sets for `partial`.
template <class Complete, class Partial>
void descend(CoverSearch& s, const DesignSpec& d, std::size_t limit, Clock::time_point deadline,
             const std::atomic<bool>& stop, Complete&& complete, Partial&& partial) {
    const int bound = designLowerBound(d);
    std::vector<DesignMask> lastCover;
    std::uint64_t moves = 0;
    while (!stop) {
        if (s.uncoveredCount() == 0) {
            complete(s.rows());
            const std::size_t size = s.rows().size();
            if ((limit && size <= limit) || int(size) <= bound) return;
            lastCover = s.rows();
            do s.dropWeakestRow();
            while (limit && s.rows().size() > limit);
            continue;
        }
        const bool atLimit = limit && s.rows().size() <= limit;
        const bool covered = s.anneal(deadline, stop, moves, atLimit);
        if (atLimit) partial(s.bestRows(), s.bestUncovered());
        if (covered) continue;
        if (!s.gaveUp()) return;  // time is up or stopped
        if (atLimit) continue;    // no other size to go to: anneal on, reheated
        if (lastCover.empty()) {
            s.shake(std::max(1, int(s.rows().size()) / 4));
            continue;
        }
        s.load(lastCover);
        s.dropRandomRow();
    }
}

CoverSearchOptions searchOptions() {
    CoverSearchOptions so;
    // A size that does not come out within these moves is given up for the last complete
    // system with another row taken away.
    so.perturbAfter = 4000000;
    return so;
}

// A t-cover of g positions: the shipped table where there is one, otherwise the greedy cover
// shrunk until the deadline. Empty when stopped first.
std::vector<DesignMask> groupCover(int g, int k, int t, Clock::time_point deadline,
                                   const std::atomic<bool>& stop, std::uint64_t seed) {
    if (g <= k) return {designAll(k)};
    if (auto rows = shippedGuaranteeRows(g, k, t); !rows.empty()) return rows;
    const DesignSpec d{g, k, t, t};
    CoverSearch s(d, searchOptions(), seed);
    if (!s.loadGreedy(stop)) return {};
    std::vector<DesignMask> best = s.rows();
    descend(
        s, d, 0, deadline, stop,
        [&](const std::vector<DesignMask>& rows) {
            if (rows.size() < best.size()) best = rows;
        },
        [](const std::vector<DesignMask>&, std::size_t) {});
    return best;
}

}  // namespace

int pigeonholeGroups(const DesignSpec& d) {
    return d.t >= 2 ? (d.m - 1) / (d.t - 1) : 1;
}

std::vector<DesignMask> pigeonholeStart(const DesignSpec& d, double seconds,
                                        const std::atomic<bool>& stop, std::uint64_t seed) {
    const int q = std::min(pigeonholeGroups(d), d.n / d.t);
    if (q < 2 || !validDesign(d)) return {};
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds / q));
    std::vector<DesignMask> rows;
    int first = 0;
    for (int i = 0; i < q; ++i) {
        const int g = d.n / q + (i < d.n % q);
        const auto cover = groupCover(g, d.k, d.t, deadline, stop, seed + std::uint64_t(i));
        if (cover.empty()) return {};
        // A group smaller than a row fills its rows with the next positions round the circle.
        for (DesignMask r : cover) {
            DesignMask out = 0;
            for (int p : designPositions(r)) out |= DesignMask{1} << ((first + p - 1) % d.n);
            rows.push_back(out);
        }
        first += g;
    }
    // Rows that came out equal add nothing.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

namespace {

void work(const DesignSpec& d, const GuaranteeBuildOptions& o, const std::vector<DesignMask>& given,
          Clock::time_point deadline, Shared& shared, int index) {
    CoverSearchOptions so = searchOptions();
    if (index % 2 == 1) {
        // Every other worker anneals plainly, slowly cooling and without weights: that did
        // best on the covers of triples, the weighted search on the others.
        so.weightAfter = 0;
        so.t0 = 1.0, so.tmin = 0.1, so.cool = 0.99999997;
    }
    auto& slot = shared.slots[std::size_t(index)];
    so.tick = [&](std::size_t rows, std::size_t open) {
        slot.rows = int(rows);
        slot.open = open;
    };
    const std::uint64_t seed = o.seed + std::uint64_t(index) * 7919;
    CoverSearch s(d, so, seed);
    std::vector<DesignMask> start = given;
    int kind = start.empty() ? 0 : 1;
    if (d.m > d.t && pigeonholeGroups(d) >= 2) {
        auto groups = pigeonholeStart(d, 0.1 * o.seconds, shared.stop, seed);
        if (!groups.empty() && (start.empty() || groups.size() < start.size())) {
            start = std::move(groups);
            kind = 2;
        }
    }
    if (kind == 0) {
        // A cover that a cyclic group maps onto itself sometimes starts lower than the plain
        // greedy one: worker by worker another group (one point fixed, all points in one
        // cycle, two cycles, two points fixed); the smaller of the two starts is taken.
        const int n = d.n;
        const std::vector<std::vector<int>> groups = {{n - 1}, {n}, {n / 2, n - n / 2}, {n - 2}};
        CoverSearch orbit(d, so, seed + 1);
        if (orbit.loadOrbitGreedy(groups[std::size_t(index) % groups.size()], shared.stop)) {
            start = orbit.rows();
            kind = 3;
        }
        if (!s.loadGreedy(shared.stop, deadline)) return;
        if (start.empty() || s.rows().size() <= start.size()) {
            start = s.rows();
            kind = 0;
        }
    }
    if (index == 0) {
        shared.startKind = kind;
        shared.startRows = int(start.size());
    }
    const int startRows = int(start.size());
    if (start.empty()) return;
    s.load(start);
    slot.rows = int(s.rows().size());
    slot.open = s.uncoveredCount();
    const auto limit = std::size_t(o.maxRows);
    descend(
        s, d, limit, deadline, shared.stop,
        [&](const std::vector<DesignMask>& rows) {
            shared.complete(rows, kind, startRows);
            if ((limit && rows.size() <= limit) || int(rows.size()) <= designLowerBound(d))
                shared.stop = true;
        },
        [&](const std::vector<DesignMask>& rows, std::size_t open) { shared.partial(rows, open); });
}

}  // namespace

GuaranteeBuildResult buildGuaranteeSystem(const DesignSpec& d, const GuaranteeBuildOptions& o,
                                          const GuaranteeBuildProgress& progress) {
    GuaranteeBuildResult result;
    if (!validDesign(d)) return result;
    const auto begun = Clock::now();
    const auto deadline = begun + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(std::max(0.0, o.seconds)));
    std::vector<DesignMask> start;
    if (o.useShippedStart) start = shippedGuaranteeRows(d.n, d.k, d.t);
    int workers = o.threads > 0 ? o.threads : int(std::thread::hardware_concurrency());
    // Each worker keeps about 14 bytes per m-set; together they stay within 256 MiB.
    const std::uint64_t perWorker = designChoose(d.n, d.m) * 14 + (1u << 20);
    workers = std::clamp(workers, 1, int(std::max<std::uint64_t>(1, (256u << 20) / perWorker)));
    Shared shared(workers);
    auto state = [&] {
        GuaranteeBuildState st;
        st.bestComplete = shared.completeRows;
        st.seconds = std::chrono::duration<double>(Clock::now() - begun).count();
        bool first = true;
        for (auto& slot : shared.slots) {
            const int r = slot.rows;
            const std::uint64_t u = slot.open;
            if (r == 0) continue;
            if (first || r < st.rows || (r == st.rows && u < st.uncovered)) {
                st.rows = r;
                st.uncovered = u;
                first = false;
            }
        }
        return st;
    };
    runPolled(
        workers, [&](int w) { work(d, o, start, deadline, shared, w); },
        [&] {
            if (progress && !progress(state())) {
                result.cancelled = true;
                shared.stop = true;
            }
        });
    if (progress) progress(state());
    // The start of the system offered; without a complete one, that of the first worker.
    const bool completed = !shared.bestComplete.empty();
    const int startKind = completed ? shared.bestStartKind : shared.startKind.load();
    const int startRows = completed ? shared.bestStartRows : shared.startRows.load();
    switch (startKind) {
        case 1:
            result.start = "die mitgelieferte " + std::to_string(d.t) + "er-Garantie mit " +
                           std::to_string(d.n) + " Zahlen";
            break;
        case 2:
            result.start = std::to_string(pigeonholeGroups(d)) + " Gruppen mit je einer " +
                           std::to_string(d.t) + "er-Garantie";
            break;
        case 3:
            result.start =
                "ein System, das eine zyklische Vertauschung der Zahlen in sich überführt";
            break;
        default:
            result.start = "Reihe für Reihe die meisten offenen Fälle";
    }
    if (!shared.bestComplete.empty() &&
        (!o.maxRows || int(shared.bestComplete.size()) <= o.maxRows || shared.bestPartial.empty()))
        result.rows = shared.bestComplete;
    else
        result.rows = shared.bestPartial;
    // Nothing is offered on the search's word alone.
    result.uncovered = result.rows.empty() ? 0 : designHoleCount(result.rows, d);
    result.complete = !result.rows.empty() && result.uncovered == 0;
    result.completeRows = int(shared.bestComplete.size());
    if (startRows) result.start += " (" + std::to_string(startRows) + " Reihen)";
    return result;
}

}  // namespace zw::systems
