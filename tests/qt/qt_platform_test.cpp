// The Qt side of the platform, run with the offscreen platform plugin.

#include "platform/qt/qt_platform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/files.h"
#include "platform/qt/qt_canvas.h"
#include "platform/text.h"
#include "present/palette.h"
#include "present/report_text.h"
#include "shell/app.h"
#include "shell/dispatch.h"
#include "shell/help.h"

#include <cstdlib>
#include <filesystem>
#include "label_check.h"
#include "qt_wait.h"
#include "shell/startup.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

// Counts the pixels of the area that differ from the background.
int inked(const Canvas& c, int x, int y, int w, int h, Rgb background) {
    int n = 0;
    // The area is half-open: column x + w and row y + h are not counted. A pixel counts when it
    // differs from the background at all, so the soft edges of a glyph count as ink too.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += c.pixel(i, j) != background;
    return n;
}

// Glyph shapes depend on the installed fonts, so the ink is checked with lower bounds and empty
// margins, not against a stored picture. Only the advance widths of font 8 are asked for exactly.
TEST(QtCanvas, TextLandsInItsCellWithTheTableMetrics) {
    QtCanvas c(400, 100, 0xFFFFFF);
    c.drawText(10, 10, 8, 0, "Heutiges Datum:");
    // Font 8 moves on 8 pixels a character: 15 characters make 120, so the text drawn at x = 10
    // ends at 130. The empty area below starts at 132, two pixels further on, and runs to the
    // right edge of the canvas at 400.
    EXPECT_EQ(c.textWidth(8, "Heutiges Datum:"), 15 * 8);
    EXPECT_GT(inked(c, 10, 10, 120, 12, 0xFFFFFF), 100);
    EXPECT_EQ(inked(c, 0, 0, 400, 8, 0xFFFFFF), 0);      // nothing above the cell
    EXPECT_EQ(inked(c, 132, 0, 268, 100, 0xFFFFFF), 0);  // nothing right of 15 cells
    // The program name of the bottom line leaves room for the title at x = 145.
    EXPECT_LT(10 + c.textWidth(17, "Ziehwart V13.2: "), 145);
    // Fonts 17 and 18 are only held near their cell width: 24 characters at 8 pixels give 192,
    // give or take 48, and 29 at 10 give 290, give or take 87. The 29 are characters, not UTF-8
    // bytes; the "ä" takes two bytes.
    EXPECT_NEAR(c.textWidth(17, "Lotto Samstag & Mittwoch"), 24 * 8, 24 * 2);
    EXPECT_NEAR(c.textWidth(18, "Häufigkeiten der Gewinnzahlen"), 29 * 10, 29 * 3);
    // Opaque text fills its cell first.
    c.drawText(10, 50, 17, 0, "   ", 0x00FF00);
    // Blanks draw no ink, so green at this point, two pixels inside the cell, can only come from
    // the fill.
    EXPECT_EQ(c.pixel(12, 52), 0x00FF00u);
}

