#pragma once
// A disk that fails for the length of a scope: the nth write, fsync or rename of the atomic
// writers fails with the given error, and the fault is gone when the scope ends.

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"

namespace zw {

class ScopedWriteFault {
public:
    ScopedWriteFault(WriteStep step, int nth, int error) { injectWriteFault(step, nth, error); }
    ~ScopedWriteFault() { clearWriteFault(); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

// Every way a full or broken disk can stop a save, with the words the player then reads.
struct DiskFault {
    const char* what;
    WriteStep step;
    int error;
    const char* reason;
};
inline const std::vector<DiskFault>& diskFaults() {
    static const std::vector<DiskFault> faults = {
        {"full while writing", WriteStep::Write, ENOSPC, "Der Datenträger ist voll."},
        {"broken while writing", WriteStep::Write, EIO, "Ein-/Ausgabefehler"},
        {"full at fsync", WriteStep::Sync, ENOSPC, "Der Datenträger ist voll."},
        {"broken at fsync", WriteStep::Sync, EIO, "Ein-/Ausgabefehler"},
        {"full at rename", WriteStep::Rename, ENOSPC, "Der Datenträger ist voll."},
        {"broken at rename", WriteStep::Rename, EIO, "Ein-/Ausgabefehler"},
    };
    return faults;
}

// The temporary files of the atomic writers in dir: none may outlive a failed save.
inline std::vector<std::string> temporariesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.empty() ? "." : dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(kTempSuffix) != std::string::npos) names.push_back(name);
    }
    return names;
}

}  // namespace zw
