// The checks of "Ziehwart.ini": empty values, addresses that are not http(s), unreadable files.

#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

TEST(Settings, IniValuesAreCheckedBeforeUse) {
    struct Case {
        std::string line, key, value;
        bool problem;
    };
    const Settings defaults;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Settings s;
        s.parseIni(c.line + "\n");
        EXPECT_EQ(s.get(c.key), c.value);
        EXPECT_EQ(s.problems().size(), c.problem ? 1u : 0u);
        if (c.problem) {
            EXPECT_EQ(s.problems()[0].rfind("Ziehwart.ini: " + c.key, 0), 0u);
        }
    }
}

TEST(Settings, AnUnreadableFileIsNotedAndAMissingOneIsNot) {
    TempDir dir;
    Settings missing;
    missing.loadIni(dir.file("Ziehwart.ini"));
    EXPECT_TRUE(missing.problems().empty());
    std::filesystem::create_directory(dir.file("Ziehwart.ini"));  // cannot be read as a file
    Settings unreadable;
    unreadable.loadIni(dir.file("Ziehwart.ini"));
    ASSERT_EQ(unreadable.problems().size(), 1u);
    EXPECT_NE(unreadable.problems()[0].find("kann nicht gelesen werden"), std::string::npos);
    EXPECT_EQ(unreadable.get("BrokerHost"), Settings().get("BrokerHost"));
}

}  // namespace
}  // namespace zw
