#include "stats/randomness.h"

#include <cmath>

#include "platform/text.h"

namespace zw {

namespace {

// Q(a, x) = Γ(a, x) / Γ(a), by the series below a + 1 and the continued fraction above it.
double upperGammaQ(double a, double x) {
    if (x <= 0) return 1;
    const double logPrefix = -x + a * std::log(x) - std::lgamma(a);
    if (x < a + 1) {
        double term = 1 / a, sum = term;
        for (int n = 1; n < 10000 && std::abs(term) > std::abs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return std::max(0.0, 1 - sum * std::exp(logPrefix));
    }
    // Lentz's method for the continued fraction of Γ(a, x).
    const double tiny = 1e-300;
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
    return upperGammaQ(degrees / 2.0, x / 2.0);
}

RandomnessTest frequencyTest(const std::vector<long>& counts, int k, long draws) {
    RandomnessTest t;
    const int N = int(counts.size()) - 1;
    if (N < 2 || k < 1 || k >= N || draws < 1) return t;
    const double expected = double(draws) * k / N;
    double x2 = 0;
    for (int v = 1; v <= N; ++v)
        x2 += (counts[std::size_t(v)] - expected) * (counts[std::size_t(v)] - expected) / expected;
    t.statistic = x2 * (N - 1) / (N - k);
    t.degrees = N - 1;
    t.p = chiSquareTail(t.statistic, t.degrees);
    return t;
}

std::string randomnessText(const RandomnessTest& t) {
    if (t.degrees == 0) return "Zufallstest: zu wenige Ziehungen für eine Aussage.";
    // Written as a German reader expects a decimal: with a comma.
    auto decimal = [](double v, int places) {
        std::string s = formatFixed(v, places);
        for (char& c : s)
            if (c == '.') c = ',';
        return s;
    };
    std::string s = "Zufallstest: p = ";
    if (t.p >= 0.01) {
        s += decimal(t.p, 2);
        return s + (t.p >= 0.05 ? " – die Unterschiede sind so groß, wie sie bei reinem Zufall oft "
                                  "vorkommen."
                                : " – die Unterschiede sind etwas größer als meist bei reinem "
                                  "Zufall, aber nicht ungewöhnlich.");
    }
    // Unusual: in how many histories of pure chance one would see this much.
    const double oneIn = t.p > 0 ? 1 / t.p : 1e18;
    s += t.p < 0.0001 ? "< 0,0001" : decimal(t.p, 4);
    std::string ratio =
        oneIn >= 1e9 ? "mehr als einer Milliarde"
                     : formatFixed(std::round(oneIn / 10) * 10 >= 100 ? std::round(oneIn / 10) * 10
                                                                      : std::round(oneIn),
                                   0);
    return s +
           " – eine ungewöhnliche Abweichung: bei reinem Zufall käme sie nur in etwa einer "
           "von " +
           ratio + " Ziehungsgeschichten vor.";
}

}  // namespace zw
