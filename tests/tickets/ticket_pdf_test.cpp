// Tickets printed through the real Qt printer into PDF files, every cross measured in the
// file (pdftotext -bbox) and compared in millimetres with where the formulas put it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "support/temp_dir.h"
#include "tickets/ticket_print.h"

namespace zw::tickets {
namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr double kToleranceMm = 0.3;

struct Box {
    double x, y;  // top left of the character cell, millimetres from the paper's corner
};

// The cells of the "x" characters on the first page. Crosses close together may come out as
// one word ("xx"); a monospaced word is split into its cells.
std::vector<Box> measuredCrosses(const std::string& pdf, std::string* fonts) {
    QProcess text;
    text.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    text.waitForFinished(30000);
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Box> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString w = m.captured(5);
        if (w.isEmpty() || w.count('x') != w.size()) continue;
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double advance = (m.captured(3).toDouble() - x0) / w.size();
        for (int i = 0; i < w.size(); ++i)
            out.push_back({(x0 + i * advance) * kMmPerPoint, y0 * kMmPerPoint});
    }
    if (fonts) {
        QProcess f;
        f.start("pdffonts", {QString::fromStdString(pdf)});
        f.waitForFinished(30000);
        *fonts = f.readAllStandardOutput().toStdString();
    }
    return out;
}

bool toolsPresent() {
    QProcess p;
    p.start("pdftotext", {"-v"});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit;
}

// A full ticket: every field with distinct numbers spread over the grid, every extra value,
// and options that mark boxes on every layout.
TicketJob fullTicket(GameId game, int layout, int shift, bool centred) {
    TicketJob j;
    j.game = game;
    j.layoutIndex = layout;
    j.printShiftX = shift;
    j.printShiftY = shift;
    j.ticketOption = centred;
    j.fields = fieldsPerTicket(game, layout);
    const TicketCapacity cap = ticketCapacity(game, layout);
    const bool five = game == GameId::EuroMillionen || game == GameId::EuroJackpot;
    for (int f = 1; f <= j.fields; ++f) {
        TicketField& v = j.rows[std::size_t(f - 1)];
        for (int k = 0; k < (five ? 5 : 6); ++k)
            v[std::size_t(k)] = std::uint16_t((f * 7 + k * 11) % cap.mainMax + 1);
        if (five) {
            v[5] = std::uint16_t((f - 1) % cap.extraMax + 1);
            v[6] = std::uint16_t((f + 4) % cap.extraMax + 1);
        } else if (game == GameId::SwissLotto) {
            v[6] = std::uint16_t(f % 6 + 1);
        }
    }
    j.options.spiel77 = true;
    j.options.option3 = true;
    j.options.option4 = layout % 2 == 0;
    j.options.drawDays = layout % 3;
    j.options.duration = game == GameId::SwissLotto ? 4 : layout % 5;
    j.options.selection = game == GameId::SwissLotto ? 14 : 3;
    return j;
}