// Menu and form input end up in the same event queue. Each part of the test takes its own event
// out before the next begins, because a leftover one would be mistaken for the answer to the next
// step.
TEST(QtPlatform, MenusFormsAndEvents) {
    QtPlatform p;
    p.openWindow(0, "Test", 0, 0, 200, 100);
    MenuItem file{MenuItem::Kind::Popup, "&Datei", 0, {}};
    file.children.push_back({MenuItem::Kind::Command, "&Eins", 41, {}});
    file.children.push_back({MenuItem::Kind::Separator, "", 0, {}});
    file.children.push_back({MenuItem::Kind::Command, "&Zwei", 42, {}});
    p.setMenuBar({file});
    p.setMenuChecked(42, true);
    p.setMenuEnabled(41, false);
    auto* bar = static_cast<QMainWindow*>(p.mainWidget())->menuBar();
    ASSERT_TRUE(bar);
    QList<QAction*> actions = bar->actions().front()->menu()->actions();
    // The separator is an action as well, so "Eins" is at index 0 and "Zwei" at index 2.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[2]->isChecked());
    actions[2]->trigger();
    Event e = p.waitEvent();
    EXPECT_EQ(e.type, EventType::Menu);
    EXPECT_EQ(e.command, 42);

    auto form = p.createForm("Inf", "Info", 10, 10, 200, 100);
    form->add({ControlKind::Button, "cmd15", "&OK", 10, 10, 80, 24, "", true});
    form->add({ControlKind::Edit, "ed1", "", 10, 40, 80, 24, "", true});
    form->setText("ed1", "12");  // set by the program: no event
    form->show();
    // The menu event was already taken by waitEvent(), so an event found here could only come from
    // building, filling or showing the form.
    EXPECT_FALSE(p.pollEvent());
    EXPECT_EQ(form->text("ed1"), "12");
    // A field given the focus holds its text selected, so typing replaces it.
    form->setFocus("ed1");
    QLineEdit* field = nullptr;
    // allWidgets() also returns children, so the field is found whether or not the form is a
    // window of its own. The form has a single edit field, so keeping the last match is enough.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* l = qobject_cast<QLineEdit*>(w)) field = l;
    ASSERT_TRUE(field);
    EXPECT_EQ(field->selectedText(), "12");
    auto* button = p.mainWidget()->window()->findChild<QPushButton*>();
    QList<QPushButton*> buttons;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QPushButton*>(w)) buttons << b;
    // Exactly one push button may exist, or buttons[0] might not be the one added as "cmd15".
    ASSERT_EQ(buttons.size(), 1);
    (void)button;
    buttons[0]->click();
    e = p.waitEvent();
    EXPECT_EQ(e.type, EventType::Form);
    // The event names the form and the control by the identifiers given to createForm() and add(),
    // not by the title "Info" or the caption "&OK".
    EXPECT_EQ(e.form, "Inf");
    EXPECT_EQ(e.control, "cmd15");
    EXPECT_EQ(e.formEvent, FormEventKind::Click);
    form->close();
}

// Settings and file contents reach labels and message boxes; markup in them stays text.
TEST(QtPlatform, TextFromOutsideIsNeverRichText) {
    QtPlatform p;
    p.openWindow(0, "Test", 0, 0, 200, 100);
    auto form = p.createForm("Inf", "Info", 10, 10, 300, 100);
    form->add({ControlKind::Label, "lbl25", "Kontakt: <img src=\"/tmp/x.png\">", 10, 10, 280, 24,
               "", true});
    form->show();
    // The label got markup when it was made and gets other markup here, so both ways of setting
    // its text are covered.
    form->setText("lbl25", "Kontakt: <h1><font color=red>rot</font></h1>");
    // Labels are gathered from the main window and from each top-level window. The same label can
    // turn up twice, which is why the count below is only checked for at least one. Without that
    // check the test would pass with no label found.
    QList<QLabel*> labels = p.mainWidget()->window()->findChildren<QLabel*>();
    for (QWidget* w : QApplication::topLevelWidgets()) labels += w->findChildren<QLabel*>();
    int checked = 0;
    for (QLabel* l : labels)
        if (l->text().startsWith("Kontakt:")) {
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
            ++checked;
        }
    EXPECT_GE(checked, 1);
    form->close();

    // Starts as AutoText so that the check fails if the timer never meets a message box.
    Qt::TextFormat seen = Qt::AutoText;
    // Queued before the call because messageBox() comes back only when the box is closed. The
    // timer fires while the box is up, notes its format and accepts it, which lets the call
    // return.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                seen = box->textFormat();
                box->accept();
            }
    });
    p.messageBox("<h1><font color=red>Ziehwart.ini</font></h1>", "Ziehwart");
    EXPECT_EQ(seen, Qt::PlainText);
    p.quitApplication();
}

