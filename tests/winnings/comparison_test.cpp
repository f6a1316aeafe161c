// The class a row reaches with a draw, for every game, and the counters of a comparison.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "support/draw_history.h"
#include "support/fake_platform.h"
#include "winnings/comparison.h"

namespace zw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Cells the list leaves out stay 0, so six numbers leave cell 6, the Glückszahl or second extra
// number, empty. The list must not be longer than a RowValues, since r[i++] has no bounds check.
RowValues rowOf(std::initializer_list<int> v) {
    RowValues r{};
    int i = 0;
    for (int x : v) r[i++] = std::uint8_t(x);
    return r;
}

// The buffer has 8 bytes however short the list is, because rowClass gets only a bare pointer and
// no length. An empty list gives the record of zeros that stands for an unknown draw. More than 8
// values would run past the end.
Bytes drawOf(std::initializer_list<int> v) {
    Bytes d(8, 0);
    int i = 0;
    for (int x : v) d[i++] = std::uint8_t(x);
    return d;
}

// The two lists only refer to their values. These live as long as the cases array in the test, so
// a ClassCase copied out and kept longer would be left with dangling lists.
struct ClassCase {
    const char* what;
    GameId game;
    // Six main numbers and, for SwissLotto, the Glückszahl in cell 6; in the five-number games
    // five main numbers and then two extras in cells 5 and 6.
    std::initializer_list<int> row;
    // Laid out like the row, but byte 6 of a six-number game holds the Superzahl, Zusatzzahl or
    // Glückszahl. The order of the main numbers must not matter, which is why some cases list them
    // backwards.
    std::initializer_list<int> draw;
    // Decides which rules apply: the same Saturday row with two hits and the right Superzahl gets
    // class 0 in draw 1886 and class 9 in draw 1887.
    int n;  // draw number
    // Counts for the German games only; the other cases pass 0. Here the Superzahl 0 is a plain 0,
    // while the draw stores it as 10.
    int ticketSuperzahl;
    // The expected counter of the prize class, 0 for no win. It is not a rank by hits:
    // EuroMillionen has 3** at 6 and 4 at 7.
    int cls;
};

