#include "winnings/popular_value.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "winnings/expectation.h"

namespace zw {

namespace {

// e_0..e_k of all rates 1..n with the numbers of `d` taken out: dividing the product of
// (1 + w x) by (1 + w_i x) for each of them.
std::array<double, 7> without(std::array<double, 7> e, const int* d, int count, const double* w,
                              int k) {
    for (int i = 0; i < count; ++i)
        for (int m = 1; m <= k; ++m) e[std::size_t(m)] -= w[d[i]] * e[std::size_t(m) - 1];
    return e;
}

// What every row is measured against, worked out once per set of rates by walking every
// draw: E[1 / rho_j(D)] for j = 0..k, and how the popularity of the draws themselves is
// spread (in fine steps of its logarithm).
struct DrawCrowding {
    std::array<double, 7> meanInverse{};
    static constexpr int kBins = 8192;
    static constexpr double kLow = -6, kHigh = 6;               // log of the popularity
    std::vector<double> share = std::vector<double>(kBins, 0);  // of all draws per step
    static double middle(int bin) { return std::exp(kLow + (bin + 0.5) * (kHigh - kLow) / kBins); }
};

DrawCrowding drawCrowding(const std::array<double, 64>& w, int n, int k) {
    DrawCrowding c;
    std::vector<double> r(w.begin() + 1, w.begin() + 1 + n);
    const std::array<double, 7> all = elementarySums(r.data(), n, k);
    std::array<double, 7> norm{};  // what random tips give: C(k, j) C(n - k, k - j) e_k / C(n, k)
    for (int j = 0; j <= k; ++j)
        norm[std::size_t(j)] = combinations(k, j) * combinations(n - k, k - j) *
                               all[std::size_t(k)] / combinations(n, k);
    std::array<double, 7> sum{};
    std::array<int, 6> d{};
    // Depth-first over ascending draws; each level keeps e(D so far) and e(rest) with D so far
    // taken out.
    struct Level {
        std::array<double, 7> in, out;
    };
    std::array<Level, 7> level{};
    level[0].in = {1, 0, 0, 0, 0, 0, 0};
    level[0].out = all;
    const double mean = all[std::size_t(k)] / combinations(n, k);
    auto walk = [&](auto&& self, int depth, int from) -> void {
        if (depth == k) {
            for (int j = 0; j <= k; ++j)
                sum[std::size_t(j)] +=
                    norm[std::size_t(j)] / (level[std::size_t(k)].in[std::size_t(j)] *
                                            level[std::size_t(k)].out[std::size_t(k - j)]);
            const double l = std::log(level[std::size_t(k)].in[std::size_t(k)] / mean);
            const int bin =
                std::clamp(int((l - DrawCrowding::kLow) /
                               (DrawCrowding::kHigh - DrawCrowding::kLow) * DrawCrowding::kBins),
                           0, DrawCrowding::kBins - 1);
            c.share[std::size_t(bin)] += 1;
            return;
        }
        for (int x = from; x <= n - (k - depth) + 1; ++x) {
            d[std::size_t(depth)] = x;
            const Level& a = level[std::size_t(depth)];
            Level& b = level[std::size_t(depth) + 1];
            b.in = a.in;
            for (int m = std::min(k, depth + 1); m >= 1; --m)
                b.in[std::size_t(m)] += w[std::size_t(x)] * b.in[std::size_t(m) - 1];
            b.out = a.out;
            for (int m = 1; m <= k; ++m)
                b.out[std::size_t(m)] -= w[std::size_t(x)] * b.out[std::size_t(m) - 1];
            self(self, depth + 1, x + 1);
        }
    };
    walk(walk, 0, 1);
    const double draws = combinations(n, k);
    for (int j = 0; j <= k; ++j) c.meanInverse[std::size_t(j)] = sum[std::size_t(j)] / draws;
    for (double& s : c.share) s /= draws;
    return c;
}

const DrawCrowding& cachedCrowding(const std::array<double, 64>& w, int n, int k) {
    static std::mutex m;
    static std::map<std::vector<double>, DrawCrowding> cache;
    std::vector<double> key(w.begin(), w.begin() + n + 1);
    key.push_back(k);
    std::lock_guard lock(m);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, drawCrowding(w, n, k)).first;
    return it->second;
}

// The share of a prize one winner gets on average when the others winning with him are
// Poisson with mean x: E[1 / (1 + X)] = (1 - e^-x) / x. For many winners it is 1 / x.
double shareOfPrize(double x) {
    return x < 1e-9 ? 1 - x / 2 : -std::expm1(-x) / x;
}

}  // namespace

