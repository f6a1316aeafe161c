// Quota settings: the two file formats, loading with and without files, typed amounts.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>
#include <optional>

#include "platform/files.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"
#include "support/write_fault.h"
#include "winnings/quotas.h"

namespace zw {
namespace {

// Reads n bytes from offset at, lowest byte first, as a signed number. The bytes are gathered
// unsigned and the sign is filled in afterwards: FB FF with n = 2 gives 0xFFFB, bit 15 is set, and
// the result is -5. n must stay below 8, because the fill shifts by 8 * n. The offsets are not
// checked, so a caller asserts the size of the string first.
std::int64_t le(const std::string& bytes, std::size_t at, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint64_t(std::uint8_t(bytes[at + i])) << (8 * i);
    // sign-extend
    if (v >> (8 * n - 1) & 1) v |= ~std::uint64_t(0) << (8 * n);
    return std::int64_t(v);
}

// Gives the quota places values that tell class and game apart, so that a swapped index or a
// shifted block shows up as a wrong number. The first index is the class, the second the game:
// quota[2][1] becomes 2 * 1000000 + 2 * 1000 - 7 = 2001993.
QuotaSettings distinctSettings() {
    QuotaSettings q;
    for (int c = 0; c < 9; ++c)
        for (int g = 0; g < 6; ++g) q.quota[c][g] = (g + 1) * 1000000 + c * 1000 - 7;
    q.quota[0][2] = -5;  // a place no game uses is carried as it is
    // The largest 32-bit value, which is also the largest quota parseAmount accepts.
    q.quota[0][0] = 2147483647;
    // The four 16-bit blocks lie in separate ranges, so reading one in place of another fails.
    // reservedB is negative to cover the sign of a two-byte value.
    for (int g = 0; g < 6; ++g) {
        q.stakePerRow[g] = std::int16_t(100 + g);
        q.reservedA[g] = std::int16_t(200 + g);
        q.reservedB[g] = std::int16_t(-300 - g);
        q.chargePerTicket[g] = std::int16_t(400 + g);
    }
    return q;
}

// The offsets follow from the sizes: 6 games * 9 classes * 4 bytes = 216, then four blocks of 6 *
// 2 = 12 bytes starting at 216, 228, 240 and 252, which end at 264.
TEST(QuotaFile, MainFileLayoutIsGameMajorWithTheFourWordBlocksBehind) {
    const QuotaSettings q = distinctSettings();
    const std::string bytes = encodeQuotaFile(q);
    ASSERT_EQ(bytes.size(), 264u);
    for (int g = 0; g < 6; ++g) {
        // The array runs class by class in memory but the file runs game by game, so quota[2][1]
        // stands at byte 4 * (9 * 1 + 2) = 44.
        for (int c = 0; c < 9; ++c) EXPECT_EQ(le(bytes, 4 * (9 * g + c), 4), q.quota[c][g]);
        EXPECT_EQ(le(bytes, 216 + 2 * g, 2), q.stakePerRow[g]);
        EXPECT_EQ(le(bytes, 228 + 2 * g, 2), q.reservedA[g]);
        EXPECT_EQ(le(bytes, 240 + 2 * g, 2), q.reservedB[g]);
        EXPECT_EQ(le(bytes, 252 + 2 * g, 2), q.chargePerTicket[g]);
    }
    QuotaSettings back;
    ASSERT_TRUE(decodeQuotaFile(bytes, back));
    // Comparing the encoded bytes covers all five arrays at once. The same comparison stands in
    // for an equality test throughout the load tests.
    EXPECT_EQ(encodeQuotaFile(back), bytes);
    EXPECT_FALSE(decodeQuotaFile(bytes.substr(0, 263), back));
}

// The sizes are four bytes per quota: 11 values for SwissLotto, 13 for EuroMillionen and 12 for
// EuroJackpot. The array in memory has 13 places for any of them.
TEST(QuotaFile, PerGameFilesHoldTheirCountOfQuotas) {
    struct Case {
        GameId game;
        const char* name;
        std::size_t bytes;
    };
    for (const Case& c : {Case{GameId::SwissLotto, "SwissLotto.Par", 44},
                          Case{GameId::EuroMillionen, "EuroLotto.Par", 52},
                          Case{GameId::EuroJackpot, "EuroJack.Par", 48}}) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(gameQuotaFile(c.game), c.name);
        QuotaSettings q;
        for (int i = 0; i < 13; ++i) q.quota2[i] = 1000 * (i + 1) + 3;
        const std::string bytes = encodeGameQuotas(q, c.game);
        ASSERT_EQ(bytes.size(), c.bytes);
        for (std::size_t i = 0; i < c.bytes / 4; ++i) EXPECT_EQ(le(bytes, 4 * i, 4), q.quota2[i]);
        QuotaSettings back;
        // The 99s stand for quotas left over from another game. Decoding must overwrite the places
        // beyond the file with 0, not leave them: after the 44 bytes of SwissLotto, places 11 and
        // 12 are 0.
        back.quota2.fill(99);
        ASSERT_TRUE(decodeGameQuotas(bytes, c.game, back));
        for (std::size_t i = 0; i < 13; ++i)
            EXPECT_EQ(back.quota2[i], i < c.bytes / 4 ? q.quota2[i] : 0);
        EXPECT_FALSE(decodeGameQuotas(bytes.substr(0, c.bytes - 1), c.game, back));
    }
    EXPECT_STREQ(gameQuotaFile(GameId::Lotto), "");
}

// Runs each test inside an empty directory of its own, because the user's quota files are opened
// by bare name in the working directory. The second directory plays the installed data and is
// handed to the loaders as the fallback.
class QuotaLoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(cwd_.emplace(work.path()).entered()); }
    // Leaves the directory before the TempDir members are destroyed.
    void TearDown() override { cwd_.reset(); }
    void ship(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(writeFileAtomic(shipped.file(name), bytes));
    }
    TempDir work, shipped;