// The expected classes are written out by hand, so this table also catches an error that rowClass
// and the label lookup of the later test might share, such as a wrong counter in the game table.
TEST(RowClass, WorkedCasesOfEveryGame) {
    // Lotto draws 1 2 3 4 5 6 with Superzahl 7 (stored 10 for 0).
    const ClassCase cases[] = {
        {"6+S", GameId::Lotto, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}, 3000, 7, 1},
        {"6", GameId::Lotto, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}, 3000, 8, 2},
        {"5+S", GameId::LottoSaturday, {1, 2, 3, 4, 5, 40}, {6, 5, 4, 3, 2, 1, 7}, 3000, 7, 3},
        {"5", GameId::LottoSaturday, {1, 2, 3, 4, 5, 40}, {1, 2, 3, 4, 5, 6, 7}, 3000, 0, 4},
        {"4+S", GameId::Lotto, {1, 2, 3, 4, 41, 40}, {1, 2, 3, 4, 5, 6, 7}, 3000, 7, 5},
        {"4", GameId::Lotto, {1, 2, 3, 4, 41, 40}, {1, 2, 3, 4, 5, 6, 7}, 3000, 6, 6},
        {"3+S", GameId::Lotto, {1, 2, 3, 42, 41, 40}, {1, 2, 3, 4, 5, 6, 7}, 3000, 7, 7},
        {"3", GameId::Lotto, {1, 2, 3, 42, 41, 40}, {1, 2, 3, 4, 5, 6, 7}, 3000, 1, 8},
        {"2+S", GameId::Lotto, {1, 2, 43, 42, 41, 40}, {1, 2, 3, 4, 5, 6, 7}, 3000, 7, 9},
        {"2 without S", GameId::Lotto, {1, 2, 43, 42, 41, 40}, {1, 2, 3, 4, 5, 6, 7}, 3000, 6, 0},
        {"1+S", GameId::Lotto, {1, 44, 43, 42, 41, 40}, {1, 2, 3, 4, 5, 6, 7}, 3000, 7, 0},
        {"stored 10 is Superzahl 0",
         GameId::Lotto,
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 4, 5, 6, 10},
         3000,
         0,
         1},
        {"byte 0 is no Superzahl",
         GameId::Lotto,
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 4, 5, 6, 0},
         3000,
         0,
         2},
        {"before the Superzahl: 6",
         GameId::LottoSaturday,
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 4, 5, 6, 7},
         1886,
         7,
         2},
        {"before the Superzahl: 2",
         GameId::LottoSaturday,
         {1, 2, 43, 42, 41, 40},
         {1, 2, 3, 4, 5, 6, 7},
         1886,
         7,
         0},
        {"first Superzahl draw",
         GameId::LottoSaturday,
         {1, 2, 43, 42, 41, 40},
         {1, 2, 3, 4, 5, 6, 7},
         1887,
         7,
         9},
        {"Wednesday from 993",
         GameId::LottoWednesday,
         {1, 2, 3, 42, 41, 40},
         {1, 2, 3, 4, 5, 6, 7},
         993,
         7,
         7},
        {"Wednesday before 993",
         GameId::LottoWednesday,
         {1, 2, 3, 42, 41, 40},
         {1, 2, 3, 4, 5, 6, 7},
         992,
         7,
         8},
        {"a number twice in the row",
         GameId::Lotto,
         {1, 1, 1, 2, 2, 3},
         {1, 2, 3, 4, 5, 6, 7},
         3000,
         0,
         8},
        {"an empty row", GameId::Lotto, {}, {1, 2, 3, 4, 5, 6, 7}, 3000, 0, 0},
        // Auswahlwette and Austrian Lotto, Zusatzspiel / Zusatzzahl 7.
        {"Toto 6", GameId::Toto, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 2},
        {"Toto 5+", GameId::Toto, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 3},
        {"Toto 5", GameId::Toto, {1, 2, 3, 4, 5, 8}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 4},
        {"Toto 4 with ZS is 4", GameId::Toto, {1, 2, 3, 4, 7, 8}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 6},
        {"Toto 3+", GameId::Toto, {1, 2, 3, 7, 9, 8}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 7},
        {"Toto 3", GameId::Toto, {1, 2, 3, 10, 9, 8}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 8},
        {"Toto 0 with ZS", GameId::Toto, {7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 0},
        {"Austria 6", GameId::AustrianLotto, {6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 2},
        {"Austria 5+", GameId::AustrianLotto, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 3},
        {"Austria 4+", GameId::AustrianLotto, {1, 2, 3, 4, 7, 8}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 5},
        {"Austria 4", GameId::AustrianLotto, {1, 2, 3, 4, 9, 8}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 6},
        {"Austria 3+", GameId::AustrianLotto, {1, 2, 3, 7, 9, 8}, {1, 2, 3, 4, 5, 6, 7}, 10, 0, 7},
        {"Austria 0+",
         GameId::AustrianLotto,
         {7, 8, 9, 10, 11, 12},
         {1, 2, 3, 4, 5, 6, 7},
         10,
         0,
         9},
        {"Austria 1+",
         GameId::AustrianLotto,
         {1, 7, 9, 10, 11, 12},
         {1, 2, 3, 4, 5, 6, 7},
         10,
         0,
         0},
        {"Austria 0",
         GameId::AustrianLotto,
         {8, 9, 10, 11, 12, 13},
         {1, 2, 3, 4, 5, 6, 7},
         10,
         0,
         0},
        // SwissLotto: each row its Glückszahl; byte 6 a Glückszahl from draw 3074 on.
        {"Swiss 6+G", GameId::SwissLotto, {1, 2, 3, 4, 5, 6, 3}, {1, 2, 3, 4, 5, 6, 3}, 3074, 0, 1},
        {"Swiss 6", GameId::SwissLotto, {1, 2, 3, 4, 5, 6, 4}, {1, 2, 3, 4, 5, 6, 3}, 3074, 0, 2},
        {"Swiss 5+G", GameId::SwissLotto, {1, 2, 3, 4, 5, 9, 3}, {1, 2, 3, 4, 5, 6, 3}, 3500, 0, 3},
        {"Swiss 4+G",
         GameId::SwissLotto,
         {1, 2, 3, 4, 10, 9, 3},
         {1, 2, 3, 4, 5, 6, 3},
         3500,
         0,
         5},
        {"Swiss 3+G",
         GameId::SwissLotto,
         {1, 2, 3, 11, 10, 9, 3},
         {1, 2, 3, 4, 5, 6, 3},
         3500,
         0,
         7},
        {"Swiss 3", GameId::SwissLotto, {1, 2, 3, 11, 10, 9, 2}, {1, 2, 3, 4, 5, 6, 3}, 3500, 0, 8},
        {"Swiss 2+G",
         GameId::SwissLotto,
         {1, 2, 12, 11, 10, 9, 3},
         {1, 2, 3, 4, 5, 6, 3},
         3500,
         0,
         0},
        {"Swiss Zusatzzahl era",
         GameId::SwissLotto,
         {1, 2, 3, 4, 5, 6, 3},
         {1, 2, 3, 4, 5, 6, 3},
         3073,
         0,
         2},
        {"Swiss Zusatzzahl era 3",
         GameId::SwissLotto,
         {1, 2, 3, 11, 10, 9, 3},
         {1, 2, 3, 4, 5, 6, 3},
         100,
         0,
         8},
        {"Swiss no Glückszahl",
         GameId::SwissLotto,
         {1, 2, 3, 4, 5, 6, 0},
         {1, 2, 3, 4, 5, 6, 0},
         3500,
         0,
         2},
        // Five-number games: main numbers 1..5, extra numbers 1 and 2.
        {"EM 5**", GameId::EuroMillionen, {1, 2, 3, 4, 5, 1, 2}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 1},
        {"EM 5* (extras crossed)",
         GameId::EuroMillionen,
         {5, 4, 3, 2, 1, 2, 9},
         {1, 2, 3, 4, 5, 1, 2},
         10,
         0,
         2},
        {"EM 5", GameId::EuroMillionen, {1, 2, 3, 4, 5, 8, 9}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 3},
        {"EM 4**", GameId::EuroMillionen, {1, 2, 3, 4, 50, 1, 2}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 4},
        {"EM 4*", GameId::EuroMillionen, {1, 2, 3, 4, 50, 1, 9}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 5},
        {"EM 4", GameId::EuroMillionen, {1, 2, 3, 4, 50, 8, 9}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 7},
        {"EM 3**", GameId::EuroMillionen, {1, 2, 3, 49, 50, 1, 2}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 6},
        {"EM 3*", GameId::EuroMillionen, {1, 2, 3, 49, 50, 2, 9}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 9},
        {"EM 3", GameId::EuroMillionen, {1, 2, 3, 49, 50, 8, 9}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 10},
        {"EM 2**",
         GameId::EuroMillionen,
         {1, 2, 48, 49, 50, 1, 2},
         {1, 2, 3, 4, 5, 1, 2},
         10,
         0,
         8},
        {"EM 2*",
         GameId::EuroMillionen,
         {1, 2, 48, 49, 50, 1, 9},
         {1, 2, 3, 4, 5, 1, 2},
         10,
         0,
         12},
        {"EM 2", GameId::EuroMillionen, {1, 2, 48, 49, 50, 8, 9}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 13},
        {"EM 1**",
         GameId::EuroMillionen,
         {1, 47, 48, 49, 50, 1, 2},
         {1, 2, 3, 4, 5, 1, 2},
         10,
         0,
         11},
        {"EM 1*",
         GameId::EuroMillionen,
         {1, 47, 48, 49, 50, 1, 9},
         {1, 2, 3, 4, 5, 1, 2},
         10,
         0,
         0},
        {"EM 0**",
         GameId::EuroMillionen,
         {46, 47, 48, 49, 50, 1, 2},
         {1, 2, 3, 4, 5, 1, 2},
         10,
         0,
         0},
        {"EM extra twice in row",
         GameId::EuroMillionen,
         {1, 2, 3, 4, 5, 1, 1},
         {1, 2, 3, 4, 5, 1, 2},
         10,
         0,
         2},
        {"EJ 2 is no class",
         GameId::EuroJackpot,
         {1, 2, 48, 49, 50, 8, 9},
         {1, 2, 3, 4, 5, 1, 2},
         10,
         0,
         0},
        {"EJ 2*", GameId::EuroJackpot, {1, 2, 48, 49, 50, 8, 2}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 12},
        {"EJ 5**", GameId::EuroJackpot, {1, 2, 3, 4, 5, 1, 2}, {1, 2, 3, 4, 5, 1, 2}, 10, 0, 1},
        {"EJ 1**",
         GameId::EuroJackpot,
         {1, 47, 48, 49, 50, 2, 1},
         {1, 2, 3, 4, 5, 1, 2},
         10,
         0,
         11},
    };
    for (const ClassCase& c : cases) {
        // All cases share one EXPECT line, so without this name a failure would not tell which
        // case it belongs to.
        SCOPED_TRACE(c.what);
        const CurrentGame g = deriveGame(c.game);
        const Bytes d = drawOf(c.draw);
        EXPECT_EQ(rowClass(g, rowOf(c.row), d.data(), c.n, c.ticketSuperzahl), c.cls);
    }
}

