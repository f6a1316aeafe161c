// Messages and questions in front of the window the player works in, on the real platform:
// the refusals of the ticket print come up over the ticket forms, modal and holding the keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"
#include "present/ask_box.h"
#include "qt_app_fixture.h"
#include "qt_wait.h"
#include "shell/app.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "support/temp_dir.h"
#include "tickets/ticket_layouts.h"

namespace zw {
namespace {

// What the question window looked like when it came up.
struct Seen {
    bool shown = false, visible = false, modal = false, ownedByFront = false, inked = false;
    bool keyboard = false;
};

// Watches for the question window and answers it with "o" (its "_OK"); `front` names the
// window that must own it.
void answerQuestion(QtPlatform& p, Seen& seen, const QString& front, std::function<void()> then) {
    // Ready once the question holds the keyboard, or after a second without.
    auto ticks = std::make_shared<int>(0);
    when(
        [&p, ticks] {
            auto* w = static_cast<QtWindow*>(p.window(kQuestionWindow));
            return w && (w->top()->isActiveWindow() || ++*ticks > 50);
        },
        [&p, &seen, front, then] {
            auto* w = static_cast<QtWindow*>(p.window(kQuestionWindow));
            QWidget* top = w->top();
            QWidget* owner = visibleTitled(front);
            seen.shown = true;
            seen.visible = top->isVisible();
            seen.modal = top->isModal() && QApplication::activeModalWidget() == top;
            seen.ownedByFront = owner && top->windowHandle() &&
                                top->windowHandle()->transientParent() == owner->windowHandle();
            const Canvas& c = w->canvas();
            int ink = 0;
            for (int y = 0; y < c.height(); ++y)
                for (int x = 0; x < c.width(); ++x) ink += c.pixel(x, y) == 0;
            seen.inked = ink > 50;  // the black text lines
            seen.keyboard = QApplication::focusWidget() == nullptr ||
                            QApplication::focusWidget()->window() == top;
            p.post(Event::character(U'o', kQuestionWindow));
            then();
        });
}

// Watches for a message box and closes it; `front` names the window that must own it.
void answerMessageBox(Seen& seen, const QString& front, std::string& text,
                      std::function<void()> then) {
    // Ready once the box holds the keyboard, or after a second without.
    auto ticks = std::make_shared<int>(0);
    when(
        [ticks] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return false;
            QWidget* focus = QApplication::focusWidget();
            return (focus && focus->window() == box) || ++*ticks > 50;
        },
        [&seen, &text, front, then] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            seen.shown = true;
            seen.visible = box->isVisible();
            seen.modal = box->isModal();
            seen.ownedByFront = box->parentWidget() == visibleTitled(front);
            seen.inked = !box->text().isEmpty();
            seen.keyboard = QApplication::focusWidget() == nullptr ||
                            QApplication::focusWidget()->window() == box;
            text = box->text().toStdString();
            box->accept();
            then();
        });
}

class QtFrontTest : public QtAppTest {
protected:
    // The command drops input queued before it: the click comes when the form is there.
    void clickWhenShown(const QString& title, const std::string& form, const std::string& control) {
        when([title] { return visibleTitled(title) != nullptr; },
             [this, form, control] {
                 p_.post(Event::formEvt(form, control, FormEventKind::Click));
             });
    }
    // Scheindruck with the given layout: "Drucken..." and then "EinzelDruck" on the ticket
    // window, whose refusal must come up in front of it.
    Seen refusalOverTheTicketWindow(int layout, std::string& text) {
        app_->draws.ticketStateIndex = layout;
        Seen seen;
        clickWhenShown("Scheindruck", "scheindruck", "cmd18");
        const QString ticketWindow = "Scheindruck: Bitte Schein auswählen";
        when([ticketWindow] { return visibleTitled(ticketWindow) != nullptr; },
             [this, &seen, &text, ticketWindow] {
                 p_.post(Event::formEvt("schein", "cmd11", FormEventKind::Click));
                 answerMessageBox(seen, ticketWindow, text, [this] {
                     p_.post(Event::formEvt("schein", "cmd13", FormEventKind::Click));
                 });
             });
        Win_0_MenuEvent(*app_, 36);
        return seen;
    }
};

