// The files the program writes on a German desktop: the real Qt platform with LC_NUMERIC set to
// de_DE, as QApplication leaves it, writes the same bytes as in the C locale.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "qt_wait.h"
#include "shell/app.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"
#include "systems/analysis.h"
#include "systems/system_table.h"
#include "tickets/print_adjustment.h"

namespace zw {
namespace {

struct Written {
    std::string analysis, summary, quotas, drawFile;
};

// Types a quota, a stake and a print shift with the decimal comma into the real dialogs, saves
// them, and runs an analysis, all in `numericLocale`.
Written writeFilesIn(const char* numericLocale) {
    Written out;
    TempDir dir;
    ScopedWorkingDir cwd(dir.path());
    EXPECT_TRUE(cwd.entered());
    {
        QtPlatform p;
        std::vector<std::string> messages;
        p.setMessageSink(&messages);
        App app(p);
        app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
        startUp(app);
        // After the platform: Qt may have set the locale anew.
        EXPECT_NE(std::setlocale(LC_NUMERIC, numericLocale), nullptr) << numericLocale;

        whenShown("Einstellung: Quoten & Gebühren", [](QDialog* d) {
            const auto edits = d->findChildren<QLineEdit*>();
            edits[0]->setText("1.234,56");
            edits[8]->setText("1,25");
            click(d, "&Sichern");
            click(d, "&OK");
        });
        Win_0_MenuEvent(app, 41);

        whenShown("Druck anpassen", [](QDialog* d) {
            const auto edits = d->findChildren<QLineEdit*>();
            edits[0]->setText("-0,6");
            edits[1]->setText("1.4");
            click(d, "&OK");
        });
        tickets::TicketContext ctx{app.ui,   app.settings, app.game,          app.draws,
                                   app.rows, app.tickets,  app.ticketPrinting};
        tickets::runAdjustment(ctx);

        const auto texts = systems::analyseSystem(*systems::GuaranteeSystemTable(246));
        if (texts) {
            out.analysis = texts->analysis;
            out.summary = texts->summary;
        }
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front());
        out.quotas = readFile("Ziehwart.Par", 1 << 20).value_or("");
        out.drawFile = readFile(app.draws.fileName, 1 << 24).value_or("");
    }
    std::setlocale(LC_NUMERIC, "C");
    return out;
}

TEST(QtLocale, AGermanDesktopWritesTheSameFilesAsTheCLocale) {
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        if (std::getenv("CI")) FAIL() << "de_DE.UTF-8 is not installed (scripts/setup-deps.sh)";
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    // The C library follows the German comma: what the program must not rely on.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1,5");
    std::setlocale(LC_NUMERIC, "C");

    const Written plain = writeFilesIn("C");
    const Written german = writeFilesIn("de_DE.UTF-8");
    ASSERT_FALSE(plain.analysis.empty());
    ASSERT_FALSE(plain.quotas.empty());
    ASSERT_GT(plain.drawFile.size(), 2u);
    // The shift of -0.6 mm is three fifths below the neutral byte 126.
    EXPECT_EQ(std::uint8_t(plain.drawFile[0]), 123);
    EXPECT_EQ(std::uint8_t(plain.drawFile[1]), 133);
    EXPECT_NE(plain.summary.find("'"), std::string::npos);  // grouped thousands
    // Where the German file first differs, not the whole files.
    auto same = [](const std::string& a, const std::string& b) -> ::testing::AssertionResult {
        if (a == b) return ::testing::AssertionSuccess();
        std::size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        return ::testing::AssertionFailure()
               << "differs at byte " << i << ": \"" << a.substr(i > 20 ? i - 20 : 0, 40)
               << "\" against \"" << b.substr(i > 20 ? i - 20 : 0, 40) << "\"";
    };
    EXPECT_TRUE(same(german.analysis, plain.analysis));
    EXPECT_TRUE(same(german.summary, plain.summary));
    EXPECT_TRUE(same(german.quotas, plain.quotas));
    EXPECT_TRUE(same(german.drawFile, plain.drawFile));
}

}  // namespace
}  // namespace zw