// The class by its label, worked out from sets and the labels of the game table only.
int classByLabel(GameId game, const RowValues& row, const Bytes& draw, int n, int superzahl) {
    const CurrentGame g = deriveGame(game);
    const int m = g.mainCount();
    // As sets, repeated numbers count once: the row 1 1 1 2 2 3 against the draw 1 to 6 has three
    // hits, although all six cells match.
    std::set<int> drawn, mine;
    for (int i = 0; i < m; ++i)
        if (draw[i]) drawn.insert(draw[i]);
    // Empty cells put a 0 in this set, which does no harm because drawn never holds a 0.
    for (int i = 0; i < m; ++i) mine.insert(row[i]);
    int hits = 0;
    for (int x : drawn) hits += int(mine.count(x));
    // The label starts as the bare hit count, such as "3". The bonus label stays empty unless the
    // bonus number is hit as well, and is then tried first.
    std::string label = std::to_string(hits), bonusLabel;
    if (g.isGermanLotto) {
        // Three things must hold: the game already has a Superzahl at this draw, the byte is known
        // (not 0), and it equals the ticket's digit once the stored 10 is read as 0.
        const bool sz =
            n >= g.superzahlFromDraw && draw[6] != 0 && (draw[6] == 10 ? 0 : draw[6]) == superzahl;
        if (sz) bonusLabel = label + "+S";
    } else if (game == GameId::Toto || game == GameId::AustrianLotto) {
        // The Zusatzzahl is looked for among the row's main numbers, unlike the Superzahl, which
        // is compared with the ticket.
        if (draw[6] && mine.count(draw[6])) bonusLabel = label + "+";
    } else if (g.isSwiss) {
        // The Glückszahl has a cell of its own in the row and is compared only with that. Before
        // draw 3074 the byte gives no bonus here, so six hits with an equal byte 6 stay "6".
        if (n >= 3074 && draw[6] && row[6] == draw[6]) bonusLabel = label + "+G";
    } else {
        // A set again, so an extra entered twice counts once: extras 1 1 against the draw's 1 2
        // give one star, and five main hits become "5*".
        std::set<int> extras{row[5], row[6]};
        int s = 0;
        for (int i = 5; i <= 6; ++i) s += draw[i] && extras.count(draw[i]) ? 1 : 0;
        label += std::string(std::size_t(s), '*');
    }
    // Returns 0 when the game has no class with this label, which is the same 0 that rowClass
    // gives for no win.
    auto find = [&](const std::string& l) {
        for (const PrizeClass& c : prizeClasses(game))
            if (l == c.label) return c.counter;
        return 0;
    };
    // A bonus label without a class of its own falls back to the plain one. Four hits with the
    // Zusatzzahl give "4+", which is class 5 in Austrian Lotto; Toto has no such class, so "4" is
    // looked up and gives 6.
    if (!bonusLabel.empty())
        if (int c = find(bonusLabel)) return c;
    return find(label);
}

