/*
 * Feeds AskBox scripted events and checks the number it returns: the position of the chosen button
 * counted from 1, or 99 when the box is left without a choice. The call runs until it has an
 * answer, so each test queues its input in the FakePlatform beforehand. What was drawn is read
 * back from the fake window and the main canvas.
 */
#include "present/ask_box.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace zw {
namespace {

class AskBoxTest : public ::testing::Test {
protected:
    // Buttons are separated by "|", and "_" stands before the letter that chooses the button. The
    // focus counts from 1, like the result.
    int ask(const std::string& buttons = "_JA|_NEIN", int focus = 1) {
        return AskBox(ui, ui.mainWindow(), 300, 150, "Text ausdrucken?", buttons, focus);
    }
    // Has to be declared before ui, which is constructed from it.
    FakePlatform fake;
    Ui ui{fake};
};

TEST_F(AskBoxTest, KeysChooseButtons) {
    struct Case {
        std::vector<Event> input;
        int expected;
    };
    const Case cases[] = {
        {{Event::character(U'n')}, 2},
        {{Event::character(U'J')}, 1},
        {{Event::character(U'x'), Event::character(U'j')}, 1},  // other letters are ignored
        {{Event::keyDown(vk::Escape)}, 99},
        {{Event::keyDown(vk::Return)}, 1},
        {{Event::keyDown(vk::Right), Event::keyDown(vk::Return)}, 2},
        {{Event::keyDown(vk::Right), Event::keyDown(vk::Right), Event::keyDown(vk::Return)}, 1},
        {{Event::keyDown(vk::Left), Event::keyDown(vk::Return)}, 2},  // wraps round
        {{Event::mouse(2, 5, 5)}, 99},
        {{Event::close(0)}, 99},
    };
    for (const Case& c : cases) {
        for (const Event& e : c.input) fake.push(e);
        EXPECT_EQ(ask(), c.expected);
        // The fake is shared by all rows, so an event left unread would be taken as input by the
        // next row.
        EXPECT_TRUE(fake.script.empty());
    }
}

TEST_F(AskBoxTest, ClickOnAButtonAndTheAreaIsRestored) {
    Canvas& c = ui.mainCanvas();
    // A single known colour makes any pixel that the box fails to restore show up in the
    // comparison.
    c.fillRect(0, 0, 1002, 493, rgb(1, 2, 3));
    const Image before = c.copyArea(0, 0, 1003, 494);
    // Find the second button from the drawn labels: labels are drawn at button x + 10.
    fake.push(Event::keyDown(vk::Left));  // a redraw so that the labels are recorded once more
    fake.push(Event::keyDown(vk::Right));
    fake.pushClick(0, 0);  // outside the buttons: nothing
    fake.script.push_back(Event::keyDown(vk::Escape));
    EXPECT_EQ(ask(), 99);
    const auto& texts = fake.fakeWindow(0)->recording().texts;
    // The label is recorded again at each redraw; the loop keeps the last position. If none is
    // found, the -1 fails the ASSERT before a click is computed from it.
    int nx = -1, ny = -1;
    for (const auto& t : texts)
        if (t.text == " NEIN") {
            nx = t.x;
            ny = t.y;
        }
    ASSERT_GE(nx, 300);
    EXPECT_EQ(c.copyArea(0, 0, 1003, 494).pixels, before.pixels);

    // Taking off the label's offset of 10 and 6 gives the button's corner; the click lands 2
    // pixels inside it.
    fake.pushClick(nx - 10 + 2, ny - 6 + 2);
    EXPECT_EQ(ask(), 2);
    EXPECT_EQ(c.copyArea(0, 0, 1003, 494).pixels, before.pixels);
}

TEST_F(AskBoxTest, FocusAndManyButtons) {
    fake.pushKey(vk::Return);
    EXPECT_EQ(ask("_A|_B|_C", 3), 3);
    fake.pushText("b");
    EXPECT_EQ(ask("_A|_B|_C", 3), 2);
    // More than ten lines or buttons are cut to ten.
    fake.pushText("k");
    // The letter K belongs to the eleventh button, which was cut, so it is ignored and only Escape
    // ends the call.
    fake.pushKey(vk::Escape);
    EXPECT_EQ(ask("_1|_2|_3|_4|_5|_6|_7|_8|_9|_0|_K"), 99);
    fake.pushText("0");
    EXPECT_EQ(ask("_1|_2|_3|_4|_5|_6|_7|_8|_9|_0|_K"), 10);
}

}  // namespace
}  // namespace zw
