#pragma once
// Taking over the working folder at start: one program per folder, no leftovers of a killed
// save, and the settings file's problems told once.

#include "platform/files.h"

namespace zw {

struct App;

inline constexpr const char* kLockFileName = kFolderLockName;

// Locks the working folder (held by the App until it ends), removes stale temporary files and
// reports the problems of "Ziehwart.ini". False when another program works in this folder: the
// user has been told, and this program must not open anything for writing.
bool claimWorkFolder(App& app);

}  // namespace zw