// Every printable game and layout at both feeds: each cross is found on the A4 page where
// the formulas put it, or the ticket is refused with nothing written.
TEST(TicketPdf, EveryCrossLandsOnThePageOrNothingIsPrinted) {
    if (!toolsPresent()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TempDir dir;
    QtPlatform platform;
    std::vector<std::string> messages;
    platform.setMessageSink(&messages);
    Ui ui(platform);
    ui.mainWindow();

    struct Variant {
        int shift;
        bool centred;
    };
    int printed = 0, refused = 0;
    for (GameId game : kAllGames) {
        for (int layout = 0; layout < kLayoutCount; ++layout) {
            if (!canPrint(game, layout)) continue;
            // Both feeds at the shown adjustment 0.0 mm, and the centred feed at the furthest
            // shift to the left and up.
            for (const Variant v : {Variant{126, false}, Variant{126, true}, Variant{0, true}}) {
                SCOPED_TRACE("game " + std::to_string(gameIndex(game)) + " layout " +
                             std::to_string(layout) + " shift " + std::to_string(v.shift) +
                             (v.centred ? " centred" : ""));
                const TicketJob job = fullTicket(game, layout, v.shift, v.centred);
                const auto geometry =
                    ticketGeometry(game, layout, v.shift, v.shift, v.centred).value();
                std::vector<Mark> want =
                    ticketMarks(game, layout, geometry, job.rows, job.fields, job.options);
                const bool crowded =
                    !takeCrowdedOptionMarks(game, layout, geometry, job.rows, job.fields, want)
                         .empty();
                // The cell of a cross: 0.6 em wide, ascent high, at 12 points.
                const bool fits = std::all_of(want.begin(), want.end(), [](const Mark& m) {
                    return m.x >= 0 && m.y >= 0 && m.x + 2.54 <= 210.0 && m.y + 3.53 <= 297.0;
                });
                // Right-aligned, every ticket fits an A4 sheet.
                EXPECT_TRUE(fits || v.centred);
                const std::string pdf = dir.file("schein.pdf");
                removeFile(pdf);
                platform.setPrintToPdf(pdf);
                messages.clear();
                if (!fits) {
                    ++refused;
                    EXPECT_EQ(printTicket(ui, job), PrintResult::Refused);
                    ASSERT_EQ(messages.size(), 1u);
                    EXPECT_EQ(messages[0].rfind("Der Schein passt so nicht auf das Papier:", 0), 0u)
                        << messages[0];
                    EXPECT_FALSE(fileExists(pdf));
                    continue;
                }
                ASSERT_EQ(printTicket(ui, job), PrintResult::Printed);
                // Only the option crosses left out by the guard are named before printing.
                EXPECT_EQ(messages.size(), crowded ? 1u : 0u);
                std::string fonts;
                std::vector<Box> got = measuredCrosses(pdf, printed == 0 ? &fonts : nullptr);
                if (printed++ == 0) {
                    EXPECT_NE(fonts.find("LiberationMono-Bold"), std::string::npos) << fonts;
                }
                // Two crosses in one box are one cross on paper.
                std::vector<Mark> unique;
                for (const Mark& m : want) {
                    const bool seen = std::any_of(unique.begin(), unique.end(), [&](const Mark& u) {
                        return std::abs(u.x - m.x) < 0.05 && std::abs(u.y - m.y) < 0.05;
                    });
                    if (!seen) unique.push_back(m);
                }
                EXPECT_EQ(got.size(), unique.size());
                for (const Mark& m : unique) {
                    auto best = std::min_element(got.begin(), got.end(), [&](Box a, Box b) {
                        return std::hypot(a.x - m.x, a.y - m.y) < std::hypot(b.x - m.x, b.y - m.y);
                    });
                    ASSERT_NE(best, got.end());
                    EXPECT_NEAR(best->x, m.x, kToleranceMm) << "cross at " << m.x << ", " << m.y;
                    EXPECT_NEAR(best->y, m.y, kToleranceMm) << "cross at " << m.x << ", " << m.y;
                    got.erase(best);
                }
            }
        }
    }
    // The centred feed puts the outer fields of most German tickets beyond A4; the narrower
    // tickets still print there.
    EXPECT_GT(refused, 0);
    EXPECT_GT(printed, 88);
}

// A run of tickets into PDF: each job its own file, none overwritten, none left half-written.
TEST(TicketPdf, EveryJobOfARunGetsItsOwnFile) {
    if (!toolsPresent()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TempDir dir;
    QtPlatform platform;
    Ui ui(platform);
    ui.mainWindow();
    platform.setPrintToPdf(dir.file("lauf.pdf"));
    for (int fields = 1; fields <= 3; ++fields) {
        TicketJob job = fullTicket(GameId::LottoSaturday, 0, 126, false);
        job.fields = fields;  // ticket k carries k rows
        job.options = {};
        job.options.drawDays = 9;  // no draw-day cross
        job.options.duration = 6;  // and no duration cross on this ticket
        ASSERT_EQ(printTicket(ui, job), PrintResult::Printed);
    }
    const std::string names[] = {"lauf.pdf", "lauf-2.pdf", "lauf-3.pdf"};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(fileExists(dir.file(names[k]))) << names[k];
        // Six crosses a row, and the three "no" crosses of the additional games.
        EXPECT_EQ(measuredCrosses(dir.file(names[k]), nullptr).size(), std::size_t(6 * (k + 1) + 3))
            << names[k];
        EXPECT_FALSE(fileExists(dir.file(names[k] + ".part")));
    }
    EXPECT_FALSE(fileExists(dir.file("lauf-4.pdf")));
}

// Without a default printer the print dialog is asked once: cancelling it ends a run quietly,
// and the printer (here a PDF file) chosen in it serves the whole run and every later job.
TEST(TicketPdf, ThePrinterIsChosenOnceForTheRestOfTheRun) {
    if (!toolsPresent()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer is set up";
    TempDir dir;
    QtPlatform platform;
    std::vector<std::string> messages;
    platform.setMessageSink(&messages);
    Ui ui(platform);
    ui.mainWindow();

    // Answers the print dialog when it shows: cancels it, or chooses a PDF file.
    int dialogs = 0;
    std::string answerFile;  // empty: cancel
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            ++dialogs;
            if (answerFile.empty()) {
                dialog->reject();
                return;
            }
            const auto names = dialog->findChildren<QLineEdit*>("filename");
            ASSERT_FALSE(names.isEmpty());
            names.front()->setText(QString::fromStdString(answerFile));
            dialog->accept();
            return;
        }
    });
    watcher.start();

    TicketJob job = fullTicket(GameId::LottoSaturday, 0, 126, false);
    job.fields = 2;
    job.options = {};
    job.options.drawDays = 9;  // no draw-day cross
    job.options.duration = 6;  // and no duration cross: 12 crosses and the three "no" boxes
    EXPECT_EQ(printTicketRun(ui, {job, job, job}), PrintResult::Cancelled);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(messages.empty());

    answerFile = dir.file("wahl.pdf");
    EXPECT_EQ(printTicketRun(ui, {job, job, job}), PrintResult::Printed);
    EXPECT_EQ(printTicket(ui, job), PrintResult::Printed);
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(messages.empty());
    for (const char* name : {"wahl.pdf", "wahl-2.pdf", "wahl-3.pdf", "wahl-4.pdf"})
        EXPECT_EQ(measuredCrosses(dir.file(name), nullptr).size(), 15u) << name;
    EXPECT_FALSE(fileExists(dir.file("wahl-5.pdf")));
}

}  // namespace
}  // namespace zw::tickets

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