private:
    std::optional<ScopedWorkingDir> cwd_;
};

TEST_F(QuotaLoadTest, MainFileFromTheWorkingDirectoryElseTheShippedOne) {
    QuotaSettings own = distinctSettings();
    QuotaSettings other = distinctSettings();
    // The one value that differs: 120 means the shipped file was read, 100 the user's own.
    other.stakePerRow[0] = 120;
    ship("Ziehwart.Par", encodeQuotaFile(other));

    QuotaSettings q;
    QuotaLoad r = LoadQuotaSettings(q, shipped.path());  // no file of the user's: shipped
    EXPECT_TRUE(r.fromShipped);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(q.stakePerRow[0], 120);

    ASSERT_TRUE(SaveQuotaSettings(own));
    EXPECT_EQ(readFile("Ziehwart.Par").value(), encodeQuotaFile(own));
    r = LoadQuotaSettings(q, shipped.path());
    EXPECT_FALSE(r.fromShipped);
    EXPECT_EQ(encodeQuotaFile(q), encodeQuotaFile(own));

    // A full or broken disk keeps the quotas saved before.
    for (const DiskFault& f : diskFaults()) {
        SCOPED_TRACE(f.what);
        // The fault lasts for one pass of the loop, so the next starts from a working disk. The
        // saved file must survive with its old bytes, which requires that a save never writes into
        // it directly, and no temporary may be left behind.
        ScopedWriteFault fault(f.step, 1, f.error);
        const Status saved = SaveQuotaSettings(other);
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.why().find(f.reason), std::string::npos) << saved.why();
        EXPECT_EQ(readFile("Ziehwart.Par").value(), encodeQuotaFile(own));
        EXPECT_TRUE(temporariesIn("").empty());
    }

    // A damaged file is reported and the shipped values are used; the file stays as it is.
    ASSERT_TRUE(writeFileAtomic("Ziehwart.Par", "kurz"));
    r = LoadQuotaSettings(q, shipped.path());
    EXPECT_TRUE(r.fromShipped);
    EXPECT_NE(r.message.find("beschädigt"), std::string::npos);
    EXPECT_EQ(q.stakePerRow[0], 120);
    EXPECT_EQ(readFile("Ziehwart.Par").value(), "kurz");

    // Neither file: zeros, and the user is told.
    ASSERT_TRUE(removeFile("Ziehwart.Par"));
    // The fallback named here does not exist. q still holds the shipped values from the load
    // before, so the comparison below also proves that a failed load clears them.
    r = LoadQuotaSettings(q, work.file("nichts"));
    EXPECT_NE(r.message.find("fehlt"), std::string::npos);
    EXPECT_EQ(encodeQuotaFile(q), encodeQuotaFile(QuotaSettings{}));
}

