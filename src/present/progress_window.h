#pragma once
// The progress of a long computation on the GUI thread: polled now and then with the fraction
// done, it takes the pending input (the cancel button, the close box, Escape, a cancel of the
// main window) and shows a window with a bar and "Abbrechen" once the work takes a moment.

#include <cstdint>
#include <memory>
#include <string>

#include "present/ui.h"

namespace zw {

class ProgressWindow {
public:
    // withStatus: a second line under the text that status() keeps up to date.
    ProgressWindow(Ui& ui, std::string formName, std::string title, std::string text,
                   bool withStatus = false);
    ~ProgressWindow();
    // False once the user cancelled.
    bool operator()(double done);
    void status(const std::string& line);
    // Closes the window and drops input that came meanwhile.
    void close();

private:
    Ui& ui_;
    std::string name_, title_, text_, status_;
    bool withStatus_ = false;
    std::int64_t start_;
    std::unique_ptr<Form> form_;
    bool cancel_ = false;
};

}  // namespace zw
