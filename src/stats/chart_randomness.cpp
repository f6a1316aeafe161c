/*
 * Judges whether the counts or gaps behind a chart could come from pure chance and words the
 * result in German. TestChartRandomness has lawOf settle how many numbers are drawn and from which
 * draw on, and then frequencyReport or gapReport walks the draws from law.first to rangeLast. Both
 * take their numbers through valuesOf, so a draw it rejects adds nothing to the figures. The
 * statistics come from stats/randomness; the rest here is turning them into the short summary and
 * the longer report.
 */
#include "stats/chart_randomness.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "present/report_text.h"
#include "stats/randomness.h"

namespace zw {

namespace {

// What a chart counts under today's rules: k of the numbers 1..N per draw, stored at the
// record bytes `positions`, from draw `first` on.
struct DrawLaw {
    // Stays 1 when the rules never changed; a larger value makes subjectOf and rangeLines mention
    // the older draws that are left out.
    int first = 1;
    int N = 0, k = 0;
    std::vector<int> positions;
    bool superzahl = false;  // the digit 0 is stored as 10
};

// SwissLotto draws 6 of 42 with a Glückszahl from this draw on (6 of 45 before); EuroMillionen
// has drawn 2 of 12 stars and EuroJackpot 2 of 12 Euro numbers from these draws on.
constexpr int kSwiss42From = 3074, kTwelveStarsFrom = 941, kTwelveEuroFrom = 524;

// Appends to law.positions, so the law must be freshly constructed. False means that this chart
// gets no test.
bool lawOf(const StatInput& in, bool extra, DrawLaw& law) {
    const CurrentGame& g = in.game;
    if (!extra) {
        law.N = g.highestNumber;
        law.k = g.mainCount();
        for (int i = 0; i < law.k; ++i) law.positions.push_back(i);
        if (g.isSwiss) law.first = kSwiss42From;
        return true;
    }
    if (g.isSwiss) return false;  // its Glückszahlen stand in the main chart
    if (g.isFiveNumberGame) {
        law.N = 12;
        law.k = 2;
        law.positions = {5, 6};
        law.first = g.isEuroMillionen ? kTwelveStarsFrom : kTwelveEuroFrom;
    } else if (g.isGermanLotto) {
        law.N = 10;
        law.k = 1;
        law.positions = {6};
        // The draw loops start at this number, so it is kept from falling below 1.
        law.first = std::max(g.superzahlFromDraw, 1);
        law.superzahl = true;
    } else {  // a Zusatzzahl: one of the numbers the main draw left, so 1 of N for each number
        law.N = g.highestNumber;
        law.k = 1;
        law.positions = {6};
    }
    return true;
}

// The values of draw d under the law; false when the draw (or the value) is unknown or does
// not fit the law.
bool valuesOf(const StatInput& in, const DrawLaw& law, int d, std::vector<int>& out) {
    out.clear();
    if (in.draws.isUnknown(d)) return false;
    for (int pos : law.positions) {
        const int v = in.value(d, pos);
        // Rejecting a repeated number as well as one out of range means that an accepted draw
        // yields exactly k different values, so the counts add up to k times the known draws. On
        // false, out may be partly filled and must not be used.
        if (v < 1 || v > law.N || std::find(out.begin(), out.end(), v) != out.end()) return false;
        out.push_back(v);
    }
    return true;
}

// The stored 10 is turned back into the digit 0 for display only; counting and sorting go on with
// 10.
std::string label(const DrawLaw& law, int v) {
    return law.superzahl && v == 10 ? "0" : std::to_string(v);
}

// "Freiheitsgrade:            48": the name, then the value right-aligned to column 44.
std::string figure(const std::string& name, const std::string& value) {
    // "Freiheitsgrade:" has 15 characters, so "48" is set in a field of 29 and ends at column 44.
    // The second operand of max keeps a space before a value too long for that.
    return name +
           utf8Right(value, std::max<std::size_t>(44 - utf8Length(name), utf8Length(value) + 1));
}

std::string subjectOf(const DrawLaw& law, const char* what) {
    std::string s = what;
    if (law.first > 1) s += " ab Ziehung " + groupDigits(law.first);
    return s;
}

void rangeLines(ReportText& r, const DrawLaw& law, int last, long known) {
    r.addWrapped("Ziehungen " + groupDigits(law.first) + " bis " + groupDigits(last) + ", davon " +
                 groupDigits(known) + " bekannt; je " + std::to_string(law.k) + " aus " +
                 std::to_string(law.N) + ".");
    if (law.first > 1)
        r.addWrapped(
            "Ältere Ziehungen folgten anderen Regeln (andere Zahlenmenge) und gehen "
            "nicht in den Test ein.");
}

ChartRandomness frequencyReport(const StatInput& in, const DrawLaw& law) {
    // Slot 0 stays unused, so that a number is its own index.
    std::vector<long> counts(std::size_t(law.N) + 1, 0);
    long known = 0;
    std::vector<int> values;
    const int last = in.rangeLast();
    for (int d = law.first; d <= last; ++d) {
        if (!valuesOf(in, law, d, values)) continue;
        ++known;
        for (int v : values) ++counts[std::size_t(v)];
    }
    const RandomnessTest t = frequencyTest(counts, law.k, known);
    const LargestDeviation dev = largestDeviation(counts, law.k, known);

    ChartRandomness out;
    out.test = t;
    out.deviation = dev;
    out.firstDraw = law.first;
    out.summary.push_back(randomnessText(t, subjectOf(law, "Zufallstest")));
    // A deviation number of 0 stands for no number, and then there is no sentence to write.
    if (t.degrees > 0 && dev.number != 0)
        out.summary.push_back(deviationText(dev, label(law, dev.number)));

    ReportText r;
    r.add("Zufallstest der Häufigkeiten");
    r.add("");
    rangeLines(r, law, last, known);
    if (t.degrees > 0) {
        const double expected = double(known) * law.k / law.N;
        r.add("Erwartet je Zahl: " + germanDecimal(expected, 1) + "-mal.");
        r.add("");
        // The statistic already contains the factor (N-1)/(N-k), so it is divided out again to
        // show Pearson's plain value first. For 6 of 49 the report multiplies by 48/43, and this
        // line by 43/48. N - 1 cannot be 0, as TestChartRandomness turns away laws with N below 2.
        const double raw = t.statistic * (law.N - law.k) / (law.N - 1);
        r.add(figure("X² nach Pearson:", germanDecimal(raw, 2)));
        r.add(figure("mal (N-1)/(N-k) = " + std::to_string(law.N - 1) + "/" +
                         std::to_string(law.N - law.k) + ":",
                     germanDecimal(t.statistic, 2)));
        r.add(figure("Freiheitsgrade:", std::to_string(t.degrees)));
        r.add("");
    }
    for (const std::string& s : out.summary) {
        r.addWrapped(s);
        r.add("");
    }
    if (t.degrees > 0) {
        // Every number, furthest from its expectation first.
        const double expected = double(known) * law.k / law.N;
        // Binomial standard deviation of one number's count. After 1000 known draws of 6 of 49 a
        // number is expected 122.4 times with a deviation of 10.4, so a count of 143 shows as
        // about +2 σ.
        const double sd = std::sqrt(double(known) * law.k / law.N * (1 - double(law.k) / law.N));
        std::vector<int> order;
        for (int v = 1; v <= law.N; ++v) order.push_back(v);
        auto z = [&](int v) { return (double(counts[std::size_t(v)]) - expected) / sd; };
        // The stable sort leaves numbers that are equally far off in ascending order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return std::abs(z(a)) > std::abs(z(b)); });
        r.add("Zahl   gezogen   erwartet   Abweichung");
        for (int v : order) {
            const double zv = z(v);
            r.add(utf8Right(label(law, v), 4) +
                  utf8Right(std::to_string(counts[std::size_t(v)]), 10) +
                  utf8Right(germanDecimal(expected, 1), 11) +
                  utf8Right((zv >= 0 ? "+" : "") + germanDecimal(zv, 2) + " σ", 13));
        }
        r.add("");
        r.add("σ: die Streuung einer Zahl bei reinem Zufall.");
        r.add("");
    }
    r.addWrapped(
        "X² misst, wie weit alle Zahlen zusammen von ihrem Erwartungswert abliegen. "
        "Weil in einer Ziehung keine Zahl zweimal kommt, ist X² mit (N-1)/(N-k) "
        "malgenommen wie χ² mit N-1 Freiheitsgraden verteilt (Genest, Lockhart und "
        "Stephens 2002). p ist die Wahrscheinlichkeit, bei reinem Zufall eine "
        "mindestens so große Abweichung zu sehen. Die größte Abweichung prüft die "
        "einzelne Zahl, die am weitesten abliegt: Ihre Anzahl ist binomialverteilt, "
        "und p berücksichtigt, dass die größte von N Abweichungen betrachtet wird.");
    r.add("");
    r.addWrapped(
        "Auch ein kleines p macht keine Zahl wahrscheinlicher: Jede Ziehung ist neu, "
        "und jede Zahl hat in ihr dieselbe Chance.");
    out.report = std::move(r.lines);
    return out;
}

// Collects each number's finished gaps in one pass over the draws. The wait still running at the
// end is never stored, because its length is not yet known.
ChartRandomness gapReport(const StatInput& in, const DrawLaw& law) {
    // wait[v]: draws since number v was last seen (or since the start or an unknown draw).
    std::vector<int> wait(std::size_t(law.N) + 1, 0);
    std::vector<std::vector<int>> gaps(std::size_t(law.N) + 1);
    std::vector<int> values;
    long known = 0;
    const int last = in.rangeLast();
    for (int d = law.first; d <= last; ++d) {
        if (!valuesOf(in, law, d, values)) {
            // Nobody knows what came: every wait starts afresh after this draw.
            std::fill(wait.begin(), wait.end(), 0);
            continue;
        }
        ++known;
        // Counting up before the drawn numbers are recorded makes a gap at least 1, as the
        // geometric law needs: a number seen in draws 3 and 4 gets the gaps 3 and 1.
        for (int v = 1; v <= law.N; ++v) ++wait[std::size_t(v)];
        for (int v : values) {
            // The first wait, from the start or from an unknown draw, counts as a gap too. Under
            // pure chance the time to the next appearance has the same geometric law from
            // whichever draw one starts to wait.
            gaps[std::size_t(v)].push_back(wait[std::size_t(v)]);
            wait[std::size_t(v)] = 0;
        }
    }
    // The chance of a given number in one draw; 1/q is the mean gap, 49/6 = 8.17 for 6 of 49.
    const double q = double(law.k) / law.N;
    const RandomnessTest t = gapTest(gaps, q);

    ChartRandomness out;
    out.test = t;
    out.firstDraw = law.first;
    out.summary.push_back(randomnessText(t, subjectOf(law, "Zufallstest der Abstände")));

    ReportText r;
    r.add("Zufallstest der Rückstände");
    r.add("");
    rangeLines(r, law, last, known);
    r.addWrapped("Bei reinem Zufall kommt jede Zahl in jeder Ziehung mit der Chance " +
                 std::to_string(law.k) + "/" + std::to_string(law.N) +
                 ", unabhängig davon, wie lange sie ausblieb. Der Abstand zwischen zwei "
                 "Ziehungen einer Zahl ist dann geometrisch verteilt, im Mittel " +
                 germanDecimal(1 / q, 2) + " Ziehungen.");
    r.add("");
    // All numbers' gaps together against the geometric law, for the eye.
    long total = 0;
    // Slots 1 to 16 are used, and 16 collects all gaps of 16 and more.
    std::vector<long> pooled(17, 0);
    for (const auto& own : gaps)
        for (int g : own) {
            ++pooled[std::size_t(std::min(g, 16))];
            ++total;
        }
    if (total > 0) {
        r.add("Abstand   beobachtet    erwartet");
        for (int g = 1; g <= 16; ++g) {
            // A gap of g means g - 1 misses and then a hit; 16 or more means 15 misses, whatever
            // follows. For 1000 gaps at 6 of 49 that gives 122.4 of length 1 and 141.0 in the last
            // class. The classes cover every length, so the expected column adds up to total,
            // apart from rounding.
            const double e =
                g < 16 ? total * q * std::pow(1 - q, g - 1) : total * std::pow(1 - q, 15);
            r.add(utf8Right(g < 16 ? std::to_string(g) : "16+", 7) +
                  utf8Right(std::to_string(pooled[std::size_t(g)]), 13) +
                  utf8Right(germanDecimal(e, 1), 12));
        }
        r.add("");
    }
    if (t.degrees > 0) {
        r.add(figure("X² je Zahl in Klassen, summiert:", germanDecimal(t.statistic, 2)));
        r.add(figure("Freiheitsgrade:", std::to_string(t.degrees)));
        r.add("");
    }
    r.addWrapped(out.summary.front());
    r.add("");
    r.addWrapped(
        "Für jede Zahl werden ihre Abstände in Klassen von Längen gezählt (bis zu 20, "
        "jede mit mindestens 5 erwarteten Abständen, die letzte nimmt alle längeren "
        "auf) und mit dem geometrischen Gesetz verglichen; die X² aller Zahlen werden "
        "addiert. Der laufende Rückstand zählt nicht mit, denn er ist noch nicht "
        "zu Ende.");
    r.add("");
    r.addWrapped(
        "Eine Zahl, die lange ausblieb, ist nicht „fällig“: Ihre Chance in der "
        "nächsten Ziehung ist dieselbe wie die jeder anderen Zahl.");
    out.report = std::move(r.lines);
    return out;
}

}  // namespace

// Even modes test the extra numbers, odd ones the main numbers. A result with an empty summary
// tells the caller that there is no test.
ChartRandomness TestChartRandomness(const StatInput& in, int statMode) {
    if (statMode < 1 || statMode > 4) return {};
    DrawLaw law;
    // Besides missing laws this stops N below 2, for which the division by N - 1 in
    // frequencyReport would fail.
    if (!lawOf(in, statMode == 2 || statMode == 4, law) || law.N < 2) return {};
    return statMode <= 2 ? frequencyReport(in, law) : gapReport(in, law);
}

}  // namespace zw