// Values the dialog could never have saved are damage: 0xFF bytes, random bytes, INT_MIN. The
// file is named and the shipped values hold; a FIFO under the name is refused without waiting.
TEST_F(QuotaLoadTest, ValuesOutOfRangeAndNonFilesCountAsDamage) {
    // These settings carry negative numbers in reservedB and in the unused place quota[0][2], and
    // still have to load. The range check therefore applies to amounts in use, not to every number
    // in the file.
    const QuotaSettings shippedMain = distinctSettings();
    ship("Ziehwart.Par", encodeQuotaFile(shippedMain));
    QuotaSettings euro;
    for (int i = 0; i < 12; ++i) euro.quota2[i] = 100 + i;
    ship("EuroJack.Par", encodeGameQuotas(euro, GameId::EuroJackpot));

    std::string random(kQuotaFileBytes, '\0');
    // A fixed pattern instead of real chance, so that a failure can be repeated. The conversion to
    // char keeps the low byte: 53, 154, 255, then 356 - 256 = 100.
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = char(0x35 + 101 * i);
    QuotaSettings negativeStake = distinctSettings();
    // One bad amount among good ones condemns the whole file: the comparison below expects the
    // shipped settings complete, not a mixture.
    negativeStake.stakePerRow[2] = -10;
    QuotaSettings intMin = distinctSettings();
    intMin.quota[3][1] = std::numeric_limits<std::int32_t>::min();
    const std::pair<const char*, std::string> mains[] = {
        {"0xFF", std::string(kQuotaFileBytes, '\xFF')},
        {"random", random},
        {"negative stake", encodeQuotaFile(negativeStake)},
        {"INT_MIN", encodeQuotaFile(intMin)},
        {"FIFO", ""},
    };
    for (const auto& [what, bytes] : mains) {
        // Clears what the previous pass left, since mkfifo fails when the name is already taken.
        removeFile("Ziehwart.Par");
        if (std::string(what) == "FIFO")
            ASSERT_EQ(::mkfifo("Ziehwart.Par", 0600), 0);
        else
            ASSERT_TRUE(writeFileAtomic("Ziehwart.Par", bytes));
        QuotaSettings q;
        const QuotaLoad r = LoadQuotaSettings(q, shipped.path());
        EXPECT_TRUE(r.fromShipped) << what;
        EXPECT_NE(r.message.find("Ziehwart.Par ist beschädigt"), std::string::npos) << what;
        EXPECT_EQ(encodeQuotaFile(q), encodeQuotaFile(shippedMain)) << what;
    }
    // Both strings have the right length of 48 bytes, so only the values can give them away. The
    // second starts with the four bytes of INT_MIN, lowest first; its explicit length is needed
    // because a plain literal would end at the first zero byte.
    for (const auto& bytes :
         {std::string(48, '\xFF'), std::string("\0\0\0\x80", 4) + std::string(44, 0)}) {
        ASSERT_TRUE(writeFileAtomic("EuroJack.Par", bytes));
        QuotaSettings q;
        const QuotaLoad r = LoadGameQuotas(q, GameId::EuroJackpot, shipped.path());
        EXPECT_NE(r.message.find("EuroJack.Par ist beschädigt"), std::string::npos);
        EXPECT_EQ(q.quota2, euro.quota2);
    }
    removeFile("EuroJack.Par");
    ASSERT_EQ(::mkfifo("EuroJack.Par", 0600), 0);
    QuotaSettings q;
    EXPECT_NE(LoadGameQuotas(q, GameId::EuroJackpot, shipped.path()).message.find("beschädigt"),
              std::string::npos);
    removeFile("EuroJack.Par");
}

