#pragma once
// The Qt implementation of the platform: the only code of the program that includes Qt.

#include <deque>
#include <map>
#include <memory>

#include "platform/platform.h"

class QMainWindow;
class QWidget;
class QAction;
class QProcess;
class QTextBrowser;

namespace zw {

class QtWindow;
struct PrinterChoice;

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    int screenWidth() const override;
    int screenHeight() const override;
    Window& openWindow(int id, const std::string& title, int x, int y, int w, int h) override;
    Window* window(int id) override;
    std::unique_ptr<Canvas> createCanvas(int w, int h) override;
    Window* openQuestionWindow(int w, int h) override;

    Event waitEvent() override;
    std::optional<Event> pollEvent() override;
    void flushEvents() override;
    bool inputPending() override;

    void setMenuBar(const std::vector<MenuItem>& bar) override;
    void setMenuChecked(int id, bool checked) override;
    void setMenuEnabled(int id, bool enabled) override;

    std::unique_ptr<Form> createForm(const std::string& name, const std::string& title, int x,
                                     int y, int w, int h) override;
    void messageBox(const std::string& text, const std::string& title) override;
    std::optional<std::string> openFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& dir) override;
    std::optional<std::string> saveFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& defaultPath) override;

    std::unique_ptr<Printer> createPrinter() override;  // in qt_printer.cpp
    // Messages go into this list instead of a modal box (tests without a user).
    void setMessageSink(std::vector<std::string>* sink) { messageSink_ = sink; }
    // Print jobs go into this PDF file instead of a printer (tests, machines without one);
    // the second and later jobs go into numbered files beside it ("name-2.pdf", ...).
    void setPrintToPdf(const std::string& path) {
        printToPdf_ = path;
        pdfJobs_ = 0;
    }

    bool showHelpPage(const std::string& htmlPath) override;
    bool openUrl(const std::string& url) override;
    void setClipboardText(const std::string& text) override;
    std::optional<ProcessId> startProgram(const std::string& program,
                                          const std::vector<std::string>& args,
                                          const std::string& workDir) override;
    bool processRunning(ProcessId id) override;
    void endProcess(ProcessId id) override;
    std::optional<ProcessId> showTextFile(const std::string& path) override;
    bool download(const std::string& url, const std::string& localPath) override;
    FetchResult fetch(const std::string& url, const FetchLimits& limits,
                      const FetchProgress& progress) override;
    std::vector<std::string> openFilesDialog(const std::string& title, const std::string& filter,
                                             const std::string& dir) override;

    Date today() override;
    std::int64_t milliseconds() override;
    void sleep(int ms) override;
    std::uint32_t randomBelow(std::uint32_t n) override;
    void beep() override;
    void quitApplication() override;

    // Used by the widgets.
    void post(const Event& e) { queue_.push_back(e); }
    QWidget* mainWidget() const;
    // The top-level window the player works in: a modal dialog, else the one of the program's
    // windows and forms that was last shown or activated and is still visible, else the main
    // window. Messages, questions, forms and file dialogs go in front of it.
    QWidget* frontWidget() const;
    // Notes that the program put this top-level window in front.
    void noteFront(QWidget* top);
    // Puts the window in front with the keyboard, and keeps it there against a window just
    // mapped before that the window manager activates late.
    void giveKeyboard(QWidget* top);
    // Loads Qt's German texts for its own dialogs once; false when they are not installed.
    static bool installGermanTranslations();
    // Saves a window's picture as PNG (for checking the screen by eye).
    bool saveWindowPng(int id, const std::string& path);

private:
    void repaintChanged();
    // Windows and forms are placed from the main window's corner in its picture's pixels; on a
    // picture shown smaller or larger the distance scales with it, so that each stays beside
    // the part of the picture it belongs to. Returns the picture's scale.
    double placeByMainPicture(int& x, int& y) const;
    class FrontTracker;
    std::unique_ptr<FrontTracker> front_;
    std::deque<Event> queue_;
    std::map<int, std::unique_ptr<QtWindow>> windows_;
    std::map<int, QAction*> actions_;
    std::map<ProcessId, std::unique_ptr<QProcess>> processes_;
    std::map<ProcessId, std::unique_ptr<QWidget>> viewers_;
    std::unique_ptr<QTextBrowser> help_;
    ProcessId nextProcess_ = 1;
    std::string printToPdf_;
    int pdfJobs_ = 0;
    // The printer the user chose in the print dialog; it serves every later job of the run.
    std::unique_ptr<PrinterChoice> printerChoice_;
    bool quitting_ = false;
    std::vector<std::string>* messageSink_ = nullptr;
};

// The directory of the files shipped with the program (help pages, tables).
std::string shippedDataDir();

}  // namespace zw
