/*
 * Builds reports as lines of text, shows them in a scrolling window and prints them; the chart
 * area is printed here too. ShowReportText runs its own event loop, keeps the scroll position in a
 * ReportView and repaints through drawPage whenever that asks for it. The printing functions carry
 * one success flag through the job: after a failure the remaining output is skipped, but the job
 * is still ended and the failure reported once.
 */
#include "present/report_text.h"

#include <algorithm>
#include <cmath>

#include "platform/font_table.h"
#include "platform/text.h"
#include "present/ask_box.h"
#include "present/draw.h"
#include "present/form_events.h"
#include "present/palette.h"

namespace zw {

bool ReportText::add(std::string line) {
    if (count() >= kMaxLines) return false;
    lines.push_back(std::move(line));
    return true;
}

// Fills each line with as many words as fit. Lengths are counted in characters, not bytes, so an
// umlaut counts once. Runs of blanks shrink to one, a word longer than the width stands uncut on
// its own line, and an empty paragraph adds nothing.
void ReportText::addWrapped(const std::string& paragraph, int width) {
    std::string line;
    std::size_t start = 0;
    // The last word sets start to size() + 1, which ends the loop. A trailing blank leaves start
    // at size(), where substr still gives a valid empty word.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        // The 1 is the joining blank: at width 59, a line of 50 takes a word of 8 but not one of
        // 9.
        if (!line.empty() && int(utf8Length(line) + 1 + utf8Length(word)) > width) {
            add(line);
            line.clear();
        }
        if (!word.empty()) line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) add(line);
}

// Up, Down and the page keys ask for a redraw only if the top line moved; Home and End always do.
// A page step is 16 of the 17 lines, so one line stays in view for orientation.
bool ReportView::key(int k) {
    const int old = top;
    switch (k) {
        case vk::Up:
            top = std::max(top - 1, 0);
            break;
        case vk::Down:
            top = std::min(top + 1, lastTop());
            break;
        case vk::PageUp:
            top = std::max(top - kReportPageStep, 0);
            break;
        case vk::PageDown:
            top = std::min(top + kReportPageStep, lastTop());
            break;
        case vk::Home:
            top = 0;
            return true;
        case vk::End:
            top = lastTop();
            return true;
        default:
            return false;
    }
    return top != old;
}

// Only the sign of delta counts, so a turn moves one line whatever its size.
bool ReportView::wheel(int delta) {
    const int old = top;
    top = delta < 0 ? std::min(top + 1, lastTop()) : std::max(top - 1, 0);
    return top != old;
}

void ReportView::scrollTo(int position) {
    // clamp needs its lower bound not above the upper one; lastTop() is never negative, even for a
    // short text.
    top = std::clamp(position, 0, lastTop());
}

namespace {

// Geometry of the text window: a grey panel with the title, the white text area below it.
constexpr int kWinW = 500, kWinH = 322;
constexpr int kAreaX = 8, kAreaY = 52, kAreaW = 484, kAreaH = 262;
constexpr int kLineChars = 59;

void drawPage(Canvas& c, const ReportText& text, int top) {
    const Rgb white = pal(colour::White), black = pal(colour::Black);
    // The whole text area first: the rows stand 14 pixels apart, and a glyph reaching past its
    // cell (an accent, a descender) would otherwise stay behind when the text scrolls.
    c.fillRect(kAreaX, kAreaY, kAreaX + kAreaW - 1, kAreaY + kAreaH - 1, white);
    // After the loop, i is the first line below the full rows and k the row where it belongs.
    int k = 0, i = top;
    for (; k < kReportLinesPerPage && i < text.count(); ++k, ++i)
        c.drawText(kAreaX + 6, kAreaY + 6 + 14 * k, font::Terminal, black,
                   utf8Fit(text.lines[i], kLineChars), white);
    const int y = kAreaY + 6 + 14 * k;
    if (i >= text.count())
        c.drawText(kAreaX + 6, y, font::Terminal, black, std::string(42, ' '), white);
    else
        c.drawText(kAreaX + 6, y, font::Terminal, black, utf8Fit(text.lines[i], kLineChars), white);
    // The partly visible 18th line ends at the frame.
    c.fillRect(kAreaX, kAreaY + kAreaH, kAreaX + kAreaW - 1, kWinH - 1, pal(colour::Grey));
}

// Each tab becomes eight blanks wherever it stands, without aligning to tab stops.
std::string expandTabs(const std::string& line) {
    std::string out;
    for (char ch : line)
        if (ch == '\t')
            out += "        ";
        else
            out += ch;
    return out;
}

}  // namespace

