#include "systems/analysis.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/text.h"
#include "platform/workers.h"

namespace zw::systems {

std::string formatGrouped(double x, int width, int decimals) {
    std::string s = formatFixed(x, decimals);
    const std::size_t dot = s.find('.');
    std::string whole = s.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : s.substr(dot + 1);
    const bool negative = !whole.empty() && whole[0] == '-';
    std::string digits = negative ? whole.substr(1) : whole;
    if (int(digits.size()) <= (decimals == 0 ? 12 : 9)) {
        std::string grouped;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '\'';
            grouped += digits[i];
        }
        digits = grouped;
    }
    whole = (negative ? "-" : "") + digits;
    if (int(whole.size()) < width) whole.insert(0, std::size_t(width) - whole.size(), ' ');
    return decimals > 0 ? whole + "." + fraction : whole;
}

std::string padInt(std::uint64_t v, int width) {
    return utf8Right(std::to_string(v), std::size_t(std::max(width, 0)));
}

std::string padFixed(double v, int width) {
    return formatFixed(v, 3, width);
}

std::string analysisFileName(const SystemTable& s) {
    return "Analyse_" + std::to_string(s.numberCount) + "_" + std::to_string(s.systemRowCount()) +
           ".txt";
}

namespace {

constexpr int kMaxN = 64;

// C(y, i) for y < 64, i <= 7.
struct Binomials {
    std::array<std::array<std::uint64_t, 8>, kMaxN + 1> c{};
    Binomials() {
        for (int y = 0; y <= kMaxN; ++y) {
            c[y][0] = 1;
            for (int i = 1; i < 8; ++i) c[y][i] = y == 0 ? 0 : c[y - 1][i - 1] + c[y - 1][i];
        }
    }
};
const Binomials& binomials() {
    static const Binomials b;
    return b;
}
std::uint64_t choose(int n, int k) {
    return n < 0 || k < 0 || n > kMaxN || k > 7 ? 0 : binomials().c[std::size_t(n)][std::size_t(k)];
}

// A pattern c_2..c_6 (each below 2^16): c_2..c_5 in `lo`, c_6 in `hi`.
struct PatternKey {
    std::uint64_t lo = 0;
    std::uint32_t hi = 0;
    int c(int h) const { return h == 6 ? int(hi) : int(lo >> (16 * (h - 2)) & 0xFFFF); }
};

using Counted = HitPattern;
PatternKey keyOf(const Counted& c) {
    return {c.lo, c.hi};
}

// Open addressing with linear probing; grows by half at three quarters load. Any size will
// do: a hash picks its slot by multiplying, not by a mask, so the table need not double and
// stays fuller (the memory of the largest analyses is these tables).
class PatternTable {
public:
    using Slot = Counted;
    // Room for `expected` patterns (at most 2^21 at first) without growing: growing a large
    // table costs a cache miss per pattern and fresh pages.
    explicit PatternTable(std::uint64_t expected = 0) {
        slots_.resize(std::max<std::size_t>(
            1024, std::size_t(2 * std::min<std::uint64_t>(expected, std::uint64_t{1} << 21))));
    }

    void add(std::uint64_t lo, std::uint32_t hi, std::uint32_t count) {
        if (full()) grow();
        insert(lo, hi, count, hash(lo, hi));
    }
    // One case whose hash is known.
    void addHashed(std::uint64_t lo, std::uint32_t hi, std::uint64_t h) {
        if (full()) grow();
        insert(lo, hi, 1, h);
    }
    // One case, counted a few cases later: its slot is fetched from memory meanwhile, so the
    // cache misses of a large table overlap instead of adding up.
    void addSoon(std::uint64_t lo, std::uint32_t hi) {
        const std::uint64_t h = hash(lo, hi);
        __builtin_prefetch(&slots_[home(h)]);
        Waiting& w = ring_[head_++ % kRing];
        if (waiting_ == kRing) {
            if (full()) grow();
            insert(w.lo, w.hi, 1, w.hash);
        } else {
            ++waiting_;
        }
        w = {lo, h, hi};
    }
    void flush() {
        for (; waiting_ > 0; --waiting_) {
            const Waiting& w = ring_[(head_ - waiting_) % kRing];
            if (full()) grow();
            insert(w.lo, w.hi, 1, w.hash);
        }
    }
    const std::vector<Slot>& slots() const { return slots_; }
    std::size_t size() const { return used_; }
    // The slots, empty ones included; the table is left empty.
    std::vector<Slot> takeSlots() {
        used_ = 0;
        return std::move(slots_);
    }

