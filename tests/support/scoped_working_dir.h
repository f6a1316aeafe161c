#pragma once
// The working directory changed for the object's life and set back afterwards, also when a
// test stops half-way at a failed assertion.

#include <string>

#include "platform/files.h"

namespace zw {

class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const std::string& dir)
        : old_(currentDirectory()), entered_(setCurrentDirectory(dir)) {}
    ~ScopedWorkingDir() { setCurrentDirectory(old_); }
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;
    // Whether the directory could be entered.
    bool entered() const { return entered_; }

private:
    std::string old_;
    bool entered_;
};

}  // namespace zw
