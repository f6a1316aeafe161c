#include "shell/work_folder.h"

#include "platform/files.h"
#include "shell/app.h"

namespace zw {

bool claimWorkFolder(App& app) {
    Platform& p = app.platform();
    // Two programs on one folder would each save their own draw table over the other's.
    auto lock = std::make_shared<FolderLock>(kLockFileName);
    if (lock->state() == FolderLock::State::Busy) {
        p.messageBox("Ziehwart läuft bereits mit diesem Arbeitsordner:\n" + currentDirectory() +
                     "\n\nZwei Programme im selben Ordner würden sich gegenseitig die "
                     "Ziehungen überschreiben.\nDieses Programm wird beendet.");
        return false;
    }
    app.workFolderLock = std::move(lock);
    // Only now, with the folder ours: a temporary file here belongs to a save that was killed.
    removeStaleTemporaries(currentDirectory());
    // The unfinished PDF of a killed print job, where the settings send the prints.
    if (const std::string pdf = app.settings.get("PrintToPdf"); !pdf.empty()) {
        const std::size_t slash = pdf.find_last_of('/');
        if (slash != std::string::npos) removeStalePdfParts(pdf.substr(0, slash + 1));
    }
    std::string problems;
    for (const std::string& line : app.settings.problems())
        problems += (problems.empty() ? "" : "\n") + line;
    if (!problems.empty()) p.messageBox(problems);
    return true;
}

}  // namespace zw
