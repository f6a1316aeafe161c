// Builds a wheel system for any guarantee "t if m" within a time limit: from the best start at
// hand (the shipped guarantee table of the same n and t, which serves every m >= t, or a greedy
// cover), the local search takes one row away after every complete system until the time is up,
// the row limit or the lower bound is reached, or the caller cancels. Workers run in threads of
// their own; the calling thread hears the state now and then and may cancel.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "systems/lotto_design.h"

namespace zw::systems {

struct GuaranteeBuildOptions {
    int maxRows = 0;      // 0: as few rows as the time allows
    double seconds = 20;  // time limit
    int threads = 0;      // 0: every core the machine has
    std::uint64_t seed = 1;
    bool useShippedStart = true;  // the shipped table of the same n, k, t, where there is one
};

struct GuaranteeBuildState {
    int rows = 0;                 // rows of the system being searched now
    std::uint64_t uncovered = 0;  // its m-sets still open
    int bestComplete = 0;         // rows of the smallest complete system so far (0: none yet)
    double seconds = 0;           // time since the start
};

// Called on the calling thread a few times a second; false cancels.
using GuaranteeBuildProgress = std::function<bool(const GuaranteeBuildState&)>;

struct GuaranteeBuildResult {
    // The smallest complete system; with a row limit that no complete system met, the rows at
    // the limit with the fewest open m-sets; empty when cancelled before any system was found.
    std::vector<DesignMask> rows;
    std::uint64_t uncovered = 0;  // by the exact check of the rows returned
    bool complete = false;        // rows non-empty and nothing open
    int completeRows = 0;         // the smallest complete system found (0: none)
    bool cancelled = false;
    std::string start;  // how the search began, in German
};

GuaranteeBuildResult buildGuaranteeSystem(const DesignSpec& d, const GuaranteeBuildOptions& o,
                                          const GuaranteeBuildProgress& progress = {});

// Pigeonhole: of m drawn numbers in q = (m-1)/(t-1) groups, some group holds t, so t-covers of
// the groups together give "t if m". The groups' covers are the shipped tables or searched
// within `seconds`; empty when q < 2 or stopped.
int pigeonholeGroups(const DesignSpec& d);
std::vector<DesignMask> pigeonholeStart(const DesignSpec& d, double seconds,
                                        const std::atomic<bool>& stop, std::uint64_t seed);

// The shipped guarantee table of n positions and level t in rows of k, if there is one.
std::vector<DesignMask> shippedGuaranteeRows(int n, int k, int t);

}  // namespace zw::systems
