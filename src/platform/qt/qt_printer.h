#pragma once
// Printing on Qt. The Printer itself lives in qt_printer.cpp, with QtPlatform::createPrinter;
// the platform keeps the choice below for the run.

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <string>

namespace zw {

// What the user chose in the print dialog: the printer (or a PDF file), its paper and
// settings. A PDF file chosen there is numbered for the later jobs, as no job may overwrite
// the one before.
struct PrinterChoice {
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    QString printerName;
    std::string fileName;
    int finishedFileJobs = 0;
    QPageLayout layout;
    int copies = 1;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode color = QPrinter::Color;

    explicit PrinterChoice(const QPrinter& p);
    void applyTo(QPrinter& p) const;
};

}  // namespace zw
