/*
 * Checks the hit analysis of number systems from two sides: against lines worked out by hand, and
 * against analyseSystemPlain(), whose texts must match character for character. Full systems,
 * guarantee tables, seeded random rows and duplicate rows feed that comparison, each run with one
 * and with two threads. linesOf() cuts the texts into lines for the exact checks, while
 * fullSystem() and randomLoaded() build the inputs. Further tests cover number formatting, the
 * file name, shortened lists and cancelling through the progress callback.
 */
#include "systems/analysis.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace zw::systems {
namespace {

// Returns the lines without their CR LF; a text that ends in CR LF yields no extra empty line at
// the end. An unfinished last line fails the test and is left out.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

SystemTable fullSystem(int n, int p) {
    SystemTable s;
    s.kind = SystemKind::Full;
    s.numberCount = n;
    s.rowLength = p;
    s.rows = FullRows(n, p);
    return s;
}

// Random rows of the game's numbers, taken as a loaded system.
SystemTable randomLoaded(unsigned seed, int rows, int highest, int p, int pool) {
    // A fixed seed repeats the same rows on each run, but only with the same standard library:
    // std::shuffle may use the generator differently elsewhere.
    std::mt19937 rng(seed);
    std::vector<int> numbers;
    for (int v = 1; v <= highest; ++v) numbers.push_back(v);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    // Only `pool` numbers stay in play, so the rows overlap. It must lie between p and highest: a
    // larger pool would add zeros as numbers.
    numbers.resize(std::size_t(pool));
    std::vector<PositionRow> main;
    for (int r = 0; r < rows; ++r) {
        // Taking the first p of a shuffled pool keeps the numbers within a row distinct; whole
        // rows may still repeat.
        std::shuffle(numbers.begin(), numbers.end(), rng);
        PositionRow row{};
        for (int i = 0; i < p; ++i) row[std::size_t(i)] = std::uint8_t(numbers[std::size_t(i)]);
        main.push_back(row);
    }
    auto s = SystemFromRows(main, p, highest);
    EXPECT_TRUE(s);
    return *s;
}

// The width covers the integer part with its apostrophes; the point and decimals come on top. So
// 2.5 with width 8 and 3 decimals gives seven blanks, "2" and ".500", twelve characters in all.
TEST(FormatGrouped, WorkedValues) {
    struct Case {
        double x;
        int width, decimals;
        const char* text;
    } cases[] = {
        {13983816, 11, 0, " 13'983'816"},
        {2.5, 8, 3, "       2.500"},
        {7, 6, 0, "     7"},
        {999, 3, 0, "999"},
        {1000, 3, 0, "1'000"},  // a longer text is written whole
        {1234567.125, 8, 3, "1'234'567.125"},
        {2.9996, 8, 3, "       3.000"},  // rounding may carry into the integer part
        {123456789012.0, 16, 0, " 123'456'789'012"},
        {1234567890123.0, 14, 0, " 1234567890123"},  // 13 digits: not grouped
        {1234567890.5, 12, 1, "  1234567890.5"},     // 10 digits with decimals: not grouped
        {123456789.5, 12, 1, " 123'456'789.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatGrouped(c.x, c.width, c.decimals), c.text) << c.x;
}

TEST(Analysis, FileName) {
    SystemTable s = fullSystem(9, 6);
    // Six out of 9 makes 84 combinations; cut to 12 rows, the name must follow the rows present,
    // not the full count.
    s.rows.resize(12);
    EXPECT_EQ(analysisFileName(s), "Analyse_9_12.txt");
    EXPECT_EQ(analysisFileName(*GuaranteeSystemTable(231)), "Analyse_14_25.txt");
}

// Each of the 7 rows leaves out one number, and so do six drawn numbers. The row with the same gap
// has 6 hits, the other six have 5.
TEST(Analysis, SevenNumbersInSevenRows) {
    const auto texts = analyseSystem(fullSystem(7, 6));
    ASSERT_TRUE(texts);
    const auto lines = linesOf(texts->analysis);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0],
              "These   6er  5er  4er  3er  2er     Anzahl  Prozent       Anzahl  Prozent");
    EXPECT_EQ(lines[1], std::string(73, '-'));
    // Thesis 6: one pattern, one row of 6 hits and six of 5, in all 7 cases.
    EXPECT_EQ(lines[2], "6/7     1    6    0    0    0           7  100.000            7  100.000");
    EXPECT_EQ(lines[3], std::string(51, '-'));
    // The total fills only the first pair of count and percentage: 36 blanks and 15 characters
    // make 51, the length of the rules around it.
    EXPECT_EQ(lines[4], std::string(36, ' ') + "     7  100.000");
    EXPECT_EQ(lines[5], std::string(51, '-'));
    // The summary follows the tables, and "Ablage.txt" holds exactly it.
    EXPECT_EQ(texts->analysis.substr(texts->analysis.size() - texts->summary.size()),
              texts->summary);
    const auto summary = linesOf(texts->summary);
    ASSERT_GE(summary.size(), 4u);
    EXPECT_EQ(summary[0], "");
    EXPECT_EQ(summary[1], "Treffer: 6");
    EXPECT_EQ(summary[2], "----------");
    EXPECT_EQ(summary[3],
              "6  =            7 (          7) = 1 :       1.000 (100.000%)  1 : "
              "       1.000 (100.000%)");
}

TEST(Analysis, ThesisTwoHasOnlyPairsAndEmptyCasesCountOnlyInTheTable) {
    // Two disjoint rows over 12 numbers: a pair split across them hits no row twice.
    SystemTable s;
    s.kind = SystemKind::Loaded;
    s.numberCount = 12;
    s.rowLength = 6;
    s.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    const auto texts = analyseSystem(s);
    ASSERT_TRUE(texts);
    std::vector<std::string> thesis2;
    for (const auto& l : linesOf(texts->analysis))
        if (l.rfind("2/12", 0) == 0) thesis2.push_back(l);
    // One line per pattern: 2 x C(6, 2) = 30 pairs lie inside a row, 6 x 6 = 36 are split.
    ASSERT_EQ(thesis2.size(), 2u);
    // C(12, 2) = 66 cases: 30 pairs inside a row, 36 across.
    EXPECT_EQ(thesis2[0].substr(0, 30), "2/12     0    0    0    0    1");
    EXPECT_EQ(thesis2[0].substr(30, 12), "          30");
    // A split pair gives both rows a single hit, and the table has no column below 2er, so all
    // five counts are 0.
    EXPECT_EQ(thesis2[1].substr(0, 42), "2/12     0    0    0    0    0          36");
    const auto summary = linesOf(texts->summary);
    const auto t2 = std::find(summary.begin(), summary.end(), "Treffer: 2");
    ASSERT_NE(t2, summary.end());
    // Heading, rule, data line and closing rule are read below, so t2 + 3 must still be inside the
    // vector.
    ASSERT_LT(t2 + 3, summary.end());
    // 66 / 30 = 2.200 and 30 / 66 = 45.455%: the 36 empty cases still count in the base.
    EXPECT_EQ(*(t2 + 2),
              "2  =           30 (         30) = 1 :       2.200 ( 45.455%)  1 : "
              "       2.200 ( 45.455%)");
    EXPECT_EQ(*(t2 + 3), std::string(89, '-'));  // the empty cases get no line
}

// One input for comparing the two methods; `what` names it in failure messages, and maxListed caps
// the patterns written to the tables.
struct OracleCase {
    const char* what;
    SystemTable system;
    int maxListed = kMaxListedPatterns;
};

std::vector<OracleCase> oracleCases() {
    std::vector<OracleCase> cases;
    for (int n : {7, 8, 10}) cases.push_back({"full six", fullSystem(n, 6)});
    for (int n : {7, 9}) cases.push_back({"full five", fullSystem(n, 5)});
    for (int id : {231, 236, 241, 244, 251, 253, 331, 339, 346, 357})
        cases.push_back({"guarantee", *GuaranteeSystemTable(id)});
    cases.push_back({"loaded six", randomLoaded(7, 120, 49, 6, 16)});
    cases.push_back({"loaded five", randomLoaded(8, 90, 50, 5, 14)});
    // Enough cases for the workers to share the patterns in parts (20 000 and more).
    cases.push_back({"loaded six, many cases", randomLoaded(12, 150, 49, 6, 22)});
    cases.push_back({"loaded five, many cases", randomLoaded(13, 120, 50, 5, 24)});
    // Duplicate rows: counts above one row per case.
    SystemTable dup = fullSystem(8, 6);
    // The 28 rows of six out of 8 become 33, with one row present six times.
    for (int i = 0; i < 5; ++i) dup.rows.push_back(dup.rows[3]);
    cases.push_back({"duplicates", dup});
    // A short list: only the most frequent patterns are listed.
    cases.push_back({"truncated", randomLoaded(9, 60, 49, 6, 13), 7});
    return cases;
}

TEST(Analysis, ProgramMethodMatchesThePlainMethod) {
    for (const OracleCase& c : oracleCases()) {
        const AnalysisTexts plain = analyseSystemPlain(c.system, c.maxListed);
        // The text must not depend on how the patterns are shared among threads.
        for (int threads : {1, 2}) {
            const auto fast = analyseSystem(c.system, {}, threads, c.maxListed);
            ASSERT_TRUE(fast) << c.what;
            EXPECT_EQ(fast->analysis, plain.analysis) << c.what << " n=" << c.system.numberCount;
            EXPECT_EQ(fast->summary, plain.summary) << c.what;
        }
        // Handing the patterns over (five-number systems count their single hits then) leaves
        // the files as they are; the patterns handed over are those hitPatterns gives.
        const bool five = c.system.rowLength == 5;
        std::vector<HitPatterns> seen;
        const auto fast = analyseSystem(c.system, {}, 2, c.maxListed,
                                        [&](int k, const std::vector<HitPattern>& p) {
                                            seen.push_back({k, p});
                                        });
        EXPECT_EQ(fast->analysis, plain.analysis) << c.what;
        const auto direct = hitPatterns(c.system, {}, 2, five);
        ASSERT_EQ(seen.size(), direct->size()) << c.what;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].k, (*direct)[i].k);
            // Sums each list so that the order of its patterns does not matter. The second sum
            // mixes in the pattern itself, so that equal case counts for different patterns are
            // likely to show: 3 cases with lo 65526 and hi 1 add 3 x (5 + 1) = 18. Overflow wraps
            // alike on both sides.
            auto total = [](const std::vector<HitPattern>& ps) {
                std::uint64_t cases = 0, weighted = 0;
                for (const HitPattern& p : ps) {
                    cases += p.cases;
                    weighted += p.cases * (p.lo % 65521 + p.hi);
                }
                return std::pair{cases, weighted};
            };
            EXPECT_EQ(total(seen[i].patterns), total((*direct)[i].patterns)) << c.what;
        }
    }
}

