/*
 * Checks the binary row format from both ends: a two-byte count, the values column after column
 * with a zero closing each column, and one Superzahl byte in German Lotto. The format tests encode
 * and decode strings against a RowStore and compare exact bytes. The later tests run saveRows and
 * loadRows through ctx, queue the file dialog's answers in fake.fileAnswers and use real files
 * below dir. The game has to be set before encoding or decoding, because column count, extension
 * and value limits come from it. Results are then read from rows, fileName, fake.messages and the
 * bytes on disk.
 */
#include "rows/row_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "rows_fixture.h"
#include "support/write_fault.h"

namespace zw {
namespace {

// Takes numbers instead of a string literal because the format is full of zero bytes, and a
// std::string made from a literal would end at the first one.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += char(v);
    return s;
}

// A file built straight from the format table: the count, then per position the bytes of all
// rows and one 0, then (German Lotto) the Superzahl byte.
std::string tableFile(int columns, const std::vector<RowValues>& rowList, int superzahl) {
    const int n = int(rowList.size());
    // The low byte comes first: 32000 is 0x7D00 and gives 0x00, 0x7D.
    std::string s = bytes({n & 255, n >> 8});
    // Column by column, not row by row. Two rows in a six-column game take 2 + 6 * (2 + 1) = 20
    // bytes before the Superzahl.
    for (int p = 0; p < columns; ++p) {
        for (const RowValues& v : rowList) s += char(v[p]);
        s += '\0';
    }
    // A negative value stands for a format without this byte; 0 is a real Superzahl and is
    // written.
    if (superzahl >= 0) s += char(superzahl);
    return s;
}

// The fixed seed gives the same rows on every run. Values lie in 1 to 42 but may repeat within a
// row, are unsorted and ignore the limits of the extra numbers, so these rows suit the format
// tests and not checks of valid play. In six-column games the seventh value stays 0.
std::vector<RowValues> randomRows(const CurrentGame& g, int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<RowValues> out;
    for (int i = 0; i < n; ++i) {
        RowValues v{};
        for (int p = 0; p < rowColumns(g); ++p) v[p] = std::uint8_t(1 + rng() % 42);
        out.push_back(v);
    }
    return out;
}

class RowFileTest : public RowsTest {
protected:
    // Replaces the store's contents. Row numbers start at 1, so the count is raised before putRow
    // gets it: the first row goes to number 1, not 0.
    void fill(const std::vector<RowValues>& list) {
        rows.clearAll();
        for (const RowValues& v : list) putRow(rows, ++rows.rowCount, v);
    }
};

TEST_F(RowFileTest, ExtensionsAndFiltersPerGame) {
    // Indexed by gameIndex: the first five games share one extension and six columns, the sixth
    // and the last two have seven columns and extensions of their own.
    const char* ext[] = {".RHN", ".RHN", ".RHN", ".RHN", ".RHN", ".RHS", ".RHE", ".RHE"};
    for (GameId id : kAllGames) {
        setGame(id);
        EXPECT_EQ(rowFileExtension(game), ext[gameIndex(id)]) << id;
        EXPECT_EQ(rowColumns(game), gameIndex(id) <= 4 ? 6 : 7) << id;
    }
    setGame(GameId::SwissLotto);
    EXPECT_EQ(rowFileFilter(game), "RHS-Dateien (*.rhs *.RHS)");
}

TEST_F(RowFileTest, SmallFilesAreByteExact) {
    struct Case {
        GameId game;
        std::vector<RowValues> rows;
        int superzahl;
        std::string expected;
    };
    // The expected bytes are written out by hand, so they depend on neither the encoder nor
    // tableFile. The EuroMillionen case shows the column order best: after the count 2, 0 come 3,
    // 1, 0, which are the first numbers of both rows and the closing zero, then 12, 2, 0 for the
    // second numbers.
    const Case cases[] = {
        {GameId::Lotto,
         {},
         7,
         bytes({0, 0, 0, 0, 0, 0, 0, 0, 7})},                    // 2 + C bytes and the Superzahl
        {GameId::Toto, {}, 7, bytes({0, 0, 0, 0, 0, 0, 0, 0})},  // Auswahlwette: no Superzahl byte
        {GameId::SwissLotto, {}, 0, bytes({0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {GameId::LottoSaturday,
         {{1, 2, 3, 4, 5, 49}},
         9,
         bytes({1, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 49, 0, 9})},
        {GameId::AustrianLotto,
         {{1, 2, 3, 4, 5, 45}},
         0,
         bytes({1, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 45, 0})},
        {GameId::SwissLotto,
         {{1, 2, 3, 4, 5, 42, 6}},
         0,
         bytes({1, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 42, 0, 6, 0})},
        {GameId::EuroMillionen,
         {{3, 12, 25, 33, 47, 2, 9}, {1, 2, 3, 4, 50, 11, 12}},
         0,
         bytes({2, 0, 3, 1, 0, 12, 2, 0, 25, 3, 0, 33, 4, 0, 47, 50, 0, 2, 11, 0, 9, 12, 0})},
    };
    for (const Case& c : cases) {
        setGame(c.game);
        fill(c.rows);
        rows.rowsSuperzahl = c.superzahl;
        EXPECT_EQ(encodeRowFile(game, rows), c.expected) << c.game;
        RowStore back;
        ASSERT_EQ(decodeRowFile(game, c.expected, back).status, RowFileStatus::Ok);
        EXPECT_EQ(back.rowCount, int(c.rows.size()));
        // Store rows count from 1, the list from 0, hence r - 1.
        for (int r = 1; r <= back.rowCount; ++r)
            EXPECT_EQ(rowAt(back, r), c.rows[std::size_t(r - 1)]) << c.game;
        // In the Toto case the store held 7, but no byte carries it, so 0 must come back.
        EXPECT_EQ(back.rowsSuperzahl, game.isGermanLotto ? c.superzahl : 0);
    }
}

TEST_F(RowFileTest, FullStoreOfEveryFormatRoundTrips) {
    // One six-column game with a Superzahl byte and two seven-column games without it, one per
    // extension.
    for (GameId id : {GameId::Lotto, GameId::SwissLotto, GameId::EuroJackpot}) {
        setGame(id);
        const auto list = randomRows(game, RowStore::maxRows, 77u + unsigned(id));
        fill(list);
        rows.rowsSuperzahl = 3;
        const std::string file = encodeRowFile(game, rows);
        // Comparing with a separately built file matters here: if encoder and decoder shared the
        // same mistake, the round trip alone would still succeed. For Lotto the size is 2 + 6 *
        // 32001 + 1 = 192009 bytes.
        EXPECT_EQ(file, tableFile(rowColumns(game), list, game.isGermanLotto ? 3 : -1)) << id;
        EXPECT_EQ(std::uint8_t(file[0]), 0x00);
        EXPECT_EQ(std::uint8_t(file[1]), 0x7D);  // 32 000

        RowStore back;
        ASSERT_EQ(decodeRowFile(game, file, back).status, RowFileStatus::Ok);
        ASSERT_EQ(back.rowCount, RowStore::maxRows);
        for (int r : {1, 2, 16000, 31999, 32000})
            EXPECT_EQ(rowAt(back, r), list[std::size_t(r - 1)]) << id << " row " << r;
    }
}

TEST_F(RowFileTest, ElementAfterTheLastRowIsWrittenAsZero) {
    // Bytes that an earlier game left after the last row never reach the file.
    setGame(GameId::Toto);
    // The first index is the column, the second the row counted from 0. With no rows, element 0 is
    // already the place after the last row, where the closing zero belongs. An encoder that copied
    // rowCount + 1 elements would write 17 and 33 there.
    rows.columns[0][0] = 17;
    rows.columns[5][0] = 33;
    EXPECT_EQ(encodeRowFile(game, rows), std::string(8, '\0'));
}

TEST_F(RowFileTest, SixNumberFilesLoadInEverySixNumberGame) {
    // 100 Auswahlwette rows (no Superzahl byte) in Lotto: rowsSuperzahl 0.
    setGame(GameId::Toto);
    const auto list = randomRows(game, 100, 5);
    fill(list);
    const std::string toto = encodeRowFile(game, rows);
    setGame(GameId::Lotto);
    RowStore lotto;
    // Starts at 8 so that the 0 expected below proves that decoding resets the field when the file
    // has no such byte. The file is 2 + 6 * 101 = 608 bytes long.
    lotto.rowsSuperzahl = 8;
    ASSERT_EQ(decodeRowFile(game, toto, lotto).status, RowFileStatus::Ok);
    EXPECT_EQ(lotto.rowCount, 100);
    EXPECT_EQ(lotto.rowsSuperzahl, 0);
    EXPECT_EQ(rowAt(lotto, 100), list[99]);

    // A Lotto file with its Superzahl byte in the Austrian Lotto: the byte is not read.
    lotto.rowsSuperzahl = 6;
    // One byte longer than the 608 that the Austrian Lotto needs, so the surplus has to be
    // tolerated.
    const std::string withByte = encodeRowFile(game, lotto);
    setGame(GameId::AustrianLotto);
    RowStore austria;
    ASSERT_EQ(decodeRowFile(game, withByte, austria).status, RowFileStatus::Ok);
    EXPECT_EQ(austria.rowCount, 100);
    EXPECT_EQ(austria.rowsSuperzahl, 0);
}

TEST_F(RowFileTest, DamagedFilesLeaveTheStoreEmpty) {
    struct Case {
        GameId game;
        std::string file;
        RowFileStatus status;
    };
    const std::string oneRow = bytes({1, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0});
    // A file needs 2 + columns * (count + 1) bytes: 14 for one Lotto row, 16 for one Swiss row.
    // The count is a signed 16-bit number from 0 to 32000, and it is judged before the length:
    // 0x7FFF (32767) and 0x8000 (-32768) give BadCount although nothing follows them. The file for
    // 32001 rows has enough data, so its count is the sole reason for refusal.
    const Case cases[] = {
        {GameId::Lotto, "", RowFileStatus::TooShort},
        {GameId::Lotto, bytes({1}), RowFileStatus::TooShort},
        {GameId::Lotto, bytes({1, 0}), RowFileStatus::TooShort},
        {GameId::Lotto, oneRow.substr(0, 13), RowFileStatus::TooShort},  // one byte short
        {GameId::SwissLotto, oneRow, RowFileStatus::TooShort},           // seven columns expected
        {GameId::Lotto, bytes({0x01, 0x7D}) + std::string(7 * 32002, '\1'),
         RowFileStatus::BadCount},
        {GameId::Lotto, bytes({0xFF, 0xFF}) + std::string(100, '\1'), RowFileStatus::BadCount},
        {GameId::Lotto, bytes({0x00, 0x80}), RowFileStatus::BadCount},
        {GameId::Lotto, bytes({0xFF, 0x7F}), RowFileStatus::BadCount},
    };
    for (const Case& c : cases) {
        setGame(c.game);
        // Ten rows and a Superzahl are put in first; without them an untouched store would pass as
        // an emptied one.
        fill(randomRows(game, 10, 1));
        rows.rowsSuperzahl = 4;
        const RowFileResult r = decodeRowFile(game, c.file, rows);
        EXPECT_EQ(r.status, c.status) << c.file.size();
        EXPECT_EQ(rows.rowCount, 0);
        EXPECT_EQ(rows.rowsSuperzahl, 0);
        // Looks at whole columns, not just up to rowCount, so values left behind the count are
        // noticed too.
        for (const auto& col : rows.columns)
            EXPECT_TRUE(std::all_of(col.begin(), col.end(), [](auto b) { return b == 0; }));
    }
    // The second member is the count read from the file. It appears in the BadCount texts, while
    // the text for TooShort does not mention it.
    EXPECT_EQ(rowFileMessage({RowFileStatus::TooShort, 3}), "Falsches Datei-Format!");
    EXPECT_EQ(rowFileMessage({RowFileStatus::BadCount, 32001}),
              "Falsches Datei-Format!\nDie Datei gibt 32001 Reihen an; es können höchstens "
              "32000 Reihen geladen werden.");
    EXPECT_EQ(rowFileMessage({RowFileStatus::BadCount, -1}),
              "Falsches Datei-Format!\nDie Datei gibt eine negative Reihenanzahl (-1) an.");
}

TEST_F(RowFileTest, RandomBytesNeverBreakTheStore) {
    std::mt19937 rng(99);
    for (int i = 0; i < 3000; ++i) {
        setGame(kAllGames[std::size_t(i % 8)]);
        // At most 63 bytes, enough for nine rows in a six-column game (2 + 6 * 10 = 62) and seven
        // in a seven-column game (2 + 7 * 8 = 58).
        std::string file(rng() % 64, '\0');
        for (char& c : file) c = char(rng());
        // A high byte of 0 or 1 limits the count to 511. With a fully random count hardly any file
        // this short would fit, and the successful path would go nearly untested.
        if (i % 3 == 0 && file.size() >= 2) file[1] = char(rng() % 2);  // small counts too
        const RowFileResult r = decodeRowFile(game, file, rows);
        // Works out the count apart from the decoder, as a signed 16-bit number. A file without
        // two count bytes is treated as -1 and so as unfit.
        const int n = file.size() >= 2
                          ? std::int16_t(std::uint8_t(file[0]) | std::uint8_t(file[1]) << 8)
                          : -1;
        // The sign is tested first because n = -1 would ask for 2 + columns * 0 = 2 bytes and seem
        // to fit. The limit of 32000 needs no test, as 63 bytes cannot hold that many rows.
        const bool fits = n >= 0 && file.size() >= 2 + std::size_t(rowColumns(game)) * (n + 1);
        EXPECT_EQ(r.status == RowFileStatus::Ok, fits) << i;
        EXPECT_EQ(rows.rowCount, fits ? n : 0) << i;
        EXPECT_GE(rows.rowsSuperzahl, 0);
        EXPECT_LE(rows.rowsSuperzahl, 9);
    }
    // Trailing bytes after the data are ignored, however many.
    setGame(GameId::SwissLotto);
    // One complete Swiss row, 2 + 7 * 2 = 16 bytes, to which a mebibyte of other data is added
    // below.
    const std::string file = bytes({1, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 2, 0});
    ASSERT_TRUE(writeFileAtomic(dir.file("lang.RHS"), file + std::string(1 << 20, '\x55')));
    fake.fileAnswers = {dir.file("lang.RHS")};
    ASSERT_TRUE(loadRows(ctx));
    EXPECT_EQ(row(1), (std::vector<int>{1, 2, 3, 4, 5, 6, 2}));
}

TEST_F(RowFileTest, SuperzahlByteIsOptionalAndChecked) {
    const std::string base = bytes({1, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0});
    setGame(GameId::LottoSaturday);
    // Each pair is what follows the 14 bytes of row data and the Superzahl it should give. Only
    // the first extra byte counts, and 10 is out of range and becomes 0 without the row being
    // refused.
    for (auto [extra, expected] : std::vector<std::pair<std::string, int>>{
             {"", 0}, {bytes({9}), 9}, {bytes({0}), 0}, {bytes({10}), 0}, {bytes({5, 1, 2}), 5}}) {
        ASSERT_EQ(decodeRowFile(game, base + extra, rows).status, RowFileStatus::Ok);
        EXPECT_EQ(rows.rowCount, 1);
        EXPECT_EQ(rows.rowsSuperzahl, expected) << extra.size();
    }
}

TEST_F(RowFileTest, SaveAppendsTheExtensionAndWritesTheFile) {
    setGame(GameId::EuroMillionen);
    addRow({3, 12, 25, 33, 47, 2, 9});
    // A bare name gets ".RHE" added; a name that already ends in the extension is kept as typed,
    // in small or capital letters.
    fake.fileAnswers = {dir.file("tipps"), dir.file("b.rhe"), dir.file("c.RHE")};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(saveRows(ctx));
    const std::string expected = encodeRowFile(game, rows);
    EXPECT_EQ(bytesOf("tipps.RHE"), expected);
    EXPECT_EQ(bytesOf("b.rhe"), expected);
    EXPECT_EQ(bytesOf("c.RHE"), expected);
    EXPECT_EQ(fileName, dir.file("c.RHE"));
    ASSERT_EQ(fake.dialogs.size(), 3u);
    EXPECT_EQ(fake.dialogs[0].kind, "save");
    EXPECT_EQ(fake.dialogs[0].title, "Reihen speichern");
    EXPECT_EQ(fake.dialogs[0].filter, "RHE-Dateien (*.rhe *.RHE)");
    EXPECT_EQ(fake.dialogs[2].path, dir.file("b.rhe"));  // the last name is offered again
    // No temporary may remain beside the target after a successful save.
    EXPECT_FALSE(fileExists(dir.file("tipps.RHE.zwtmp")));
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(RowFileTest, CancelledDialogsChangeNothing) {
    addRow({1, 2, 3, 4, 5, 6});
    fileName = "alt.RHN";
    // Two ways for a dialog to give no name: no value for the save, an empty string for the load.
    // Both must count as cancelled.
    fake.fileAnswers = {std::nullopt, std::string()};
    EXPECT_FALSE(saveRows(ctx));
    EXPECT_FALSE(loadRows(ctx));
    EXPECT_EQ(rows.rowCount, 1);
    EXPECT_EQ(fileName, "alt.RHN");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(RowFileTest, SaveFailureIsReportedAndKeepsTheOldFile) {
    addRow({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(writeFileAtomic(dir.file("alt.RHN"), "old"));
    // The test creates no directory "fehlt", so nothing can be written below it.
    fake.fileAnswers = {dir.file("fehlt/neu.RHN")};
    EXPECT_FALSE(saveRows(ctx));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("konnte nicht geschrieben werden"), std::string::npos);
    EXPECT_EQ(bytesOf("alt.RHN"), "old");
}

TEST_F(RowFileTest, LoadReadsTheFileOrSaysWhatIsWrong) {
    setGame(GameId::Lotto);
    // Two rows and the Superzahl 3, 2 + 6 * 3 + 1 = 21 bytes. Each triple is one column, so row 2
    // is read from the middle values: 7, 8, 9, 10, 11, 12.
    ASSERT_TRUE(writeFileAtomic(dir.file("gut.RHN"), bytes({2, 0,  1, 7, 0,  2, 8, 0,  3, 9, 0,
                                                            4, 10, 0, 5, 11, 0, 6, 12, 0, 3})));
    // The count says two rows, which take 20 bytes, but there are 4.
    ASSERT_TRUE(writeFileAtomic(dir.file("kurz.RHN"), bytes({2, 0, 1, 7})));
    ASSERT_TRUE(writeFileAtomic(dir.file("riesig.RHN"), bytes({0xFF, 0x7F, 1, 2, 3})));

    fake.fileAnswers = {dir.file("gut")};
    ASSERT_TRUE(loadRows(ctx));
    EXPECT_EQ(fileName, dir.file("gut.RHN"));
    EXPECT_EQ(rows.rowCount, 2);
    EXPECT_EQ(row(2), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(rows.rowsSuperzahl, 3);
    EXPECT_EQ(fake.dialogs.back().title, "Reihen laden");

    fake.fileAnswers = {dir.file("kurz.RHN")};
    EXPECT_FALSE(loadRows(ctx));
    // A damaged file empties the store, so the two rows loaded before are gone. A name without a
    // file, further down, leaves the rows alone.
    EXPECT_EQ(rows.rowCount, 0);
    EXPECT_EQ(fake.messages.back(), "Falsches Datei-Format!");

    fake.fileAnswers = {dir.file("riesig.RHN")};
    EXPECT_FALSE(loadRows(ctx));
    EXPECT_EQ(rows.rowCount, 0);
    EXPECT_NE(fake.messages.back().find("32767 Reihen"), std::string::npos);

    // A name without a file: the rows stay as they are, nothing is said.
    addRow({1, 2, 3, 4, 5, 6});
    const std::size_t said = fake.messages.size();
    fake.fileAnswers = {dir.file("nichtda.RHN")};
    EXPECT_FALSE(loadRows(ctx));
    EXPECT_EQ(rows.rowCount, 1);
    EXPECT_EQ(fake.messages.size(), said);
}

TEST_F(RowFileTest, AFileReachedByTheAddedExtensionIsReplacedOnlyWhenTheUserAgrees) {
    setGame(GameId::Lotto);
    addRow({1, 2, 3, 4, 5, 6});
    struct Case {
        std::string typed;          // what the dialog returns (it asked about this name itself)
        std::vector<Event> answer;  // to the program's own question, if it asks
        bool asked, written;
    };
    // The first three cases type the bare name, so the file dialog asked about "tipps" and not
    // about "tipps.RHN", which the added extension leads to. The program then has to ask itself;
    // 'n' and Escape both refuse, 'j' agrees.
    const Case cases[] = {
        {"tipps", {Event::character(U'n')}, true, false},
        {"tipps", {Event::keyDown(vk::Escape)}, true, false},
        {"tipps", {Event::character(U'j')}, true, true},
        {"tipps.RHN", {}, false, true},  // the dialog's own question covered this name
        {"neu", {}, false, true},        // nothing to replace
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Restores the starting state, since an earlier case may have replaced the one file and
        // created the other.
        ASSERT_TRUE(writeFileAtomic(dir.file("tipps.RHN"), "alt"));
        std::filesystem::remove(dir.file("neu.RHN"));
        fake.messages.clear();
        // The window may not exist yet. Its recorded texts are cleared because a question from an
        // earlier case would otherwise count for this one.
        if (FakeWindow* w = fake.fakeWindow(0)) w->recording().texts.clear();
        // Answers are queued before saveRows runs, as the question takes its events from the
        // script during the call.
        for (const Event& e : c.answer) fake.push(e);
        fake.fileAnswers = {dir.file(c.typed)};
        const std::string final =
            dir.file(c.typed.find('.') == std::string::npos ? c.typed + ".RHN" : c.typed);
        EXPECT_EQ(saveRows(ctx), c.written);
        // A leftover event would mean that the question was not asked or ended too early.
        EXPECT_TRUE(fake.script.empty());
        // Compares two truth values: the target must hold the encoded rows exactly when the case
        // expects a write. After a refusal it still holds "alt", and the result is false on both
        // sides.
        EXPECT_EQ(readFile(final).value_or("") == encodeRowFile(game, rows), c.written);
        FakeWindow* w = fake.fakeWindow(0);
        EXPECT_EQ(w && w->recording().hasText("Soll sie ersetzt werden?"), c.asked);
        EXPECT_TRUE(fake.messages.empty());
    }
}

TEST_F(RowFileTest, AWriteProtectedRowFileIsNotReplaced) {
    setGame(GameId::Lotto);
    addRow({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(writeFileAtomic(dir.file("fest.RHN"), "alt"));
    // Read-only for everybody. Under POSIX, renaming another file over this name needs write
    // permission for the directory, not for the file, so a save by rename has to look at the
    // file's mode itself.
    ASSERT_EQ(::chmod(dir.file("fest.RHN").c_str(), 0444), 0);
    fake.fileAnswers = {dir.file("fest.RHN")};
    EXPECT_FALSE(saveRows(ctx));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("schreibgeschützt"), std::string::npos) << fake.messages[0];
    EXPECT_NE(fake.messages[0].find("Die Reihen sind nicht gesichert."), std::string::npos);
    EXPECT_EQ(bytesOf("fest.RHN"), "alt");
}

TEST_F(RowFileTest, AFullOrBrokenDiskKeepsTheOldRowFile) {
    setGame(GameId::Lotto);
    addRow({1, 2, 3, 4, 5, 6});
    for (const DiskFault& f : diskFaults()) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(writeFileAtomic(dir.file("tipps.RHN"), "alt"));
        fake.messages.clear();
        fake.fileAnswers = {dir.file("tipps.RHN")};
        {
            // The inner block ends the fault right after saveRows, so the checks below and the
            // writeFileAtomic of the next round work on an undisturbed disk.
            ScopedWriteFault fault(f.step, 1, f.error);
            EXPECT_FALSE(saveRows(ctx));
        }
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_NE(fake.messages[0].find(f.reason), std::string::npos) << fake.messages[0];
        EXPECT_NE(fake.messages[0].find("Die Reihen sind nicht gesichert."), std::string::npos);
        EXPECT_EQ(bytesOf("tipps.RHN"), "alt");
        EXPECT_TRUE(temporariesIn(dir.path()).empty());
        EXPECT_TRUE(rows.changedSinceSaved());  // the rows still count as unsaved
    }
}

TEST_F(RowFileTest, RowsWithValuesOutsideTheGameLoadAsStoredAndAreCountedOnce) {
    struct Case {
        GameId game;
        std::vector<RowValues> list;
        std::string said;  // "" for nothing
    };
    // Values outside the game's limits do not stop the load; they lead to one message that counts
    // rows, not values. In the second case row 2 holds 255 and row 3 holds 0, which makes "2
    // Reihen". The limits differ by column: for EuroJackpot 13 is too high as a seventh number but
    // would be fine among the first five.
    const Case cases[] = {
        {GameId::Lotto, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 49}}, ""},
        {GameId::Lotto, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 255}, {0, 2, 3, 4, 5, 6}}, "2 Reihen"},
        {GameId::Toto,
         {{1, 2, 3, 4, 5, 49}},
         "1 Reihe der Datei"},  // a Lotto file in the Auswahlwette
        {GameId::EuroJackpot, {{1, 2, 3, 4, 5, 11, 12}}, ""},
        {GameId::EuroJackpot, {{1, 2, 3, 4, 5, 1, 13}}, "1 Reihe der Datei"},
        {GameId::SwissLotto, {{1, 2, 3, 4, 5, 6, 7}}, "1 Reihe der Datei"},  // Glückszahl 7
        {GameId::SwissLotto, {{1, 2, 3, 4, 5, 42, 6}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        setGame(c.game);
        const std::string name = dir.file("daten" + rowFileExtension(game));
        ASSERT_TRUE(writeFileAtomic(
            name, tableFile(rowColumns(game), c.list, game.isGermanLotto ? 0 : -1)));
        fake.messages.clear();
        fake.fileAnswers = {name};
        ASSERT_TRUE(loadRows(ctx));
        ASSERT_EQ(rows.rowCount, int(c.list.size()));
        // Looks at the sixth value of row 2, or of row 1 if there is no second. In the second case
        // this is the 255, which must come back unchanged.
        EXPECT_EQ(row(2 <= rows.rowCount ? 2 : 1)[5],
                  c.list[2 <= rows.rowCount ? 1 : 0][5]);  // as stored
        if (c.said.empty()) {
            EXPECT_TRUE(fake.messages.empty());
        } else {
            ASSERT_EQ(fake.messages.size(), 1u);
            // rfind with position 0 can match at the start alone, so the message has to begin with
            // the expected text.
            EXPECT_EQ(fake.messages[0].rfind(c.said, 0), 0u) << fake.messages[0];
        }
    }
}

}  // namespace
}  // namespace zw
