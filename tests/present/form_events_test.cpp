/*
 * Checks the three waits that read the fake platform's event script until something fits the
 * awaited form. nextFormEvent returns any event of that form except its Close, nextFormClick only
 * clicks, and nextDialogClick also gives up on the main window's close box or once the form is
 * closed. An empty result means that the wait has ended. The tests queue their events first and
 * then look at what is left in the script, which shows how far a wait has read.
 */
#include "present/form_events.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace zw {
namespace {

class FormEventsTest : public ::testing::Test {
protected:
    void pushForm(const std::string& form, const std::string& control, FormEventKind kind,
                  int value = 0) {
        fake.push(Event::formEvt(form, control, kind, value));
    }
    FakePlatform fake;
    // Members are initialised in the order of their declaration, so fake must stand above ui,
    // which is built from it.
    Ui ui{fake};
};

TEST_F(FormEventsTest, OtherWindowsAndFormsAreSkippedAlsoTheirClose) {
    fake.pushKey(vk::Escape);
    fake.pushClick(5, 5);
    pushForm("andere", "", FormEventKind::Close);
    pushForm("andere", "cmd1", FormEventKind::Click);
    pushForm("eigen", "scl1", FormEventKind::Change, 7);
    const auto e = nextFormEvent(ui, "eigen");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->control, "scl1");
    EXPECT_EQ(e->formEvent, FormEventKind::Change);
    EXPECT_EQ(e->value, 7);
    EXPECT_TRUE(fake.script.empty());
}

// One Close for each of the two waits, as each uses up the one that ends it.
TEST_F(FormEventsTest, TheFormsCloseEndsTheWait) {
    pushForm("eigen", "", FormEventKind::Close);
    pushForm("eigen", "", FormEventKind::Close);
    pushForm("eigen", "cmd1", FormEventKind::Click);
    EXPECT_FALSE(nextFormEvent(ui, "eigen"));
    EXPECT_FALSE(nextFormClick(ui, "eigen"));
    EXPECT_EQ(fake.script.size(), 1u);  // the click after the Close is left alone
}

TEST_F(FormEventsTest, ACloseRequestEndsTheWait) {
    // With a command running, the main window's close box becomes a close request and ends even
    // the plain wait.
    ui.commandRunning = true;
    fake.push(Event::close(kMainWindow));
    pushForm("eigen", "cmd1", FormEventKind::Click);
    EXPECT_FALSE(nextFormClick(ui, "eigen"));
    EXPECT_TRUE(ui.closeRequested);
    EXPECT_EQ(fake.script.size(), 1u);
}

TEST_F(FormEventsTest, AClickWaitSkipsTheFormsOtherEvents) {
    pushForm("eigen", "ed1", FormEventKind::KeyUp, vk::Return);
    pushForm("eigen", "scl1", FormEventKind::Change, 3);
    pushForm("eigen", "cmd2", FormEventKind::Click);
    pushForm("eigen", "", FormEventKind::Close);
    const auto e = nextFormClick(ui, "eigen");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->control, "cmd2");
    EXPECT_FALSE(nextFormClick(ui, "eigen"));
    EXPECT_TRUE(fake.script.empty());
}

TEST_F(FormEventsTest, ADialogEndsOnTheMainWindowsCloseBoxOutsideACommand) {
    auto form = fake.createForm("dlg", "Dialog", 0, 0, 100, 100);
    form->show();
    pushForm("dlg", "cmd1", FormEventKind::Click);
    fake.push(Event::close(kMainWindow));
    pushForm("dlg", "cmd1", FormEventKind::Click);
    const auto e = nextDialogClick(ui, *form);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->control, "cmd1");
    EXPECT_FALSE(nextDialogClick(ui, *form));
    EXPECT_FALSE(ui.closeRequested);  // no command runs: the close box is only an event
    EXPECT_EQ(fake.script.size(), 1u);
    // The plain wait passes over it.
    fake.script.push_front(Event::close(kMainWindow));
    // Left in the script are the close box, put back in front, and the second click.
    ASSERT_TRUE(nextFormClick(ui, "dlg"));
    EXPECT_TRUE(fake.script.empty());
}

TEST_F(FormEventsTest, ADialogEndsOnceItsFormIsNoLongerOpen) {
    auto form = fake.createForm("dlg", "Dialog", 0, 0, 100, 100);
    form->show();
    // Closes the form while the click is being delivered: the click leaves the script but must not
    // be returned.
    fake.onEvent = [&](const Event&) { form->close(); };
    pushForm("dlg", "cmd1", FormEventKind::Click);
    EXPECT_FALSE(nextDialogClick(ui, *form));
    EXPECT_TRUE(fake.script.empty());
}

}  // namespace
}  // namespace zw