// One q goes through three loads in a row, as in a running program, so quotas of the game before
// would show up in the next. SwissLotto stores 11 values: place 10 holds 50 + 10 = 60, and place
// 11 must be 0 although the source had 61 there.
TEST_F(QuotaLoadTest, MissingGameFileNeverKeepsThePreviousGamesQuotas) {
    QuotaSettings swiss, euro;
    for (int i = 0; i < 13; ++i) {
        swiss.quota2[i] = 50 + i;
        euro.quota2[i] = 7000 + i;
    }
    ASSERT_TRUE(writeFileAtomic("SwissLotto.Par", encodeGameQuotas(swiss, GameId::SwissLotto)));
    ship("EuroLotto.Par", encodeGameQuotas(euro, GameId::EuroMillionen));

    QuotaSettings q;
    EXPECT_FALSE(LoadGameQuotas(q, GameId::SwissLotto, shipped.path()).fromShipped);
    EXPECT_EQ(q.quota2[10], 60);
    EXPECT_EQ(q.quota2[11], 0);  // beyond the Swiss file

    QuotaLoad r =
        LoadGameQuotas(q, GameId::EuroMillionen, shipped.path());  // no EuroLotto.Par of the user's
    EXPECT_TRUE(r.fromShipped);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(q.quota2, euro.quota2);

    // With neither file present the load still counts as fromShipped, but the message names the
    // file and the EuroMillionen quotas give way to the defaults.
    r = LoadGameQuotas(q, GameId::EuroJackpot, shipped.path());  // nothing at all for EuroJackpot
    EXPECT_TRUE(r.fromShipped);
    EXPECT_NE(r.message.find("EuroJack.Par"), std::string::npos);
    EXPECT_EQ(q.quota2, QuotaSettings{}.quota2);

    ASSERT_TRUE(SaveGameQuotas(euro, GameId::EuroJackpot));
    EXPECT_EQ(fileSize("EuroJack.Par"), 48);
    // Toto keeps its quotas in the main file, so saving it as a game file is refused.
    EXPECT_FALSE(SaveGameQuotas(euro, GameId::Toto));
}

TEST(QuotaFile, ShippedFilesHaveTheirSizesAndTheFixedQuota) {
    const std::string dir = std::string(ZW_SOURCE_DIR) + "/data/";
    const auto main = readFile(dir + "Ziehwart.Par");
    ASSERT_TRUE(main);
    QuotaSettings q;
    ASSERT_EQ(main->size(), 264u);
    ASSERT_TRUE(decodeQuotaFile(*main, q));
    // Quotas are held in tenths and stakes in hundredths: 60 is 6.00 and 120 is 1.20. The quotas
    // must fall strictly from class to class.
    for (std::size_t g : {0, 1, 4}) {  // the German Lotto's columns
        EXPECT_EQ(q.quota[8][g], 60);
        EXPECT_EQ(q.stakePerRow[g], 120);
        for (int c = 0; c < 8; ++c) EXPECT_GT(q.quota[c][g], q.quota[c + 1][g]);
    }
    EXPECT_EQ(q.stakePerRow[3], 120);
    EXPECT_EQ(q.quota[5][2], 0);  // the Auswahlwette has no class 4+
    for (GameId g : {GameId::SwissLotto, GameId::EuroMillionen, GameId::EuroJackpot}) {
        const auto bytes = readFile(dir + gameQuotaFile(g));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->size(), std::size_t(4 * gameQuotaCount(g)));
        ASSERT_TRUE(decodeGameQuotas(*bytes, g, q));
        // Only places that belong to a prize class must be positive. SwissLotto has 8 classes but
        // 11 stored values, so its last three are left unchecked.
        for (int i = 0; i < int(prizeClasses(g).size()); ++i) EXPECT_GT(q.quota2[i], 0);
    }
}

