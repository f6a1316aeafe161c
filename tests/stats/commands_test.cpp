// The statistics commands with their console, driven by keys and clicks as a user would.

#include "stats/commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "draws/calendar.h"
#include "present/palette.h"
#include "present/report_text.h"
#include "rows/row_store.h"
#include "stats/chart_randomness.h"
#include "support/draw_history.h"
#include "support/fake_platform.h"

namespace zw {
namespace {

class StatsCommandTest : public ::testing::Test {
protected:
    void load(GameId id, const std::vector<std::vector<std::uint8_t>>& draws) {
        game = deriveGame(id);
        fillTable(table, id, draws);
    }
    // How often the work canvas drew the given title.
    int drawn(const std::string& title) {
        if (!st.work) return 0;
        const auto& texts = static_cast<RecordingCanvas&>(*st.work).texts;
        return int(std::count_if(texts.begin(), texts.end(),
                                 [&](const TextCall& t) { return t.text == title; }));
    }
    int consoles() {
        return int(std::count(fake.formsCreated.begin(), fake.formsCreated.end(), "konsole"));
    }
    void ok() { fake.pushFormClick("konsole", "cmd1"); }

    FakePlatform fake;
    Ui ui{fake};
    CurrentGame game;
    DrawTable table;
    StatState st;
    StatsContext ctx{ui, game, table, st};
    const std::string freqTitle = "Häufigkeiten der Gewinnzahlen für den:";
};

TEST_F(StatsCommandTest, ConsoleStepsTheRangeAndRedraws) {
    load(GameId::Lotto, randomDraws(GameId::Lotto, 30, 1));
    fake.pushText("-");
    fake.pushText("-");
    fake.pushClick(510, 10);  // the "-" button
    fake.pushText("+");
    ok();
    ok();
    ShowFrequency(ctx);
    EXPECT_EQ(table.rangeLast, 28);
    EXPECT_EQ(table.rangeCount, 28);
    EXPECT_EQ(drawn(freqTitle), 1 + 4);
    EXPECT_EQ(consoles(), 2);  // then the Superzahl chart
    EXPECT_EQ(drawn("Häufigkeiten der SuperZahlen für den:"), 1);
    EXPECT_TRUE(fake.forms.empty());
    // The chart on screen is the one drawn off screen, copied in one piece.
    EXPECT_EQ(ui.mainCanvas().copyArea(0, 0, 1003, 434).pixels,
              st.work->copyArea(0, 0, 1003, 434).pixels);
}

TEST_F(StatsCommandTest, ConsoleLeavesTheBottomLineInSightAndHasNoEmptyHalf) {
    load(GameId::Lotto, randomDraws(GameId::Lotto, 5, 1));
    Window& main = ui.mainWindow();
    struct Seen {
        int x, y, w, h, buttonsBottom, bottom;
    } seen{};
    fake.onEvent = [&](const Event&) {
        const FakeForm* f = fake.forms.count("konsole") ? fake.forms.at("konsole") : nullptr;
        if (!f) return;
        int bottom = 0, buttons = 0;
        for (const auto& [name, c] : f->controls) {
            bottom = std::max(bottom, c.spec.y + c.spec.h);
            if (name.size() == 4 && name.rfind("cmd", 0) == 0 && name[3] <= '4')
                buttons = std::max(buttons, c.spec.y + c.spec.h);
        }
        seen = {f->x, f->y, f->w, f->h, buttons, bottom};
    };
    fake.pushFormClick("konsole", "cmd4");
    ShowFrequency(ctx);
    EXPECT_EQ(seen.x, main.x() + 288);
    // The bottom line with the game's name ends at y = 469 of the main window.
    EXPECT_GE(seen.y, main.y() + 470);
    EXPECT_EQ(seen.buttonsBottom, 16 + 28);
    // Below the buttons the randomness test; then the same margin as above the buttons.
    EXPECT_GT(seen.bottom, seen.buttonsBottom);
    EXPECT_EQ(seen.h - seen.bottom, 16);

    // A chart without a test keeps the console one row of buttons high.
    fake.pushFormClick("konsole", "cmd4");
    ShowPairs(ctx);
    EXPECT_EQ(seen.bottom, 16 + 28);
    EXPECT_EQ(seen.h - seen.bottom, 16);
}

TEST_F(StatsCommandTest, TheConsoleShowsTheRandomnessTestOfTheRangeShown) {
    load(GameId::Lotto, randomDraws(GameId::Lotto, 300, 6));
    auto expected = [&](int mode) {
        std::string s;
        for (const std::string& l : TestChartRandomness({table, game}, mode).summary)
            s += (s.empty() ? "" : " ") + l;
        return s;
    };
    std::vector<std::string> labels;
    std::vector<std::string> reportLines;
    fake.onEvent = [&](const Event& e) {
        if (fake.forms.count("konsole")) {
            const auto& c = fake.forms.at("konsole")->controls.at("test");
            labels.push_back(c.text.empty() ? c.spec.caption : c.text);
        }
        if (e.type == EventType::KeyDown && e.key == vk::Escape && e.window == kTextWindow)
            for (const auto& t : fake.lastWindow(kTextWindow)->recording().texts)
                reportLines.push_back(t.text.substr(0, t.text.find_last_not_of(' ') + 1));
    };
    const std::string atLatest = expected(1);
    table.rangeLast = 250;
    const std::string at250 = expected(1);
    table.rangeLast = 300;
    ASSERT_NE(atLatest, at250);
    ASSERT_EQ(atLatest.rfind("Zufallstest: p = ", 0), 0u);

    fake.pushText("-");                     // 299
    fake.pushFormClick("konsole", "cmd5");  // the report of the test
    fake.pushKey(vk::Escape, kTextWindow);
    fake.pushFormClick("konsole", "cmd2");  // printed under the heading
    fake.pushFormClick("konsole", "cmd4");
    ShowFrequency(ctx);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.front(), atLatest);
    table.rangeLast = 299;
    EXPECT_EQ(labels.back(), expected(1));  // after the step, of the new range
    EXPECT_NE(std::find(reportLines.begin(), reportLines.end(), "Zufallstest der Häufigkeiten"),
              reportLines.end());
    EXPECT_EQ(fake.lastWindow(kTextWindow)->title, "Zufallstest");
    // The printed page: heading, then the sentences, then the chart.
    std::vector<std::string> printed;
    for (const auto& c : fake.printed)
        if (c.what == "text") printed.push_back(c.text);
    ASSERT_GE(printed.size(), 2u);
    EXPECT_NE(printed[0].find(" – Häufigkeit – Ziehungen 1 bis 299"), std::string::npos)
        << printed[0];
    EXPECT_EQ(printed[1].rfind("Zufallstest: p = ", 0), 0u) << printed[1];
}

TEST_F(StatsCommandTest, StepsStopAtTheEnds) {
    load(GameId::Lotto, randomDraws(GameId::Lotto, 3, 2));
    table.rangeLast = 1;
    fake.pushText("-");  // at draw 1: stays, and still redraws
    fake.pushText("+");
    fake.pushText("+");
    fake.pushText("+");  // at the latest draw: nothing happens
    fake.pushClick(640, 10);
    ok();
    fake.pushFormClick("konsole", "cmd4");
    ShowFrequency(ctx);
    EXPECT_EQ(table.rangeLast, 3);
    EXPECT_EQ(drawn(freqTitle), 1 + 1 + 2);
}

TEST_F(StatsCommandTest, CancelSkipsTheSecondChart) {
    load(GameId::EuroJackpot, randomDraws(GameId::EuroJackpot, 10, 3));
    fake.pushFormClick("konsole", "cmd4");
    ShowGap(ctx);
    EXPECT_EQ(consoles(), 1);
    EXPECT_TRUE(ui.stopRequested);
    EXPECT_EQ(st.barColour, 4);  // back to the usual colour

    fake.push(Event::formEvt("konsole", "", FormEventKind::Close));
    ShowOverview(ctx);
    EXPECT_EQ(consoles(), 2);

    // Closing the main window while a command runs ends the console as a cancel.
    ui.commandRunning = true;
    fake.push(Event::close(kMainWindow));
    ShowFrequency(ctx);
    EXPECT_EQ(consoles(), 3);
    EXPECT_TRUE(ui.stopRequested);
    EXPECT_TRUE(ui.closeRequested);
}

TEST_F(StatsCommandTest, HelpPrintAndTheSecondChartOfEachGame) {
    load(GameId::SwissLotto,
         randomDraws(GameId::SwissLotto, 10, 4));  // SwissLotto: no second chart
    std::vector<std::string> topics;
    ui.showHelp = [&](const std::string& t) { topics.push_back(t); };
    fake.pushKey(vk::F1, kFormWindow);
    fake.pushFormClick("konsole", "cmd3");
    fake.pushFormClick("konsole", "cmd2");
    ok();
    ShowGap(ctx);
    EXPECT_EQ(topics, (std::vector<std::string>{"Rückstand", "Rückstand"}));
    EXPECT_EQ(consoles(), 1);
    // Printed under a heading that names the game, the chart and the range.
    ASSERT_GE(fake.printed.size(), 4u);
    EXPECT_EQ(fake.printed[2].text,
              "SwissLotto 6 aus 42 – Rückstand – Ziehungen 1 bis 10, 10.01.1970 – " +
                  drawDate(GameId::SwissLotto, 10).longDate());

    load(GameId::EuroMillionen,
         randomDraws(GameId::EuroMillionen, 10,
                     5));  // EuroMillionen: the star-pair chart cannot be stepped
    ok();
    fake.pushText("-");
    ok();
    ShowPairs(ctx);
    EXPECT_EQ(table.rangeLast, 10);
    EXPECT_EQ(drawn("Häufigkeiten und Rückstände der besten SternZahlen-Paare:"), 1);
}

TEST_F(StatsCommandTest, EveryCommandRunsOnEveryGame) {
    void (*commands[])(StatsContext&) = {ShowFrequency, ShowGap,         ShowOverview, ShowPairs,
                                         ShowTriples,   ShowTwins,       ShowTriplets, ShowSmallest,
                                         ShowLargest,   ShowBorderPairs, ShowEvenOdd,  ShowLowHigh};
    for (GameId id : kAllGames) {
        for (int size : {0, 1, 40}) {
            load(id, randomDraws(id, size, 6 + gameIndex(id)));
            for (auto command : commands) {
                fake.script.clear();
                for (int i = 0; i < 3; ++i) {
                    fake.pushText("-");
                    fake.pushText("+");
                    ok();
                }
                command(ctx);
                EXPECT_EQ(st.barColour, 4);
            }
        }
    }
}

TEST_F(StatsCommandTest, DistributionsOfUnknownDrawsOnlySaySo) {
    load(GameId::Lotto, std::vector<std::vector<std::uint8_t>>(6, std::vector<std::uint8_t>(7, 0)));
    ShowEvenOdd(ctx);
    ShowLowHigh(ctx);
    EXPECT_EQ(consoles(), 0);
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_NE(fake.messages[0].find("keine Ziehung bekannt"), std::string::npos)
        << fake.messages[0];
}

TEST_F(StatsCommandTest, DistributionsOfAnEmptyTableOpenNoConsole) {
    load(GameId::Lotto, {});
    ui.mainCanvas().fillRect(0, 0, 1002, 433, 0x010203);
    ShowEvenOdd(ctx);
    ShowLowHigh(ctx);
    EXPECT_EQ(consoles(), 0);
    EXPECT_EQ(ui.mainCanvas().pixel(500, 200), 0x010203u);  // the chart area kept its picture
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

TEST_F(StatsCommandTest, NumberFrequencyOfTheRows) {
    load(GameId::Lotto, randomDraws(GameId::Lotto, 20, 9));
    RowStore rows;
    fake.pushText("o");
    ShowRowNumberFrequency(ctx, rows);  // no rows: a question box with one button
    EXPECT_TRUE(fake.fakeWindow(kMainWindow)->recording().hasText("Keine Reihen vorhanden!"));
    EXPECT_EQ(consoles(), 0);

    for (int r = 1; r <= 10; ++r)
        for (int p = 0; p < 6; ++p) rows.setValue(r, p, std::uint8_t(p + 1));
    rows.rowCount = 10;
    fake.pushText("-");  // the rows' chart cannot be stepped
    ok();
    ShowRowNumberFrequency(ctx, rows);
    EXPECT_EQ(table.rangeLast, 20);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(st.mainFreq[n], n <= 6 ? 10 : 0) << n;
    EXPECT_EQ(drawn("Häufigkeiten der Zahlen in den 10 Reihen:"), 1);
    EXPECT_EQ(consoles(), 1);

    load(GameId::SwissLotto,
         randomDraws(GameId::SwissLotto, 20, 10));  // SwissLotto: Glückszahl g counts at 43 + g
    rows.setValue(1, 6, 4);
    ok();
    ShowRowNumberFrequency(ctx, rows);
    EXPECT_EQ(st.mainFreq[47], 1);

    load(GameId::EuroJackpot,
         randomDraws(GameId::EuroJackpot, 20, 11));  // EuroJackpot: then the Euro numbers
    for (int r = 1; r <= 10; ++r) {
        rows.setValue(r, 5, 3);
        rows.setValue(r, 6, 9);
    }
    ok();
    fake.pushText("-");
    ok();
    ShowRowNumberFrequency(ctx, rows);
    EXPECT_EQ(st.extraFreq[3], 10);
    EXPECT_EQ(st.extraFreq[9], 10);
    EXPECT_EQ(table.rangeLast, 20);
    EXPECT_EQ(drawn("Häufigkeiten der EuroZahlen für den:"), 1);
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// "-" and "+" land on known draws: an unknown one would show the same chart again.
TEST_F(StatsCommandTest, StepsGoOverUnknownDraws) {
    auto draws = randomDraws(GameId::AustrianLotto, 10, 4);
    for (int n : {5, 6, 9}) std::fill(draws[n - 1].begin(), draws[n - 1].end(), std::uint8_t(0));
    load(GameId::AustrianLotto, draws);
    table.rangeLast = 7;
    struct Step {
        const char* key;
        int rangeLast;
    };
    for (const Step& s : {Step{"-", 4}, Step{"+", 7}, Step{"+", 8}, Step{"+", 10}, Step{"+", 10}}) {
        SCOPED_TRACE(s.key);
        fake.pushText(s.key);
        fake.pushFormClick("konsole", "cmd4");
        ShowFrequency(ctx);
        EXPECT_EQ(table.rangeLast, s.rangeLast);
    }
}

}  // namespace
}  // namespace zw
