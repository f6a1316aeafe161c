/*
 * Fetches events for the window loops and passes those it returns through noteGlobal(), which
 * turns a close or right click on the main window into cancel flags while a command runs.
 */
#include "present/ui.h"

namespace zw {

void Ui::noteGlobal(const Event& e) {
    if (!commandRunning || e.window != kMainWindow) return;
    if (e.type == EventType::Close) {
        stopRequested = true;
        closeRequested = true;
    } else if (e.type == EventType::MouseDown && e.button == 2) {
        stopRequested = true;
    }
}

Event Ui::nextEvent() {
    if (deferred_) {
        Event e = *deferred_;
        deferred_.reset();
        noteGlobal(e);
        return e;
    }
    Event e = platform.waitEvent();
    noteGlobal(e);
    return e;
}

std::optional<Event> Ui::pollEvent() {
    if (deferred_) {
        auto e = deferred_;
        deferred_.reset();
        noteGlobal(*e);
        return e;
    }
    auto e = platform.pollEvent();
    if (e) noteGlobal(*e);
    return e;
}

void Ui::flushEvents() {
    while (auto e = platform.pollEvent()) {
        noteGlobal(*e);
        // noteGlobal() ignores this close when no command runs, so it waits in deferred_, and the
        // next nextEvent() or pollEvent() returns it ahead of new input.
        if (!commandRunning && e->window == kMainWindow && e->type == EventType::Close)
            deferred_ = e;
    }
    platform.flushEvents();
}

Window& Ui::mainWindow() {
    Window* w = platform.window(kMainWindow);
    if (!w) w = &platform.openWindow(kMainWindow, "Ziehwart", 0, 0, 1003, 494);
    return *w;
}

}  // namespace zw