// A job whose file could not be written completely (here: a full disk, /dev/full) fails and
// leaves the previous PDF as it was, and no part file.
TEST(QtPlatform, AFailedPdfJobKeepsThePreviousFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    const std::string pdf = dir.file("prev.pdf");
    ASSERT_TRUE(writeFileAtomic(pdf, "%PDF-1.4 der vorige Ausdruck"));
    // The link puts /dev/full where the job writes its part file. Opening it works, but each write
    // fails as on a full disk, so begin() still succeeds and the error has to come out of end().
    std::filesystem::create_symlink("/dev/full", pdf + ".part");
    QtPlatform p;
    p.setPrintToPdf(pdf);
    auto printer = p.createPrinter();
    ASSERT_TRUE(printer->begin("Scheindruck"));
    printer->setFont("Courier", 12, true);
    printer->drawText(100, 100, "x");
    EXPECT_FALSE(printer->end());
    EXPECT_NE(printer->error().find("nicht vollständig geschrieben"), std::string::npos)
        << printer->error();
    EXPECT_EQ(readFile(pdf).value_or(""), "%PDF-1.4 der vorige Ausdruck");
    // symlink_status() looks at the link itself and not at /dev/full behind it, so this asks
    // whether the entry is gone from the folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pdf + ".part")));
    p.quitApplication();
}

TEST(QtPlatform, PrintsToPdfAndDownloadsFiles) {
    TempDir dir;
    QtPlatform p;
    p.setPrintToPdf(dir.file("druck.pdf"));
    auto printer = p.createPrinter();
    ASSERT_TRUE(printer->begin("Textdruck"));
    EXPECT_GT(printer->pageWidth(), 1000);
    // Higher than wide: the page is upright.
    EXPECT_GT(printer->pageHeight(), printer->pageWidth());
    EXPECT_TRUE(printer->setFont("Courier New", 10));
    EXPECT_TRUE(printer->drawText(100, 100, "Seite 1"));
    EXPECT_TRUE(printer->newPage());
    EXPECT_TRUE(printer->drawImage(Image(20, 10, 0xFF0000), 100, 100, 400, 200));
    EXPECT_TRUE(printer->end());
    EXPECT_EQ(readFile(dir.file("druck.pdf"), 4).value(), "%PDF");

    writeFileAtomic(dir.file("quelle.txt"), "Zahlen");
    // The path from dir.file() starts with a slash, so the address gets the three slashes of a
    // local file URL.
    EXPECT_TRUE(p.download("file://" + dir.file("quelle.txt"), dir.file("ziel.txt")));
    EXPECT_EQ(readFile(dir.file("ziel.txt")).value(), "Zahlen");
    EXPECT_FALSE(p.download("file://" + dir.file("fehlt.txt"), dir.file("nichts.txt")));
    // A failed download must not leave an empty or partial target behind.
    EXPECT_FALSE(fileExists(dir.file("nichts.txt")));

    EXPECT_FALSE(p.showHelpPage(dir.file("fehlt.htm")));
    writeFileAtomic(dir.file("Seite.htm"), "<html><body><h1>Hilfe</h1></body></html>");
    EXPECT_TRUE(p.showHelpPage(dir.file("Seite.htm")));
    p.quitApplication();
}

