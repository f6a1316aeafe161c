/*
 * Judges whether counts and gaps differ more than chance allows, and words the verdict in German.
 * The frequency and gap tests each build a χ² statistic and turn it into p through chiSquareTail,
 * while largestDeviation adds up exact binomial probabilities instead. A result left at its
 * defaults, with degrees or number 0, means too little data, and the text functions test for that
 * first. Nothing is kept between calls.
 */
#include "stats/randomness.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace zw {

namespace {

// Q(a, x) = Γ(a, x) / Γ(a), by the series below a + 1 and the continued fraction above it.
double upperGammaQ(double a, double x) {
    if (x <= 0) return 1;
    // The common factor x^a·e^-x/Γ(a) is kept as a logarithm, since its parts would overflow for
    // large a.
    const double logPrefix = -x + a * std::log(x) - std::lgamma(a);
    if (x < a + 1) {
        // The series yields the lower part, hence the 1 - below. For a = 1, x = 1 the terms 1,
        // 1/2, 1/6 … add up to 1.718; times e^-1 that is 0.632, leaving Q = 0.368.
        double term = 1 / a, sum = term;
        for (int n = 1; n < 10000 && std::abs(term) > std::abs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return std::max(0.0, 1 - sum * std::exp(logPrefix));
    }
    // Lentz's method for the continued fraction of Γ(a, x).
    const double tiny = 1e-300;
    // c starts huge and near-zero denominators are replaced by tiny, so no step divides by zero.
    // For a = 1, x = 3, h starts at 1/3, the first factor is 1 and the loop ends with Q = e^-3,
    // about 0.05.
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 10000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::abs(c) < tiny) c = tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::abs(delta - 1) < 1e-15) break;
    }
    return std::exp(logPrefix) * h;
}

}  // namespace

double chiSquareTail(double x, int degrees) {
    if (degrees <= 0) return 1;
    // A χ² law is a gamma law with shape degrees/2 and scale 2, so both arguments are halved.
    return upperGammaQ(degrees / 2.0, x / 2.0);
}

RandomnessTest frequencyTest(const std::vector<long>& counts, int k, long draws) {
    RandomnessTest t;
    const int N = int(counts.size()) - 1;
    // k = N would put every number in every draw and make N - k zero below. An empty vector gives
    // N = -1 and also ends here.
    if (N < 2 || k < 1 || k >= N || draws < 1) return t;
    const double expected = double(draws) * k / N;
    if (expected < 5) return t;  // the χ² law needs about five expected per number
    double x2 = 0;
    for (int v = 1; v <= N; ++v)
        x2 += (counts[std::size_t(v)] - expected) * (counts[std::size_t(v)] - expected) / expected;
    // Without the factor, X² averages N - k under chance instead of N - 1. For 6 of 49 that is 43
    // against 48.
    t.statistic = x2 * (N - 1) / (N - k);
    t.degrees = N - 1;
    t.p = chiSquareTail(t.statistic, t.degrees);
    return t;
}

LargestDeviation largestDeviation(const std::vector<long>& counts, int k, long draws) {
    LargestDeviation d;
    const int N = int(counts.size()) - 1;
    if (N < 2 || k < 1 || k >= N || draws < 1) return d;
    const double q = double(k) / N;
    // The binomial law of one count; a count is as unlikely as its probability is small.
    std::vector<double> pmf(std::size_t(draws) + 1);
    // Logarithms again: the factorials of a long history exceed a double.
    const double lq = std::log(q), lr = std::log1p(-q), ln = std::lgamma(double(draws) + 1);
    for (long j = 0; j <= draws; ++j)
        pmf[std::size_t(j)] =
            std::exp(ln - std::lgamma(double(j) + 1) - std::lgamma(double(draws - j) + 1) + j * lq +
                     (draws - j) * lr);
    // Above any tail, which is capped at 1, so the first number is always taken. On a tie the
    // lower number stays.
    double smallest = 2;
    for (int v = 1; v <= N; ++v) {
        const long c = std::clamp(counts[std::size_t(v)], 0L, draws);
        // The small margin lets outcomes of equal probability on the other side count despite
        // rounding.
        const double own = pmf[std::size_t(c)] * (1 + 1e-9);
        double tail = 0;
        // Two-sided tail: every outcome no likelier than the observed one. With 10 draws and q =
        // 1/2, a count of 2 adds up 0, 1, 2, 8, 9 and 10, giving 0.109.
        for (double x : pmf)
            if (x <= own) tail += x;
        tail = std::min(tail, 1.0);
        if (tail < smallest) {
            smallest = tail;
            d.number = v;
            d.count = c;
        }
    }
    d.expected = double(draws) * q;
    // 1 - (1 - smallest)^N, written so that tiny values keep their digits. A smallest tail of
    // 0.001 among 49 numbers becomes 0.048. The cap avoids log(0).
    d.p = -std::expm1(N * std::log1p(-std::min(smallest, 1.0 - 1e-16)));
    if (smallest >= 1) d.p = 1;
    return d;
}

