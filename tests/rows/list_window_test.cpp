/*
 * Checks the scrolling arithmetic of a list by itself, then the list window built on it, using a
 * fake platform in place of a display. The window tests queue their events first and then call
 * next() or ask(), which take them from the script in order. What was drawn, the button bar and
 * the scroll bar are read back from the fake. The window and its bar live as long as the
 * ListWindow object.
 */
#include "present/list_window.h"

#include <gtest/gtest.h>

#include "present/palette.h"
#include "support/fake_platform.h"

namespace zw {
namespace {

TEST(ListPager, KeysWheelAndScrollBarStayInsideTheList) {
    struct Case {
        int lines, step, top;
        std::vector<int> keys;
        int expected;
    };
    // In the last case two pages down and one line up give 1 + 14 + 14 - 1 = 28.
    const Case cases[] = {
        // The draw list and the row editor: 18 lines a page, step 17.
        {101, 17, 84, {vk::Down}, 84},
        {101, 17, 84, {vk::PageUp}, 67},
        {101, 17, 10, {vk::PageUp}, 1},
        {101, 17, 1, {vk::Up}, 1},
        {101, 17, 80, {vk::PageDown}, 84},
        {101, 17, 50, {vk::Home}, 1},
        {101, 17, 1, {vk::End}, 84},
        {10, 17, 1, {vk::End}, 1},  // a short list never scrolls
        {10, 17, 1, {vk::PageDown, vk::Down}, 1},
        // The draw entry: 15 lines, step 14.
        {20, 14, 6, {vk::PageUp}, 1},
        {20, 14, 1, {vk::PageDown}, 6},
        {100, 14, 1, {vk::PageDown, vk::PageDown, vk::Up}, 28},
    };
    for (const Case& c : cases) {
        ListPager p{c.lines, c.step, c.top};
        for (int k : c.keys) EXPECT_TRUE(p.key(k));
        EXPECT_EQ(p.topLine, c.expected) << c.lines << "/" << c.step << " from " << c.top;
    }
    ListPager p{101, 17, 84};
    EXPECT_FALSE(p.key(vk::Left));
    p.wheel(-1);  // towards the user: down, but not past the last page
    EXPECT_EQ(p.topLine, 84);
    p.wheel(1);
    EXPECT_EQ(p.topLine, 83);
    // Both ends of the scroll range: 0 gives the first line, and 1000, far beyond the list, stops
    // at the last top.
    p.scrollTo(0);
    EXPECT_EQ(p.topLine, 1);
    p.scrollTo(1000);
    EXPECT_EQ(p.topLine, 84);
}

// The Ui is constructed on the fake platform, so the platform has to be declared before it.
class ListWindowTest : public ::testing::Test {
protected:
    ListWindowSpec drawListSpec() {
        ListWindowSpec s;
        s.caption = "Bisherige Ziehungen anzeigen";
        s.heading = "Datum           Gewinnzahlen ";
        s.textX = 24;
        s.lowerLines = 0;
        s.buttons = {{200, "&OK", 0}, {300, "&Drucken", 0}, {310, "&TXT-Datei", 0}};
        return s;
    }
    FakePlatform fake;
    Ui ui{fake};
};

TEST_F(ListWindowTest, FrameLinesAndButtons) {
    ListWindowSpec spec = drawListSpec();
    spec.buttons.push_back({380, "Reihe &löschen", 1});
    {
        // The inner block ends the window's life before the last two checks, which look for a
        // window or bar left behind.
        ListWindow w(ui, spec);
        FakeWindow& fw = *fake.fakeWindow(kListWindow);
        EXPECT_EQ(fw.title, "Bisherige Ziehungen anzeigen");
        EXPECT_TRUE(fw.recording().hasText("Datum           Gewinnzahlen "));
        EXPECT_TRUE(fw.recording().hasText(std::string(43, '=')));
        // List slots count from 0, so 0 and 17 are the first and last of the 18 lines.
        w.drawListLine(0, "erste");
        w.drawListLine(17, "letzte");
        w.drawListLine(18, "keine");  // outside the list: not drawn
        EXPECT_EQ(w.listY(17) - w.listY(0), 17 * kListLineHeight);
        ASSERT_TRUE(fw.recording().textAt(24, w.listY(0)));
        EXPECT_EQ(fw.recording().textAt(24, w.listY(17))->text, "letzte");
        EXPECT_FALSE(fw.recording().hasText("keine"));
        EXPECT_GT(w.listY(0), 54);  // under the heading and the rule

        // The bar is a form of its own, and its buttons are named "cmd" plus their number.
        FakeForm& bar = *fake.forms.at("dlg3");
        EXPECT_EQ(bar.controls.at("cmd300").spec.caption, "&Drucken");
        EXPECT_EQ(bar.controls.at("cmd200").spec.y, bar.controls.at("cmd310").spec.y);
        EXPECT_GT(bar.controls.at("cmd380").spec.y, bar.controls.at("cmd200").spec.y);
        w.enableButton(300, false);
        EXPECT_FALSE(bar.controls.at("cmd300").enabled);
        w.setScrollRange(116, 17);
        w.setScrollValue(40);
        EXPECT_TRUE(fw.scrollVisible);
        EXPECT_EQ(fw.scrollMax, 116);
        EXPECT_EQ(fw.scrollValue, 40);
        // The scroll bar stands in the list's sunken box, right of the widest draw line
        // (50 characters) and up against the box's inner edge.
        const auto [sx, sy, sw, sh] = fw.scrollArea;
        const Canvas& c = fw.canvas();
        EXPECT_GE(sw, 14);
        // Characters are 8 pixels wide, so the bar must start at 24 + 400 = 424 or further right,
        // or it would cover the end of a full line.
        EXPECT_GE(sx, spec.textX + 8 * 50);
        // White on both sides of the bar's left edge and at its lower right corner shows that it
        // lies inside the box and not on the bevel.
        EXPECT_EQ(c.pixel(sx - 1, w.listY(0)), pal(colour::White));
        EXPECT_EQ(c.pixel(sx, sy), pal(colour::White));
        EXPECT_EQ(c.pixel(sx + sw - 1, sy + sh - 1), pal(colour::White));
        EXPECT_NE(c.pixel(sx, sy - 1), pal(colour::White));  // the box's shaded upper edge
        // Up to the box's inner right and lower edges (its light bevel lies beyond).
        EXPECT_EQ(sx + sw, c.width() - 6);
        // listY(18) is where a nineteenth line would begin, just under the last slot.
        EXPECT_EQ(sy + sh - 1, w.listY(18));
    }
    EXPECT_FALSE(fake.window(kListWindow));
    EXPECT_TRUE(fake.forms.empty());
}

TEST_F(ListWindowTest, InputsOfTheWindowAndItsBar) {
    ListWindow w(ui, drawListSpec());
    // The first four events produce no input: three belong elsewhere and a left click in the list
    // means nothing. The first next() has to pass over all of them and return the button click
    // behind them.
    fake.push(Event::scroll(7, kMainWindow));  // not this window's scroll bar: dropped
    fake.push(Event::formEvt("andere", "cmd200", FormEventKind::Click));  // another form
    fake.push(Event::close(2));                                           // the text window
    fake.push(Event::mouse(1, 10, 10, kListWindow));
    fake.push(Event::formEvt("dlg3", "cmd310", FormEventKind::Click));
    // A control that isn't a button is reported by its whole name, while "cmd310" arrives as the
    // number 310.
    fake.push(Event::formEvt("dlg3", "ed391", FormEventKind::Change, 3));
    fake.push(Event::scroll(12, kListWindow));
    fake.push(Event::wheel(-1, kListWindow));
    fake.push(Event::keyDown(vk::PageUp, 100));  // typed while the bar has the focus
    fake.push(Event::character(U'7', kListWindow));
    // A right click, closing the bar and closing the window all come back as Close, so callers
    // need only one way out.
    fake.push(Event::mouse(2, 10, 10, kListWindow));
    fake.push(Event::formEvt("dlg3", "", FormEventKind::Close));
    fake.push(Event::close(kListWindow));

    using K = ListInput::Kind;
    ListInput in = w.next();
    EXPECT_EQ(in.kind, K::Button);
    EXPECT_EQ(in.button, 310);
    in = w.next();
    EXPECT_EQ(in.kind, K::Control);
    EXPECT_EQ(in.control, "ed391");
    in = w.next();
    EXPECT_EQ(in.kind, K::Scroll);
    EXPECT_EQ(in.value, 12);
    in = w.next();
    EXPECT_EQ(in.kind, K::Wheel);
    EXPECT_EQ(in.delta, -1);
    in = w.next();
    EXPECT_EQ(in.kind, K::Key);
    EXPECT_EQ(in.key, vk::PageUp);
    in = w.next();
    EXPECT_EQ(in.kind, K::Char);
    EXPECT_EQ(in.ch, U'7');
    EXPECT_EQ(w.next().kind, K::Close);
    EXPECT_EQ(w.next().kind, K::Close);
    EXPECT_EQ(w.next().kind, K::Close);
    // Thirteen events went in and nine inputs came out, with nothing left over in the script.
    EXPECT_TRUE(fake.script.empty());
}

TEST_F(ListWindowTest, ACancelledCommandEndsTheLoop) {
    ListWindow w(ui, drawListSpec());
    // While a command runs, closing the main window reaches this loop as Cancel rather than Close,
    // and the wish to quit stays noted in the Ui.
    ui.commandRunning = true;
    fake.push(Event::close(kMainWindow));
    EXPECT_EQ(w.next().kind, ListInput::Kind::Cancel);
    EXPECT_TRUE(ui.closeRequested);
}

TEST_F(ListWindowTest, AskBoxOverTheList) {
    ListWindow w(ui, drawListSpec());
    // The underscore marks the key of an answer, so "j" picks "_JA", and answers are counted from
    // 1. The question is drawn in the list window itself.
    fake.pushText("j");
    EXPECT_EQ(w.ask("Ziehungen ausdrucken?", "_JA|_NEIN"), 1);
    EXPECT_TRUE(fake.fakeWindow(kListWindow)->recording().hasText("Ziehungen ausdrucken?"));
}

}  // namespace
}  // namespace zw