// Counts the page objects by searching the raw bytes, which works only while these objects stand
// uncompressed in the file. The page tree's "/Type /Pages" matches the search as well, so twelve
// characters are compared to leave it out: one tree node and two pages give three hits and the
// result 2. Text without a hit gives 0.
int pdfPages(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

// Report text and chart printing on the real printer path, into PDF files.
TEST(QtPlatform, PrintsReportsAndChartsAsPdf) {
    TempDir dir;
    QtPlatform p;
    std::vector<std::string> messages;
    p.setMessageSink(&messages);
    Ui ui(p);
    ui.mainWindow();
    ReportText text;
    for (int i = 1; i <= 100; ++i)
        text.add("Zeile " + std::to_string(i) + "\tmit Tabulator und Ümlaut");
    p.setPrintToPdf(dir.file("text.pdf"));
    PrintReportText(ui, text);
    const std::string pdf = readFile(dir.file("text.pdf")).value_or("");
    EXPECT_EQ(pdf.substr(0, 4), "%PDF");
    EXPECT_EQ(pdfPages(pdf), 2);

    // A printed report leaves no message, while the chart below announces its file. The single
    // message expected there therefore belongs to the chart.
    EXPECT_TRUE(messages.empty());

    // A chart: its drawing at the printer's resolution, so its labels are text in the PDF.
    ui.mainCanvas().fillRect(0, 0, 1002, 433, 0x2D91E8);
    ui.mainCanvas().drawText(100, 100, 18, 0x000000, "Häufigkeiten der Gewinnzahlen");
    p.setPrintToPdf(dir.file("chart.pdf"));
    // Under the heading the chart's randomness test, wrapped to the width of the chart.
    const std::string test =
        "Zufallstest ab Ziehung 3 074: p = 0,0020 – eine ungewöhnliche Abweichung: bei reinem "
        "Zufall käme sie nur in etwa einer von 500 Ziehungsgeschichten vor.";
    PrintChart(ui, "Lotto Samstag & Mittwoch – Häufigkeit – Ziehungen 1 bis 5 053",
               {test, "Größte Abweichung: die 26 mit 735 statt 612,2 (p = 0,22)."});
    // The heading and the wrapped notes must still fit on one page with the chart.
    EXPECT_EQ(pdfPages(readFile(dir.file("chart.pdf")).value_or("")), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Die Grafik wurde in die Datei „" + dir.file("chart.pdf") + "“ gedruckt.");
    // Words can be extracted only if they were printed as text; a chart printed as a picture would
    // yield none. The "-" sends the result to standard output. Where the tool cannot be started,
    // the check is left out, except under CI, where that is a failure.
    QProcess pdfText;
    pdfText.start("pdftotext", {QString::fromStdString(dir.file("chart.pdf")), "-"});
    if (pdfText.waitForStarted(10000)) {
        pdfText.waitForFinished(30000);
        const QString words = QString::fromUtf8(pdfText.readAllStandardOutput());
        EXPECT_TRUE(words.contains("Häufigkeiten der Gewinnzahlen")) << words.toStdString();
        EXPECT_TRUE(words.contains("Ziehungen 1 bis 5 053")) << words.toStdString();
        // The last words of both notes are looked for, since a wrapping error would lose the end
        // of a note first.
        EXPECT_TRUE(words.contains("Ziehungsgeschichten vor.")) << words.toStdString();
        EXPECT_TRUE(words.contains("612,2 (p = 0,22).")) << words.toStdString();
    } else if (std::getenv("CI")) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is not installed";
    }
    if (const char* keep = std::getenv("ZW_KEEP_PDF")) {
        copyFile(dir.file("text.pdf"), std::string(keep) + "/text.pdf");
        copyFile(dir.file("chart.pdf"), std::string(keep) + "/chart.pdf");
    }
}

// A PDF file that cannot be made is a printing error with its reason, not a silent nothing.
TEST(QtPlatform, PrintingToAnImpossiblePdfFileSaysWhy) {
    TempDir dir;
    QtPlatform p;
    std::vector<std::string> messages;
    p.setMessageSink(&messages);
    Ui ui(p);
    ui.mainWindow();
    ReportText text;
    text.add("Zeile");
    std::filesystem::create_directory(dir.file("Ordner"));
    struct Case {
        std::string pdf, reason;
    };
    // The first path lies in a folder that does not exist, the second is itself a folder. Each
    // must give its own reason.
    for (const Case& c : {Case{dir.file("fehlt/druck.pdf"), "existiert nicht"},
                          Case{dir.file("Ordner"), "ist ein Ordner"}}) {
        SCOPED_TRACE(c.pdf);
        messages.clear();
        p.setPrintToPdf(c.pdf);
        PrintReportText(ui, text);
        PrintChart(ui);
        // One message from the report and one from the chart; the list is cleared for each case so
        // that the count holds.
        ASSERT_EQ(messages.size(), 2u);
        for (const std::string& m : messages) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(m.rfind("Fehler beim Ausdruck!\n", 0), 0u) << m;
            EXPECT_NE(m.find(c.reason), std::string::npos) << m;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Ordner")));
}

// Qt's own dialogs speak German: their texts come from Qt's translations.
TEST(QtPlatform, QtsOwnDialogTextsAreGerman) {
    QtPlatform p;
    ASSERT_TRUE(QtPlatform::installGermanTranslations());
    // translate() hands back the English source when it has no translation, so the English word
    // must be gone. The full German wording is left open.
    EXPECT_EQ(
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .toStdString()
            .find("already"),
        std::string::npos);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save").toStdString(), "S&peichern");
}

// A very long line reaches the text viewer cut, so that its layout stays quick.
TEST(QtPlatform, TheTextViewerShowsALongLineCut) {
    TempDir dir;
    QtPlatform p;
    // 10 << 20 is 10 485 760 digits without a line break, so the whole file is one line.
    writeFileAtomic(dir.file("lang.txt"), std::string(10 << 20, '7'));
    const auto viewer = p.showTextFile(dir.file("lang.txt"));
    ASSERT_TRUE(viewer);
    QCoreApplication::processEvents();
    QPlainTextEdit* view = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<QPlainTextEdit*>(w); v && v->isVisible()) view = v;
    ASSERT_TRUE(view);
    const std::string shown = view->toPlainText().toStdString();
    EXPECT_NE(shown.find(kViewerLineCut), std::string::npos);
    EXPECT_NE(shown.find("länger als 1 MB"), std::string::npos);
    // The extra 200 bytes leave room for the note about the cut.
    EXPECT_LT(shown.size(), kViewerLineChars + 200);
    EXPECT_NE(view->windowTitle().toStdString().find("(gekürzt)"), std::string::npos);
    p.endProcess(*viewer);
}

// The about box shows every text whole.
TEST(QtPlatform, AboutBoxShowsItsTextsWhole) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.path());
    ASSERT_TRUE(cwd.entered());
    {
        QtPlatform p;
        App app(p);
        app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
        startUp(app);
        std::vector<std::string> clipped;
        bool seen = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QDialog*>(w);
                if (!d || !d->isVisible()) continue;
                for (auto* b : d->findChildren<QPushButton*>())
                    if (b->text() == "&OK") {
                        // Everything is read before the click, since the click closes the box. The
                        // timer stops first, and the return leaves both loops, so nothing touches
                        // the widgets of a closed box.
                        timer.stop();
                        seen = true;
                        keepPicture(d, "about");
                        clipped = clippedLabels(d);
                        b->click();
                        return;
                    }
            }
        });
        // showAboutBox() blocks until the box is closed, so the timer must already run; its ticks
        // arrive while the box is open.
        timer.start(20);
        showAboutBox(app);
        EXPECT_TRUE(seen);
        // Compared with an empty list so that a failure prints the clipped texts.
        EXPECT_EQ(clipped, std::vector<std::string>{});
    }
}

