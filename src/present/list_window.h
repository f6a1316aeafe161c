#pragma once
// Window 1: the scrolling list window shared by the draw list, the draw entry and the row
// editor. It draws the frame (caption line, optional column heading, the rule of "=", the list
// of `listLines` lines 13 pixels apart and `lowerLines` lines under it in their own box), hosts
// the button bar and the vertical scroll bar, and turns the platform's events into the few
// inputs these dialogs react to. What the lines say, and what a key does, is the owner's part.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"
#include "present/ui.h"

namespace zw {

constexpr int kListWindow = 1;
constexpr int kListLineHeight = 13;

// The scroll state of a list: `topLine` is the 1-based number of the first line shown; the
// highest top line is max(listLineCount - pageStep, 1). Used with pageStep 17 by the draw list
// and the row editor (18 lines a page) and 14 by the draw entry (15 lines).
struct ListPager {
    int listLineCount = 1;
    int pageStep = 17;
    int topLine = 1;

    int lastTop() const { return listLineCount - pageStep > 1 ? listLineCount - pageStep : 1; }
    void lineUp();
    void lineDown();
    void pageUp();
    void pageDown();
    void home() { topLine = 1; }
    void end() { topLine = lastTop(); }
    // The scroll bar's position, kept between 1 and the last top line.
    void scrollTo(int position);
    // +1 (away from the user) is one line up, -1 one line down.
    void wheel(int delta);
    // Up, Down, Page up, Page down, Home and End; false for any other key.
    bool key(int virtualKey);
};

struct ListButton {
    int id = 0;           // the control id; the bar's control is "cmd" followed by it
    std::string caption;  // "&" marks the access key: "&OK"
    int bar = 0;          // 0 the first row of buttons, 1 the second
};

struct ListWindowSpec {
    std::string caption;  // the caption line, also the window's title
    std::string heading;  // the column heading over the rule, "" for none
    int ruleLength = 43;  // "=" characters
    int textX = 8;        // left edge of the list lines
    int listLines = 18;
    int lowerLines = 1;  // lines in the box under the list (editing line, entry heading/line)
    int width = 470;
    std::vector<ListButton> buttons;
    std::string barName = "dlg3";  // the form name of the button bar
    std::string hint;              // a line under the boxes that says how to type, or ""
};

// One input for the owner's loop.
struct ListInput {
    enum class Kind {
        Key,      // key: a virtual key code (navigation, Return, Back, Escape)
        Char,     // ch: a typed character
        Wheel,    // delta: +1 away from the user, -1 towards
        Scroll,   // value: the new position of the scroll bar
        Button,   // button: the id of the clicked button
        Control,  // control, formEvent: another control of the bar (an edit field)
        Close,    // the close box of the window or the bar, or a right click in the window
        Cancel,   // the command was cancelled (main window closed or right-clicked)
    };
    Kind kind = Kind::Key;
    int key = 0;
    char32_t ch = 0;
    int delta = 0;
    int value = 0;
    int button = 0;
    std::string control;
    FormEventKind formEvent = FormEventKind::Click;
};

class ListWindow {
public:
    // `prepareBar` adds the owner's own controls to the bar (an edit field) before it is
    // shown. The bar is shown before the window opens, so that the window, not a button of the
    // bar, has the keyboard focus when typing starts.
    ListWindow(Ui& ui, ListWindowSpec spec, const std::function<void(Form&)>& prepareBar = {});
    ~ListWindow();  // closes the window and its bar
    ListWindow(const ListWindow&) = delete;
    ListWindow& operator=(const ListWindow&) = delete;

    Window& window() { return *window_; }
    Canvas& canvas();
    Form& bar() { return *bar_; }
    const ListWindowSpec& spec() const { return spec_; }
    int height() const { return height_; }

    // Pixel rows of the list lines and of the lines under the list (their top edges).
    int listY(int slot) const { return listTop_ + kListLineHeight * slot; }
    int lowerY(int slot) const { return lowerTop_ + kListLineHeight * slot; }
    int hintY() const { return height_ - kBoxGap - kHintHeight; }
    static constexpr int kBoxGap = 12, kHintHeight = 14, kScrollBarWidth = 16;
    // Where the bar puts its controls, for owners that add fields of their own.
    int barWidth() const { return spec_.width; }
    static constexpr int kBarButtonWidth = 100, kBarButtonHeight = 28;
    static int barButtonX(int index) { return 10 + 110 * index; }
    static int barRowY(int bar) { return 8 + 36 * bar; }

    // The line in the fixed-pitch font on white; an empty text clears the line.
    void drawListLine(int slot, std::string_view text);
    void clearList();
    void drawLowerLine(int slot, std::string_view text);
    // Underlines character `column` of a lower line (the typing cursor).
    void drawCursor(int slot, int column);

    void setScrollRange(int max, int pageStep);
    void setScrollValue(int value);
    void enableButton(int id, bool enabled);

    // Waits for the next input that concerns the window; other events are dropped.
    ListInput next();
    // The question box over the list.
    int ask(const std::string& text, const std::string& buttons, int focus = 1);

private:
    void drawFrame();
    Ui& ui_;
    ListWindowSpec spec_;
    Window* window_ = nullptr;
    std::unique_ptr<Form> bar_;
    int listTop_ = 0, lowerTop_ = 0, height_ = 0;
};

}  // namespace zw
