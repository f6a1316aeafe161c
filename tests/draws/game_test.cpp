/*
 * Compares the fixed table of game properties with a second, hand-written copy, then checks the
 * flags derived from it. The expected rows are looked up by game index, while relations that hold
 * for all games, such as the low-number limit and the sum of the class shares, are computed in the
 * loops.
 */
#include "draws/game.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace zw {
namespace {

TEST(GameTable, IdentityAndNumbers) {
    struct Row {
        const char* title;
        const char* file;
        int highest, mainCount, recordSize, superzahl;
        const char* word;
        MenuVariant menu;
        int lowLimit;
    };
    // Rows stand in gameIndex order. The trailing blanks of titles and words are part of the
    // expected text. A row left out would still compile and leave null pointers at the end.
    const Row rows[kGameCount] = {
        {"SamstagsLotto 6 aus 49  ", "Lotto.DAT", 49, 6, 7, 1887, "zahlen ", MenuVariant::A, 25},
        {"MittwochsLotto 6 aus 49", "M_Lotto.DAT", 49, 6, 7, 993, "zahlen ", MenuVariant::A, 25},
        {"AuswahlWette 6 aus 45    ", "Toto.DAT", 45, 6, 7, 0, "spiele ", MenuVariant::A, 23},
        {"ÖsterreichLotto 6 aus 45", "O_Lotto.DAT", 45, 6, 7, 0, "zahlen ", MenuVariant::A, 23},
        {"Lotto Samstag & Mittwoch", "MS_Lotto.DAT", 49, 6, 7, 1887, "zahlen ", MenuVariant::A, 25},
        {"SwissLotto 6 aus 42      ", "Swiss.DAT", 42, 6, 8, 0, "zahlen ", MenuVariant::B, 22},
        {"EuroMillionen 5 aus 50", "Euro.DAT", 50, 5, 7, 0, "zahlen ", MenuVariant::C, 26},
        {"EuroJackpot 5 aus 50   ", "Jack.DAT", 50, 5, 7, 0, "zahlen ", MenuVariant::C, 26},
    };
    for (GameId id : kAllGames) {
        const GameSpec& s = gameSpec(id);
        const Row& r = rows[std::size_t(gameIndex(id))];
        SCOPED_TRACE(id);
        EXPECT_STREQ(s.title, r.title);
        EXPECT_EQ(drawFileName(id), r.file);
        EXPECT_EQ(s.highestNumber, r.highest);
        EXPECT_EQ(s.mainCount, r.mainCount);
        EXPECT_EQ(s.recordSize, r.recordSize);
        EXPECT_EQ(s.superzahlFromDraw, r.superzahl);
        EXPECT_STREQ(s.numberWord, r.word);
        EXPECT_EQ(s.menuVariant, r.menu);
        // Low numbers run from 1 to lowLimit - 1: for 49 numbers that is 49 / 2 = 24, so the limit
        // is 25.
        EXPECT_EQ(s.lowLimit, r.lowLimit);
        // As many low numbers as even ones.
        EXPECT_EQ(s.lowLimit - 1, s.highestNumber / 2);
    }
    EXPECT_EQ(utf8Length(gameSpec(GameId::Toto).title), 25u);
    EXPECT_EQ(gameSpec(GameId::SwissLotto).quotaFileBytes, 44);
    EXPECT_STREQ(gameSpec(GameId::EuroMillionen).quotaFile, "EuroLotto.Par");
    EXPECT_DOUBLE_EQ(gameSpec(GameId::EuroJackpot).rowsPerWin, 31.7);
}

TEST(GameTable, DerivedFlags) {
    for (GameId id : kAllGames) {
        const CurrentGame g = deriveGame(id);
        SCOPED_TRACE(id);
        EXPECT_EQ(g.isGermanLotto, id == GameId::LottoSaturday || id == GameId::LottoWednesday ||
                                       id == GameId::Lotto);
        EXPECT_EQ(g.isSwiss, id == GameId::SwissLotto);
        EXPECT_EQ(g.isFiveNumberGame, id == GameId::EuroMillionen || id == GameId::EuroJackpot);
        // Swiss records have eight values instead of seven; the extra column is that additional
        // one.
        EXPECT_EQ(g.extraColumn, id == GameId::SwissLotto ? 1 : 0);
        EXPECT_EQ(g.mainCount(), gameSpec(id).mainCount);
        EXPECT_EQ(g.gridOffset, (id == GameId::AustrianLotto || id == GameId::SwissLotto) ? 22 : 0);
    }
}

TEST(GameTable, ClassSharesAreTheHypergeometricValues) {
    // Roughly 10 000 in all (they are rounded), and symmetric where the classes are halves.
    for (GameId id : kAllGames) {
        int sum = 0;
        // Negative entries mark classes that cannot occur and count as 0 in the sum.
        for (int v : gameSpec(id).classShare) sum += v > 0 ? v : 0;
        EXPECT_NEAR(sum, 10000, 5) << id;
    }
    // Shares are in ten-thousandths. No number out of 25 among 5 drawn from 50 has the chance
    // 53130 / 2118760 = 0.02507, stored as 250. Class 6 would need six numbers, so a game with
    // five has -1 there.
    EXPECT_EQ(gameSpec(GameId::EuroMillionen).classShare[0], 250);
    EXPECT_EQ(gameSpec(GameId::EuroMillionen).classShare[6], -1);
}

}  // namespace
}  // namespace zw