TEST(Analysis, GuaranteeShowsAsFullCumulativeCoverage) {
    // Table 241 guarantees 4 hits when 4 of the drawn numbers are among its 10.
    const auto texts = analyseSystem(*GuaranteeSystemTable(241));
    ASSERT_TRUE(texts);
    const auto summary = linesOf(texts->summary);
    const auto t4 = std::find(summary.begin(), summary.end(), "Treffer: 4");
    ASSERT_NE(t4, summary.end());
    ASSERT_LT(t4 + 2, summary.end());
    EXPECT_EQ((t4 + 2)->substr(0, 3), "4  ");
    // The first percentage ends at position 59, counted from 0, so a search from 60 can match only
    // the second, cumulative one.
    EXPECT_NE((t4 + 2)->find("(100.000%)", 60), std::string::npos) << *(t4 + 2);
}

TEST(Analysis, TruncatedListSaysHowManyMoreAndKeepsTheSummaryExact) {
    const SystemTable s = randomLoaded(11, 40, 49, 6, 12);
    const auto full = analyseSystem(s);
    const auto cut = analyseSystem(s, {}, 2, 3);
    ASSERT_TRUE(full && cut);
    // The limit of 3 may shorten only the tables; the summary has to count the unlisted patterns
    // too.
    EXPECT_EQ(full->summary, cut->summary);
    EXPECT_EQ(full->analysis.find("Weitere"), std::string::npos);
    const std::size_t note = cut->analysis.find("Weitere ");
    ASSERT_NE(note, std::string::npos);
    // Searching on from the note checks the order of the two phrases; the numbers in the message
    // are not compared.
    EXPECT_NE(cut->analysis.find(" Trefferbilder mit zusammen ", note), std::string::npos);
}

TEST(Analysis, CancelWritesNothing) {
    const SystemTable s = randomLoaded(5, 500, 49, 6, 30);
    int calls = 0;
    const auto result = analyseSystem(s, [&](double f) {
        EXPECT_GE(f, 0.0);
        EXPECT_LE(f, 1.0);
        // True lets the analysis go on, so calls 1 and 2 pass and the third cancels. Further calls
        // may follow before the work stops, hence the check for at least 3. The result must then
        // be empty, not a partial text.
        return ++calls < 3;
    });
    EXPECT_FALSE(result);
    EXPECT_GE(calls, 3);
}

}  // namespace
}  // namespace zw::systems
