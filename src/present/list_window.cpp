/*
 * Builds the shared list window with its button bar, draws its lines on request and reduces
 * platform events to inputs for the owner's loop. The constructor fixes all vertical positions
 * first, since the bar, the scroll bar and every later drawing call depend on them. The pager is
 * separate: it only computes the top line, and the owner passes inputs to it, redraws the visible
 * lines and sets the scroll bar value. Drawing is immediate, so nothing here remembers what a line
 * says.
 */
#include "present/list_window.h"

#include <algorithm>

#include "platform/font_table.h"
#include "platform/text.h"
#include "present/ask_box.h"
#include "present/draw.h"
#include "present/palette.h"

namespace zw {

void ListPager::lineUp() {
    topLine = std::max(topLine - 1, 1);
}

void ListPager::lineDown() {
    topLine = std::min(topLine + 1, lastTop());
}

void ListPager::pageUp() {
    topLine = std::max(topLine - pageStep, 1);
}

// Stops at the last top line, not at the last line: with 100 lines and a step of 17 that is 83, so
// paging down from 70 gives 83.
void ListPager::pageDown() {
    topLine = std::min(topLine + pageStep, lastTop());
}

void ListPager::scrollTo(int position) {
    topLine = std::clamp(position, 1, lastTop());
}

// Only the sign counts: a larger delta still moves one line, and 0 moves none.
void ListPager::wheel(int delta) {
    if (delta > 0)
        lineUp();
    else if (delta < 0)
        lineDown();
}

// True means the key belongs to the pager, even when the list was already at its end and topLine
// did not change.
bool ListPager::key(int k) {
    switch (k) {
        case vk::Up:
            lineUp();
            return true;
        case vk::Down:
            lineDown();
            return true;
        case vk::PageUp:
            pageUp();
            return true;
        case vk::PageDown:
            pageDown();
            return true;
        case vk::Home:
            home();
            return true;
        case vk::End:
            end();
            return true;
        default:
            return false;
    }
}

namespace {

constexpr int kCaptionBase = 30;  // base line of the shadowed caption
constexpr int kTopRule = 40;      // the rule when there is no column heading
}  // namespace

ListWindow::ListWindow(Ui& ui, ListWindowSpec spec, const std::function<void(Form&)>& prepareBar)
    : ui_(ui), spec_(std::move(spec)) {
    // With a heading the rule sits at 54 and the list starts at 70. Eighteen lines then put the
    // lower box's first line at 70 + 234 + 12 = 316, and with one lower line the height is 341, or
    // 367 with a hint.
    const int ruleY = spec_.heading.empty() ? kTopRule : kTopRule + 14;
    listTop_ = ruleY + 16;
    lowerTop_ = listTop_ + kListLineHeight * spec_.listLines + kBoxGap;
    height_ = lowerTop_ + kListLineHeight * std::max(spec_.lowerLines, 0) + kBoxGap;
    if (!spec_.hint.empty()) height_ += kHintHeight + kBoxGap;

    ui_.flushEvents();
    Window& main = ui_.mainWindow();
    const int x = main.x() + 260, y = main.y() + 30;

    // The bar's height follows from the highest row in use: 48 pixels for one row, 84 for two.
    int bars = 1;
    for (const ListButton& b : spec_.buttons) bars = std::max(bars, b.bar + 1);
    bar_ = ui_.platform.createForm(spec_.barName, spec_.caption, x, y + height_ + 40, spec_.width,
                                   barRowY(bars) + 4);
    // One counter per row, so each row fills from the left at 10, 120, 230 and so on.
    int index[2] = {0, 0};
    for (const ListButton& b : spec_.buttons) {
        const int row = std::clamp(b.bar, 0, 1);
        // The name "cmd" plus id is a contract with next(), which reads the id back from it, and
        // with enableButton().
        bar_->add({ControlKind::Button, "cmd" + std::to_string(b.id), b.caption,
                   barButtonX(index[row]++), barRowY(row), kBarButtonWidth, kBarButtonHeight, "",
                   true});
    }
    // The callback is optional, and calling an empty std::function would throw.
    if (prepareBar) prepareBar(*bar_);
    bar_->show();

    window_ = &ui_.platform.openWindow(kListWindow, spec_.caption, x, y, spec_.width, height_);
    // The scroll bar belongs to the list: inside its sunken box, along the right edge.
    window_->placeScrollBar(spec_.width - 7 - kScrollBarWidth + 1, listTop_ - 2, kScrollBarWidth,
                            listY(spec_.listLines) - listTop_ + 3);
    drawFrame();
}

// The window may already be closed by now, so it is asked first.
ListWindow::~ListWindow() {
    if (bar_) bar_->close();
    if (window_ && window_->isOpen()) window_->close();
}

Canvas& ListWindow::canvas() {
    return window_->canvas();
}

void ListWindow::drawFrame() {
    Canvas& c = canvas();
    const int w = spec_.width;
    DrawBevelBox(c, false, 2, 0, 0, w - 1, height_ - 1);
    const int tw = c.textWidth(font::System, spec_.caption);
    DrawShadowText(c, font::System, colour::Blue, (w - tw) / 2, kCaptionBase, spec_.caption);
    const Rgb ink = pal(colour::Black);
    int y = kTopRule;
    if (!spec_.heading.empty()) {
        c.drawText(spec_.textX, y, font::Terminal, ink, spec_.heading);
        y += 14;
    }
    c.drawText(spec_.textX, y, font::Terminal, ink,
               std::string(std::size_t(spec_.ruleLength), '='));
    DrawBevelBox(c, true, 2, 4, listTop_ - 4, w - 5, listY(spec_.listLines) + 2, colour::White);
    if (spec_.lowerLines > 0)
        DrawBevelBox(c, true, 2, 4, lowerTop_ - 4, w - 5, lowerY(spec_.lowerLines) + 2,
                     colour::White);
    if (!spec_.hint.empty())
        c.drawText((w - c.textWidth(font::Terminal, spec_.hint)) / 2, hintY(), font::Terminal, ink,
                   spec_.hint);
}

void ListWindow::drawListLine(int slot, std::string_view text) {
    if (slot < 0 || slot >= spec_.listLines) return;
    const int y = listY(slot);
    Canvas& c = canvas();
    // The strip is wiped first, so a shorter text leaves no remains of a longer one. It starts at
    // 6 and ends at width - 7, just inside the two edge lines of the sunken box.
    c.fillRect(6, y, spec_.width - 7, y + kListLineHeight - 1, pal(colour::White));
    if (!text.empty())
        c.drawText(spec_.textX, y, font::Terminal, pal(colour::Black), text, pal(colour::White));
}

void ListWindow::clearList() {
    canvas().fillRect(6, listY(0), spec_.width - 7, listY(spec_.listLines) - 1, pal(colour::White));
}

void ListWindow::drawLowerLine(int slot, std::string_view text) {
    if (slot < 0 || slot >= spec_.lowerLines) return;
    const int y = lowerY(slot);
    Canvas& c = canvas();
    c.fillRect(6, y, spec_.width - 7, y + kListLineHeight - 1, pal(colour::White));
    if (!text.empty())
        c.drawText(spec_.textX, y, font::Terminal, pal(colour::Black), text, pal(colour::White));
}

// Draw the line first and the cursor after it: the cursor lies on the bottom pixel row of the
// line, which drawLowerLine fills with white. That also makes redrawing the line the way to erase
// it. With textX 8, column 3 is underlined from x = 32 to 38.
void ListWindow::drawCursor(int slot, int column) {
    if (slot < 0 || slot >= spec_.lowerLines || column < 0) return;
    const int x = spec_.textX + 8 * column, y = lowerY(slot) + kListLineHeight - 1;
    canvas().line(x, y, x + 6, y, pal(colour::Bar));
}

void ListWindow::setScrollRange(int max, int pageStep) {
    window_->setScrollBar(true, 0, std::max(max, 0), pageStep, 0);
}

void ListWindow::setScrollValue(int value) {
    window_->setScrollValue(value);
}

void ListWindow::enableButton(int id, bool enabled) {
    bar_->setEnabled("cmd" + std::to_string(id), enabled);
}

// Blocks until an event yields an input. Events that lead to a break are dropped, and each turn
// starts with a fresh ListInput, so no field carries over from a dropped one.
ListInput ListWindow::next() {
    for (;;) {
        const Event e = ui_.nextEvent();
        ListInput in;
        // Tested before the event is looked at, so a cancelled command ends here even if the event
        // itself was a key or a click.
        if (ui_.cancelled()) {
            in.kind = ListInput::Kind::Cancel;
            return in;
        }
        switch (e.type) {
            case EventType::Close:
                if (e.window == kListWindow || e.window == kMainWindow) {
                    in.kind = ListInput::Kind::Close;
                    return in;
                }
                break;
            case EventType::KeyDown:
                in.kind = ListInput::Kind::Key;
                in.key = e.key;
                return in;
            case EventType::Char:
                in.kind = ListInput::Kind::Char;
                in.ch = e.ch;
                return in;
            case EventType::Wheel:
                in.kind = ListInput::Kind::Wheel;
                in.delta = e.delta;
                return in;
            case EventType::Scroll:
                if (e.window != kListWindow) break;
                in.kind = ListInput::Kind::Scroll;
                in.value = e.value;
                return in;
            case EventType::MouseDown:
                if (e.window == kListWindow && e.button == 2) {
                    in.kind = ListInput::Kind::Close;
                    return in;
                }
                break;
            case EventType::Form:
                // Events of other forms are dropped; only this window's own bar is heard.
                if (e.form != spec_.barName) break;
                if (e.formEvent == FormEventKind::Close) {
                    in.kind = ListInput::Kind::Close;
                    return in;
                }
                // A click on "cmd12" becomes button 12. Controls added through prepareBar need
                // names without this prefix, or their clicks arrive as Button instead of Control.
                // Other events of a "cmd" control fall through to Control below.
                if (e.control.rfind("cmd", 0) == 0 && e.formEvent == FormEventKind::Click &&
                    e.control.size() > 3) {
                    in.kind = ListInput::Kind::Button;
                    in.button = std::atoi(e.control.c_str() + 3);
                    return in;
                }
                in.kind = ListInput::Kind::Control;
                in.control = e.control;
                in.formEvent = e.formEvent;
                in.value = e.value;
                return in;
            default:
                break;
        }
    }
}

// Places the box at the fifth list line and blocks in AskBox's own loop, so next() gets no events
// meanwhile. The result is the 1-based button number or kAskCancelled.
int ListWindow::ask(const std::string& text, const std::string& buttons, int focus) {
    return AskBox(ui_, *window_, 90, listY(4), text, buttons, focus);
}

}  // namespace zw