void ShowReportText(Ui& ui, ReportText& text, const std::string& title,
                    const std::vector<std::string>& printHeading) {
    // Input queued before the window opens could otherwise close it at once.
    ui.flushEvents();
    Window& main = ui.mainWindow();
    Window& w =
        ui.platform.openWindow(kTextWindow, title, main.x() + 250, main.y() + 40, kWinW, kWinH);
    Canvas& c = w.canvas();
    DrawBevelBox(c, false, 2, 0, 0, kWinW - 1, kWinH - 1);
    DrawBevelBox(c, true, 2, kAreaX - 3, kAreaY - 3, kAreaX + kAreaW + 2, kAreaY + kAreaH + 2,
                 colour::White);
    const int tw = c.textWidth(font::System, title);
    DrawShadowText(c, font::System, colour::Blue, 237 - tw / 2, 38, title);

    auto buttons =
        ui.platform.createForm("txt", title, main.x() + 250, main.y() + 40 + kWinH + 40, kWinW, 44);
    buttons->add({ControlKind::Button, "cmd1", "&OK", 140, 8, 100, 28, "", true});
    buttons->add({ControlKind::Button, "cmd2", "&Drucken", 260, 8, 100, 28, "", true});
    buttons->show();

    while (text.count() < kReportLinesPerPage) text.add(" ");
    ReportView view;
    // Taken after the padding and not updated later, so the text must keep its length while the
    // window is open.
    view.count = text.count();
    // The scroll range is that of the top line: 100 lines give 0 to 83.
    w.setScrollBar(true, 0, view.lastTop(), kReportPageStep, 0);
    drawPage(c, text, 0);

    auto printAsked = [&] {
        if (AskBox(ui, w, 130, 120, "Text ausdrucken?", "_JA|_NEIN") != 1) return;
        if (printHeading.empty()) {
            PrintReportText(ui, text);
            return;
        }
        // The heading goes into a copy, so the text on the screen stays as it is.
        ReportText paper;
        for (const std::string& line : printHeading) paper.add(line);
        for (const std::string& line : text.lines) paper.add(line);
        PrintReportText(ui, paper);
    };
    for (;;) {
        const Event e = ui.nextEvent();
        if (ui.cancelled()) break;
        bool redraw = false;
        if (e.type == EventType::Close && (e.window == kTextWindow || e.window == kMainWindow))
            break;
        if (e.type == EventType::MouseDown && e.button == 2) break;
        if (e.type == EventType::KeyDown) {
            if (e.key == vk::Escape) break;
            redraw = view.key(e.key);
        } else if (e.type == EventType::Char) {
            if (e.ch == U'o' || e.ch == U'O') break;
            if (e.ch == U'd' || e.ch == U'D') printAsked();
        } else if (e.type == EventType::Wheel) {
            redraw = view.wheel(e.delta);
        } else if (e.type == EventType::Scroll && e.window == kTextWindow) {
            view.scrollTo(e.value);
            // scrollTo does not say whether the position changed, so the page is always drawn
            // again.
            redraw = true;
        } else if (isFormEvent(e, "txt")) {
            if (e.formEvent == FormEventKind::Close || e.control == "cmd1") break;
            if (e.control == "cmd2") printAsked();
        }
        // Keys, wheel and scroll bar meet here, which keeps the bar's position equal to the top
        // line shown.
        if (redraw) {
            drawPage(c, text, view.top);
            w.setScrollValue(view.top);
        }
    }
    buttons->close();
    w.close();
    // Clears the stop request so that it does not carry over into the caller's work.
    ui.stopRequested = false;
}

void reportPrintFailure(Ui& ui, const Printer& printer, bool always) {
    const std::string why = printer.error();
    if (why.empty() && !always) return;
    // The inner brackets make a std::string first; kPrintError and "\n" alone are two pointers and
    // cannot be added.
    ui.platform.messageBox(why.empty() ? std::string(kPrintError) : kPrintError + ("\n" + why));
}

