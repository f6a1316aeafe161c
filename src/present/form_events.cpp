#include "present/form_events.h"

namespace zw {

namespace {

// `dialog` set: the wait of nextDialogClick, which also ends on the main window's close box
// and on the form no longer being open.
std::optional<Event> nextOf(Ui& ui, const std::string& form, const Form* dialog) {
    for (;;) {
        Event e = ui.nextEvent();
        if (ui.closeRequested) return std::nullopt;
        if (dialog) {
            if (!dialog->isOpen()) return std::nullopt;
            if (e.type == EventType::Close && e.window == kMainWindow) return std::nullopt;
        }
        if (!isFormEvent(e, form)) continue;
        if (e.formEvent == FormEventKind::Close) return std::nullopt;
        return e;
    }
}

std::optional<Event> firstClick(Ui& ui, const std::string& form, const Form* dialog) {
    while (auto e = nextOf(ui, form, dialog))
        if (e->formEvent == FormEventKind::Click) return e;
    return std::nullopt;
}

}  // namespace

bool isFormEvent(const Event& e, const std::string& form) {
    return e.type == EventType::Form && e.form == form;
}

std::optional<Event> nextFormEvent(Ui& ui, const std::string& form) {
    return nextOf(ui, form, nullptr);
}

std::optional<Event> nextFormClick(Ui& ui, const std::string& form) {
    return firstClick(ui, form, nullptr);
}

std::optional<Event> nextDialogClick(Ui& ui, const Form& form) {
    return firstClick(ui, form.name(), &form);
}

}  // namespace zw