// Without a browser on the PATH the maker's link in the about box says so in front and offers
// its address to copy.
TEST(QtPlatform, ALinkWithoutABrowserIsShownToCopy) {
    TempDir dir, emptyBin;
    const QByteArray oldPath = qgetenv("PATH"), oldBrowser = qgetenv("BROWSER");
    ScopedWorkingDir cwd(dir.path());
    ASSERT_TRUE(cwd.entered());
    // The environment belongs to the whole process, so the old values are kept above and put back
    // at the end for the tests that follow. PATH points to an empty folder, and BROWSER is removed
    // because it could name a browser by itself.
    qputenv("PATH", QByteArray::fromStdString(emptyBin.path()));
    qunsetenv("BROWSER");
    {
        QtPlatform p;
        App app(p);
        app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
        startUp(app);
        QString address, copied;
        bool inFront = false;
        // Both waits are set up before showAboutBox() blocks. The first clicks the link in the
        // about box, the second handles the note that follows.
        when([] { return visibleTitled("über Ziehwart") != nullptr; },
             [&p] { p.post(Event::formEvt("Inf", "lbl28", FormEventKind::Click)); });
        when([] { return visibleTitled("Adresse nicht geöffnet") != nullptr; },
             [&] {
                 QWidget* note = visibleTitled("Adresse nicht geöffnet");
                 inFront = p.frontWidget() == note;
                 if (auto* edit = note->findChild<QLineEdit*>()) address = edit->text();
                 for (auto* b : note->findChildren<QPushButton*>())
                     if (b->text() == "&Kopieren") b->click();
                 // The clipboard is read one turn of the event loop after the click on "Kopieren".
                 // Then the note is closed, and the posted click on "cmd15" ends the about box
                 // beneath it, without which showAboutBox() would not return.
                 QTimer::singleShot(0, note, [&, note] {
                     copied = QGuiApplication::clipboard()->text();
                     for (auto* b : note->findChildren<QPushButton*>())
                         if (b->text() == "&OK") b->click();
                     p.post(Event::formEvt("Inf", "cmd15", FormEventKind::Click));
                 });
             });
        showAboutBox(app);
        EXPECT_TRUE(inFront);
        EXPECT_EQ(address.toStdString(), app.settings.get("MakerUrl"));
        EXPECT_EQ(copied, address);
    }
    // The inner block has ended, so the platform and the program are gone before the environment
    // changes back.
    qputenv("PATH", oldPath);
    if (!oldBrowser.isEmpty()) qputenv("BROWSER", oldBrowser);
}

