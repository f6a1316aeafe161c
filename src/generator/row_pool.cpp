/*
 * Turns the marks into a pool of bank numbers, tips and tails, then counts or addresses the rows
 * that pool allows. Every count is the number of main combinations times the number of tails,
 * since the filters never look at a tail. Without the popularity limit, classes of numbers are
 * enough to count; with it, the combinations are walked one by one. AllowedRows builds its table
 * once and then turns an index into a row, and the sampler supplies distinct indices for it.
 */
#include "generator/row_pool.h"

#include <algorithm>
#include <array>

#include "generator/filters.h"

namespace zw {

// Scanning upwards leaves bank and tips ascending, which the walk and the merge in
// AllowedRows::row rely on. Tails may end up empty, as with a single tip extra and no bank extra,
// and then every count is 0.
RowPool makeRowPool(const CurrentGame& g, const GeneratorState& s) {
    RowPool pool;
    pool.mainCount = g.mainCount();
    for (int n = 1; n <= g.highestNumber; ++n) {
        if (s.bankNumbers[n]) pool.bank.push_back(n);
        if (s.tipNumbers[n]) pool.tips.push_back(n);
    }
    if (g.isSwiss) {
        for (int lucky = 1; lucky <= 6; ++lucky) {
            const int cell = kLuckyCellBase + lucky;
            if (s.bankNumbers[cell] || s.tipNumbers[cell])
                pool.tails.push_back({0, std::uint8_t(lucky)});
        }
    } else if (g.isFiveNumberGame) {
        std::vector<int> bank, tip;
        for (int x = 1; x <= kExtraCells; ++x) {
            if (s.bankExtras[x]) bank.push_back(x);
            if (s.tipExtras[x]) tip.push_back(x);
        }
        // The smaller extra goes first, whichever of the two is the bank extra.
        auto pair = [](int a, int b) {
            return RowTail{std::uint8_t(std::min(a, b)), std::uint8_t(std::max(a, b))};
        };
        if (bank.empty()) {
            for (std::size_t i = 0; i < tip.size(); ++i)
                for (std::size_t j = i + 1; j < tip.size(); ++j)
                    pool.tails.push_back(pair(tip[i], tip[j]));
        } else if (bank.size() == 1) {
            for (int t : tip) pool.tails.push_back(pair(bank[0], t));
        } else if (bank.size() == 2) {
            pool.tails.push_back(pair(bank[0], bank[1]));
        }
    } else {
        // One empty tail keeps the multiplication by the tail count neutral.
        pool.tails.push_back({});
    }
    return pool;
}

std::int64_t binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    k = std::min(k, n - k);
    std::int64_t r = 1;
    // After step i, r is C(n-k+i, i), a whole number, so the division leaves no remainder: C(5, 2)
    // goes 1, 4, 10.
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;  // exact at every step
    return r;
}

double popularityLimitOf(const CurrentGame& g, const RowFilters& f) {
    if (f.popularityLimit > 0) return f.popularityLimit;
    return g.isGermanLotto ? 0.45 : 1.0;
}

bool PassesPopularity(const PopularityModel& m, const RowFilters& f, const RowValues& row) {
    return !f.avoidPopular || m.popularity(row.data()) <= popularityLimitOf(m.game(), f);
}