// Rows near a draw: k of its main numbers (and some of its extra values), the rest random.
RowValues rowNear(const CurrentGame& g, const Bytes& draw, std::mt19937& rng) {
    const int m = g.mainCount();
    // The main numbers must be distinct here, or the row could get one of them twice; the caller
    // skips draws where they are not.
    std::vector<int> pool(draw.begin(), draw.begin() + m);
    std::shuffle(pool.begin(), pool.end(), rng);
    // Every count from 0 to m is equally likely, which brings up the high classes often. Wholly
    // random rows of 6 out of 49 would hit all six only about once in 14 million. The random
    // filling below can still add hits beyond keep.
    const int keep = int(rng() % std::uint32_t(m + 1));
    std::vector<int> nums(pool.begin(), pool.begin() + keep);
    // The bonus number; a damaged published draw may repeat a main number there, and a row
    // never holds a number twice.
    if (!g.isFiveNumberGame && rng() % 3 == 0 && draw[6] != 0 &&
        std::find(nums.begin(), nums.end(), draw[6]) == nums.end())
        nums.push_back(draw[6]);
    // Ends because each game has more numbers to choose from than a row holds. The filling may add
    // further hits, so keep is only a lower bound for them.
    while (int(nums.size()) < m) {
        const int x = 1 + int(rng() % std::uint32_t(g.highestNumber));
        if (std::find(nums.begin(), nums.end(), x) == nums.end()) nums.push_back(x);
    }
    RowValues r{};
    // Copies the first m only: when all main numbers were kept and the bonus number was added too,
    // nums has one entry too many and the bonus is dropped.
    for (int i = 0; i < m; ++i) r[i] = std::uint8_t(nums[i]);
    if (g.isSwiss) r[6] = rng() % 2 ? draw[6] : std::uint8_t(1 + rng() % 6);
    if (g.isFiveNumberGame) {
        // The two extras are chosen independently, so they may be equal or match the draw
        // crosswise; both cases are wanted in the comparison.
        r[5] = rng() % 2 ? draw[5] : std::uint8_t(1 + rng() % 12);
        r[6] = rng() % 2 ? draw[6] : std::uint8_t(1 + rng() % 12);
    }
    return r;
}

