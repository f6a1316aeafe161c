/*
 * Declares the Qt side of the Form interface, where the program addresses controls by name and
 * does not see a widget. Calls go through the name map to the widget, and what the player does
 * comes back through post() to the platform. Both flags at the end decide whether such an event is
 * let through.
 */
#pragma once
// A form on Qt: a dialog that holds the program's controls at their own pixels.

#include <map>
#include <string>

#include "platform/events.h"
#include "platform/form.h"

class QScrollArea;
class QWidget;

namespace zw {

class QtPlatform;

class QtForm : public Form {
public:
    QtForm(QtPlatform& platform, const std::string& name, const std::string& title, int x, int y,
           int w, int h, QWidget* parent);
    ~QtForm() override;
    const std::string& name() const override { return name_; }
    void add(const ControlSpec& spec) override;
    bool has(const std::string& control) const override { return controls_.count(control) > 0; }
    void setText(const std::string& control, const std::string& text) override;
    std::string text(const std::string& control) const override;
    void setValue(const std::string& control, int value) override;
    int value(const std::string& control) const override;
    void setRange(const std::string& control, int min, int max, int smallStep,
                  int largeStep) override;
    void setEnabled(const std::string& control, bool enabled) override;
    void setVisible(const std::string& control, bool visible) override;
    void addItem(const std::string& control, const std::string& text) override;
    void clearItems(const std::string& control) override;
    void setFocus(const std::string& control) override;
    void setToolTip(const std::string& control, const std::string& tip) override;
    void setFont(const std::string& control, const std::string& family, int pixelSize,
                 bool bold) override;
    void setTitle(const std::string& title) override;
    void show() override;
    void close() override;
    bool isOpen() const override { return open_; }

private:
    // The widget is not owned here; its Qt parent deletes it.
    struct Control {
        ControlKind kind;
        QWidget* widget;
    };
    // Null for a name that was not added.
    QWidget* find(const std::string& control) const;
    // Drops the event while quiet_ is set or the form is closed.
    void post(const std::string& control, FormEventKind kind, int value = 0);

    class Dialog;
    QtPlatform& platform_;
    std::string name_;
    // Outlives the form briefly, as the destructor leaves its deletion to the event loop.
    Dialog* dialog_;
    QWidget* page_;  // holds the controls, scrolled where the screen is too small
    QScrollArea* area_;
    std::map<std::string, Control> controls_;
    // True from construction on, before the first show(), so isOpen() does not tell whether the
    // dialog is visible.
    bool open_ = true;
    bool quiet_ = false;  // changes made by the program report no events
};

}  // namespace zw