// Walks the tips depth first, carrying the product of rates, the even and low counts and a bit set
// of the numbers. Unlike the class count, this must look at single numbers, because each has its
// own rate.
std::int64_t CountPopularityFiltered(const CurrentGame& g, const GeneratorState& s) {
    const RowPool pool = makeRowPool(g, s);
    const int k = pool.mainCount, b = int(pool.bank.size()), t = int(pool.tips.size());
    const int free = k - b;
    if (free < 0 || t < free) return 0;
    const PopularityModel m(g, s.history);
    // The rates relative to an average row: each number's rate over the k-th root of the mean.
    RowValues probe{};
    // The row 1..k serves only to extract the model's constant; its own rates are divided out
    // again below.
    for (int i = 0; i < k; ++i) probe[std::size_t(i)] = std::uint8_t(i + 1);
    double unit = m.rateProduct(probe.data());
    for (int i = 0; i < k; ++i) unit /= m.rate(i + 1);  // 1 / mean product
    std::vector<double> w(static_cast<std::size_t>(t));
    for (int i = 0; i < t; ++i) w[std::size_t(i)] = m.rate(pool.tips[std::size_t(i)]);
    // least[i][r]: the smallest product of r rates among tips i..
    std::vector<std::array<double, 7>> least(static_cast<std::size_t>(t) + 1);
    // 1e300 marks a choice that cannot be made because too few tips are left; taking no tip has
    // the product 1.
    for (auto& l : least) l.fill(1e300);
    for (auto& l : least) l[0] = 1;
    // Filled from the back: tip i is either left out or multiplied in. For the rates 2, 0.5, 3 the
    // least product of two is 1, from the first two tips.
    for (int i = t - 1; i >= 0; --i)
        for (int r = 1; r <= free; ++r)
            least[std::size_t(i)][std::size_t(r)] =
                std::min(least[std::size_t(i) + 1][std::size_t(r)],
                         w[std::size_t(i)] * least[std::size_t(i) + 1][std::size_t(r) - 1]);
    // Starting from unit makes the product of a full row its popularity before any figure factor.
    double bankProduct = unit;
    RowValues row{};
    for (int i = 0; i < b; ++i) {
        row[std::size_t(i)] = std::uint8_t(pool.bank[std::size_t(i)]);
        bankProduct *= m.rate(pool.bank[std::size_t(i)]);
    }
    // With the filter off, the huge limit lets every row through.
    const double limit = s.filters.avoidPopular ? popularityLimitOf(g, s.filters) : 1e300;
    // Even and low numbers so far, for the classes of the other two filters.
    int bankEven = 0, bankLow = 0;
    std::uint64_t bankBits = 0;
    for (int n : pool.bank) {
        bankEven += isEven(n);
        bankLow += isLow(g, n);
        bankBits |= std::uint64_t{1} << n;
    }
    std::array<int, 6> sorted{};
    std::int64_t count = 0;
    auto walk = [&](auto&& self, int depth, int from, double product, int even, int low,
                    std::uint64_t bits) -> void {
        if (depth == free) {
            if (!s.filters.evenClasses[std::size_t(even)] ||
                !s.filters.lowClasses[std::size_t(low)])
                return;
            // A figure only raises the popularity: rows far enough below need no look.
            if (product * figureFactor(RowFigure::SlipLine, g) > limit) {
                for (int i = 0; i < k; ++i) sorted[std::size_t(i)] = row[std::size_t(i)];
                // Without bank numbers the row is already ascending, because the walk takes tips
                // in order.
                if (b > 0) std::sort(sorted.begin(), sorted.begin() + k);
                if (product * figureFactor(m.figureOfSorted(sorted.data(), bits), g) > limit)
                    return;
            }
            ++count;
            return;
        }
        // Stops while enough tips remain to fill the row: with 7 tips and 6 to take, the first can
        // only be tip 0 or 1.
        for (int i = from; i <= t - (free - depth); ++i) {
            const double p = product * w[std::size_t(i)];
            // Even the least rates left would not bring the row under the limit.
            if (p * least[std::size_t(i) + 1][std::size_t(free - depth - 1)] > limit) continue;
            const int x = pool.tips[std::size_t(i)];
            row[std::size_t(b + depth)] = std::uint8_t(x);
            self(self, depth + 1, i + 1, p, even + isEven(x), low + isLow(g, x),
                 bits | std::uint64_t{1} << x);
        }
    };
    // The lambda has no name for itself inside its body, so it is passed along as its own first
    // argument.
    walk(walk, 0, 0, bankProduct, bankEven, bankLow, bankBits);
    return count * std::int64_t(pool.tails.size());
}

std::int64_t CountPossibleRows(const CurrentGame& g, const GeneratorState& s) {
    // The class count below cannot see single rates, so the popularity limit needs the walk.
    if (s.filters.avoidPopular) return CountPopularityFiltered(g, s);
    const RowPool pool = makeRowPool(g, s);
    const int k = pool.mainCount;
    const int b = int(pool.bank.size());
    const int free = k - b;
    if (free < 0 || int(pool.tips.size()) < free) return 0;

    int bankEven = 0, bankLow = 0;
    for (int n : pool.bank) {
        bankEven += isEven(n);
        bankLow += isLow(g, n);
    }
    // Class sizes: 0 even low, 1 even high, 2 odd low, 3 odd high.
    int size[4] = {0, 0, 0, 0};
    for (int n : pool.tips) ++size[(isEven(n) ? 0 : 2) + (isLow(g, n) ? 0 : 1)];

    std::int64_t combos = 0;
    for (int el = 0; el <= free; ++el)
        for (int eh = 0; el + eh <= free; ++eh)
            for (int ol = 0; el + eh + ol <= free; ++ol) {
                // The fourth size follows from the other three, so each split is visited once.
                const int oh = free - el - eh - ol;
                if (!s.filters.evenClasses[bankEven + el + eh] ||
                    !s.filters.lowClasses[bankLow + el + ol])
                    continue;
                // Picks from the four classes are independent. With class sizes 2, 1, 2, 1, taking
                // one even low and one odd low tip gives 2 * 1 * 2 * 1 = 4 combinations.
                combos += binomial(size[0], el) * binomial(size[1], eh) * binomial(size[2], ol) *
                          binomial(size[3], oh);
            }
    return combos * std::int64_t(pool.tails.size());
}

