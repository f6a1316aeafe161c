#include "platform/qt/qt_printer.h"

#include <algorithm>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "platform/files.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_platform.h"

namespace zw {

namespace {

// "druck.pdf" for the first job, "druck-2.pdf", "druck-3.pdf", ... after it.
std::string numberedPdfName(std::string name, int finishedJobs) {
    if (finishedJobs <= 0) return name;
    const std::string suffix = "-" + std::to_string(finishedJobs + 1);
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.insert(dot, suffix);
    else
        name += suffix;
    return name;
}

}  // namespace

PrinterChoice::PrinterChoice(const QPrinter& p)
    : format(p.outputFormat()),
      printerName(p.printerName()),
      fileName(p.outputFileName().toStdString()),
      layout(p.pageLayout()),
      copies(p.copyCount()),
      duplex(p.duplex()),
      color(p.colorMode()) {}

void PrinterChoice::applyTo(QPrinter& p) const {
    p.setOutputFormat(format);
    if (format == QPrinter::NativeFormat) p.setPrinterName(printerName);
    p.setOutputFileName(fileName.empty()
                            ? QString()
                            : QString::fromStdString(numberedPdfName(fileName, finishedFileJobs)));
    p.setPageLayout(layout);
    p.setCopyCount(copies);
    p.setDuplex(duplex);
    p.setColorMode(color);
}

namespace {

class QtPrinter : public Printer {
public:
    // `finishedJobs` counts the PDF files written, so that only a job that really wrote its
    // file uses up a name. `choice` holds the printer chosen in the dialog for the run.
    QtPrinter(QWidget* owner, std::string pdf, int* finishedJobs = nullptr,
              std::unique_ptr<PrinterChoice>* choice = nullptr)
        : owner_(owner), pdf_(std::move(pdf)), finishedJobs_(finishedJobs), choice_(choice) {}
    ~QtPrinter() override {
        if (painter_.isActive()) painter_.end();
        if (!pdf_.empty()) QFile::remove(partName());  // an unfinished job leaves no file
    }

