// Local search for wheel systems of any guarantee "t if m": simulated annealing on the number of
// m-sets that no row meets in t positions, with the counts kept up to date move by move. A move
// trades one position of one row for another, mostly chosen so that the row then meets a random
// uncovered m-set in t positions. The search shared by the program's system builder and the
// tools that made the guarantee tables.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "systems/lotto_design.h"

namespace zw::systems {

struct CoverSearchOptions {
    std::vector<DesignMask> fixed;  // rows that stay as they are, always first
    // Temperature from t0 down to tmin, multiplied by cool per move, reheated at tmin unless
    // the weights are on (then it stays at tmin).
    double t0 = 1.0, tmin = 0.3, cool = 0.99999;
    double cycleSeconds = 0;           // > 0: the temperature falls over this clock time, again
    std::uint64_t weightAfter = 2000;  // moves without progress before the open sets weigh more
    std::uint64_t restartAfter = 200000000;  // moves without a new best before starting over
    std::uint64_t perturbAfter = 0;          // > 0: anneal gives up a size after this many moves
    bool bestPick = false;                   // best move for the chosen set instead of a random one
    std::uint64_t tabu = 0;                  // moves before a position may re-enter its old row
    std::vector<int> cycles;                 // prescribed symmetry: cycle lengths of a permutation
    int reportSeconds = 0;                   // > 0: `report` hears the state this often
    std::function<void(const std::string&)> report;
    // Called every 256 moves with the rows and the open sets now.
    std::function<void(std::size_t rows, std::size_t uncovered)> tick;
};

class CoverSearch {
public:
    CoverSearch(const DesignSpec& d, const CoverSearchOptions& o, std::uint64_t seed);

    // The given rows, counted afresh; they start with the fixed rows.
    void load(const std::vector<DesignMask>& rows);
    // Fixed rows, the start rows, then random rows up to `rows`. With a prescribed symmetry:
    // whole orbits of random rows, as many as fit.
    void loadRandom(int rows, const std::vector<DesignMask>& start = {});
    // Fixed rows, then greedily the row that meets most open m-sets until none is left; false
    // when `stop` came first. Every row is a candidate where that is affordable, otherwise a
    // sample of rows around open m-sets. Past the deadline each open set gets a row of its own.
    bool loadGreedy(const std::atomic<bool>& stop,
                    std::chrono::steady_clock::time_point deadline =
                        std::chrono::steady_clock::time_point::max());

    // Fixed rows, then greedily whole orbits of rows under the permutation made of the given
    // cycles on consecutive points (a cover the group maps onto itself), the orbit that meets
    // most open m-sets per row first, until none is left; false when `stop` came first or the
    // k-sets are too many to sort into orbits.
    bool loadOrbitGreedy(const std::vector<int>& cycles, const std::atomic<bool>& stop);

    // Anneals until nothing is open (true), or the deadline passes, `stop` is set or the size is
    // given up (false). With keepBest, bestRows() holds the rows of the fewest open sets seen.
    bool anneal(std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& stop,
                std::uint64_t& moves, bool keepBest = false);

    void dropWeakestRow();  // the movable row that alone covers the fewest m-sets
    void dropRandomRow();
    // Applies `count` random moves whatever they cost (to shake the rows, and for the tests).
    void shake(int count);

    bool gaveUp() const { return gaveUp_; }
    const std::vector<DesignMask>& rows() const { return rows_; }
    const std::vector<DesignMask>& bestRows() const { return bestRows_; }
    std::size_t uncoveredCount() const { return uncovered_.size(); }
    std::size_t bestUncovered() const { return bestUncovered_; }
    // Per m-set (colex rank): how many rows meet it in t positions.
    const std::vector<std::uint16_t>& coverCounts() const { return count_; }
    const std::vector<std::uint32_t>& uncoveredRanks() const { return uncovered_; }

    double temperatureAt(std::chrono::steady_clock::time_point now, double current) const;

private:
    DesignMask randomRow();
    DesignMask randomBit(DesignMask m);
    DesignMask unrank(std::uint32_t r) const;

    // f(rank) for every m-set that `row` meets in t or more positions.
    template <class F>
    void forEachMet(DesignMask row, F&& f) const;
    // f(lost, won) for the m-sets whose cover by row b changes when it trades x for y.
    template <class F>
    void forEachTrade(int b, DesignMask x, DesignMask y, F&& f) const;

    void removeRow(int b);
    void addRow(DesignMask row);
    void rebuildHolders();
    void unhold(std::uint32_t s, int row);
    void addUncovered(std::uint32_t s);
    void removeUncovered(std::uint32_t s);
    bool pickMove(int& b, DesignMask& x, DesignMask& y, long& delta);
    long moveDelta(int b, DesignMask x, DesignMask y) const;
    void apply(int b, DesignMask x, DesignMask y);
    DesignMask image(int g, DesignMask m) const;
    long applyOrbit(int b, DesignMask x, DesignMask y);

    DesignSpec d_;
    CoverSearchOptions o_;
    std::mt19937_64 rng_;
    std::uint64_t seed_;
    DesignMask all_;
    std::uint64_t moves_ = 0;
    bool gaveUp_ = false;
    int order_ = 1;
    std::vector<std::vector<int>> power_;   // power_[g][x] = pi^g(x)
    std::vector<std::uint64_t> tabuUntil_;  // per row and position: no re-entry before this move
    std::chrono::steady_clock::time_point nextReport_;
    const std::chrono::steady_clock::time_point born_ = std::chrono::steady_clock::now();
    std::vector<DesignMask> rows_, bestRows_;
    std::size_t bestUncovered_ = SIZE_MAX;
    int movable_ = 0;
    std::vector<std::uint16_t> count_;
    std::vector<std::uint32_t> weight_;
    std::vector<std::int32_t> where_;
    std::vector<std::uint32_t> uncovered_;
    std::vector<std::uint32_t> subsets_;  // (t-1)-subsets of the k-1 positions a row keeps
    // The positions outside a row and the point it takes, as (m-t)-subsets of their indices.
    std::vector<std::array<std::uint8_t, 8>> outsideCombos_;
    bool useHolders_ = false;                // m = t: rows listed by their (t-1)-sets
    std::vector<std::vector<int>> holders_;  // per (t-1)-set: the movable rows holding it
};

}  // namespace zw::systems
