/*
 * Computes what a set of lottery rows or a system pays on average over all draws, and how likely
 * wins are, then words it as a German text report. Everything rests on a table of extra outcomes
 * per number of main hits, filled by calling rowClass with made-up draws and multiplied by the
 * chance of those hits. One path takes hit patterns: the ExpectationBuilder is constructed, gets
 * its theses one at a time, and is then finished. The other path walks through every draw and
 * needs no patterns. Both fill an Expectation, whose class list must exist before chances are
 * added, and the report reads that.
 */
#include "winnings/expectation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <memory>

#include "platform/text.h"
#include "winnings/comparison.h"

namespace zw {

// After step i, c holds C(n - k + i, i), a whole number, so dividing inside the loop leaves no
// fraction while the values fit a double exactly. For C(6, 2) it goes 5 / 1 = 5, then 5 * 6 / 2 =
// 15. k = 0 skips the loop and gives 1.
double combinations(int n, int k) {
    if (k < 0 || n < k) return 0;
    double c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return std::round(c);
}

namespace {

// An outcome of the extra draw for a row with j main hits: its chance (given j) and the class
// the row then reaches. Found by asking the comparison itself with a draw built to match, so
// the classes here are always those of the comparison.
}  // namespace

// Declared outside the unnamed namespace because the header forward-declares it for the builder's
// member. The chances listed for one j add up to 1, and cls 0 means that the row wins nothing.
struct Outcome {
    double p = 0;
    int cls = 0;
};

namespace {

using OutcomeTable = std::array<std::vector<Outcome>, 7>;  // by main hits j

// The table is indexed by main hits first and by extra outcome second. The same second index means
// the same extra event for every j, which addThesis and expectationPlain rely on when they look up
// rows with different hits under one extra draw. With five main numbers entry 6 stays empty.
OutcomeTable outcomesOf(const CurrentGame& g) {
    const int p = g.mainCount(), N = g.highestNumber;
    OutcomeTable table;
    RowValues row{};
    // The sample row is 1..p. With N = 49 and j = 4 the draw below becomes 1, 2, 3, 4, 45, 44:
    // exactly four hits.
    for (int i = 0; i < p; ++i) row[std::size_t(i)] = std::uint8_t(i + 1);
    if (g.isSwiss) row[6] = 1;
    // Extras 1 and 2 for the sample row; the drawn pairs 1-2, 1-3 and 3-4 below then match both,
    // one and none of them.
    if (g.isFiveNumberGame) row[5] = 1, row[6] = 2;
    constexpr int kLater = 1 << 20;  // a draw of today's rules
    for (int j = 0; j <= p; ++j) {
        std::array<std::uint8_t, 8> draw{};
        for (int i = 0; i < p; ++i)
            draw[std::size_t(i)] = std::uint8_t(i < j ? i + 1 : N - i);  // j hits, the rest far off
        // Every outcome keeps its place (index 0: the extra hits), also with no chance.
        auto add = [&](double chance, std::uint8_t e5, std::uint8_t e6, int superzahl) {
            std::array<std::uint8_t, 8> d = draw;
            if (g.isFiveNumberGame) d[5] = e5;
            d[6] = e6;
            table[std::size_t(j)].push_back(
                {chance, rowClass(g, row, d.data(), kLater, superzahl)});
        };
        if (g.isGermanLotto) {
            add(0.1, 0, 1, 1);  // the ticket's Superzahl
            add(0.9, 0, 2, 1);
        } else if (g.isSwiss) {
            add(1.0 / 6, 0, 1, 0);
            add(5.0 / 6, 0, 2, 0);
        } else if (g.isFiveNumberGame) {
            // Of the 66 pairs out of 12, one matches both extras, 2 * 10 = 20 match one and C(10,
            // 2) = 45 match none.
            const double pairs = combinations(12, 2);
            add(1 / pairs, 1, 2, 0);
            add(20 / pairs, 1, 3, 0);
            add(45 / pairs, 3, 4, 0);
        } else {  // the Zusatzzahl: one of the N - 6 numbers the main draw left
            // The row has 6 - j numbers that were not drawn, and the Zusatzzahl is one of N - 6.
            // With N = 49 and j = 4 that is 2 / 43. With j = 6 the chance is 0, yet the entry
            // stays so that the index of the miss remains 1.
            const double in = double(6 - j) / (N - 6);
            add(in, 0, std::uint8_t(6), 0);  // 6 is among the row's numbers not hit (j < 6)
            // N - 10 is neither on the sample row nor in the made-up draw, which reaches down to N
            // - 5 at the lowest.
            add(1 - in, 0, std::uint8_t(N - 10), 0);
        }
    }
    return table;
}

// The chance that one row has j main hits.
double hitChance(const CurrentGame& g, int j) {
    // Hypergeometric: j of the row's p numbers and p - j of the N - p others. For three hits in 6
    // of 49 it is 20 * 12341 / 13983816, about 0.0177.
    const int p = g.mainCount(), N = g.highestNumber;
    return combinations(p, j) * combinations(N - p, p - j) / combinations(N, p);
}

// Payouts are held in tenths of the currency, while stakes and charges below are in hundredths,
// hence the different divisors. Amounts in the classes are in whole currency units.
void fillClasses(const CurrentGame& g, const QuotaSettings& q, Expectation& e) {
    for (const PrizeClass& c : prizeClasses(g.id))
        e.classes.push_back(
            {c.label, c.counter, double(classPayout(q, g.id, c.counter)) / 10, 0, 0});
}

// Null for class 0 and for a counter the game does not pay, so callers test the result before
// adding. The pointer goes into e.classes and holds while that list does not grow.
ClassExpectation* classOf(Expectation& e, int counter) {
    for (ClassExpectation& c : e.classes)
        if (c.counter == counter) return &c;
    return nullptr;
}

// Adds one joint outcome (how many rows reach each class) with its chance.
struct JointSum {
    // Refers to the caller's result, so the sums land there directly. The caller sets `rows`
    // before each add; entry 0, the rows without a prize, is never read.
    Expectation& e;
    std::array<int, 14> rows{};
    void add(double chance) {
        double payout = 0;
        bool any = false;
        for (ClassExpectation& c : e.classes)
            if (const int r = rows[std::size_t(c.counter)]; r > 0) {
                // Counted once per outcome however many rows are in the class, whereas the payout
                // takes every row. Likewise anyWin grows once even if several classes win.
                c.atLeastOne += chance;
                payout += r * c.amount;
                any = true;
            }
        if (any) e.anyWin += chance;
        // The small tolerance keeps a payout equal to the stake from failing on rounding. With a
        // stake of 0 even an outcome without a win counts as stake back.
        if (payout >= e.stake - 1e-9) e.stakeBack += chance;
    }
};

}  // namespace

std::vector<WinningWay> winningWays(const CurrentGame& g, const QuotaSettings& q) {
    std::vector<WinningWay> ways;
    const OutcomeTable outcomes = outcomesOf(g);
    for (int j = 0; j <= g.mainCount(); ++j)
        for (std::size_t x = 0; x < outcomes[std::size_t(j)].size(); ++x) {
            const Outcome& o = outcomes[std::size_t(j)][x];
            const PrizeClass* c = prizeClassOf(g.id, o.cls);
            // Drops outcomes without a prize and those that cannot occur, such as the Zusatzzahl
            // on a row whose six numbers were all drawn.
            if (!c || o.p <= 0) continue;
            ways.push_back(
                {j, int(x), hitChance(g, j) * o.p, o.cls, double(classPayout(q, g.id, o.cls)) / 10,
                 c->source != PayoutSource::StakeOfRow && !(g.isGermanLotto && o.cls == 9)});
        }
    return ways;
}

systems::SystemTable systemOfRows(const CurrentGame& g, const RowStore& rows) {
    const int p = g.mainCount();
    // Used twice: first as a mark for each number that occurs, then as its rank. Rows using 3, 7
    // and 20 turn these into positions 1, 2 and 3. Numbers must be below 64.
    std::array<int, 64> position{};
    for (int r = 1; r <= rows.rowCount; ++r)
        for (int i = 0; i < p; ++i)
            if (const int v = rows.value(r, i); v >= 1 && v < 64) position[std::size_t(v)] = 1;
    int n = 0;
    // Ascending order makes the positions follow the size of the numbers; each mark is read before
    // its rank replaces it.
    for (int v = 1; v < 64; ++v)
        if (position[std::size_t(v)]) position[std::size_t(v)] = ++n;
    systems::SystemTable s;
    s.kind = systems::SystemKind::Loaded;
    s.numberCount = n;
    s.rowLength = p;
    for (int r = 1; r <= rows.rowCount; ++r) {
        systems::PositionRow row{};
        // Slot 0 is never marked, so a field holding 0 gets position 0, which stands for no
        // number.
        for (int i = 0; i < p; ++i)
            row[std::size_t(i)] =
                std::uint8_t(position[std::size_t(std::clamp(int(rows.value(r, i)), 0, 63))]);
        s.rows.push_back(row);
    }
    return s;
}

std::string jointUnknownBecause(const CurrentGame& g, const RowStore* rows) {
    if (g.isGermanLotto) return "";
    if (g.isSwiss) {
        if (!rows) return "";
        // Comparing with row 1 is enough to show that all agree; no rows or a single row pass
        // without a comparison.
        for (int r = 2; r <= rows->rowCount; ++r)
            if (rows->value(r, 6) != rows->value(1, 6))
                return "Die Reihen haben verschiedene Glückszahlen.";
        return "";
    }
    if (g.isFiveNumberGame) {
        if (!rows) return "";
        // Sorted, since the order of the two extras has no meaning: 3, 7 and 7, 3 are the same
        // pair.
        auto pair = [&](int r) {
            const int a = rows->value(r, 5), b = rows->value(r, 6);
            return std::pair{std::min(a, b), std::max(a, b)};
        };
        for (int r = 2; r <= rows->rowCount; ++r)
            if (pair(r) != pair(1))
                return g.isEuroMillionen ? "Die Reihen haben verschiedene Sternzahlen."
                                         : "Die Reihen haben verschiedene EuroZahlen.";
        return "";
    }
    // Reached by the games with a Zusatzzahl, whatever the rows are. There the chance of the extra
    // hit depends on j, so no single outcome index can hold for all rows at once.
    return "Die Zusatzzahl kommt aus den übrigen Zahlen der Ziehung; welche Reihen sie trifft, "
           "hängt von mehr ab als von ihren Richtigen.";
}

// Works out everything that needs no patterns, so expected values are complete even if no thesis
// follows. The game is kept by reference and must outlive the builder.
ExpectationBuilder::ExpectationBuilder(const CurrentGame& g, const QuotaSettings& q,
                                       int numberCount, int rowCount, int tickets,
                                       const std::string& whyNotJoint, bool system)
    : g_(g), system_(system), outcomes_(std::make_shared<OutcomeTable>(outcomesOf(g))) {
    Expectation& e = e_;
    e.game = g.id;
    e.numberCount = numberCount;
    e.rowCount = rowCount;
    e.tickets = tickets;
    e.whyNotJoint = whyNotJoint;
    fillClasses(g, q, e);
    e.ticketCharge = double(chargeOf(q, g.id)) / 100;
    // Two rows at 120 and one ticket charged 50 give (240 + 50) / 100 = 2.90.
    e.stake = (double(rowCount) * stakeOf(q, g.id) + double(tickets) * chargeOf(q, g.id)) / 100;
    const int p = g.mainCount();
    // Expected values: row by row, every row has the same law.
    for (int j = 0; j <= p; ++j)
        for (const Outcome& o : (*outcomes_)[std::size_t(j)])
            if (ClassExpectation* c = classOf(e, o.cls))
                c->expectedRows += rowCount * hitChance(g, j) * o.p;
    // Expected values add up even when the rows depend on each other, so the overlap between rows
    // plays no part here.
    for (const ClassExpectation& c : e.classes) e.expectedPayout += c.expectedRows * c.amount;
    e.returnPerUnit = e.stake > 0 ? e.expectedPayout / e.stake : 0;
}

// Defined here because Outcome is complete here and merely declared in the header.
ExpectationBuilder::~ExpectationBuilder() = default;

// Takes the patterns of the draws with k winning numbers among the system's n. Each k from 0 to p
// may be added at most once: a repeat would count its draws twice in covered_ and in the class
// chances.
void ExpectationBuilder::addThesis(int k, const std::vector<systems::HitPattern>& patterns) {
    Expectation& e = e_;
    const OutcomeTable& outcomes = *outcomes_;
    const int p = g_.mainCount(), N = g_.highestNumber;
    // A case of thesis k stands for the C(N - n, p - k) draws whose other winning numbers lie
    // outside the n numbers.
    const double weight = combinations(N - e.numberCount, p - k) / combinations(N, p);
    double payoutGivenK = 0;
    // Five-number games pay for one hit with both extras: their patterns carry those rows.
    const int lowest = g_.isFiveNumberGame ? 1 : 2;
    auto rowsWith = [](const systems::HitPattern& pat, int j) {
        return j == 1 ? pat.singles() : pat.rows(j);
    };
    if (e.whyNotJoint.empty()) {
        JointSum sum{e};
        for (const systems::HitPattern& pat : patterns) {
            if (pat.cases == 0) continue;
            const double chance = double(pat.cases) * weight;
            covered_ += chance;
            // One extra outcome x applies to all rows together; the rows with j hits then move to
            // the class that j and x give. This is the assumption an empty whyNotJoint vouches
            // for.
            for (std::size_t x = 0; x < outcomes[0].size(); ++x) {
                sum.rows.fill(0);
                for (int j = lowest; j <= p; ++j)
                    if (const int r = rowsWith(pat, j); r > 0)
                        sum.rows[std::size_t(outcomes[std::size_t(j)][x].cls)] += r;
                // Rows whose hits and extras earn no prize were gathered under class 0.
                sum.rows[0] = 0;
                // The chance of x is read at j = 2, but any j would do: in these games the extras
                // are drawn apart from the main numbers.
                sum.add(chance * outcomes[2][x].p);
            }
        }
        sawThesis_ = true;
        // Thesis 1 having come in is taken by finish() as the sign that the patterns carry the
        // rows with one hit.
        if (k == 1) sawSingles_ = true;
    }
    if (system_) {
        // Averages over the cases of this thesis, with each row's extras weighted by their own
        // chance. It needs no common outcome and so is also filled when whyNotJoint is set.
        for (const systems::HitPattern& pat : patterns)
            for (int j = lowest; j <= p; ++j)
                for (const Outcome& o : outcomes[std::size_t(j)])
                    if (const ClassExpectation* c = classOf(e, o.cls))
                        payoutGivenK += double(pat.cases) * rowsWith(pat, j) * o.p * c->amount;
        const double cases = combinations(e.numberCount, k);
        payoutGiven_[std::size_t(k)] = cases > 0 ? payoutGivenK / cases : 0;
    }
}

// Works on a copy, so the builder's own sums stay as they are. Call it after the last thesis,
// since what the theses have not covered is booked here as draws without a win.
Expectation ExpectationBuilder::finish() {
    Expectation e = e_;
    const int p = g_.mainCount(), N = g_.highestNumber;
    if (sawThesis_ && g_.isFiveNumberGame && !sawSingles_) {
        // Patterns without the rows of one hit cannot tell who wins with one and both extras.
        e.whyNotJoint = "Die Trefferbilder enthalten die Reihen mit einer Richtigen nicht.";
        for (ClassExpectation& c : e.classes) c.atLeastOne = 0;
        // The sums so far lack those rows, so they are cleared and joint stays false; the report
        // then prints the reason in place of the chances.
        e.anyWin = e.stakeBack = 0;
    } else if (sawThesis_) {
        // Every other draw (theses 0 and 1, and the cases no row holds two of) leaves every
        // row below 2 hits; the classes of the hit patterns start at 2.
        e.joint = true;
        JointSum sum{e};
        // `rows` is all zero here, so no class chance and no anyWin changes; the add matters for
        // stakeBack when the stake is 0.
        sum.add(1 - covered_);
    }
    if (system_)
        for (int k = p; k >= 0; --k) {
            ThesisExpectation t;
            t.k = k;
            t.probability = combinations(e.numberCount, k) *
                            combinations(N - e.numberCount, p - k) / combinations(N, p);
            // Skips theses that cannot happen: a system of 5 numbers never holds 6 winning ones,
            // as C(5, 6) is 0.
            if (t.probability <= 0) continue;
            t.expectedPayout = payoutGiven_[std::size_t(k)];
            e.theses.push_back(t);
        }
    return e;
}

Expectation expectationOf(const CurrentGame& g, const QuotaSettings& q, int numberCount,
                          int rowCount, int tickets,
                          const std::vector<systems::HitPatterns>* patterns,
                          const std::string& whyNotJoint, bool system) {
    // Without patterns no thesis is added, so joint stays false and the result holds just the
    // expected values.
    ExpectationBuilder b(g, q, numberCount, rowCount, tickets, whyNotJoint, system);
    if (patterns)
        for (const systems::HitPatterns& h : *patterns) b.addThesis(h.k, h.patterns);
    return b.finish();
}

// Needs no condition on the extras, because each row is judged by its own, so joint is set from
// the start. The price is time: 6 of 49 means 13983816 main draws, each against every row and
// every distinct extra outcome.
Expectation expectationPlain(const CurrentGame& g, const QuotaSettings& q,
                             const std::vector<RowValues>& rows, int tickets) {
    Expectation e;
    e.game = g.id;
    e.numberCount = g.highestNumber;
    e.rowCount = int(rows.size());
    e.tickets = tickets;
    e.joint = true;
    fillClasses(g, q, e);
    e.ticketCharge = double(chargeOf(q, g.id)) / 100;
    e.stake = (double(rows.size()) * stakeOf(q, g.id) + double(tickets) * chargeOf(q, g.id)) / 100;
    const int p = g.mainCount(), N = g.highestNumber;
    const OutcomeTable outcomes = outcomesOf(g);
    std::vector<std::uint64_t> masks;
    for (const RowValues& r : rows) {
        // Bit v stands for number v, so the hits of a row are the bits it shares with the draw.
        // Numbers must stay below 64.
        std::uint64_t m = 0;
        for (int i = 0; i < p; ++i) m |= std::uint64_t{1} << r[std::size_t(i)];
        masks.push_back(m);
    }
    const double all = combinations(N, p);
    JointSum sum{e};
    std::vector<int> hits(rows.size());
    // One extra draw with its chance; outcome[r] the outcome index of row r under it.
    auto tally = [&](double chance, const std::vector<std::size_t>& outcome) {
        sum.rows.fill(0);
        for (std::size_t r = 0; r < rows.size(); ++r)
            ++sum.rows[std::size_t(outcomes[std::size_t(hits[r])][outcome[r]].cls)];
        for (ClassExpectation& c : e.classes)
            c.expectedRows += chance * sum.rows[std::size_t(c.counter)];
        sum.add(chance);
    };
    // The extra draws that do not depend on the main draw, each with what it means for every
    // row; equal meanings are taken together (their chances added).
    std::map<std::vector<std::size_t>, double> extras;
    // The key lists the outcome index of every row. If all rows have the same two extras, the 66
    // pairs shrink to three entries with 1, 20 and 45 sixty-sixths, which saves most of the
    // tallies per main draw.
    auto extra = [&](double chance, auto outcomeOf) {
        std::vector<std::size_t> o(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) o[r] = outcomeOf(r);
        extras[o] += chance;
    };
    if (g.isGermanLotto) {
        // The ticket's Superzahl is one of ten digits: hit by one, missed by nine.
        extra(0.1, [](std::size_t) { return std::size_t(0); });
        extra(0.9, [](std::size_t) { return std::size_t(1); });
    } else if (g.isSwiss) {
        for (int luck = 1; luck <= 6; ++luck)
            extra(1.0 / 6, [&](std::size_t r) { return std::size_t(rows[r][6] == luck ? 0 : 1); });
    } else if (g.isFiveNumberGame) {
        for (int a = 1; a <= 12; ++a)
            for (int b = a + 1; b <= 12; ++b)
                extra(1.0 / 66, [&](std::size_t r) {
                    // Counts how many of the drawn pair the row has, in either order. Extras 7 and
                    // 3 against the pair 3, 9 give s = 1 and so index 1.
                    const int s =
                        (rows[r][5] == a || rows[r][6] == a) + (rows[r][5] == b || rows[r][6] == b);
                    return std::size_t(2 - s);  // outcomes: both, one, none
                });
    }
    // Numbers on at least one row; the Zusatzzahl has to be tried singly just for these.
    std::uint64_t used = 0;
    for (std::uint64_t m : masks) used |= m;
    std::vector<std::size_t> bonus(rows.size());
    // Every draw of p of the N numbers, as a bit set, with every draw of the extras.
    std::vector<int> d(static_cast<std::size_t>(p), 0);
    for (int i = 0; i < p; ++i) d[std::size_t(i)] = i + 1;
    while (true) {
        std::uint64_t draw = 0;
        for (int v : d) draw |= std::uint64_t{1} << v;
        for (std::size_t r = 0; r < rows.size(); ++r) hits[r] = std::popcount(masks[r] & draw);
        const double main = 1 / all;
        // Empty only for the games with a Zusatzzahl, whose extra number cannot be prepared
        // beforehand because it depends on what the main draw left.
        if (!extras.empty()) {
            for (const auto& [outcome, chance] : extras) tally(main * chance, outcome);
        } else {
            // The Zusatzzahl: each number the main draw left, alike. Those on no row mean the
            // same for every row and are taken together.
            int elsewhere = N - p;
            for (int z = 1; z <= N; ++z)
                if (!(draw >> z & 1) && (used >> z & 1)) {
                    // Whatever remains in `elsewhere` lies on no row. With 43 numbers left and 10
                    // used ones, 2 of them drawn, 8 are tallied singly and 35 go together with
                    // weight 35 / 43.
                    --elsewhere;
                    for (std::size_t r = 0; r < rows.size(); ++r)
                        bonus[r] = (masks[r] >> z & 1) ? 0 : 1;
                    tally(main / (N - p), bonus);
                }
            // Outcome 1, the miss, for every row; needed because the loop left the marks of its
            // last number.
            std::fill(bonus.begin(), bonus.end(), 1);
            if (elsewhere > 0) tally(main * elsewhere / (N - p), bonus);
        }
        // Steps to the next combination in ascending order: finds the last place not yet at its
        // maximum, raises it and restarts the places after it. With 6 of 49, 1 2 3 4 48 49 becomes
        // 1 2 3 5 6 7. When every place is at its maximum, all draws are done.
        int i = p - 1;
        while (i >= 0 && d[std::size_t(i)] == N - (p - 1 - i)) --i;
        if (i < 0) break;
        ++d[std::size_t(i)];
        for (int k = i + 1; k < p; ++k) d[std::size_t(k)] = d[std::size_t(k) - 1] + 1;
    }
    for (const ClassExpectation& c : e.classes) e.expectedPayout += c.expectedRows * c.amount;
    e.returnPerUnit = e.stake > 0 ? e.expectedPayout / e.stake : 0;
    return e;
}

namespace {

// "10 000 000,00"
std::string money(double v) {
    // Only the digits before the comma are grouped, so the rounding to two decimals must come
    // first: it can carry into the whole part.
    const std::string s = germanDecimal(v, 2);
    const std::size_t comma = s.find(',');
    return groupDigits(std::stoll(s.substr(0, comma))) + s.substr(comma);
}

// "1 : 31,4" for a chance; "–" for none.
std::string oneIn(double p) {
    // Also keeps the division below from meeting zero.
    if (p <= 0) return "nie";
    const double n = 1 / p;
    // Precision falls as the number grows: 0.04 gives "1 : 25,0", 0.004 gives "1 : 250", and from
    // 1000 on the digits are grouped.
    return "1 : " + (n >= 1000 ? groupDigits(std::llround(n)) : germanDecimal(n, n >= 100 ? 0 : 1));
}

}  // namespace

// An expected count: four significant digits, tiny ones as "7,151e-9".
std::string count(double v) {
    // Zero must leave here, since it has no logarithm.
    if (v == 0) return "0";
    if (v >= 0.001) return germanDecimal(v, v >= 100 ? 1 : 4);
    // Rounded down, not towards zero: for 7.151e-9 the logarithm is about -8.15, so the exponent
    // is -9 and the leading part 7,151 instead of 0,715.
    const int exponent = int(std::floor(std::log10(v)));
    return germanDecimal(v / std::pow(10.0, exponent), 3) + "e" + std::to_string(exponent);
}

// "Einsatz je Ziehung:           1,70 EUR": the value right-aligned to column 46.
std::string figure(const std::string& name, const std::string& value) {
    // A value too wide for its space still gets one blank before it and then runs past column 46.
    // The name itself has to fit into the 46 columns.
    return name +
           utf8Right(value, std::max<std::size_t>(46 - utf8Length(name), utf8Length(value) + 1));
}

ReportText expectationReport(const Expectation& e, const std::string& what) {
    const std::string cur = currencyOf(e.game);
    ReportText r;
    r.add("Gewinnerwartung");
    r.add("");
    r.addWrapped(what + ": " + countOf(e.rowCount, "Reihe", "Reihen") + " mit " +
                 std::to_string(e.numberCount) + " verschiedenen Zahlen, " +
                 countOf(e.tickets, "Schein", "Scheine") + ".");
    r.addWrapped(
        "Gerechnet über alle möglichen Ziehungen, mit den Quoten der Einstellung "
        "(feste Gewinne mit ihrem festen Betrag).");
    r.add("");
    // The heading and the rows below choose their columns by the same flag; a change to one needs
    // the other. The widths 5 + 14 + 17 + 18 make 54, within the 59 of a report line.
    r.add(e.joint ? "Klasse        Betrag    mind. 1 Reihe  erwartete Reihen"
                  : "Klasse        Betrag  erwartete Reihen");
    for (const ClassExpectation& c : e.classes)
        r.add(utf8Fit(c.label, 5) + utf8Right(money(c.amount), 14) +
              (e.joint ? utf8Right(oneIn(c.atLeastOne), 17) + utf8Right(count(c.expectedRows), 18)
                       : utf8Right(count(c.expectedRows), 18)));
    r.add("");
    if (e.joint) {
        r.add(figure("Irgendein Gewinn:", oneIn(e.anyWin)) + " (" +
              germanDecimal(100 * e.anyWin, 2) + " %)");
        r.add(figure("Mindestens den Einsatz zurück:", oneIn(e.stakeBack)) + " (" +
              germanDecimal(100 * e.stakeBack, 2) + " %)");
    } else {
        r.addWrapped("Die Wahrscheinlichkeiten für alle Reihen zusammen sind nicht berechnet: " +
                     e.whyNotJoint + " Die Erwartungswerte sind genau.");
    }
    r.add("");
    r.add(figure("Einsatz je Ziehung:", money(e.stake) + " " + cur));
    r.add(figure("Erwartete Auszahlung je Ziehung:", money(e.expectedPayout) + " " + cur));
    r.add(figure("Rückfluss je 1 " + cur + " Einsatz:", money(e.returnPerUnit) + " " + cur));
    // Takes the ticket charges out again. With a stake of 2.90 including one charge of 0.50, a
    // payout of 1.20 returns 0.41 per unit overall but 0.50 on the rows alone.
    const double rowStake = e.stake - e.tickets * e.ticketCharge;
    // Without a charge the line would repeat the figure above it, and a row stake of 0 cannot be
    // divided by.
    if (e.tickets > 0 && e.ticketCharge > 0 && rowStake > 0)
        r.add(figure("  ohne die Scheingebühr:", money(e.expectedPayout / rowStake) + " " + cur));
    // Filled by finish() for systems alone, so the report of plain rows has no such table.
    if (!e.theses.empty()) {
        r.add("");
        r.add("These  Wahrscheinlichkeit   erwartete Auszahlung");
        for (const ThesisExpectation& t : e.theses)
            r.add(utf8Right(std::to_string(t.k), 5) + utf8Right(oneIn(t.probability), 20) +
                  utf8Right(money(t.expectedPayout) + " " + cur, 23));
        r.addWrapped("These k: k der Gewinnzahlen liegen unter den " +
                     std::to_string(e.numberCount) +
                     " Zahlen des Systems; die Auszahlung ist die im Mittel, wenn das eintritt.");
    }
    r.add("");
    if (e.game == GameId::LottoSaturday || e.game == GameId::LottoWednesday ||
        e.game == GameId::Lotto)
        r.addWrapped(
            "Die Superzahl gehört zum Schein, nicht zur Reihe: Alle Reihen haben "
            "dieselbe Superzahl, und so sind die Klassen mit „+S“ gerechnet. Die "
            "Erwartungswerte hängen davon nicht ab.");
    r.addWrapped(
        "Die Quoten der geteilten Klassen sind Mittelwerte; wie viel ein Gewinn "
        "wirklich bringt, hängt davon ab, wie viele andere Spieler dieselben Zahlen "
        "getippt haben. Keine Auswahl von Reihen ändert die Chance einer Reihe.");
    return r;
}

}  // namespace zw