PopularValueModel::PopularValueModel(const CurrentGame& g, const QuotaSettings& q,
                                     const PopularityModel& m, double sharedScale)
    : g_(g), m_(m), scale_(sharedScale) {
    stake_ = double(stakeOf(q, g.id)) / 100;
    for (const WinningWay& w : winningWays(g, q)) {
        ClassPart p;
        p.hits = w.hits;
        p.chance = w.chance;
        p.amount = w.amount;
        p.shared = w.shared;
        if (g.isGermanLotto) p.superzahl = w.outcome == 0 ? 1 : -1;
        parts_.push_back(p);
    }
    const int n = g.highestNumber, k = g.mainCount();
    const DrawCrowding* crowding = nullptr;
    if (m.hasRates()) {
        crowding = &cachedCrowding(m.rates(), n, k);
        meanInverse_ = crowding->meanInverse;
    } else {
        meanInverse_.fill(1);
    }
    if (g.isGermanLotto) {
        double with = 0, withoutS = 0;
        for (int d = 0; d < 10; ++d) {
            with += 1 / m.superzahlRate(d);
            withoutS += 9 / (10 - m.superzahlRate(d));
        }
        superzahlWith_ = with / 10;
        superzahlWithout_ = withoutS / 10;
    }
    // The classes of all k right: their mean share over every draw (and digit) for a row
    // picked at random, the row's popularity being that of the draw.
    for (ClassPart& p : parts_) {
        if (!p.shared || p.hits != k) continue;
        p.others = m.rowsPerDraw() * p.chance;
        if (crowding) {
            // Over every draw (as popular as its own row) and every digit.
            double mean = 0;
            const int digits = p.superzahl != 0 ? 10 : 1;
            for (int b = 0; b < DrawCrowding::kBins; ++b)
                if (const double share = crowding->share[std::size_t(b)]; share > 0)
                    for (int d = 0; d < digits; ++d)
                        mean += share / digits *
                                shareOfPrize(p.others * DrawCrowding::middle(b) *
                                             superzahlCrowding(p, d));
            p.meanShare = mean;
        } else {
            p.meanShare = shareOfPrize(p.others);
        }
    }
    double payout = 0;
    for (const ClassPart& p : parts_) payout += p.chance * p.amount * (p.shared ? scale_ : 1);
    randomReturn_ = stake_ > 0 ? payout / stake_ : 0;
}

// How much more than random tips the ticket's Superzahl crowds a class: with the Superzahl
// the others need the same digit; without it, any other digit than the drawn one (the drawn
// digit taken as one of the nine others at random).
double PopularValueModel::superzahlCrowding(const ClassPart& p, int ticketSuperzahl) const {
    if (p.superzahl == 0) return 1;
    const int s = ((ticketSuperzahl % 10) + 10) % 10;
    if (p.superzahl > 0) return m_.superzahlRate(s);
    double u = 0;
    for (int d = 0; d < 10; ++d)
        if (d != s) u += (10 - m_.superzahlRate(d)) / 9;
    return u / 9;
}

double PopularValueModel::scaleForReturn(double share) const {
    double fixed = 0, shared = 0;
    for (const ClassPart& p : parts_) (p.shared ? shared : fixed) += p.chance * p.amount;
    return shared > 0 ? (share * stake_ - fixed) / shared : 1;
}

namespace {

// 1 / rho_j(D) from the sums e_m of all rates and the random-tips norm of class j.
double inverseCrowding(const std::array<double, 64>& w, const std::array<double, 7>& all,
                       double norm, const int* d, int k, int j) {
    std::array<double, 6> wd{};
    for (int i = 0; i < k; ++i) wd[std::size_t(i)] = w[std::size_t(d[i])];
    const double in = elementarySums(wd.data(), k, j)[std::size_t(j)];
    const double out = without(all, d, k, w.data(), k - j)[std::size_t(k - j)];
    return norm / (in * out);
}

double normOf(const std::array<double, 7>& all, int n, int k, int j) {
    return combinations(k, j) * combinations(n - k, k - j) * all[std::size_t(k)] /
           combinations(n, k);
}

std::array<double, 7> sumsOf(const std::array<double, 64>& w, int n, int k) {
    std::vector<double> r(w.begin() + 1, w.begin() + 1 + n);
    return elementarySums(r.data(), n, k);
}

}  // namespace