// Two separate calculations have to agree: rowClass, and the lookup by label in classByLabel.
// Since both rely on deriveGame, a wrong boundary there would go unnoticed here and is left to the
// worked cases.
TEST(RowClass, AgreesWithTheLabelsOverRealAndRandomDraws) {
    // The fixed seed brings up the same rows again on the next run. Changing it, or the number of
    // draws or rows, can leave a rare class unreached and fail the check at the end.
    std::mt19937 rng(2026);
    for (GameId game : kAllGames) {
        SCOPED_TRACE(testing::Message() << "game " << game);
        const CurrentGame g = deriveGame(game);
        auto draws = publishedDraws(game);
        const auto random = randomDraws(game, 500, 7u + unsigned(game));
        // The random draws must come after the published ones, because the draw number is worked
        // out from the index: published draws get index + 1, the appended ones numbers from 1500
        // up.
        draws.insert(draws.end(), random.begin(), random.end());
        // One cell for each counter from 0 (no win) to 13, the highest a worked case expects ("EM
        // 2").
        std::array<int, 14> seen{};
        for (std::size_t i = 0; i < draws.size(); ++i) {
            // A copy, brought to 8 bytes so that byte 6 can be read through the bare pointer
            // whatever length the source had.
            Bytes d = draws[i];
            d.resize(8, 0);
            // A damaged published draw (a number twice, or out of range) has no true class;
            // the program names such draws when it loads them.
            std::set<int> mains(d.begin(), d.begin() + g.mainCount());
            // The order of the tests matters: the size check comes first, so the set is not empty
            // when rbegin reads its largest number.
            if (int(mains.size()) != g.mainCount() || mains.count(0) ||
                *mains.rbegin() > g.highestNumber)
                continue;
            // Draw numbers from the real ones up past every boundary of the games.
            const int n = i < draws.size() - random.size() ? int(i) + 1 : 1500 + 5 * int(i % 500);
            for (int k = 0; k < 12; ++k) {
                const RowValues r = rowNear(g, d, rng);
                const int sz = int(rng() % 10);
                const int got = rowClass(g, r, d.data(), n, sz);
                // ASSERT leaves the test at the first mismatch, so only classes that both
                // calculations agree on are counted below.
                ASSERT_EQ(got, classByLabel(game, r, d, n, sz))
                    << "draw " << n << " row " << int(r[0]) << " " << int(r[1]) << " " << int(r[2])
                    << " " << int(r[3]) << " " << int(r[4]) << " " << int(r[5]) << " " << int(r[6]);
                ++seen[got];
            }
        }
        // Every class of the game was reached at least once.
        for (const PrizeClass& c : prizeClasses(game)) EXPECT_GT(seen[c.counter], 0) << c.label;
    }
}