    bool setFullPage(bool on) override {
        if (painter_.isActive()) return false;
        printer_.setFullPage(on);
        return true;
    }
    bool choose() override {
        if (chosen_) return true;
        if (!pdf_.empty()) {
            // A4 whatever the locale, so that a PDF stands for the sheet a ticket is fed with.
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setPageSize(QPageSize(QPageSize::A4));
        } else if (choice_ && *choice_) {
            (*choice_)->applyTo(printer_);
            fromChoice_ = true;
        } else if (QPrinterInfo::defaultPrinter().isNull()) {
            // No default printer: the user picks one, or a PDF file, in the print dialog,
            // once; the choice serves the rest of the run.
            QPrintDialog dialog(&printer_, owner_);
            dialog.setWindowTitle("Drucken");
            if (dialog.exec() != QDialog::Accepted) {
                cancelled_ = true;
                return false;
            }
            if (choice_) {
                *choice_ = std::make_unique<PrinterChoice>(printer_);
                fromChoice_ = true;
            }
        }
        chosen_ = true;
        return true;
    }
    bool cancelled() const override { return cancelled_; }
    PrintableArea printableAreaMm() const override {
        QPageLayout l = printer_.pageLayout();
        l.setUnits(QPageLayout::Millimeter);
        const QMarginsF m = l.minimumMargins();
        const QRectF full = l.fullRect();
        return {m.left(), m.top(), full.width() - m.right(), full.height() - m.bottom()};
    }
    bool begin(const std::string& documentName) override {
        printer_.setDocName(QString::fromStdString(documentName));
        if (!choose()) return false;
        if (!pdf_.empty()) {
            const QFileInfo file(QString::fromStdString(pdf_));
            if (file.isDir()) return fail("„" + pdf_ + "“ ist ein Ordner, keine Datei.");
            if (!file.absoluteDir().exists())
                return fail("Der Ordner „" + file.absolutePath().toStdString() +
                            "“ für die PDF-Datei existiert nicht.");
            // Written beside the target and renamed over it when the job ends.
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(partName());
        }
        if (!painter_.begin(&printer_)) {
            if (printer_.outputFormat() == QPrinter::PdfFormat) {
                const std::string target =
                    pdf_.empty() ? printer_.outputFileName().toStdString() : pdf_;
                return fail("Die PDF-Datei „" + target + "“ kann nicht angelegt werden. " +
                            reasonAt(target));
            }
            return fail("Der Drucker „" + printer_.printerName().toStdString() +
                        "“ kann nicht angesprochen werden.");
        }
        return true;
    }
    bool fullPage() const override { return printer_.fullPage(); }
    std::string error() const override { return error_; }
    int pageWidth() const override {
        return printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
    }
    int pageHeight() const override {
        return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
    }
    int resolution() const override { return printer_.resolution(); }
    int offsetX() const override {
        return printer_.pageLayout().marginsPixels(printer_.resolution()).left();
    }
    int offsetY() const override {
        return printer_.pageLayout().marginsPixels(printer_.resolution()).top();
    }
    double paperWidthMm() const override {
        return printer_.pageLayout().fullRect(QPageLayout::Millimeter).width();
    }
    double paperHeightMm() const override {
        return printer_.pageLayout().fullRect(QPageLayout::Millimeter).height();
    }
    bool setFont(const std::string& family, double pointSize, bool bold) override {
        if (!painter_.isActive()) return false;
        QFont f(QString::fromStdString(family));
        // Pinned to the metric-compatible faces, so that no font substitution of the
        // system can move a printed position.
        if (family == "Courier" || family == "Courier New")
            f.setFamilies({"Liberation Mono"});
        else if (family == "Arial" || family == "ARIAL")
            f.setFamilies({"Liberation Sans"});
        f.setPointSizeF(pointSize);
        f.setBold(bold);
        painter_.setFont(f);
        return true;
    }
    bool drawText(int x, int y, const std::string& text) override {
        if (!painter_.isActive()) return false;
        painter_.drawText(x, y + painter_.fontMetrics().ascent(), QString::fromStdString(text));
        return true;
    }
    bool drawLine(int x1, int y1, int x2, int y2, int width) override {
        if (!painter_.isActive()) return false;
        painter_.setPen(QPen(Qt::black, width));
        painter_.drawLine(x1, y1, x2, y2);
        return true;
    }
    bool drawImage(const Image& image, int x, int y, int w, int h) override {
        if (!painter_.isActive()) return false;
        QImage img(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                   image.width * 4, QImage::Format_RGB32);
        painter_.drawImage(QRect(x, y, w, h), img);
        return true;
    }
    bool drawPicture(const Drawing& drawing, const Box& area, const Image&, int x, int y, int w,
                     int h, const std::vector<Box>& leaveOut) override {
        if (!painter_.isActive() || area.empty()) return false;
        painter_.save();
        const double sx = double(w) / (area.x2 - area.x1 + 1);
        const double sy = double(h) / (area.y2 - area.y1 + 1);
        QTransform t;
        t.translate(x, y);
        t.scale(sx, sy);
        t.translate(-area.x1, -area.y1);
        painter_.setTransform(t);
        for (const DrawOp& op : drawing.ops()) {
            if (!op.bounds.intersects(area)) continue;
            if (std::any_of(leaveOut.begin(), leaveOut.end(),
                            [&](const Box& b) { return b.contains(op.bounds); }))
                continue;
            DrawOp clipped = op;
            clipped.clip = op.clip & area;
            paintDrawOp(painter_, clipped);
        }
        painter_.restore();
        return true;
    }
    std::string destination() const override {
        if (printer_.outputFormat() == QPrinter::PdfFormat)
            return "in die Datei „" +
                   (pdf_.empty() ? printer_.outputFileName().toStdString() : pdf_) + "“";
        return "an den Drucker „" + printer_.printerName().toStdString() + "“";
    }
    bool newPage() override {
        if (!painter_.isActive()) return false;
        return printer_.newPage() || fail("Eine neue Seite kann nicht begonnen werden.");
    }
    bool end() override {
        if (!painter_.isActive()) return false;
        const bool ended = painter_.end();
        if (ended && fromChoice_ && printer_.outputFormat() == QPrinter::PdfFormat)
            ++(*choice_)->finishedFileJobs;
        if (pdf_.empty()) return ended || fail("Der Druckauftrag kann nicht abgeschlossen werden.");
        // Qt's PDF writer does not report a failed write (a full disk); only a file that ends
        // with the PDF trailer is complete. Anything less never replaces the old file.
        const std::string part = partName().toStdString();
        const std::int64_t size = fileSize(part);
        const auto tail = size > 0 ? readFile(part, std::size_t(size)).toOptional()
                                   : std::optional<std::string>();
        const bool complete =
            ended && !failed_ && tail &&
            tail->find("%%EOF", tail->size() > 64 ? tail->size() - 64 : 0) != std::string::npos;
        if (!complete) {
            QFile::remove(partName());
            if (!ended || !tail || size <= 0)
                return fail("Die PDF-Datei „" + pdf_ +
                            "“ konnte nicht vollständig geschrieben werden; eine vorhandene Datei "
                            "bleibt unverändert. " +
                            reasonAt(pdf_));
            return fail("Der Druckauftrag ist fehlgeschlagen; die PDF-Datei „" + pdf_ +
                        "“ bleibt unverändert.");
        }
        if (!renameFile(part, pdf_)) {  // one step: the old file stays until the new is in
            QFile::remove(partName());
            return fail("Die PDF-Datei „" + pdf_ + "“ kann nicht angelegt werden.");
        }
        if (finishedJobs_) ++*finishedJobs_;
        return true;
    }

private:
    QString partName() const { return QString::fromStdString(pdf_ + ".part"); }
    // Qt's PDF writer does not say why it failed; the folder may.
    static std::string reasonAt(const std::string& target) {
        const std::string why = writeProblemAt(target);
        return why.empty() ? "Der PDF-Schreiber meldet einen Fehler." : why;
    }
    bool fail(std::string why) {
        error_ = std::move(why);
        failed_ = true;
        return false;
    }
    std::string error_;
    bool failed_ = false;  // some step of the job failed: its file is not taken
    QWidget* owner_;
    std::string pdf_;
    int* finishedJobs_ = nullptr;
    std::unique_ptr<PrinterChoice>* choice_ = nullptr;
    bool chosen_ = false, cancelled_ = false, fromChoice_ = false;
    QPrinter printer_{QPrinter::HighResolution};
    QPainter painter_;
};

}  // namespace

std::unique_ptr<Printer> QtPlatform::createPrinter() {
    if (printToPdf_.empty())
        return std::make_unique<QtPrinter>(frontWidget(), printToPdf_, nullptr, &printerChoice_);
    // One file per job: the first takes the name as set, later ones are numbered
    // ("druck-2.pdf", ...), so that a run of tickets does not overwrite itself. A job that
    // failed wrote nothing and takes no number.
    return std::make_unique<QtPrinter>(frontWidget(), numberedPdfName(printToPdf_, pdfJobs_),
                                       &pdfJobs_);
}

}  // namespace zw