double classCrowding(const std::array<double, 64>& w, int n, int k, const std::vector<int>& draw,
                     int j) {
    const auto all = sumsOf(w, n, k);
    return 1 / inverseCrowding(w, all, normOf(all, n, k, j), draw.data(), k, j);
}

double PopularValueModel::crowdingFactor(const RowValues& row, int j) const {
    const int n = g_.highestNumber, k = g_.mainCount();
    if (!m_.hasRates()) return 1;
    const auto& w = m_.rates();
    const auto all = sumsOf(w, n, k);
    const double norm = normOf(all, n, k, j);
    std::vector<int> mine, others;
    for (int i = 0; i < k; ++i) mine.push_back(row[std::size_t(i)]);
    for (int v = 1; v <= n; ++v)
        if (std::find(mine.begin(), mine.end(), v) == mine.end()) others.push_back(v);
    // Every draw that meets the row in exactly j numbers: j of its own, k - j of the others.
    double sum = 0, count = 0;
    std::array<int, 6> d{};
    auto combos = [](int size, int pick, auto&& visit) {
        std::vector<int> c(static_cast<std::size_t>(pick));
        for (int i = 0; i < pick; ++i) c[std::size_t(i)] = i;
        while (true) {
            visit(c);
            int i = pick - 1;
            while (i >= 0 && c[std::size_t(i)] == size - pick + i) --i;
            if (i < 0) return;
            ++c[std::size_t(i)];
            for (int t = i + 1; t < pick; ++t) c[std::size_t(t)] = c[std::size_t(t) - 1] + 1;
        }
    };
    combos(k, j, [&](const std::vector<int>& h) {
        combos(int(others.size()), k - j, [&](const std::vector<int>& o) {
            int c = 0;
            for (int i : h) d[std::size_t(c++)] = mine[std::size_t(i)];
            for (int i : o) d[std::size_t(c++)] = others[std::size_t(i)];
            sum += inverseCrowding(w, all, norm, d.data(), k, j);
            count += 1;
        });
    });
    return sum / count / meanInverse_[std::size_t(j)];
}

PopularValue PopularValueModel::ofRow(const RowValues& row, int ticketSuperzahl) const {
    PopularValue v;
    const int k = g_.mainCount();
    v.popularity = m_.popularity(row.data());
    // The factors of the classes: j = k holds only the row itself (figures included).
    std::array<double, 7> factor{};
    factor.fill(1);
    for (int j = 0; j < k; ++j)
        for (const ClassPart& p : parts_)
            if (p.shared && p.hits == j) {
                factor[std::size_t(j)] = crowdingFactor(row, j);
                break;
            }

    double sz = 1, noSz = 1;
    if (g_.isGermanLotto) {
        const int s = ((ticketSuperzahl % 10) + 10) % 10;
        sz = (1 / m_.superzahlRate(s)) / superzahlWith_;
        // Without the Superzahl the drawn digit is one of the nine others.
        double others = 0;
        for (int d = 0; d < 10; ++d)
            if (d != s) others += 9 / (10 - m_.superzahlRate(d));
        noSz = others / 9 / superzahlWithout_;
    }
    for (const ClassPart& p : parts_) {
        double value = p.chance * p.amount;
        if (p.shared && p.hits == k) {
            // Only those who tipped this very row share it, with this Superzahl or another.
            const double crowd = v.popularity * superzahlCrowding(p, ticketSuperzahl);
            value *= scale_ * shareOfPrize(p.others * crowd) / p.meanShare;
        } else if (p.shared) {
            value *= scale_ * factor[std::size_t(p.hits)];
            if (p.superzahl > 0) value *= sz;
            if (p.superzahl < 0) value *= noSz;
        }
        v.expectedPayout += value;
    }
    v.returnPerUnit = stake_ > 0 ? v.expectedPayout / stake_ : 0;
    return v;
}

}  // namespace zw
