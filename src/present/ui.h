#pragma once
// What every window loop of the program shares: the platform, the cancel flags and the
// common handling of the main window's close box and right click while a command runs.

#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace zw {

constexpr int kMainWindow = 0;

struct Ui {
    explicit Ui(Platform& p) : platform(p) {}

    Platform& platform;
    bool stopRequested = false;
    bool closeRequested = false;
    bool commandRunning = false;
    bool largeFont = false;
    // Set by the shell: opens a help topic by name.
    std::function<void(const std::string&)> showHelp;
    // Set by the shell: asks, before the rows in memory are replaced, whether unsaved rows are
    // to be saved first. False when the player cancels: the rows must stay as they are.
    std::function<bool()> confirmReplaceRows;
    bool mayReplaceRows() { return !confirmReplaceRows || confirmReplaceRows(); }

    // Waits for the next event. A close request or right click on the main window while a
    // command runs sets the cancel flags (and is still handed to the caller, so its loop can
    // end at once).
    Event nextEvent();
    std::optional<Event> pollEvent();
    // Processes pending input (applying the same rule) and drops it.
    void flushEvents();
    // True when a loop should finish early.
    bool cancelled() const { return stopRequested || closeRequested; }

    Window& mainWindow();
    Canvas& mainCanvas() { return mainWindow().canvas(); }
    void help(const std::string& topic) {
        if (showHelp) showHelp(topic);
    }

private:
    void noteGlobal(const Event& e);
    // A close request of the idle main window found while flushing is kept, not dropped.
    std::optional<Event> deferred_;
};

}  // namespace zw