// Tabulates how many ways lead to an allowed row from each state, so that row() can skip whole
// blocks of rows. Only the even and low classes enter the table; the popularity limit does not, so
// size() can exceed CountPossibleRows when that limit is on.
AllowedRows::AllowedRows(const CurrentGame& g, const GeneratorState& s)
    : game_(g), pool_(makeRowPool(g, s)), filters_(s.filters) {
    const int k = pool_.mainCount;
    const int t = int(pool_.tips.size());
    free_ = k - int(pool_.bank.size());
    // Leaves the table empty and mainCombos_ at 0, so size() is 0 and no index is valid.
    if (free_ < 0 || t < free_) return;
    for (int n : pool_.bank) {
        bankEven_ += isEven(n);
        bankLow_ += isLow(g, n);
    }
    // ways(p, r, e, l), filled from the last tip backwards.
    table_.assign(std::size_t(t + 1) * 7 * 7 * 7, 0);
    auto at = [&](int p, int r, int e, int l) -> std::int64_t& {
        return table_[((std::size_t(p) * 7 + r) * 7 + e) * 7 + l];
    };
    // Past the last tip with nothing left to take, there is one way if both class counts are
    // allowed, else none. States with tips still to take stay 0.
    for (int e = 0; e <= 6; ++e)
        for (int l = 0; l <= 6; ++l)
            at(t, 0, e, l) = filters_.evenClasses[e] && filters_.lowClasses[l];
    for (int p = t - 1; p >= 0; --p) {
        const int ev = isEven(pool_.tips[p]), lo = isLow(g, pool_.tips[p]);
        for (int r = 0; r <= free_; ++r)
            for (int e = 0; e <= 6; ++e)
                for (int l = 0; l <= 6; ++l) {
                    std::int64_t w = at(p + 1, r, e, l);
                    // Adds the rows that take tip p to those that skip it. The bounds keep a count
                    // of 7 from running into a neighbouring cell of the flat table.
                    if (r > 0 && e + ev <= 6 && l + lo <= 6) w += at(p + 1, r - 1, e + ev, l + lo);
                    at(p, r, e, l) = w;
                }
    }
    mainCombos_ = ways(0, free_, bankEven_, bankLow_);
}

// Finds the row by ranking, without generating the ones before it. The tail is the fastest digit:
// with 3 tails, index 7 is main combination 2 with tail 1. A valid index implies at least one
// tail, so the division is defined.
RowValues AllowedRows::row(std::int64_t index) const {
    const std::int64_t tails = std::int64_t(pool_.tails.size());
    std::int64_t rank = index / tails;
    const RowTail& tail = pool_.tails[std::size_t(index % tails)];

    std::array<int, 6> chosen{};
    int placed = 0;
    int r = free_, e = bankEven_, l = bankLow_;
    // Walk the tips in order: a tip is taken when the rank falls among the allowed rows that
    // take it, else those rows are skipped.
    for (int p = 0; r > 0; ++p) {
        const int ev = isEven(pool_.tips[p]), lo = isLow(game_, pool_.tips[p]);
        // The rank stays below the number of ways from the current state, so the walk fills the
        // row before the tips run out. Taking 2 of 3 unfiltered tips, rank 2 skips the 2 rows with
        // tip 0 and then takes tips 1 and 2.
        const std::int64_t with = ways(p + 1, r - 1, e + ev, l + lo);
        if (rank < with) {
            chosen[std::size_t(placed++)] = pool_.tips[p];
            --r;
            e += ev;
            l += lo;
        } else {
            rank -= with;
        }
    }
    // Bank numbers and chosen tips are both ascending: merged, the row is in normal form.
    RowValues v{};
    std::merge(pool_.bank.begin(), pool_.bank.end(), chosen.begin(), chosen.begin() + placed,
               v.begin());
    if (game_.isSwiss) v[6] = tail.p6;
    if (game_.isFiveNumberGame) {
        v[5] = tail.p5;
        v[6] = tail.p6;
    }
    return v;
}

namespace {
// Up to this many indices (or four times the wanted ones) a partial shuffle is used.
constexpr std::int64_t kShuffleLimit = 1 << 17;
}  // namespace

DistinctIndexSampler::DistinctIndexSampler(std::int64_t size, std::int64_t wanted,
                                           RandomBelow random)
    : size_(size), random_(std::move(random)) {
    // The shuffle needs memory for every index, the other mode only for those drawn. Wanting 50000
    // of 150000 shuffles, since 4 * 50000 exceeds the size; wanting 100 of ten million does not.
    shuffle_ = size_ <= std::max<std::int64_t>(kShuffleLimit, 4 * wanted);
    if (shuffle_) {
        shuffled_.resize(std::size_t(size_));
        for (std::int64_t i = 0; i < size_; ++i) shuffled_[std::size_t(i)] = std::uint32_t(i);
    } else {
        // Reserving ahead spares the set rehashing while the wanted indices are drawn.
        seen_.reserve(std::size_t(2 * wanted + 16));
    }
}

std::int64_t DistinctIndexSampler::next() {
    if (shuffle_) {
        const std::size_t i = std::size_t(taken_++);
        // Positions before i are already handed out, so the partner comes from i to the end, i
        // itself included.
        const std::size_t j = i + random_(std::uint32_t(size_ - std::int64_t(i)));
        std::swap(shuffled_[i], shuffled_[j]);
        return shuffled_[i];
    }
    for (;;) {
        const std::int64_t x = random_(std::uint32_t(size_));
        // insert reports false for an index seen before, and the loop draws again. Once all were
        // taken it would never end, hence the exhausted() precondition.
        if (seen_.insert(x).second) {
            ++taken_;
            return x;
        }
    }
}

}  // namespace zw