void expectInFront(const Seen& s) {
    EXPECT_TRUE(s.shown);
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.modal);
    EXPECT_TRUE(s.ownedByFront);
    EXPECT_TRUE(s.inked);
    EXPECT_TRUE(s.keyboard);
}

TEST_F(QtFrontTest, NoRowsToPrintIsSaidOverTheSetUpForm) {
    Seen seen;
    clickWhenShown("Scheindruck", "scheindruck", "cmd18");
    answerQuestion(p_, seen, "Scheindruck", [this] {
        p_.post(Event::formEvt("scheindruck", "cmd20", FormEventKind::Click));
    });
    Win_0_MenuEvent(*app_, 36);
    expectInFront(seen);
    EXPECT_FALSE(p_.window(kQuestionWindow));  // closed with the answer
}

TEST_F(QtFrontTest, ANumberWithoutABoxIsRefusedOverTheTicketWindow) {
    putRows({{1, 2, 3, 4, 5, 6, 0}, {1, 2, 3, 4, 5, 48, 0}});
    std::string text;
    expectInFront(refusalOverTheTicketWindow(tickets::kAustrianLayout, text));
    EXPECT_NE(text.find("48"), std::string::npos) << text;
    EXPECT_FALSE(fileExists(dir_.file("schein.pdf")));  // nothing printed
}

TEST_F(QtFrontTest, AnEuroNumberWithoutABoxIsRefusedOverTheTicketWindow) {
    Win_0_MenuEvent(*app_, 14);  // EuroJackpot
    ASSERT_EQ(app_->game.id, GameId::EuroJackpot);
    putRows({{1, 2, 3, 4, 5, 2, 11}});
    std::string text;
    expectInFront(refusalOverTheTicketWindow(0, text));
    EXPECT_NE(text.find("11"), std::string::npos) << text;
    EXPECT_FALSE(fileExists(dir_.file("schein.pdf")));
}

// A plain message and a file dialog take the window in front as their owner.
TEST_F(QtFrontTest, MessagesAndFileDialogsBelongToTheFrontWindow) {
    auto form = p_.createForm("Inf", "Vorne", 10, 10, 200, 100);
    form->show();
    EXPECT_EQ(p_.frontWidget(), visibleTitled("Vorne"));
    QWidget* parent = nullptr;
    bool modal = false;
    when([] { return QApplication::activeModalWidget() != nullptr; },
         [&parent, &modal] {
             QWidget* box = QApplication::activeModalWidget();
             parent = box->parentWidget();
             modal = box->isVisible() && box->isModal();
             box->close();
         });
    p_.messageBox("Hallo", "Ziehwart");
    EXPECT_EQ(parent, visibleTitled("Vorne"));
    EXPECT_TRUE(modal);
    parent = nullptr;
    when([] { return QApplication::activeModalWidget() != nullptr; },
         [&parent] {
             QWidget* box = QApplication::activeModalWidget();
             parent = box->parentWidget();
             box->close();
         });
    EXPECT_FALSE(p_.openFileDialog("Reihen laden", "Reihen (*.RHN)", dir_.path()));
    EXPECT_EQ(parent, visibleTitled("Vorne"));
    form->close();
    // With the form gone the main window is in front again.
    EXPECT_EQ(p_.frontWidget(), p_.mainWidget());
}

// Windows and forms given a place off the screen come up on it.
TEST_F(QtFrontTest, WindowsAndFormsAreKeptOnScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Window& w = p_.openWindow(5, "Weit weg", screen.right() + 400, -300, 300, 200);
    const QRect g = static_cast<QtWindow&>(w).top()->frameGeometry();
    EXPECT_TRUE(screen.contains(g.topLeft()));
    EXPECT_LE(g.right(), screen.right());
    auto form = p_.createForm("Inf", "Weit", -500, screen.bottom() + 100, 200, 100);
    form->show();
    const QRect f = visibleTitled("Weit")->frameGeometry();
    EXPECT_TRUE(screen.contains(f.topLeft()));
    EXPECT_LE(f.bottom(), screen.bottom());
    form->close();
    w.close();
}

