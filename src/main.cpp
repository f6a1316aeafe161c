// Ziehwart: make the Qt platform, prepare the working directory, start up, run until the main
// window is closed.
//   ziehwart [ARBEITSORDNER] [--status]
// The working directory defaults to ~/Ziehwart; on first use it is filled from the shipped
// files. --status starts up, prints the working directory and the last draw of the start
// game, and ends (for installation checks).

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "shell/app.h"
#include "shell/startup.h"
#include "shell/working_dir.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    // Qt takes LC_NUMERIC from the environment (a decimal comma on a German desktop). The
    // program writes its numbers without the C library, but nothing may depend on it.
    std::setlocale(LC_NUMERIC, "C");
    QStringList args = QCoreApplication::arguments();  // without the options Qt took
    args.removeFirst();
    const bool statusOnly = args.removeAll("--status") > 0;

    zw::QtPlatform platform;
    // A script waits for no one: its messages go to the error stream.
    std::vector<std::string> scriptMessages;
    if (statusOnly) platform.setMessageSink(&scriptMessages);
    auto tellScriptMessages = [&] {
        for (const std::string& m : scriptMessages) std::cerr << m << "\n";
        scriptMessages.clear();
    };
    zw::App app(platform);
    app.dataDir = zw::shippedDataDir();
    auto tell = [&](const std::string& text) {
        if (statusOnly)
            std::cerr << text << "\n";
        else
            app.platform().messageBox(text);
    };

    const std::string workDir = args.isEmpty() ? zw::defaultWorkingDirectory(std::getenv("HOME"))
                                               : args.first().toStdString();
    if (!workDir.empty()) {
        const std::vector<std::string> failed = zw::seedWorkingDirectory(app.dataDir, workDir);
        if (!zw::setCurrentDirectory(workDir)) {
            tell("Der Arbeitsordner " + workDir + " kann nicht angelegt oder geöffnet werden.");
            return 1;
        }
        if (!failed.empty()) {
            std::string text =
                "Diese mitgelieferten Dateien konnten nicht in den Arbeitsordner "
                "kopiert werden:";
            for (const std::string& f : failed) text += "\n" + f;
            tell(text);
        }
    }

    app.settings.loadIni("Ziehwart.ini");
    if (const std::string pdf = app.settings.get("PrintToPdf"); !pdf.empty())
        platform.setPrintToPdf(pdf);
    zw::startUp(app);
    if (statusOnly) {
        tellScriptMessages();
        std::cout << "Arbeitsordner: " << zw::currentDirectory() << "\n"
                  << "Letzte Ziehung: " << app.rangeEndDate << "\n";
        return 0;
    }
    zw::offerUpdateAtStart(app);
    zw::runEventLoop(app);
    return 0;
}