void PrintReportText(Ui& ui, const ReportText& text) {
    auto printer = ui.platform.createPrinter();
    if (!printer) {
        ui.platform.messageBox(kPrintError);
        return;
    }
    if (!printer->begin("Textdruck")) {
        reportPrintFailure(ui, *printer);  // silent when the user chose no printer
        return;
    }
    bool ok = printer->setFont("Courier New", 10);
    const int W = printer->pageWidth(), H = printer->pageHeight();
    // Divides the page into 84 columns and 72 rows. The minimum of 1 keeps the steps above zero on
    // a very small page.
    const int c = std::max(W / 84, 1), h = std::max(H / 72, 1);
    const int x = 2 * c;
    int y = 2 * h, page = 1;
    for (int i = 0; ok && i < text.count(); ++i) {
        ok = printer->drawText(x, y, expandTabs(text.lines[i]));
        y += h;
        // With H = 7200 a row is 100 high: text stands from 200 to 7000, 69 lines, and the page
        // number goes to 7100.
        if (ok && y > H - 2 * h) {
            ok = printer->drawText(70 * c, y, "Seite " + std::to_string(page));
            ++page;
            ok = ok && printer->newPage();
            y = 2 * h;
        }
    }
    // end() stands first so that it runs even after a failure; the other order would skip it.
    ok = printer->end() && ok;
    if (!ok) reportPrintFailure(ui, *printer, true);
}

void PrintChart(Ui& ui, const std::string& heading, const std::vector<std::string>& notes) {
    Canvas& c = ui.mainCanvas();
    // The corners are included, so 0 to 1002 and 0 to 433 are the 1003 by 434 pixels copied below.
    const Box area{0, 0, 1002, 433};
    const Image picture = c.copyArea(0, 0, 1003, 434);
    auto printer = ui.platform.createPrinter();
    if (!printer) {
        ui.platform.messageBox(kPrintError);
        return;
    }
    if (!printer->begin("Grafikdruck")) {
        reportPrintFailure(ui, *printer);
        return;
    }
    const int W = printer->pageWidth();
    // Margins and line steps scale with the page: a width of 4320 gives u = 4, a left edge of 160
    // and a chart 4000 wide.
    const int u = std::max(1, W / 1080), v = std::max(1, printer->pageHeight() / 500);
    const int x = 40 * u, w = W - 80 * u;
    int y = 10 * v;
    bool ok = true;
    if (!heading.empty()) {
        ok = printer->setFont("Arial", 12, true) && printer->drawText(x, y, heading);
        y += 12 * v;
    }
    if (!notes.empty()) {
        ok = ok && printer->setFont("Arial", 10);
        // As many characters as fit the chart's width at ten points (an average character
        // of Arial being a little over half a point size wide).
        const int perLine =
            std::max(40, int(w * 72.0 / (0.55 * 10 * std::max(72, printer->resolution()))));
        // At w = 4000 and 600 dots per inch the chart is 480 points wide, and 480 / 5.5 gives 87
        // characters a line.
        ReportText wrapped;
        for (const std::string& n : notes) wrapped.addWrapped(n, perLine);
        for (const std::string& line : wrapped.lines) {
            ok = ok && printer->drawText(x, y, line);
            y += 9 * v;
        }
        y += 3 * v;
    }
    // The aspect of the screen's chart, not the page's.
    const int h = int(std::lround(double(w) * 434 / 1003));
    // The console's step buttons belong to the screen, not to the paper.
    std::vector<Box> buttons;
    // Button positions are in pixels of the screen's chart and must match where the buttons stand
    // there.
    for (int bx : {502, 637})
        buttons.push_back({bx, 2, bx + kStepButtonWidth - 1, 2 + kStepButtonHeight - 1});
    if (const Drawing* d = c.drawing()) {
        // The recorded drawing is replayed in the printer's resolution, with the buttons' boxes
        // passed along to leave them out.
        ok = ok && printer->drawPicture(*d, area, picture, x, y, w, h, buttons);
    } else {
        // Only the picture: the buttons covered in the colour beside them.
        ok = ok && printer->drawImage(picture, x, y, w, h);
        // The covers must follow the picture, as they are printed over it.
        for (const Box& b : buttons) {
            // The colour is taken two pixels left of the button, so that spot must show plain
            // background.
            const Image cover(b.x2 - b.x1 + 1, b.y2 - b.y1 + 1, picture.at(b.x1 - 2, 14));
            // Position and size are scaled like the picture: 502 lands at 2002 for w = 4000.
            // Rounding the size up and adding 1 keeps a button's edge from showing.
            ok = ok && printer->drawImage(cover, x + int(std::lround(double(b.x1) * w / 1003)),
                                          y + int(std::lround(double(b.y1) * h / 434)),
                                          int(std::ceil(double(cover.width) * w / 1003)) + 1,
                                          int(std::ceil(double(cover.height) * h / 434)) + 1);
        }
    }
    ok = printer->end() && ok;
    if (!ok) {
        reportPrintFailure(ui, *printer, true);
        return;
    }
    // Reached only after end() has succeeded, so the message never announces a failed job.
    ui.platform.messageBox("Die Grafik wurde " + printer->destination() + " gedruckt.");
}

}  // namespace zw