std::vector<int> gapClassBounds(long gapCount, double q) {
    // Up to 20 classes of about equal chance under the law, each expecting at least 5 gaps.
    const double n = double(gapCount);
    // Fewer than 10 gaps give a target below 2, so the loop does not run and no bounds result.
    const long target = std::min(gapCount / 5, 20L);
    auto below = [q](int g) { return 1 - std::pow(1 - q, g); };  // P(gap <= g)
    std::vector<int> bounds;
    for (long j = 1; j < target; ++j) {
        // The logarithms estimate the smallest g that reaches the share j/target; the two loops
        // after it correct rounding.
        int g = std::max(1, int(std::ceil(std::log1p(-double(j) / target) / std::log1p(-q))));
        while (g > 1 && below(g - 1) >= double(j) / target) --g;
        while (below(g) < double(j) / target) ++g;
        const double from = bounds.empty() ? 0 : below(bounds.back());
        // Shares that land on the same g merge, and thin classes are passed over. With 30 gaps and
        // q = 0.5 the bounds are 1 and 2, expecting 15, 7.5 and 7.5 gaps; 3 would add only 3.75.
        if ((bounds.empty() || g > bounds.back()) && n * (below(g) - from) >= 5)
            bounds.push_back(g);
    }
    while (!bounds.empty() && n * (1 - below(bounds.back())) < 5) bounds.pop_back();
    return bounds;
}

RandomnessTest gapTest(const std::vector<std::vector<int>>& gaps, double q) {
    RandomnessTest t;
    if (q <= 0 || q >= 1) return t;
    double sum = 0;
    int degrees = 0;
    for (const auto& own : gaps) {
        const long n = long(own.size());
        const std::vector<int> bounds = gapClassBounds(n, q);
        if (bounds.empty()) continue;
        const std::size_t classes = bounds.size() + 1;
        std::vector<long> observed(classes, 0);
        // lower_bound puts a gap equal to a bound into that bound's class. With bounds 1 and 2,
        // gap 2 goes to class 1 and gap 5 to the last, class 2.
        for (int g : own)
            ++observed[std::size_t(std::lower_bound(bounds.begin(), bounds.end(), g) -
                                   bounds.begin())];
        double from = 0;
        for (std::size_t c = 0; c < classes; ++c) {
            // The last class reaches up to 1, so the expectations of a number add up to its n
            // gaps.
            const double to = c < bounds.size() ? 1 - std::pow(1 - q, bounds[c]) : 1;
            const double e = n * (to - from);
            const double diff = double(observed[c]) - e;
            sum += diff * diff / e;
            from = to;
        }
        // One degree is lost per number because its class counts must add up to n; q is given, not
        // estimated, and costs none.
        degrees += int(classes) - 1;
    }
    if (degrees == 0) return t;
    t.statistic = sum;
    t.degrees = degrees;
    t.p = chiSquareTail(sum, degrees);
    return t;
}

std::string oneInText(double p) {
    // A p that has underflowed to 0 takes the wording for the rarest case instead of dividing by
    // zero.
    const double oneIn = p > 0 ? 1 / p : 1e18;
    if (oneIn >= 1e9) return "mehr als einer Milliarde";
    // Two significant figures are all a p-value this small can carry.
    const double scale = std::pow(10.0, std::max(0.0, std::floor(std::log10(oneIn)) - 1));
    return groupDigits(std::llround(std::round(oneIn / scale) * scale));
}

namespace {

std::string pText(double p) {
    if (p >= 0.01) return germanDecimal(p, 2);
    // Four decimals would show a smaller p as zero, so a bound is given instead.
    return p < 0.0001 ? "< 0,0001" : germanDecimal(p, 4);
}

}  // namespace

std::string randomnessText(const RandomnessTest& t, const std::string& subject) {
    if (t.degrees == 0) return subject + ": zu wenige Ziehungen für eine Aussage.";
    std::string s = subject + ": p = " + pText(t.p);
    if (t.p >= 0.05)
        return s + " – die Unterschiede sind so groß, wie sie bei reinem Zufall oft vorkommen.";
    if (t.p >= 0.01)
        return s +
               " – die Unterschiede sind etwas größer als meist bei reinem Zufall, aber "
               "nicht ungewöhnlich.";
    // Unusual: in how many histories of pure chance one would see this much.
    return s +
           " – eine ungewöhnliche Abweichung: bei reinem Zufall käme sie nur in etwa einer "
           "von " +
           oneInText(t.p) + " Ziehungsgeschichten vor.";
}

std::string deviationText(const LargestDeviation& d, const std::string& label) {
    if (d.number == 0) return "";
    const std::string s = "Größte Abweichung: die " + label + " mit " + std::to_string(d.count) +
                          " statt " + germanDecimal(d.expected, 1) + " (p = " + pText(d.p);
    // The same 0.01 limit from which randomnessText calls a deviation unusual.
    if (d.p >= 0.01) return s + ").";
    return s + ", ungewöhnlich: bei Zufall etwa einmal in " + oneInText(d.p) + " Geschichten).";
}

}  // namespace zw
