// The checks of "Ziehwart.ini": empty values, addresses that are not http(s), unreadable files.

#include "platform/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

// Each row goes into a fresh Settings, so no value carries over and the problem count can be
// compared with exactly 0 or 1. A rejected value must leave the key at its default and add one
// problem: "ArchiveMaxMiB=256" reads back as "256" without one, "ArchiveMaxMiB=0" as "64" with
// one.
TEST(Settings, IniValuesAreCheckedBeforeUse) {
    // The key is the spelling used for the lookup and may differ from the one in the line:
    // "archivetimeoutseconds=600" must be found as "ArchiveTimeoutSeconds".
    struct Case {
        std::string line, key, value;
        bool problem;
    };
    // An untouched object supplies the expected built-in addresses. The numeric defaults 64, 30
    // and 300 are written out below, so a change to one of them must be made in the rows too.
    const Settings defaults;
    // The rules differ by key. BrokerHost takes a bare host with an optional port but no path or
    // query, the web addresses need a scheme in either case and a host after it, and
    // BrokerShopAddress takes https but not http.
    const Case cases[] = {
        {"ResultHostLotto=http://127.0.0.1:8080", "ResultHostLotto", "http://127.0.0.1:8080",
         false},
        {"ResultHostSwiss = HTTPS://www.example.ch", "ResultHostSwiss", "HTTPS://www.example.ch",
         false},
        {"ResultHostLotto=", "ResultHostLotto", defaults.get("ResultHostLotto"), false},
        {"BrokerHost=", "BrokerHost", defaults.get("BrokerHost"), false},
        {"ResultHostLotto=file:///etc/passwd", "ResultHostLotto", defaults.get("ResultHostLotto"),
         true},
        {"UpdaterToolUrl=ftp://example.org/tool", "UpdaterToolUrl", defaults.get("UpdaterToolUrl"),
         true},
        {"MakerUrl=javascript:alert(1)", "MakerUrl", defaults.get("MakerUrl"), true},
        {"MakerUrl=https://", "MakerUrl", defaults.get("MakerUrl"), true},
        {"BrokerHost=evil.example/x?y=", "BrokerHost", defaults.get("BrokerHost"), true},
        {"BrokerHost=127.0.0.1:8443", "BrokerHost", "127.0.0.1:8443", false},
        {"UpdaterToolSha256=", "UpdaterToolSha256", "", false},
        {"PrintToPdf=/tmp/x.pdf", "PrintToPdf", "/tmp/x.pdf", false},
        {"HealthInfoAddress=javascript:alert(1)", "HealthInfoAddress",
         defaults.get("HealthInfoAddress"), true},
        {"HealthInfoAddress=https://www.bzga.de", "HealthInfoAddress", "https://www.bzga.de",
         false},
        {"BrokerShopAddress=http://shop.example", "BrokerShopAddress", "", true},
        {"BrokerShopAddress=https://127.0.0.1:8443", "BrokerShopAddress", "https://127.0.0.1:8443",
         false},
        // Numbers in their ranges; outside, the built-in value stays.
        {"ArchiveMaxMiB=256", "ArchiveMaxMiB", "256", false},
        {"ArchiveMaxMiB=999999999", "ArchiveMaxMiB", "64", true},
        {"ArchiveMaxMiB=0", "ArchiveMaxMiB", "64", true},
        {"archivetimeoutseconds=600", "ArchiveTimeoutSeconds", "600", false},
        {"ArchiveTimeoutSeconds=4294968", "ArchiveTimeoutSeconds", "30", true},
        {"ArchiveTimeoutSeconds=3000000", "ArchiveTimeoutSeconds", "30", true},
        {"ArchiveTimeoutSeconds=-5", "ArchiveTimeoutSeconds", "30", true},
        {"ArchiveTotalSeconds=20s", "ArchiveTotalSeconds", "300", true},
        {"ArchiveTotalSeconds=3600", "ArchiveTotalSeconds", "3600", false},
        // An empty archive address switches that source off.
        {"ArchiveUrlJack2=", "ArchiveUrlJack2", "", false},
        {"ArchiveUrlJack1=ftp://x", "ArchiveUrlJack1", defaults.get("ArchiveUrlJack1"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Settings s;
        s.parseIni(c.line + "\n");
        EXPECT_EQ(s.get(c.key), c.value);
        EXPECT_EQ(s.problems().size(), c.problem ? 1u : 0u);
        if (c.problem) {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means that the message begins with the file name and the key.
            EXPECT_EQ(s.problems()[0].rfind("Ziehwart.ini: " + c.key, 0), 0u);
        }
    }
}

// The missing file has to be tried first, because the same path then becomes a directory. Two
// objects keep the two problem lists apart.
TEST(Settings, AnUnreadableFileIsNotedAndAMissingOneIsNot) {
    TempDir dir;
    Settings missing;
    missing.loadIni(dir.file("Ziehwart.ini"));
    EXPECT_TRUE(missing.problems().empty());
    std::filesystem::create_directory(dir.file("Ziehwart.ini"));  // cannot be read as a file
    Settings unreadable;
    unreadable.loadIni(dir.file("Ziehwart.ini"));
    ASSERT_EQ(unreadable.problems().size(), 1u);
    EXPECT_NE(unreadable.problems()[0].find("ist ein Ordner"), std::string::npos);
    // A failed load leaves the built-in values in force.
    EXPECT_EQ(unreadable.get("BrokerHost"), Settings().get("BrokerHost"));
}

// However the file is spoilt, start-up stays quick and the report short: the first problems
// and a count, values cut and made printable, and files that are no text named as such.
TEST(Settings, SpoiltFilesGiveAShortReport) {
    TempDir dir;
    const std::string ini = dir.file("Ziehwart.ini");
    // Replaces the file at the same path and loads it into a new Settings, so the returned
    // problems belong to this text alone.
    auto load = [&](const std::string& text) {
        EXPECT_TRUE(writeFileAtomic(ini, text));
        Settings s;
        s.loadIni(ini);
        return s.problems();
    };
    std::string bad;
    for (int i = 0; i < 20000; ++i) bad += "MakerUrl=javascript:x" + std::to_string(i) + "\n";
    // These 60000 bytes stay below the size limit tried next, yet hold 2350 whole bad lines: the
    // first 1000 take 24890 bytes, the others 26 each. So the cap on the list is tested here, not
    // the cap on the file.
    auto problems = load(bad.substr(0, 60000));
    // The extra entry is the closing line with the count.
    ASSERT_EQ(problems.size(), Settings::kListedProblems + 1);
    EXPECT_EQ(problems.back().rfind("Ziehwart.ini: und ", 0), 0u) << problems.back();

    problems = load(bad);  // over 64 KiB: not a settings file
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("zu groß"), std::string::npos) << problems[0];

    problems = load("MakerMail=" + std::string(5000, 'x') + "\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_LT(problems[0].size(), 200u);

    // The escape byte must arrive as the four visible characters \x1B, while the printable rest
    // stays as it is. The 100 letters make the value long enough to be cut, which the ellipsis
    // shows.
    problems = load("MakerUrl=\x1b[31m<h1>rot</h1>" + std::string(100, 'y') + "\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\\x1B[31m<h1>rot</h1>yyy"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("…"), std::string::npos) << problems[0];

    std::string utf16 = "\xFF\xFE";
    // The braces build a string of two characters, the letter and a zero byte. After the byte
    // order mark this gives UTF-16 little-endian text of an otherwise valid line.
    for (char c : std::string("MakerUrl=https://x.example\n")) utf16 += std::string{c, '\0'};
    problems = load(utf16);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("keine Textdatei in UTF-8"), std::string::npos);

    // mkfifo fails if the path already exists, so the regular file has to go first.
    std::filesystem::remove(ini);
    ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    Settings fifo;
    fifo.loadIni(ini);  // would wait for a writer for ever
    ASSERT_EQ(fifo.problems().size(), 1u);
    EXPECT_NE(fifo.problems()[0].find("keine gewöhnliche Datei"), std::string::npos);
}

}  // namespace
}  // namespace zw
