#pragma once
// Line-oriented text that reports produce (draw list, rows, winnings), the scrolling text
// window that shows it, and its printing page by page.

#include <string>
#include <vector>

#include "present/ui.h"

namespace zw {

struct ReportText {
    static constexpr int kMaxLines = 32001;
    std::vector<std::string> lines;  // UTF-8; meant for a fixed-pitch font
    int count() const { return int(lines.size()); }
    // False (and nothing added) once the text holds kMaxLines lines.
    bool add(std::string line);
    // A paragraph broken at blanks into lines of at most `width` characters.
    void addWrapped(const std::string& paragraph, int width = 59);
};

constexpr int kTextWindow = 2;
constexpr int kReportLinesPerPage = 17, kReportPageStep = 16;

// The state of the text window, kept apart so that the keys can be tested on their own.
struct ReportView {
    int top = 0;
    int count = 0;
    // Applies a key (virtual key code); true when the top line changed or a redraw is due.
    bool key(int virtualKey);
    bool wheel(int delta);  // +1 away from the user: one line up
    void scrollTo(int position);
    int lastTop() const { return count > kReportLinesPerPage ? count - kReportLinesPerPage : 0; }
};

// Shows the text in the text window until it is closed (Escape, right button, "O", the OK
// button or the close box). "D" or "Drucken" asks and prints, with `printHeading` above the
// text on paper only. Pads the text to 17 lines.
void ShowReportText(Ui& ui, ReportText& text, const std::string& title,
                    const std::vector<std::string>& printHeading = {});
// Prints the text on the printer, with "Seite n" under every full page.
void PrintReportText(Ui& ui, const ReportText& text);
// Prints the picture of the chart area on one page.
// Prints the chart area: its recorded drawing at the printer's resolution with the aspect kept
// (without the console's "-"/"+" buttons), under `heading` and the `notes` (the chart's
// randomness test); then tells where the job went.
void PrintChart(Ui& ui, const std::string& heading = "",
                const std::vector<std::string>& notes = {});

constexpr const char* kPrintError = "Fehler beim Ausdruck!";
// "Fehler beim Ausdruck!" with the printer's reason; a job that did not start without a reason
// (the user chose no printer) is reported only when `always`.
void reportPrintFailure(Ui& ui, const Printer& printer, bool always = false);

}  // namespace zw