    static std::uint64_t hash(std::uint64_t lo, std::uint32_t hi) {
        std::uint64_t z = lo ^ (std::uint64_t{hi} * 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    bool full() const { return 4 * (used_ + 1) > 3 * slots_.size(); }
    // The low 32 bits of the hash scaled to the size (the top bits choose a part).
    std::size_t home(std::uint64_t h) const {
        return std::size_t((std::uint64_t(std::uint32_t(h)) * slots_.size()) >> 32);
    }
    void insert(std::uint64_t lo, std::uint32_t hi, std::uint32_t count, std::uint64_t h) {
        const std::size_t size = slots_.size();
        for (std::size_t i = home(h);; i = i + 1 == size ? 0 : i + 1) {
            Slot& s = slots_[i];
            if (s.cases == 0) {
                s = {lo, hi, count};
                ++used_;
                return;
            }
            if (s.lo == lo && s.hi == hi) {
                s.cases += count;
                return;
            }
        }
    }
    void grow() {
        std::vector<Slot> old(slots_.size() + slots_.size() / 2);
        old.swap(slots_);
        used_ = 0;
        for (const Slot& s : old)
            if (s.cases) insert(s.lo, s.hi, s.cases, hash(s.lo, s.hi));
    }
    struct Waiting {
        std::uint64_t lo, hash;
        std::uint32_t hi;
    };
    static constexpr std::size_t kRing = 16;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::array<Waiting, kRing> ring_{};
    std::size_t head_ = 0, waiting_ = 0;
};

// The patterns of many workers in 256 parts by the top bits of their hash. The parts hold
// disjoint patterns, so none is held twice or merged at the end, and a part is small enough to
// stay in the cache while a worker adds a batch of its cases to it.
class SharedPatterns {
public:
    static constexpr std::size_t kParts = 256;
    struct Case {
        std::uint64_t lo, hash;
        std::uint32_t hi;
    };
    static std::size_t partOf(std::uint64_t hash) { return std::size_t(hash >> 56); }

    void add(std::size_t part, const Case* cases, std::size_t count) {
        Part& p = parts_[part];
        std::lock_guard lock(p.m);
        for (std::size_t i = 0; i < count; ++i)
            p.table.addHashed(cases[i].lo, cases[i].hi, cases[i].hash);
    }
    // Packs part i into its order of patterns, so that the list does not depend on how the
    // workers took turns; the parts are independent, so several workers may do this at once.
    void sortPart(std::size_t i) {
        Part& p = parts_[i];
        p.sorted = p.table.takeSlots();
        p.sorted.erase(std::remove_if(p.sorted.begin(), p.sorted.end(),
                                      [](const Counted& c) { return c.cases == 0; }),
                       p.sorted.end());
        std::sort(p.sorted.begin(), p.sorted.end(), [](const Counted& a, const Counted& b) {
            return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
        });
    }
    // The sorted parts one after the other; each part is freed once it is in the list.
    std::vector<Counted> take() {
        std::size_t total = 0;
        for (const Part& p : parts_) total += p.sorted.size();
        std::vector<Counted> out;
        out.reserve(total);
        for (Part& p : parts_) {
            out.insert(out.end(), p.sorted.begin(), p.sorted.end());
            std::vector<Counted>().swap(p.sorted);
        }
        return out;
    }

private:
    struct Part {
        std::mutex m;
        PatternTable table{0};
        std::vector<Counted> sorted;
    };
    std::array<Part, kParts> parts_;
};

// One worker's way into the shared patterns: its cases wait in a batch per part.
class PatternBatches {
public:
    explicit PatternBatches(SharedPatterns& shared)
        : shared_(shared), batches_(SharedPatterns::kParts) {}
    void addSoon(std::uint64_t lo, std::uint32_t hi) {
        const std::uint64_t h = PatternTable::hash(lo, hi);
        const std::size_t part = SharedPatterns::partOf(h);
        Batch& b = batches_[part];
        b.cases[b.count++] = {lo, h, hi};
        if (b.count == kBatch) {
            shared_.add(part, b.cases.data(), b.count);
            b.count = 0;
        }
    }
    void flush() {
        for (std::size_t part = 0; part < batches_.size(); ++part) {
            Batch& b = batches_[part];
            if (b.count) shared_.add(part, b.cases.data(), b.count);
            b.count = 0;
        }
    }

private:
    static constexpr std::size_t kBatch = 64;
    struct Batch {
        std::array<SharedPatterns::Case, kBatch> cases;
        std::size_t count = 0;
    };
    SharedPatterns& shared_;
    std::vector<Batch> batches_;
};

// How many rows hold each set of j positions (j = 2..p), indexed by the colex rank of the
// set: sum over its members y_1 < ... < y_j (0-based) of C(y_i, i).
struct SubsetCounts {
    std::array<std::vector<std::uint16_t>, 7> byDepth;
    std::vector<std::uint16_t> degree;  // rows holding each position (0-based)

    SubsetCounts(const SystemTable& s, int maxSize) {
        const int n = s.numberCount, p = s.rowLength;
        const auto& binom = binomials().c;
        for (int j = 2; j <= maxSize; ++j) byDepth[std::size_t(j)].assign(choose(n, j), 0);
        degree.assign(std::size_t(n), 0);
        for (const PositionRow& row : s.rows)
            for (int i = 0; i < p; ++i) ++degree[std::size_t(row[std::size_t(i)] - 1)];
        // The member sets of a row, by the bits of its p places.
        std::vector<std::pair<unsigned, int>> subsets;
        for (unsigned mask = 1; mask < (1u << p); ++mask)
            if (const int j = std::popcount(mask); j >= 2 && j <= maxSize)
                subsets.push_back({mask, j});
        for (const PositionRow& row : s.rows) {
            std::array<int, 6> y{};
            for (int i = 0; i < p; ++i) y[std::size_t(i)] = row[std::size_t(i)] - 1;
            // Insertion sort of the few positions: a row may be written in any order.
            for (int i = 1; i < p; ++i)
                for (int j = i; j > 0 && y[std::size_t(j)] < y[std::size_t(j) - 1]; --j)
                    std::swap(y[std::size_t(j)], y[std::size_t(j) - 1]);
            for (const auto& [mask, j] : subsets) {
                std::uint64_t rank = 0;
                int i = 0;
                for (int b = 0; b < p; ++b)
                    if (mask >> b & 1)
                        rank += binom[std::size_t(y[std::size_t(b)])][std::size_t(++i)];
                ++byDepth[std::size_t(j)][rank];
            }
        }
    }
};

// The cases of one thesis below a fixed prefix, enumerated depth first from the largest
// element down, the smallest chosen last. Ranks are colex (sum over the members y_1 < ... < y_j,
// 0-based, of C(y_i, i)), so that the smallest member x adds just x: every subset T of the
// prefix keeps R_m(T) = sum of C(t_i, i + m), and the set T + x of a case has the rank
// x + R_1(T). For the x of one prefix the counts are then read as runs side by side. Every
// level also keeps the sums a_j = sum over the j-subsets T of the case of rows(T).
template <class Sink>
class ThesisWalker {
public:
    // `singles`: five-number systems also count the rows with exactly one of the case's
    // positions, in the pattern's `hi` (their rows(6) is always 0).
    ThesisWalker(const SubsetCounts& counts, int n, int k, int p, bool singles = false)
        : counts_(counts), n_(n), k_(k), p_(p), singles_(singles && p == 5), binom_(binomials()) {
        for (int h = 2; h <= k_; ++h)
            for (int j = h; j <= k_; ++j)
                inverse_[h][j] = ((j - h) % 2 ? -1 : 1) * std::int64_t(choose(j, h));
    }

    // Adds every case that starts with `prefix` (descending 1-based positions) to `sink`.
    void run(const std::vector<int>& prefix, Sink& sink) {
        table_ = &sink;
        const int depth = int(prefix.size());
        levels_.assign(std::size_t(k_) + 1, Level{});
        for (int d = 0; d < depth; ++d) push(d, prefix[std::size_t(d)] - 1);
        walk(depth, prefix.empty() ? n_ : prefix.back() - 1);
    }

private:
    // Ranks stay below C(50, 6) < 2^32.
    struct Subset {
        std::array<std::uint32_t, 5> r{};    // R_m at index m - 1, for m = 1 .. k - size
        const std::uint16_t* run = nullptr;  // the counts of the sets T + x, from x = 0 on
    };
    struct Level {
        // The subsets of sizes 1..k-1 of at most five elements, by size (at most C(5, 2)).
        std::array<std::array<Subset, 10>, 6> bySize;
        std::array<std::uint32_t, 6> count{};
        std::array<std::int64_t, 7> a{};
    };

    // Level d + 1 from level d and its new smallest element y (0-based).
    void push(int d, int y) {
        const Level& from = levels_[std::size_t(d)];
        Level& to = levels_[std::size_t(d) + 1];
        to.a = from.a;
        to.count = from.count;
        for (int size = 1; size <= k_ - 1; ++size)
            std::copy_n(from.bySize[std::size_t(size)].begin(), from.count[std::size_t(size)],
                        to.bySize[std::size_t(size)].begin());
        const auto& b = binom_.c[std::size_t(y)];
        for (int size = 1; size <= k_ - 1; ++size)
            for (std::uint32_t i = 0; i < from.count[std::size_t(size)]; ++i) {
                const Subset& t = from.bySize[std::size_t(size)][i];
                // T + y: rank y + R_1(T); R_m(T + y) = C(y, m + 1) + R_{m+1}(T).
                to.a[std::size_t(size) + 1] += counts_.byDepth[std::size_t(size) + 1][y + t.r[0]];
                if (size + 1 <= k_ - 1) {
                    Subset& u = to.bySize[std::size_t(size) + 1][to.count[std::size_t(size) + 1]++];
                    for (int m = 1; m <= k_ - size - 1; ++m)
                        u.r[std::size_t(m) - 1] =
                            std::uint32_t(b[std::size_t(m) + 1]) + t.r[std::size_t(m)];
                    u.run = counts_.byDepth[std::size_t(size) + 2].data() + u.r[0];
                }
            }
        Subset& single = to.bySize[1][to.count[1]++];
        for (int m = 1; m <= k_ - 1; ++m)
            single.r[std::size_t(m) - 1] = std::uint32_t(b[std::size_t(m) + 1]);
        single.run = counts_.byDepth[2].data() + single.r[0];
        if (singles_) to.a[1] += counts_.degree[std::size_t(y)];
    }

    // `below`: the elements still free are 0 .. below - 1.
    void walk(int d, int below) {
        if (d == k_ - 1) {
            leaves(levels_[std::size_t(d)], below);
            return;
        }
        for (int y = below - 1; y >= k_ - d - 1; --y) {
            push(d, y);
            walk(d + 1, y);
        }
    }

    // The cases prefix + x for every x below the prefix: each subset's counts side by side.
    void leaves(const Level& level, int below) {
        // Many cases below the prefix: its runs side by side in a small array of their own.
        std::array<const std::uint16_t*, 31> run{};
        std::array<int, 8> first{};  // runs of sets of size j: first[j] .. first[j + 1] - 1
        if (below >= 8) {
            int used = 0;
            for (int j = 2; j <= k_; ++j) {
                first[std::size_t(j)] = used;
                for (std::uint32_t i = 0; i < level.count[std::size_t(j) - 1]; ++i)
                    run[std::size_t(used++)] = level.bySize[std::size_t(j) - 1][i].run;
            }
            first[std::size_t(k_) + 1] = used;
        }
        for (int x = 0; x < below; ++x) {
            std::array<std::int64_t, 7> a = level.a;
            // Size by size: the sets T + x of one size add up without waiting on each other.
            for (int j = 2; j <= k_; ++j) {
                std::int64_t sum = 0;
                if (below >= 8) {
                    for (int i = first[std::size_t(j)]; i < first[std::size_t(j) + 1]; ++i)
                        sum += run[std::size_t(i)][x];
                } else {
                    const auto& group = level.bySize[std::size_t(j) - 1];
                    for (std::uint32_t i = 0; i < level.count[std::size_t(j) - 1]; ++i)
                        sum += group[i].run[x];
                }
                a[std::size_t(j)] += sum;
            }
            // a_j = sum over rows of C(hits, j); invert: e_h = sum_j (-1)^(j-h) C(j, h) a_j.
            std::uint64_t lo = 0;
            std::uint32_t hi = 0;
            for (int h = 2; h <= k_; ++h) {
                std::int64_t e = 0;
                for (int j = h; j <= k_; ++j) e += inverse_[h][j] * a[std::size_t(j)];
                if (h == 6)
                    hi = std::uint32_t(e);
                else
                    lo |= std::uint64_t(e) << (16 * (h - 2));
            }
            if (singles_) {
                // e_1 = sum_j (-1)^(j-1) j a_j, with a_1 the rows through each position.
                a[1] += counts_.degree[std::size_t(x)];
                std::int64_t e = 0;
                for (int j = 1; j <= k_; ++j) e += (j % 2 ? 1 : -1) * j * a[std::size_t(j)];
                hi = std::uint32_t(e);
            }
            table_->addSoon(lo, hi);
        }
    }

    const SubsetCounts& counts_;
    int n_, k_, p_;
    bool singles_;
    const Binomials& binom_;
    std::int64_t inverse_[7][7] = {};  // (-1)^(j-h) C(j, h)
    std::vector<Level> levels_;
    Sink* table_ = nullptr;
};

// Appends v right-aligned in `width` characters (a wider number is written whole).
void putInt(std::string& out, std::uint64_t v, int width) {
    char digits[24];
    int len = 0;
    do {
        digits[len++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (len < width) out.append(std::size_t(width - len), ' ');
    while (len) out.push_back(digits[--len]);
}

// As formatFixed(v, 3, width) writes it, without its cost: with a 64-bit mantissa v * 1000 is
// exact, so rounding to the nearest thousandth (ties to even, as printf) is exact too.
void putFixed(std::string& out, double v, int width) {
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        if (v >= 0 && v < 1e12) {
            const long double t = static_cast<long double>(v) * 1000.0L;
            const long double whole = std::floor(t);
            std::uint64_t q = static_cast<std::uint64_t>(whole);
            const long double rest = t - whole;
            if (rest > 0.5L || (rest == 0.5L && (q & 1))) ++q;
            char digits[32];
            int len = 0;
            for (int i = 0; i < 3; ++i, q /= 10) digits[len++] = char('0' + q % 10);
            digits[len++] = '.';
            do {
                digits[len++] = char('0' + q % 10);
                q /= 10;
            } while (q);
            if (len < width) out.append(std::size_t(width - len), ' ');
            while (len) out.push_back(digits[--len]);
            return;
        }
    }
    out += formatFixed(v, 3, width);
}

void putPattern(std::string& out, const PatternKey& k, int p) {
    putInt(out, std::uint64_t(k.c(p)), 3);
    for (int h = p - 1; h >= 2; --h) putInt(out, std::uint64_t(k.c(h)), 5);
}

std::string patternText(const PatternKey& k, int p) {
    std::string s;
    putPattern(s, k, p);
    return s;
}

// The order of the pattern texts. The first field is 3 wide: while it fits, the texts
// compare as the numbers do, and (hi, lo) holds them best first (c_6, then c_5 .. c_2).
bool patternTextGreater(const PatternKey& x, const PatternKey& y, int p) {
    if (x.c(p) < 1000 && y.c(p) < 1000) return x.hi != y.hi ? x.hi > y.hi : x.lo > y.lo;
    return patternText(x, p) > patternText(y, p);
}

void appendLine(std::string& f, const std::string& line) {
    f += line;
    f += "\r\n";
}

// The table of one thesis and its summary block.
void writeThesis(int k, int n, int p, int maxListed, std::vector<Counted> patterns,
                 std::string& file, std::string& summary) {
    std::uint64_t total = 0;
    std::array<std::uint64_t, 7> byBest{};
    for (const Counted& c : patterns) {
        total += c.cases;
        for (int h = p; h >= 2; --h)
            if (keyOf(c).c(h) != 0) {
                byBest[std::size_t(h)] += c.cases;
                break;
            }
    }
    std::uint64_t leftPatterns = 0, leftCases = 0;
    if (patterns.size() > std::size_t(maxListed)) {
        const auto more = [p](const Counted& a, const Counted& b) {
            return a.cases != b.cases ? a.cases > b.cases
                                      : patternTextGreater(keyOf(a), keyOf(b), p);
        };
        std::nth_element(patterns.begin(), patterns.begin() + maxListed, patterns.end(), more);
        for (std::size_t i = std::size_t(maxListed); i < patterns.size(); ++i) {
            ++leftPatterns;
            leftCases += patterns[i].cases;
        }
        patterns.resize(std::size_t(maxListed));
    }
    std::sort(patterns.begin(), patterns.end(), [p](const Counted& a, const Counted& b) {
        return patternTextGreater(keyOf(a), keyOf(b), p);
    });
    const std::string prefix = std::to_string(k) + "/" + std::to_string(n) + "   ";
    file.reserve(file.size() + patterns.size() * (prefix.size() + 80) + 400);
    std::uint64_t running = 0;
    double runningPercent = 0;
    for (const Counted& c : patterns) {
        const double percent = 100.0 * double(c.cases) / double(total);
        running += c.cases;
        runningPercent += percent;
        file += prefix;
        putPattern(file, keyOf(c), p);
        putInt(file, c.cases, 12);
        putFixed(file, percent, 9);
        putInt(file, running, 13);
        putFixed(file, runningPercent, 9);
        file += "\r\n";
    }
    if (leftPatterns)
        appendLine(file, "Weitere " + std::to_string(leftPatterns) +
                             " Trefferbilder mit zusammen " + std::to_string(leftCases) +
                             " Fällen sind nicht aufgeführt.");
    appendLine(file, std::string(51, '-'));
    appendLine(file, std::string(36, ' ') + padInt(total, 6) + "  100.000");
    appendLine(file, std::string(51, '-'));

    appendLine(summary, "");
    appendLine(summary, "Treffer: " + std::to_string(k));
    appendLine(summary, "----------");
    std::uint64_t cumulative = 0;
    const double t = double(total);
    for (int j = k; j >= 2; --j) {
        const std::uint64_t count = byBest[std::size_t(j)];
        if (count == 0) continue;
        cumulative += count;
        appendLine(summary, std::to_string(j) + "  =  " + formatGrouped(double(count), 11, 0) +
                                " (" + formatGrouped(double(cumulative), 11, 0) +
                                ") = 1 :" + formatGrouped(t / double(count), 8, 3) + " (" +
                                padFixed(100.0 * double(count) / t, 7) +
                                "%)  1 : " + formatGrouped(t / double(cumulative), 8, 3) + " (" +
                                padFixed(100.0 * double(cumulative) / t, 7) + "%)");
    }
    appendLine(summary, std::string(89, '-'));
}

// Every case of thesis k, counted by pattern; nullopt when cancelled.
struct ThesisJob {
    const SubsetCounts& counts;
    int n, k, p;
    std::vector<std::vector<int>> prefixes;  // the work items, in enumeration order
    std::vector<std::uint64_t> weights;      // cases below each prefix
};

ThesisJob makeJob(const SubsetCounts& counts, int n, int k, int p) {
    ThesisJob job{counts, n, k, p, {}, {}};
    const int depth = std::min(2, k - 1);
    std::vector<int> prefix;
    // All descending prefixes of `depth` positions that leave room below for the rest of a
    // case; the cases below one are C(smallest - 1, k - depth).
    auto add = [&](auto&& self, int from) -> void {
        if (int(prefix.size()) == depth) {
            job.prefixes.push_back(prefix);
            job.weights.push_back(choose(prefix.back() - 1, k - depth));
            return;
        }
        for (int x = from; x >= k - int(prefix.size()); --x) {
            prefix.push_back(x);
            self(self, x - 1);
            prefix.pop_back();
        }
    };
    add(add, n);
    return job;
}

}  // namespace

namespace {

// The patterns of every thesis k = p..2 (index k), counted over the cases of the thesis; nullopt
// when cancelled. The caller has checked that the fast counts can hold the system.
std::optional<std::array<std::vector<Counted>, 7>> countPatterns(const SystemTable& s,
                                                                 const AnalysisProgress& progress,
                                                                 int threads, bool singles) {
    const int n = s.numberCount, p = s.rowLength;
    threads = std::max(1, threads);

    std::uint64_t allCases = 0;
    for (int k = p; k >= 2; --k) allCases += choose(n, k);
    std::atomic<std::uint64_t> done{0};
    std::atomic<bool> cancelled{false};
    auto report = [&]() {
        if (progress && !progress(allCases ? double(done.load()) / double(allCases) : 1.0))
            cancelled = true;
        return !cancelled;
    };
    if (!report()) return std::nullopt;

    const SubsetCounts counts(s, p);
    std::array<std::vector<Counted>, 7> byThesis;
    for (int k = p; k >= 2; --k) {
        std::vector<Counted>& patterns = byThesis[std::size_t(k)];
        if (n < k) continue;
        const ThesisJob job = makeJob(counts, n, k, p);
        const int workers = choose(n, k) < 20000 ? 1 : threads;
        std::atomic<std::size_t> next{0};
        if (workers == 1) {
            PatternTable table(choose(n, k) / 2);
            ThesisWalker<PatternTable> walker(counts, n, k, p, singles);
            for (std::size_t i; !cancelled && (i = next++) < job.prefixes.size();) {
                walker.run(job.prefixes[i], table);
                done += job.weights[i];
            }
            table.flush();
            if (!report()) return std::nullopt;
            patterns = table.takeSlots();
            patterns.erase(std::remove_if(patterns.begin(), patterns.end(),
                                          [](const Counted& c) { return c.cases == 0; }),
                           patterns.end());
            continue;
        }
        SharedPatterns shared;
        auto work = [&] {
            PatternBatches batches(shared);
            ThesisWalker<PatternBatches> walker(counts, n, k, p, singles);
            for (std::size_t i; !cancelled && (i = next++) < job.prefixes.size();) {
                walker.run(job.prefixes[i], batches);
                done += job.weights[i];
            }
            batches.flush();
        };
        runPolled(
            workers, [&](int) { work(); }, [&] { report(); });
        if (!report()) return std::nullopt;
        std::atomic<std::size_t> nextPart{0};
        runPolled(
            workers,
            [&](int) {
                for (std::size_t i; (i = nextPart++) < SharedPatterns::kParts;) shared.sortPart(i);
            },
            [] {});
        patterns = shared.take();
    }
    if (singles && p == 5) {
        // Thesis 1: the case of one position is held by the rows through it.
        std::map<std::uint32_t, std::uint32_t> byDegree;
        for (std::uint16_t d : counts.degree) ++byDegree[d];
        for (const auto& [d, cases] : byDegree) byThesis[1].push_back({0, d, cases});
    }
    return byThesis;
}

// The patterns without the single hits, as the analysis file lists them.
void dropSingles(std::vector<Counted>& patterns) {
    for (Counted& c : patterns) c.hi = 0;
    std::sort(patterns.begin(), patterns.end(),
              [](const Counted& a, const Counted& b) { return a.lo < b.lo; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < patterns.size(); ++i)
        if (out > 0 && patterns[out - 1].lo == patterns[i].lo)
            patterns[out - 1].cases += patterns[i].cases;
        else
            patterns[out++] = patterns[i];
    patterns.resize(out);
}

}  // namespace

std::optional<AnalysisTexts> analyseSystem(const SystemTable& s, const AnalysisProgress& progress,
                                           int threads, int maxListed, const ThesisSink& onThesis) {
    const int n = s.numberCount, p = s.rowLength;
    // The counts are 16 bits wide; beyond that (or beyond the tables) the plain way is exact.
    if (n > 50 || p < 2 || p > 6 || s.systemRowCount() > 65535)
        return analyseSystemPlain(s, maxListed);
    // The money section of a five-number system needs the rows with one hit as well.
    const bool singles = onThesis && p == 5;
    auto byThesis = countPatterns(s, progress, threads, singles);
    if (!byThesis) return std::nullopt;
    std::string file, summary;
    appendLine(file,
               p == 6 ? "These   6er  5er  4er  3er  2er     Anzahl  Prozent       Anzahl  Prozent"
                      : "These   5er  4er  3er  2er     Anzahl  Prozent       Anzahl  Prozent");
    appendLine(file, std::string(73, '-'));
    for (int k = p; k >= 2; --k) {
        if (onThesis) onThesis(k, (*byThesis)[std::size_t(k)]);
        if (singles) dropSingles((*byThesis)[std::size_t(k)]);
        writeThesis(k, n, p, maxListed, std::move((*byThesis)[std::size_t(k)]), file, summary);
    }
    if (singles) onThesis(1, (*byThesis)[1]);
    file += summary;
    return AnalysisTexts{file, summary};
}

std::optional<std::vector<HitPatterns>> hitPatterns(const SystemTable& s,
                                                    const AnalysisProgress& progress, int threads,
                                                    bool singles) {
    const int n = s.numberCount, p = s.rowLength;
    std::vector<HitPatterns> out;
    if (n > 50 || p < 2 || p > 6 || s.systemRowCount() > 65535) {
        // Beyond the fast counts: every case against every row.
        std::vector<int> kase;
        const bool withOne = singles && p == 5;
        for (int k = p; k >= (withOne ? 1 : 2); --k) {
            HitPatterns h{k, {}};
            std::map<std::array<int, 7>, std::uint64_t> seen;
            auto walk = [&](auto&& self, int from) -> void {
                if (int(kase.size()) == k) {
                    std::array<int, 7> e{};
                    for (const PositionRow& row : s.rows) {
                        int hits = 0;
                        for (int i = 0; i < p; ++i)
                            hits += std::find(kase.begin(), kase.end(), row[std::size_t(i)]) !=
                                    kase.end();
                        if (hits >= (withOne ? 1 : 2)) ++e[std::size_t(hits)];
                    }
                    ++seen[e];
                    return;
                }
                for (int x = from; x <= n; ++x) {
                    kase.push_back(x);
                    self(self, x + 1);
                    kase.pop_back();
                }
            };
            if (n >= k) walk(walk, 1);
            for (const auto& [e, c] : seen) {
                HitPattern pat{};
                for (int j = 2; j <= 5; ++j)
                    pat.lo |= std::uint64_t(e[std::size_t(j)]) << (16 * (j - 2));
                pat.hi = std::uint32_t(withOne ? e[1] : e[6]);
                pat.cases = std::uint32_t(c);
                h.patterns.push_back(pat);
            }
            out.push_back(std::move(h));
        }
        return out;
    }
    auto byThesis = countPatterns(s, progress, threads, singles);
    if (!byThesis) return std::nullopt;
    for (int k = p; k >= (singles && p == 5 ? 1 : 2); --k)
        out.push_back({k, std::move((*byThesis)[std::size_t(k)])});
    return out;
}

}  // namespace zw::systems
