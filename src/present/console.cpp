#include "present/console.h"

#include <algorithm>

#include "present/draw.h"
#include "present/report_text.h"

namespace zw {

namespace {

// The gap leaves room for a title bar that the window manager puts above the given position.
constexpr int kConsoleGap = 30, kConsoleButtonY = 16, kConsoleButtonH = 28;

bool inside(const Event& e, int x1, int x2) {
    return e.type == EventType::MouseDown && e.window == kMainWindow && e.button == 1 &&
           e.x >= x1 && e.x <= x2 && e.y >= 0 && e.y <= 27;
}

}  // namespace

void RunStatisticsConsole(Ui& ui, ConsoleTarget target, const std::string& helpTopic) {
    Window& main = ui.mainWindow();
    // Just below the main window, so that the bottom line stays in sight; as high as the
    // buttons with an even margin.
    const int y = main.y() + ui.mainCanvas().height() + kConsoleGap;
    auto form = ui.platform.createForm("konsole", "Auswahl-Konsole", main.x() + 288, y, 430,
                                       kConsoleButtonY + kConsoleButtonH + kConsoleButtonY);
    form->setFont("", "Liberation Mono", 16);
    const char* captions[] = {"&OK", "&Drucken", "&Hilfe", "&Abbruch"};
    for (int i = 0; i < 4; ++i)
        form->add({ControlKind::Button, "cmd" + std::to_string(i + 1), captions[i], 10 + 100 * i,
                   kConsoleButtonY, 100, kConsoleButtonH, "", true});
    form->show();

    ui.stopRequested = false;
    ui.closeRequested = false;
    DrawTable& t = target.draws;
    while (!ui.closeRequested) {
        const Event e = ui.nextEvent();
        if (ui.closeRequested) break;  // the main window was closed
        const bool formClick =
            e.type == EventType::Form && e.form == "konsole" && e.formEvent == FormEventKind::Click;
        if (formClick && e.control == "cmd1") {
            ui.closeRequested = true;
            ui.stopRequested = false;
        } else if ((formClick && e.control == "cmd4") ||
                   (e.type == EventType::Form && e.form == "konsole" &&
                    e.formEvent == FormEventKind::Close)) {
            ui.closeRequested = true;
            ui.stopRequested = true;
        } else if ((formClick && e.control == "cmd3") ||
                   (e.type == EventType::KeyDown && e.key == vk::F1)) {
            ui.help(helpTopic);
        } else if (formClick && e.control == "cmd2") {
            PrintChart(ui, target.printHeading ? target.printHeading() : std::string());
        } else if (target.statMode != 0 &&
                   ((e.type == EventType::Char && e.ch == U'-') || inside(e, 501, 523))) {
            DrawStepButton(ui.mainCanvas(), true, 502, 2, "-");
            // A step lands on a known draw: an unknown one would show the same chart again.
            int prev = t.rangeLast - 1;
            while (prev > t.rangeFirst && t.isUnknown(prev)) --prev;
            t.rangeLast = std::max(prev, t.rangeFirst);
            t.rangeCount = t.rangeLast - t.rangeFirst + 1;
            target.redraw();
        } else if (target.statMode != 0 &&
                   ((e.type == EventType::Char && e.ch == U'+') || inside(e, 636, 658))) {
            int next = t.rangeLast + 1;
            while (next < t.drawCount && t.isUnknown(next)) ++next;
            next = std::min(next, t.drawCount);
            if (next != t.rangeLast) {
                DrawStepButton(ui.mainCanvas(), true, 637, 2, "+");
                t.rangeLast = next;
                t.rangeCount = t.rangeLast - t.rangeFirst + 1;
                target.redraw();
            }
        }
    }
    form->close();
}

}  // namespace zw