// Quotas are read in tenths and stakes in hundredths, and the limit applies after rounding.
// 214748364,74 is 2147483647.4 tenths and rounds down to the largest allowed value; with ,75 it
// would become 2147483648 and is refused. In the same way 327,675 rounds to 32768 and exceeds the
// largest stake of 32767.
TEST(Amounts, TypedAmountsAreReadInGermanAndPlainFormsOrRefused) {
    struct Case {
        const char* typed;
        AmountKind kind;
        std::int64_t units;  // -1: refused
    };
    const AmountKind Q = AmountKind::Quota, S = AmountKind::Stake;
    const Case cases[] = {
        {"1234,56", Q, 12346},
        {"1.234,56", Q, 12346},
        {"1234.56", Q, 12346},
        {"1234.55", Q, 12346},  // half away from zero
        {"1234,54", Q, 12345},
        {"  12,5 ", Q, 125},
        {"12,", Q, 120},
        {",5", Q, 5},
        {"0", Q, 0},
        {"1234", Q, 12340},
        {"007", S, 700},
        {"1.234", Q, 12},  // one point: a decimal point, as the dialog shows amounts
        {"1.234.567", Q, 12345670},
        {"1.234.567,89", Q, 12345679},
        {"214748364,7", Q, 2147483647},
        {"214.748.364,74", Q, 2147483647},
        {"214748364,75", Q, -1},
        {"214748364,8", Q, -1},
        {"99999999999999999999", Q, -1},
        {"1,20", S, 120},
        {"1.20", S, 120},
        {"0,005", S, 1},
        {"0,0049", S, 0},
        {"327,67", S, 32767},
        {"327,675", S, -1},
        {"400", S, -1},
        {"12a", Q, -1},
        {"1.23.456", Q, -1},
        {"1.2345,6", Q, -1},
        {"1,2,3", Q, -1},
        {"1e3", Q, -1},
        {"", Q, -1},
        {"   ", S, -1},
        {".", Q, -1},
        {",", Q, -1},
        {"-5", Q, -1},
        {"+5", Q, -1},
        {"5 EUR", S, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const AmountParse p = parseAmount(c.typed, c.kind);
        if (c.units < 0) {
            // A refusal leaves units empty and gives a reason, so a caller can tell it from a
            // typed zero.
            EXPECT_FALSE(p.units);
            EXPECT_FALSE(p.message.empty());
        } else {
            ASSERT_TRUE(p.units);
            EXPECT_EQ(*p.units, c.units);
        }
    }
    EXPECT_NE(parseAmount("300000000", Q).message.find("214.748.364,70"), std::string::npos);
    EXPECT_NE(parseAmount("500", S).message.find("327,67"), std::string::npos);
}

// A quota prints with two decimals though only one is stored, so the last digit is a zero. The
// width is a minimum, filled with blanks on the left.
TEST(Amounts, DisplayForms) {
    EXPECT_EQ(quotaText(12346, 11), "    1234.60");
    EXPECT_EQ(quotaText(60, 11), "       6.00");
    EXPECT_EQ(quotaText(5, 12), "        0.50");
    EXPECT_EQ(quotaText(2147483647, 11), "214748364.70");  // wider, not cut
    EXPECT_EQ(quotaText(-15, 11), "      -1.50");
    EXPECT_EQ(stakeText(120), "1.20");
    EXPECT_EQ(stakeText(5), "0.05");
    EXPECT_EQ(stakeText(32767), "327.67");
    EXPECT_EQ(formatUnits(32, 10, 1), "3.2");
    EXPECT_EQ(formatUnits(-1560, 100), "-15.60");
    // Every display form reads back as the same amount.
    for (std::int64_t t : {0LL, 1LL, 9LL, 10LL, 12345LL, 2147483647LL}) {
        EXPECT_EQ(parseAmount(quotaText(t, 11), AmountKind::Quota).units, t);
        // The larger values are skipped for stakes because parseAmount would refuse them.
        if (t <= kMaxStakeCents) {
            EXPECT_EQ(parseAmount(stakeText(t), AmountKind::Stake).units, t);
        }
    }
}

// The counter starts at 1, but its place in the table depends on the game. German Lotto uses
// quota[counter - 1], so class 5 on Wednesday is quota[4][1]. Toto and the Austrian Lotto use
// quota[counter], and Toto skips counter 5. A counter without a class pays 0.
TEST(PrizeClasses, PayoutsComeFromTheTabledPlaces) {
    QuotaSettings q = distinctSettings();
    for (int i = 0; i < 13; ++i) q.quota2[i] = 11 * (i + 1);
    // The lowest Austrian class pays the stake back. 125 hundredths are 12.5 tenths, which tests
    // the rounding to 13; the 103 set before would not reach a half.
    q.stakePerRow[3] = 125;
    struct Case {
        GameId game;
        int counter;
        std::int64_t payout;
    };
    const Case cases[] = {
        {GameId::LottoSaturday, 1, q.quota[0][0]},
        {GameId::Lotto, 9, q.quota[8][4]},
        {GameId::LottoWednesday, 5, q.quota[4][1]},
        {GameId::Toto, 2, q.quota[2][2]},
        {GameId::Toto, 6, q.quota[6][2]},
        {GameId::Toto, 5, 0},
        {GameId::Toto, 9, 0},
        {GameId::AustrianLotto, 5, q.quota[5][3]},
        {GameId::AustrianLotto, 9, 13},  // 12.5 tenths rounded
        {GameId::SwissLotto, 1, 11},
        {GameId::SwissLotto, 8, 88},
        {GameId::SwissLotto, 9, 0},
        {GameId::EuroMillionen, 13, 143},
        {GameId::EuroJackpot, 12, 132},
        {GameId::EuroJackpot, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.game << " counter " << c.counter);
        EXPECT_EQ(classPayout(q, c.game, c.counter), c.payout);
    }
    EXPECT_EQ(stakeOf(q, GameId::Toto), q.stakePerRow[2]);
    EXPECT_EQ(chargeOf(q, GameId::Lotto), q.chargePerTicket[4]);
    // The stakes and charges of these three games are fixed amounts, not taken from the settings,
    // whose stakes here lie between 100 and 125.
    EXPECT_EQ(stakeOf(q, GameId::SwissLotto), 250);
    EXPECT_EQ(stakeOf(q, GameId::EuroMillionen), 250);
    EXPECT_EQ(stakeOf(q, GameId::EuroJackpot), 200);
    EXPECT_EQ(chargeOf(q, GameId::EuroJackpot), 80);
    EXPECT_EQ(chargeOf(q, GameId::SwissLotto), 0);
    // The labels agree with the game table.
    for (GameId g : kAllGames) {
        // Both tables are addressed by the same class index, so they must agree in length and
        // order, or a payout would appear under another class's name.
        const auto& classes = prizeClasses(g);
        ASSERT_EQ(classes.size(), gameSpec(g).prizeClasses.size());
        for (std::size_t i = 0; i < classes.size(); ++i)
            EXPECT_STREQ(classes[i].label, gameSpec(g).prizeClasses[i]);
    }
}

}  // namespace
}  // namespace zw
