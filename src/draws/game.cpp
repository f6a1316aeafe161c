/*
 * Holds the constant table of games and derives the working state of the selected game from it.
 * Lookups go through gameSpec, so file names, log output and the derived CurrentGame rest on the
 * same row. The table is indexed by the game's number, which ties the order of its rows to GameId.
 */
#include "draws/game.h"

#include <ostream>

namespace zw {

namespace {

// Each row adds up to about 10 000; this one gives 10 001 through rounding.
const std::array<int, 7> kShare49{127, 912, 2497, 3329, 2280, 760, 96};
const std::array<int, 7> kShare45{124, 909, 2511, 3348, 2272, 744, 92};
const std::array<int, 7> kShare42{103, 815, 2396, 3372, 2396, 815, 103};
// The last slot is a marker, not a share: the other six already add up to 10 000.
const std::array<int, 7> kShare50{250, 1493, 3257, 3257, 1493, 250, -1};

// Copied into kGames during initialisation, so it has to stay defined above that table.
const std::vector<const char*> kClassesLotto{"6+S", "6", "5+S", "5", "4+S", "4", "3+S", "3", "2+S"};

// Row order must follow GameId; a row moved or inserted here would give games the wrong file and
// rules.
const std::array<GameSpec, kGameCount> kGames{{
    {"SamstagsLotto 6 aus 49  ", "Lotto", 49, 6, "zahlen ", 7, 1887, 31, kShare49, 0,
     MenuVariant::A, true, "", 0, 25, kClassesLotto},
    {"MittwochsLotto 6 aus 49", "M_Lotto", 49, 6, "zahlen ", 7, 993, 31, kShare49, 0,
     MenuVariant::A, true, "", 0, 25, kClassesLotto},
    {"AuswahlWette 6 aus 45    ",
     "Toto",
     45,
     6,
     "spiele ",
     7,
     0,
     42,
     kShare45,
     0,
     MenuVariant::A,
     false,
     "",
     0,
     23,
     {"6", "5+", "5", "4", "3+", "3"}},
    {"ÖsterreichLotto 6 aus 45",
     "O_Lotto",
     45,
     6,
     "zahlen ",
     7,
     0,
     12,
     kShare45,
     22,
     MenuVariant::A,
     false,
     "",
     0,
     23,
     {"6", "5+", "5", "4+", "4", "3+", "3", "0+"}},
    {"Lotto Samstag & Mittwoch", "MS_Lotto", 49, 6, "zahlen ", 7, 1887, 31, kShare49, 0,
     MenuVariant::A, true, "", 0, 25, kClassesLotto},
    {"SwissLotto 6 aus 42      ",
     "Swiss",
     42,
     6,
     "zahlen ",
     8,
     0,
     34.4,
     kShare42,
     22,
     MenuVariant::B,
     false,
     "SwissLotto.Par",
     44,
     22,
     {"6+G", "6", "5+G", "5", "4+G", "4", "3+G", "3"}},
    {"EuroMillionen 5 aus 50",
     "Euro",
     50,
     5,
     "zahlen ",
     7,
     0,
     13,
     kShare50,
     0,
     MenuVariant::C,
     false,
     "EuroLotto.Par",
     52,
     26,
     {"5**", "5*", "5", "4**", "4*", "3**", "4", "2**", "3*", "3", "1**", "2*", "2"}},
    {"EuroJackpot 5 aus 50   ",
     "Jack",
     50,
     5,
     "zahlen ",
     7,
     0,
     31.7,
     kShare50,
     0,
     MenuVariant::C,
     true,
     "EuroJack.Par",
     48,
     26,
     {"5**", "5*", "5", "4**", "4*", "3**", "4", "2**", "3*", "3", "1**", "2*"}},
}};

}  // namespace

const GameSpec& gameSpec(GameId id) {
    const int index = gameIndex(id);
    // A number outside the table falls back to the Lotto row, so the reference is valid for any
    // id.
    return kGames[std::size_t(index >= 0 && index < kGameCount ? index : gameIndex(GameId::Lotto))];
}

std::ostream& operator<<(std::ostream& out, GameId id) {
    // An id outside the table prints its own number with the fallback name, for example "9
    // (MS_Lotto)".
    return out << gameIndex(id) << " (" << gameSpec(id).baseName << ")";
}

std::string drawFileName(GameId id) {
    return std::string(gameSpec(id).baseName) + ".DAT";
}

CurrentGame deriveGame(GameId id) {
    const GameSpec& s = gameSpec(id);
    CurrentGame g;
    g.id = id;
    g.highestNumber = s.highestNumber;
    g.numberWord = s.numberWord;
    g.isGermanLotto =
        id == GameId::LottoSaturday || id == GameId::LottoWednesday || id == GameId::Lotto;
    g.isSwiss = id == GameId::SwissLotto;
    g.isEuroMillionen = id == GameId::EuroMillionen;
    g.isEuroJackpot = id == GameId::EuroJackpot;
    // Uses the two flags set just above. With extraColumn it gives the highest row position: 5 + 1
    // + 0 = 6 for the Euro games, 5 + 0 + 1 = 6 for SwissLotto, 5 for the others.
    g.isFiveNumberGame = g.isEuroMillionen || g.isEuroJackpot;
    g.extraColumn = g.isSwiss ? 1 : 0;
    g.superzahlFromDraw = s.superzahlFromDraw;
    g.rowsPerWin = s.rowsPerWin;
    g.gridOffset = s.gridOffset;
    g.title = s.title;
    return g;
}

}  // namespace zw