TEST(CompareRows, CountsEveryRowOnceWithTheTicketSuperzahlOfTheRows) {
    FakePlatform fake;
    Ui ui{fake};
    CurrentGame game = deriveGame(GameId::Lotto);
    DrawTable draws;
    // All 1887 draws are alike, so a different result for 1887 and 1886 can come only from the
    // draw number. The last byte 10 is the Superzahl 0.
    fillTable(draws, GameId::Lotto, std::vector<Bytes>(1887, Bytes{1, 2, 3, 4, 5, 6, 10}));
    RowStore rows;
    // The row cell that sorting and loading clear differs from the ticket's Superzahl.
    putRow(rows, 1, rowOf({1, 2, 40, 41, 42, 43, 5}));
    // Rows 1 to 4 hit 2, 6, 3 and 0 numbers, so each winning row falls into a class of its own and
    // a row skipped or counted twice would show.
    putRow(rows, 2, rowOf({1, 2, 3, 4, 5, 6}));
    putRow(rows, 3, rowOf({1, 2, 3, 41, 42, 43}));
    putRow(rows, 4, rowOf({7, 8, 9, 10, 11, 12}));
    rows.rowCount = 4;
    // This is the digit that has to count. Taking the 5 from cell 6 of row 1 instead would miss
    // the drawn 0, and that row would win nothing.
    rows.rowsSuperzahl = 0;
    QuotaSettings q;
    WinningsContext ctx{ui, game, draws, rows, q};
    ComparisonState st;
    CompareRows(ctx, st, 1887);
    EXPECT_EQ(st.ticketSuperzahl, 0);
    // The whole array is compared, so the other counters must be 0 too, even cell 0: row 4 wins
    // nothing and is not counted there.
    ClassCounts want{};
    want[9] = 1;  // 2+S
    want[1] = 1;  // 6+S
    want[7] = 1;  // 3+S
    EXPECT_EQ(st.classCount, want);

    // The same state is used again on purpose: counts left over from the draw before would show up
    // in classes 9, 1 and 7.
    CompareRows(ctx, st, 1886);  // Zusatzzahl 10: no Superzahl
    want = {};
    // The six and the three hits move to the classes without Superzahl, 2 and 8, while row 1 drops
    // out because two hits alone win nothing.
    want[2] = 1;
    want[8] = 1;
    EXPECT_EQ(st.classCount, want);

    // The rows themselves stay in the store; the count alone must keep them from being compared,
    // and the old counts must be cleared even when there is nothing to compare.
    rows.rowCount = 0;
    CompareRows(ctx, st, 1887);
    EXPECT_EQ(st.classCount, ClassCounts{});
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// An unknown draw (a record of zeros) wins nothing for any row, even for a row with an empty
// cell, whose 0 would otherwise meet every 0 of the draw.
TEST(RowClass, UnknownDrawWinsNothing) {
    for (GameId id : kAllGames) {
        SCOPED_TRACE(id);
        const CurrentGame g = deriveGame(id);
        // The rows have an empty bonus cell, then an empty sixth cell as well, then nothing at
        // all. In Austrian Lotto a 0 in the row taken for a hit on the Zusatzzahl 0 would pay as
        // "0+", class 9; in German Lotto the ticket's 0 must not match byte 0.
        for (const RowValues& row : {rowOf({1, 2, 3, 4, 5, 6, 0}), rowOf({1, 2, 3, 4, 5, 0, 0}),
                                     rowOf({0, 0, 0, 0, 0, 0, 0})})
            EXPECT_EQ(rowClass(g, row, drawOf({}).data(), 3000, 0), 0);
    }
    // The same row against a known draw still wins.
    EXPECT_EQ(rowClass(deriveGame(GameId::AustrianLotto), rowOf({1, 2, 3, 4, 5, 6}),
                       drawOf({1, 2, 3, 4, 5, 6, 7}).data(), 10, 0),
              2);
}

}  // namespace
}  // namespace zw