// A form larger than the screen comes up in a window that fits, and its far corner can still
// be reached: the control given the keyboard scrolls into view and takes clicks. A form that
// fits keeps its own size.
TEST_F(QtFrontTest, FormsLargerThanTheScreenScroll) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int w = screen.width() + 300, h = screen.height() + 200;
    auto big = p_.createForm("Gross", "Riesig", 0, 0, w, h);
    ControlSpec far;
    far.kind = ControlKind::Button;
    far.name = "cmdFern";
    far.caption = "Fern";
    far.x = w - 90;
    far.y = h - 40;
    far.w = 80;
    far.h = 30;
    big->add(far);
    big->show();
    QWidget* dialog = visibleTitled("Riesig");
    ASSERT_TRUE(dialog);
    const QRect f = dialog->frameGeometry();
    EXPECT_TRUE(screen.contains(f)) << f.width() << "x" << f.height();
    big->setFocus("cmdFern");
    QCoreApplication::processEvents();
    auto* button = dialog->findChild<QPushButton*>();
    ASSERT_TRUE(button);
    const QPoint middle = button->mapTo(dialog, button->rect().center());
    EXPECT_TRUE(dialog->rect().contains(middle)) << middle.x() << "," << middle.y();
    button->click();
    const auto e = p_.pollEvent();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->control, "cmdFern");
    big->close();

    auto small = p_.createForm("Klein", "Klein", 10, 10, 300, 200);
    small->show();
    EXPECT_EQ(visibleTitled("Klein")->size(), QSize(300, 200));
    small->close();
}

// Return presses the button a form shows as its default, as in any dialog; in a field it stays
// the program's key.
TEST_F(QtFrontTest, ReturnPressesTheDefaultButton) {
    auto form = p_.createForm("Wahl", "Wahl", 10, 10, 300, 120);
    form->add({ControlKind::Edit, "ed1", "", 10, 10, 100, 24, "", true});
    form->add({ControlKind::Button, "cmd1", "&Drucken...", 10, 50, 100, 30, "", true});
    form->add({ControlKind::Button, "cmd2", "&Schließen", 120, 50, 100, 30, "", true});
    form->show();
    QWidget* dialog = visibleTitled("Wahl");
    ASSERT_TRUE(dialog);
    auto press = [dialog](QWidget* target) {
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(target ? target : dialog, &ret);
    };
    while (p_.pollEvent()) {
    }
    press(nullptr);
    auto e = p_.pollEvent();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, EventType::Form);
    EXPECT_EQ(e->control, "cmd1");
    // Typing in the field, Return is the program's: no button is pressed.
    form->setFocus("ed1");
    press(dialog->findChild<QLineEdit*>());
    while ((e = p_.pollEvent()))
        EXPECT_FALSE(e->type == EventType::Form && e->formEvent == FormEventKind::Click)
            << e->control;
    form->close();
}

// The Quicktipp count takes digits only, and the generator console, not the count field, has
// the keyboard when it opens and after a form closed.
TEST_F(QtFrontTest, TheGeneratorConsoleHasTheKeyboard) {
    bool checked = false;
    QString typed;
    QWidget* focusOnOpen = nullptr;
    QWidget* focusAfterForm = nullptr;
    when([] { return visibleTitled("QuickTipp") != nullptr; },
         [this, &checked, &typed, &focusOnOpen, &focusAfterForm] {
             focusOnOpen = QApplication::focusWidget();
             QLineEdit* field = visibleTitled("QuickTipp")->findChild<QLineEdit*>();
             ASSERT_TRUE(field);
             field->setFocus();
             field->selectAll();
             for (const char* key : {"2", "0", "l", "q"}) {
                 const QString t = QString::fromLatin1(key);
                 QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, t);
                 QApplication::sendEvent(field, &down);
             }
             typed = field->text();
             // A form opened and closed over the console gives the keyboard back.
             auto form = p_.createForm("Inf", "Dazwischen", 100, 100, 200, 100);
             form->show();
             QCoreApplication::processEvents();
             form->close();
             QCoreApplication::processEvents();
             focusAfterForm = QApplication::focusWidget();
             checked = true;
             p_.post(Event::keyDown(vk::Escape, kMainWindow));
         });
    Win_0_MenuEvent(*app_, 35);
    ASSERT_TRUE(checked);
    EXPECT_EQ(typed, "20");
    auto* main = static_cast<QtWindow*>(p_.window(0));
    EXPECT_EQ(focusOnOpen, main->canvasWidget());
    EXPECT_EQ(focusAfterForm, main->canvasWidget());
}

