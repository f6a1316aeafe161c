#pragma once
// The wait of a form's own loop: the next event of that form, until the form or the program
// is closed. Events of other windows and forms are dropped while a form waits.

#include <optional>
#include <string>

#include "platform/events.h"
#include "platform/form.h"
#include "present/ui.h"

namespace zw {

bool isFormEvent(const Event& e, const std::string& form);

// The next event of form `form`; nullopt once the program is asked to close
// (ui.closeRequested) or the form's own Close arrives.
std::optional<Event> nextFormEvent(Ui& ui, const std::string& form);
// The same, only the form's clicks.
std::optional<Event> nextFormClick(Ui& ui, const std::string& form);
// The next click on a dialog that may be open while no command runs: there the main window's
// close box comes as an event, not as ui.closeRequested, and also ends the wait, as does the
// form no longer being open.
std::optional<Event> nextDialogClick(Ui& ui, const Form& form);

}  // namespace zw
