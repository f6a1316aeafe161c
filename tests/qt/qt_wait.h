#pragma once
// Helpers for Qt tests that drive a command whose own loop waits for events: act when a window
// has come up, and find a top-level window by its title.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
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

// The visible dialog with this title, or nullptr.
inline QDialog* dialogTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == title)
            return d;
    return nullptr;
}

// Runs `act` on the dialog of this title once it has come up.
inline void whenShown(const QString& title, std::function<void(QDialog*)> act) {
    when([title] { return dialogTitled(title) != nullptr; },
         [title, act] { act(dialogTitled(title)); });
}

// Clicks the buttons of the dialog with this caption.
inline void click(QDialog* d, const QString& caption) {
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == caption) b->click();
}

}  // namespace zw
