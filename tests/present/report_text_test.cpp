/*
 * Checks the report window and the printing of reports and charts. ReportView keeps the top line
 * within the range that fills a page of 17 lines, and the window tests look for the same limits in
 * what ShowReportText draws and in its scroll bar. Events are queued before the call and must end
 * with one that closes the window, since the call returns only then. Print calls are recorded in
 * order, so the tests compare them by position in the list.
 */
#include "present/report_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "present/draw.h"
#include "present/palette.h"
#include "support/fake_platform.h"

namespace zw {
namespace {

// The highest top line is the count less 17, so 40 lines stop at 23. A page key moves by 16, which
// keeps one line in view: from 16, PageDown would reach 32 and is held at 23. In the last row the
// top goes 0, 1, 2, 18, 17.
TEST(ReportView, ScrollKeysStayInsideTheText) {
    struct Case {
        int count, top;
        std::vector<int> keys;
        int expected;
    };
    const Case cases[] = {
        {17, 0, {vk::PageDown}, 0},  // a padded short report cannot move
        {17, 0, {vk::End}, 0},
        {40, 0, {vk::End}, 23},
        {40, 16, {vk::PageDown}, 23},
        {40, 0, {vk::PageDown}, 16},
        {40, 23, {vk::Down}, 23},
        {40, 5, {vk::PageUp}, 0},
        {40, 0, {vk::Up}, 0},
        {40, 30, {vk::Home}, 0},
        {100, 0, {vk::Down, vk::Down, vk::PageDown, vk::Up}, 17},
    };
    for (const Case& c : cases) {
        ReportView v{c.top, c.count};
        for (int k : c.keys) v.key(k);
        EXPECT_EQ(v.top, c.expected) << c.count << " from " << c.top;
    }
    ReportView v{0, 40};
    v.wheel(-1);  // towards the user: down
    EXPECT_EQ(v.top, 1);
    v.wheel(1);
    v.wheel(1);
    EXPECT_EQ(v.top, 0);
    v.scrollTo(-5);
    EXPECT_EQ(v.top, 0);
    v.scrollTo(500);
    EXPECT_EQ(v.top, 23);
}

class ReportWindowTest : public ::testing::Test {
protected:
    // Each line carries its index, so a drawn text tells which line it came from.
    ReportText lines(int n) {
        ReportText t;
        for (int i = 0; i < n; ++i) t.add("Zeile " + std::to_string(i));
        return t;
    }
    FakePlatform fake;
    Ui ui{fake};
};

TEST_F(ReportWindowTest, PadsShortTextsAndClosesOnEveryExit) {
    // Each entry must close the window by itself; the empty script afterwards shows that its event
    // was taken.
    const std::vector<std::vector<Event>> exits = {
        {Event::keyDown(vk::Escape)},
        {Event::character(U'o')},
        {Event::character(U'O')},
        {Event::mouse(2, 5, 5, kTextWindow)},
        {Event::close(kTextWindow)},
        {Event::formEvt("txt", "cmd1", FormEventKind::Click)},
        {Event::formEvt("txt", "", FormEventKind::Close)},
    };
    for (const auto& exit : exits) {
        ReportText t = lines(5);
        for (const Event& e : exit) fake.push(e);
        ui.stopRequested = true;  // left over from an earlier command: cleared on closing
        // The padding is done in the caller's own text: its 5 lines are 17 after the call, the
        // added ones a single blank.
        ShowReportText(ui, t, "Reihen");
        EXPECT_EQ(t.count(), 17);
        EXPECT_EQ(t.lines[16], " ");
        EXPECT_FALSE(fake.window(kTextWindow));
        EXPECT_TRUE(fake.forms.empty());
        EXPECT_TRUE(fake.script.empty());
        EXPECT_FALSE(ui.stopRequested);
    }
}

TEST_F(ReportWindowTest, DrawsPagesAndTheEighteenthLine) {
    ReportText t = lines(40);
    fake.pushKey(vk::PageDown);
    fake.pushKey(vk::End);
    fake.pushKey(vk::Escape);
    ShowReportText(ui, t, "Ziehungen");
    // The window is closed by now, so window() would find nothing; lastWindow still gives access
    // to its recording.
    FakeWindow* w = fake.lastWindow(kTextWindow);
    ASSERT_TRUE(w);
    const auto& texts = w->recording().texts;
    // The first page: line 0 at the top, padded to 59 characters; the 18th line partly below.
    auto firstAt = [&](int y) -> std::string {
        // The recording keeps the texts of all redraws. This search returns the earliest one at a
        // height, thus the first page, while lastAt has to give the latest.
        for (const auto& x : texts)
            if (x.x == 14 && x.y == y) return x.text;
        return "";
    };
    auto lastAt = [&](int y) { return w->recording().textAt(14, y)->text; };
    // "Zeile 0" has 7 characters, and 52 blanks fill it up to 59.
    EXPECT_EQ(firstAt(58), "Zeile 0" + std::string(52, ' '));
    EXPECT_EQ(firstAt(58 + 14 * 17).substr(0, 8), "Zeile 17");
    // After End: lines 23..39 and 42 blanks where an 18th line would be.
    EXPECT_EQ(lastAt(58).substr(0, 8), "Zeile 23");
    EXPECT_EQ(lastAt(58 + 14 * 16).substr(0, 8), "Zeile 39");
    // The blanks have to be drawn, as they cover what the page before left at this height.
    EXPECT_EQ(lastAt(58 + 14 * 17), std::string(42, ' '));
    EXPECT_EQ(w->scrollValue, 23);
    EXPECT_EQ(w->scrollMax, 23);
}

// The print question comes twice, once by key and once by button. The first is answered no and the
// second yes, so exactly one print job may begin.
TEST_F(ReportWindowTest, ScrollBarAndPrintQuestion) {
    ReportText t = lines(40);
    fake.push(Event::scroll(30, kTextWindow));  // beyond the end: clamped
    fake.pushText("d");
    fake.pushText("n");  // "Text ausdrucken?" answered no
    fake.pushFormClick("txt", "cmd2");
    fake.pushText("j");
    fake.pushKey(vk::Escape);
    ShowReportText(ui, t, "Ziehungen");
    EXPECT_EQ(fake.lastWindow(kTextWindow)->scrollValue, 23);
    int begins = 0;
    for (const auto& c : fake.printed) begins += c.what == "begin";
    EXPECT_EQ(begins, 1);
}

// What a glyph left between two rows (an accent, a descender) goes when the text scrolls.
TEST_F(ReportWindowTest, ScrollingLeavesNoPixelsOfEarlierLines) {
    ReportText t = lines(40);
    bool marked = false;
    // Sets a black pixel while the first scroll event is being delivered, before the redraw that
    // has to remove it. The flag keeps later events from setting it again.
    fake.onEvent = [&](const Event& e) {
        if (marked || e.type != EventType::Scroll) return;
        marked = true;
        fake.window(kTextWindow)->canvas().setPixel(100, 52 + 6 + 14 * 3 + 13, 0x000000);
    };
    fake.push(Event::scroll(5, kTextWindow));
    fake.pushKey(vk::Escape);
    ShowReportText(ui, t, "Ziehungen");
    // Without this check the test would also pass if the pixel had never been set.
    ASSERT_TRUE(marked);
    EXPECT_EQ(fake.lastWindow(kTextWindow)->canvas().pixel(100, 52 + 6 + 14 * 3 + 13),
              pal(colour::White));
}

TEST_F(ReportWindowTest, PrintsPageByPage) {
    ReportText t = lines(100);
    t.lines[3] = "a\tb";
    PrintReportText(ui, t);
    ASSERT_FALSE(fake.printed.empty());
    EXPECT_EQ(fake.printed.front().what, "begin");
    EXPECT_EQ(fake.printed.front().text, "Textdruck");
    EXPECT_EQ(fake.printed[1].what, "font");
    EXPECT_EQ(fake.printed[1].text, "Courier New");
    // The page of 4800 by 6600 is divided into 84 columns and 72 rows; integer division gives 57
    // and 91. Text therefore starts at x = 114 and the footer at x = 3990.
    const int c = 4800 / 84, h = 6600 / 72;
    std::vector<std::string> footers;
    int pages = 1, lines = 0;
    for (const auto& call : fake.printed) {
        if (call.what == "page") ++pages;
        if (call.what == "text" && call.text.rfind("Seite ", 0) == 0) {
            footers.push_back(call.text);
            EXPECT_EQ(call.x, 70 * c);
        } else if (call.what == "text") {
            EXPECT_EQ(call.x, 2 * c);
            ++lines;
        }
    }
    EXPECT_EQ(lines, 100);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(footers, std::vector<std::string>{"Seite 1"});  // the last page has none
    EXPECT_EQ(fake.printed[2].y, 2 * h);
    EXPECT_EQ(fake.printed[5].text, "a        b");  // the tab became 8 blanks
    EXPECT_EQ(fake.printed.back().what, "end");
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ReportWindowTest, PrintErrorsAreReported) {
    fake.failPrintAfter = 3;
    PrintReportText(ui, lines(10));
    EXPECT_EQ(fake.messages, std::vector<std::string>{"Fehler beim Ausdruck!"});
    // The count of messages goes on from the failed job above, so 2 means one more for the missing
    // printer.
    fake.printerAvailable = false;
    PrintChart(ui);
    EXPECT_EQ(fake.messages.size(), 2u);
}

TEST_F(ReportWindowTest, PrintChartScalesThePictureToThePage) {
    // A canvas that keeps only its pixels: the picture, the step buttons covered.
    ui.mainCanvas().fillRect(0, 0, 1002, 433, 0x123456);
    PrintChart(ui);
    ASSERT_EQ(fake.printed.size(), 5u);
    EXPECT_EQ(fake.printed[1].what, "image");
    EXPECT_EQ(fake.printed[1].text, "1003x434");
    EXPECT_EQ(fake.printed[2].text, "21x26");
    EXPECT_EQ(fake.printed[3].text, "21x26");
    fake.printed.clear();
    fake.messages.clear();

    // One that records its drawing (as on screen) is printed as that drawing.
    fake.fakeWindow(kMainWindow)->recording().recordDrawing();
    ui.mainCanvas().fillRect(0, 0, 1002, 433, 0x123456);
    // Drawn into the recording on purpose, to show that printing leaves it out.
    DrawStepButton(ui.mainCanvas(), false, 502, 2, "-");
    PrintChart(ui, "Lotto – Häufigkeit – Ziehungen 1 bis 40");
    // begin, font, heading, the chart, end.
    std::string calls;
    for (const auto& c : fake.printed) calls += c.what + " ";
    ASSERT_EQ(fake.printed.size(), 5u) << calls;
    // Integer division gives u = 4 and v = 13. The chart thus stands at 160, 286 and is 4800 - 320
    // = 4480 wide; its height 4480 * 434 / 1003 = 1938.5 is rounded up to 1939.
    const int u = 4800 / 1080, v = 6600 / 500;
    EXPECT_EQ(fake.printed[2].what, "text");
    EXPECT_EQ(fake.printed[2].text, "Lotto – Häufigkeit – Ziehungen 1 bis 40");
    EXPECT_EQ(fake.printed[2].x, 40 * u);
    const auto& chart = fake.printed[3];
    // The recorded drawing, at the page's resolution, the aspect kept; the step buttons left out.
    EXPECT_EQ(chart.what, "picture");
    EXPECT_EQ(chart.x, 40 * u);
    EXPECT_EQ(chart.y, 22 * v);
    EXPECT_EQ(chart.w, 4800 - 80 * u);
    EXPECT_EQ(chart.h, int(std::lround((4800 - 80 * u) * 434.0 / 1003)));
    EXPECT_EQ(chart.text, "1003x434 2");  // the canvas's first fill and ours; not the button
    EXPECT_EQ(fake.messages, std::vector<std::string>{"Die Grafik wurde an den Drucker gedruckt."});
}

}  // namespace
}  // namespace zw
