/*
 * Lets a long computation report progress and learn of a cancel by calling one object repeatedly.
 * Each call empties the event queue, opens the window if enough time has passed, moves the bar and
 * returns whether to go on. Once set, the cancel flag stays set.
 */
#include "present/progress_window.h"

#include "present/form_events.h"

namespace zw {

ProgressWindow::ProgressWindow(Ui& ui, std::string formName, std::string title, std::string text,
                               bool withStatus)
    : ui_(ui),
      name_(std::move(formName)),
      title_(std::move(title)),
      text_(std::move(text)),
      withStatus_(withStatus),
      start_(ui.platform.milliseconds()) {}

ProgressWindow::~ProgressWindow() {
    if (form_) form_->close();
}

bool ProgressWindow::operator()(double done) {
    // Events that do not cancel are taken and dropped here, so they reach no other window.
    while (auto e = ui_.pollEvent()) {
        if (isFormEvent(*e, name_) &&
            (e->control == "cmd1" || e->formEvent == FormEventKind::Close))
            cancel_ = true;
        else if (e->type == EventType::KeyDown && e->key == vk::Escape)
            cancel_ = true;
        else if (e->type == EventType::Char && e->ch == 27)
            cancel_ = true;
    }
    if (ui_.cancelled()) cancel_ = true;
    // Only a long computation gets a window of its own.
    if (!form_ && !cancel_ && ui_.platform.milliseconds() - start_ >= 300) {
        // A status line gets a wider window: it names counts that grow.
        const int extra = withStatus_ ? 28 : 0, wide = withStatus_ ? 140 : 0;
        form_ = ui_.platform.createForm(name_, title_, 350, 200, 320 + wide, 120 + extra);
        form_->add({ControlKind::Label, "lbl1", text_, 16, 12, 290 + wide, 20, ""});
        if (withStatus_)
            form_->add({ControlKind::Label, "lbl2", status_, 16, 38, 290 + wide, 20, ""});
        form_->add({ControlKind::ProgressBar, "pro1", "", 16, 40 + extra, 290 + wide, 20, ""});
        form_->add(
            {ControlKind::Button, "cmd1", "&Abbrechen", 110 + wide / 2, 76 + extra, 100, 28, ""});
        form_->setRange("pro1", 0, 1000);
        form_->show();
    }
    // The fraction runs from 0 to 1 on a bar of 1000 steps: 0.25 becomes 250.
    if (form_) form_->setValue("pro1", int(done * 1000));
    return !cancel_;
}

void ProgressWindow::status(const std::string& line) {
    if (line == status_) return;
    // Kept even without a form, so that a window opened later starts with the latest line.
    status_ = line;
    if (form_ && withStatus_) form_->setText("lbl2", status_);
}

void ProgressWindow::close() {
    if (form_) form_->close();
    // A null form_ keeps the destructor from closing the form twice.
    form_.reset();
    ui_.flushEvents();
}

}  // namespace zw
