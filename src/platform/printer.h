#pragma once
// One print job on the real printer (or a PDF file where none exists). Positions are in
// device pixels of the printable page, or of the whole sheet after setFullPage(true); every
// call reports failure by returning false, after which the job is broken and only end() may
// follow.

#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/image.h"

namespace zw {

// The part of the sheet a printer can mark, in millimetres from the paper's top-left corner.
struct PrintableArea {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool contains(double x0, double y0, double x1, double y1) const {
        return x0 >= left && y0 >= top && x1 <= right && y1 <= bottom;
    }
};

class Printer {
public:
    virtual ~Printer() = default;
    // Asks for positions counted from the paper's top-left corner instead of the printable
    // area's. Only before begin(); false when the printer cannot (positions then stay on the
    // printable area, whose offset offsetX()/offsetY() report).
    virtual bool setFullPage(bool on) = 0;
    // Settles which printer and paper the job uses: the default printer, the printer chosen
    // earlier in this program run, or one the user picks in the print dialog (asked once; the
    // choice then serves every later job). Page metrics are valid after it. False when no
    // printer could be had or the user cancelled the dialog (cancelled() tells which).
    virtual bool choose() { return true; }
    virtual bool cancelled() const { return false; }
    // Starts a document (choosing the printer first if not yet done); false when no printer
    // could be had or the user cancelled.
    virtual bool begin(const std::string& documentName) = 0;
    virtual bool fullPage() const = 0;   // positions count from the paper's corner
    virtual int pageWidth() const = 0;   // printable width in device pixels
    virtual int pageHeight() const = 0;  // printable height in device pixels
    virtual int resolution() const = 0;  // device pixels per inch
    // The printable area's top-left corner on the paper, in device pixels.
    virtual int offsetX() const = 0;
    virtual int offsetY() const = 0;
    virtual double paperWidthMm() const = 0;
    virtual double paperHeightMm() const = 0;
    // The sheet less the margins the printer cannot mark.
    virtual PrintableArea printableAreaMm() const {
        return {0, 0, paperWidthMm(), paperHeightMm()};
    }
    virtual bool setFont(const std::string& family, double pointSize, bool bold = false) = 0;
    virtual bool drawText(int x, int y, const std::string& text) = 0;  // top-left of the cell
    virtual bool drawLine(int x1, int y1, int x2, int y2, int width = 1) = 0;
    virtual bool drawImage(const Image& image, int x, int y, int w, int h) = 0;
    // The recorded drawing of `area` of a canvas, drawn anew at the printer's resolution into
    // the rectangle (text stays text, lines stay lines); operations that lie wholly inside one
    // of `leaveOut` are not printed. Printers that cannot print the picture itself (drawImage
    // of `fallback`).
    virtual bool drawPicture(const Drawing& drawing, const Box& area, const Image& fallback, int x,
                             int y, int w, int h, const std::vector<Box>& leaveOut = {}) {
        (void)drawing, (void)area, (void)leaveOut;
        return drawImage(fallback, x, y, w, h);
    }
    // Where the job goes, for the player: "an den Drucker „…“" or "in die Datei „…“".
    virtual std::string destination() const { return "an den Drucker"; }
    virtual bool newPage() = 0;
    virtual bool end() = 0;
    // Why the job failed, in German; "" when nothing failed or the user cancelled.
    virtual std::string error() const { return {}; }
};

}  // namespace zw