// The click map: the same canvas pixels are hit at every window size, the picture keeps its
// aspect, and a click beside it hits nothing.
TEST(QtScaling, ClicksHitTheSameCanvasPixelsAtEverySize) {
    QtPlatform p;
    auto& w = static_cast<QtWindow&>(p.openWindow(6, "Karte", 0, 0, 300, 150));
    CanvasWidget* cw = w.canvasWidget();
    w.canvas().fillRect(100, 50, 199, 99, 0xFF0000);
    struct Size {
        int w, h;
        double scale, ox, oy;  // the picture's scale and its top-left corner in the widget
    } sizes[] = {{300, 150, 1, 0, 0},
                 {600, 300, 2, 0, 0},
                 {450, 300, 1.5, 0, 37.5},
                 {900, 300, 2, 150, 0},
                 {150, 75, 0.5, 0, 0}};
    const QPoint points[] = {{0, 0}, {10, 10}, {150, 75}, {299, 149}, {123, 45}};
    for (const Size& sz : sizes) {
        cw->resize(sz.w, sz.h);
        for (const QPoint& pt : points) {
            // The middle of the canvas pixel on the screen.
            const QPointF at(sz.ox + (pt.x() + 0.5) * sz.scale, sz.oy + (pt.y() + 0.5) * sz.scale);
            QMouseEvent press(QEvent::MouseButtonPress, at, cw->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cw, &press);
            const auto e = p.pollEvent();
            ASSERT_TRUE(e) << sz.w << "x" << sz.h;
            EXPECT_EQ(e->type, EventType::MouseDown);
            EXPECT_EQ(QPoint(e->x, e->y), pt) << sz.w << "x" << sz.h;
            EXPECT_EQ(e->window, 6);
        }
        // The picture fills the widget as far as the aspect allows: the red box is where it
        // belongs at this size, and a left click beside the picture hits nothing.
        const QImage shot = cw->grab().toImage();
        const QPoint boxMiddle(int(sz.ox + 150 * sz.scale), int(sz.oy + 75 * sz.scale));
        EXPECT_EQ(shot.pixelColor(boxMiddle * shot.devicePixelRatio()), QColor(255, 0, 0))
            << sz.w << "x" << sz.h;
        if (sz.oy > 1 || sz.ox > 1) {
            const QPointF beside(sz.ox > 1 ? sz.ox / 2 : 5, sz.oy > 1 ? sz.oy / 2 : 5);
            QMouseEvent press(QEvent::MouseButtonPress, beside, cw->mapToGlobal(beside),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cw, &press);
            EXPECT_FALSE(p.pollEvent()) << sz.w << "x" << sz.h;
        }
    }
    w.close();
}

// The main window comes up wholly on the screen's free area, the picture smaller where the
// screen is small, its aspect kept, and the menu bar on screen.
TEST_F(QtFrontTest, TheMainWindowFitsTheScreen) {
    auto* main = static_cast<QtWindow*>(p_.window(0));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = main->top()->frameGeometry();
    EXPECT_TRUE(screen.contains(frame.topLeft())) << frame.x() << "," << frame.y();
    EXPECT_LE(frame.right(), screen.right());
    EXPECT_LE(frame.bottom(), screen.bottom());
    const QRectF picture = main->canvasWidget()->pictureRect();
    EXPECT_NEAR(picture.width() / picture.height(), 1003.0 / 494.0, 0.02);
    if (screen.width() >= 1003 && screen.height() >= 600)
        EXPECT_EQ(picture.size(), QSizeF(1003, 494));  // room enough: pixel for pixel
    else
        EXPECT_LT(picture.width(), 1003);
    QMenuBar* bar = main->top()->menuBar();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(screen.contains(bar->mapToGlobal(QPoint(0, 0))));
}

}  // namespace
}  // namespace zw
