#pragma once
// The program's question box: text lines and a row of drawn buttons with hotkeys.

#include <string>

#include "present/ui.h"

namespace zw {

constexpr int kAskCancelled = 99;

// text: up to 10 lines separated by "|"; buttons: up to 10 labels separated by "|", each with
// "_" before its hotkey letter; focus: the 1-based button focused first. Returns the 1-based
// number of the chosen button, or 99 for Escape, the right mouse button or a close request.
// The area under the box is restored afterwards.
int AskBox(Ui& ui, Window& window, int x, int y, const std::string& text,
           const std::string& buttons, int focus = 1);

// After a save dialog the program may add an extension to the chosen name, and the dialog's
// own replace question was about the name without it. True when `finalPath` may be written:
// it is the chosen name, it does not exist yet, or the user agrees to replace it.
bool mayReplaceFile(Ui& ui, const std::string& chosenPath, const std::string& finalPath);

}  // namespace zw
