// Ziehwart: make the Qt platform, start up, run until the main window is closed.

#include <QApplication>

#include "platform/qt/qt_platform.h"
#include "shell/app.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    zw::QtPlatform platform;
    zw::App app(platform);
    app.dataDir = zw::shippedDataDir();
    app.settings.loadIni("Ziehwart.ini");
    if (const std::string pdf = app.settings.get("PrintToPdf"); !pdf.empty())
        platform.setPrintToPdf(pdf);
    zw::startUp(app);
    zw::runEventLoop(app);
    return 0;
}
