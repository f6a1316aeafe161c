#pragma once
// Helpers for Qt tests that drive a command whose own loop waits for events: act when a window
// has come up, and find a top-level window by its title.

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zw {

// Runs `act` once, as soon as `ready` holds (the command's own wait for events runs the timer).
inline void when(std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start(20);
}

// The visible top-level window with this title, or nullptr.
inline QWidget* visibleTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) return w;
    return nullptr;
}

}  // namespace zw
