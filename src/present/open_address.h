#pragma once
// Opening a web address in the player's browser. When no browser can be opened, the player is
// told so in front, with the address in a field to select and a button that copies it.

#include <string>

#include "present/ui.h"

namespace zw {

// True when the browser took the address.
bool openAddress(Ui& ui, const std::string& url);

}  // namespace zw
