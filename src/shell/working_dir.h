#pragma once
// The user's working directory and its first filling from the shipped files, so that a new
// installation starts with the help pages, the tables and the draw history.

#include <string>
#include <vector>

namespace zw {

// "<home>/Ziehwart"; empty when there is no home directory.
std::string defaultWorkingDirectory(const char* home);

// Creates workDir when missing and copies into it what it lacks: the files directly in
// dataDir (tables, quota defaults), the help pages of dataDir/help into "Hilfe" and the draw
// files dataDir/draws/*.DAT (a draw file new to the folder, whose header holds no setting,
// gets the right-aligned ticket feed). A file the user already has is never touched. Returns the
// names that could not be created or copied (empty when all went well).
std::vector<std::string> seedWorkingDirectory(const std::string& dataDir,
                                              const std::string& workDir);

}  // namespace zw
