#pragma once
// Helpers for Qt tests that drive a command whose own loop waits for events: act when a window
// has come up, and find a top-level window by its title.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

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

// Runs `act` on the window of this title every 20 ms for as long as it is up, until it has
// been up and is gone: for a dialog that takes its input only once it is ready (a file dialog
// reads its folder in the background). A window still up after `seconds` is closed, so that
// the test fails instead of waiting for ever.
inline void whileShown(const QString& title, std::function<void(QWidget*)> act, int seconds = 60) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    auto seen = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* w = visibleTitled(title);
        const bool late = clock->elapsed() > 1000LL * seconds;
        if ((!w && *seen) || late) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            if (w) {
                ADD_FAILURE() << title.toStdString() << " still up after " << seconds << " s";
                for (QWidget* up : QApplication::topLevelWidgets())
                    if (up->isVisible() && up->windowTitle() == title) up->close();
            }
            return;
        }
        if (!w) return;
        *seen = true;
        act(w);
    });
    timer->start(20);
}

}  // namespace zw
