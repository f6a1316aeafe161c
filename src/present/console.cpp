#include "present/console.h"

#include <algorithm>

#include "present/draw.h"
#include "present/form_events.h"
#include "present/report_text.h"

namespace zw {

namespace {

// The gap leaves room for a title bar that the window manager puts above the given position.
constexpr int kConsoleGap = 30, kConsoleButtonY = 16, kConsoleButtonH = 28;
// Below the buttons, a chart with a randomness test has its sentences (up to five lines) and
// the button of its report.
constexpr int kTestY = kConsoleButtonY + kConsoleButtonH + 10, kTestH = 5 * 15;

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += (s.empty() ? "" : " ") + l;
    return s;
}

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
    std::vector<std::string> test =
        target.testSummary ? target.testSummary() : std::vector<std::string>{};
    const int height = test.empty() ? kConsoleButtonY + kConsoleButtonH + kConsoleButtonY
                                    : kTestY + kTestH + kConsoleButtonY;
    auto form =
        ui.platform.createForm("konsole", "Auswahl-Konsole", main.x() + 288, y, 430, height);
    form->setFont("", "Liberation Mono", 16);
    const char* captions[] = {"&OK", "&Drucken", "&Hilfe", "&Abbruch"};
    for (int i = 0; i < 4; ++i)
        form->add({ControlKind::Button, "cmd" + std::to_string(i + 1), captions[i], 10 + 100 * i,
                   kConsoleButtonY, 100, kConsoleButtonH, "", true});
    if (!test.empty()) {
        form->add({ControlKind::Label, "test", joined(test), 10, kTestY, 300, kTestH, "", true});
        form->setFont("test", "Liberation Sans", 12);
        form->add(
            {ControlKind::Button, "cmd5", "Be&richt", 320, kTestY, 100, kConsoleButtonH, "", true});
        form->setToolTip("cmd5", "Die Zahlen des Zufallstests im Textfenster");
    }
    form->show();
    // After a step the test covers the new range.
    auto redraw = [&] {
        target.redraw();
        if (test.empty()) return;
        test = target.testSummary();
        form->setText("test", joined(test));
    };

    ui.stopRequested = false;
    ui.closeRequested = false;
    DrawTable& t = target.draws;
    while (!ui.closeRequested) {
        const Event e = ui.nextEvent();
        if (ui.closeRequested) break;  // the main window was closed
        const bool formClick = isFormEvent(e, "konsole") && e.formEvent == FormEventKind::Click;
        if (formClick && e.control == "cmd1") {
            ui.closeRequested = true;
            ui.stopRequested = false;
        } else if ((formClick && e.control == "cmd4") ||
                   (isFormEvent(e, "konsole") && e.formEvent == FormEventKind::Close)) {
            ui.closeRequested = true;
            ui.stopRequested = true;
        } else if ((formClick && e.control == "cmd3") ||
                   (e.type == EventType::KeyDown && e.key == vk::F1)) {
            ui.help(helpTopic);
        } else if (formClick && e.control == "cmd2") {
            PrintChart(ui, target.printHeading ? target.printHeading() : std::string(), test);
        } else if (formClick && e.control == "cmd5" && target.testReport) {
            target.testReport();
        } else if (target.statMode != 0 &&
                   ((e.type == EventType::Char && e.ch == U'-') || inside(e, 501, 523))) {
            DrawStepButton(ui.mainCanvas(), true, 502, 2, "-");
            // A step lands on a known draw: an unknown one would show the same chart again.
            int prev = t.rangeLast - 1;
            while (prev > t.rangeFirst && t.isUnknown(prev)) --prev;
            t.rangeLast = std::max(prev, t.rangeFirst);
            t.rangeCount = t.rangeLast - t.rangeFirst + 1;
            redraw();
        } else if (target.statMode != 0 &&
                   ((e.type == EventType::Char && e.ch == U'+') || inside(e, 636, 658))) {
            int next = t.rangeLast + 1;
            while (next < t.drawCount && t.isUnknown(next)) ++next;
            next = std::min(next, t.drawCount);
            if (next != t.rangeLast) {
                DrawStepButton(ui.mainCanvas(), true, 637, 2, "+");
                t.rangeLast = next;
                t.rangeCount = t.rangeLast - t.rangeFirst + 1;
                redraw();
            }
        }
    }
    form->close();
}

}  // namespace zw
