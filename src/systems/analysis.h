// The hit analysis of a wheel system: for every thesis k (k of the winning numbers among the
// system's n numbers, k = 6..2, or 5..2 in the five-number games) every k-set of positions is
// a case, and the case's hit pattern says how many rows have exactly 6, 5, 4, 3, 2 of its
// positions. The result is the text of the analysis file and of the summary "Ablage.txt".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "systems/system_table.h"

namespace zw::systems {

// x with `decimals` decimals, the integer part grouped in threes by "'" (up to 12 digits
// without decimals, 9 with), right-aligned in `width`: formatGrouped(13983816, 11, 0) is
// " 13'983'816".
std::string formatGrouped(double x, int width, int decimals);

// The columns of both analysis texts: a count right-aligned in `width` (a wider one whole),
// a share with three decimals.
std::string padInt(std::uint64_t v, int width);
std::string padFixed(double v, int width);

// "Analyse_" + n + "_" + R + ".txt".
std::string analysisFileName(const SystemTable& s);

// A thesis lists at most this many patterns, the most frequent ones; a line then says how
// many more there are. The summary always counts every case.
constexpr int kMaxListedPatterns = 32000;

// A hit pattern of a case and how many cases of its thesis have it, in 16 bytes (a skewed
// system of the row store's size has millions): rows(j) rows hold exactly j of the case's k
// positions (j = 2..6; rows with fewer are not counted).
struct HitPattern {
    std::uint64_t lo = 0;     // rows(2..5), 16 bits each
    std::uint32_t hi = 0;     // rows(6)
    std::uint32_t cases = 0;  // 0: an empty slot of a table; at most C(50, 6) < 2^32
    int rows(int j) const { return j == 6 ? int(hi) : int(lo >> (16 * (j - 2)) & 0xFFFF); }
    // Five-number systems counted with their single hits keep rows(1) in `hi`.
    int singles() const { return int(hi); }
};
struct HitPatterns {
    int k = 0;
    std::vector<HitPattern> patterns;
};
// Handed every thesis's patterns as the analysis has them.
using ThesisSink = std::function<void(int k, const std::vector<HitPattern>& patterns)>;

struct AnalysisTexts {
    std::string analysis;  // the whole analysis file, summary appended, CR LF line ends
    std::string summary;   // "Ablage.txt"
};

// Called now and then on the calling thread with the fraction done; false cancels.
using AnalysisProgress = std::function<bool(double fraction)>;

// The program's method: counts once, for every set of 2..6 positions, how many rows hold
// it; the hit counts of a case follow from those over its subsets by inclusion-exclusion, so
// a case costs the same for any row count. Patterns are hashed; up to `threads` threads.
// nullopt when cancelled. Rows must hold distinct positions 1..n (n <= 50).
std::optional<AnalysisTexts> analyseSystem(const SystemTable& s,
                                           const AnalysisProgress& progress = {}, int threads = 2,
                                           int maxListed = kMaxListedPatterns,
                                           const ThesisSink& onThesis = {});

// The patterns of every thesis k = p..2 (in that order), by the counting above (or case by
// case beyond its tables); nullopt when cancelled. `singles` (five-number systems): each
// pattern also counts the rows with exactly one hit (HitPattern::singles), and thesis 1 is
// added. The analysis hands its sink the same when p is 5.
std::optional<std::vector<HitPatterns>> hitPatterns(const SystemTable& s,
                                                    const AnalysisProgress& progress = {},
                                                    int threads = 2, bool singles = false);

// The plain method: every case against every row through an incidence matrix, patterns
// compared as texts in a list. The reference the program's method is checked against.
AnalysisTexts analyseSystemPlain(const SystemTable& s, int maxListed = kMaxListedPatterns);

}  // namespace zw::systems