// The whole start-up on the real platform: the main window shows the blue screen, the bottom
// line and the status box, and a close request ends the loop.
TEST(QtPlatform, ProgramStartsAndCloses) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.path());
    ASSERT_TRUE(cwd.entered());
    {
        QtPlatform p;
        App app(p);
        app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
        startUp(app);
        Canvas& c = p.window(0)->canvas();
        EXPECT_EQ(c.pixel(990, 10), pal(12));
        EXPECT_EQ(c.pixel(500, 460), pal(7));
        // Each area is measured against its own background: pal(7) for the bottom line, pal(15)
        // for the status box.
        EXPECT_GT(inked(c, 145, 452, 200, 18, pal(7)), 150);  // the title
        EXPECT_GT(inked(c, 807, 367, 80, 12, pal(15)), 60);   // the last draw's date
        EXPECT_TRUE(p.saveWindowPng(0, dir.file("start.png")));
        // The relative name is looked up in the working folder, so start-up has put the draw file
        // into the temporary folder.
        EXPECT_TRUE(fileExists("MS_Lotto.DAT"));
        // A shorter title leaves nothing of the longer one behind.
        const int oldEnd = 145 + c.textWidth(17, "Lotto Samstag & Mittwoch");
        Win_0_MenuEvent(app, 13);
        const int newEnd = 145 + c.textWidth(17, "EuroMillionen 5 aus 50");
        // Makes sure there is a strip to look at: with titles of nearly equal width the next check
        // would cover almost nothing.
        EXPECT_GT(oldEnd - newEnd, 5);
        EXPECT_EQ(inked(c, newEnd + 2, 450, oldEnd - newEnd, 20, pal(7)), 0);
        // Input queued behind a command is dropped by it, but not the close request.
        p.post(Event::menu(12));
        p.post(Event::close(0));
        runEventLoop(app);
        // SwissLotto shows that command 12 ran before the close request queued behind it, and the
        // missing window 0 shows that the request was then carried out.
        EXPECT_EQ(app.game.id, GameId::SwissLotto);
        EXPECT_FALSE(p.window(0));
    }
}

}  // namespace
}  // namespace zw
