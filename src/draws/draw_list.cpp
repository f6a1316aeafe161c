/*
 * Shows the stored draws in a scrolling window and passes them on to the printer or to a text
 * file. The window loop turns keys, wheel and scroll bar into a new top line and redraws the
 * visible lines from the table. Its buttons ask first and then call the same print and export
 * functions that other code can call directly.
 */
#include "draws/draw_list.h"

#include <filesystem>

#include "draws/draw_lines.h"
#include "platform/files.h"
#include "present/ask_box.h"
#include "present/list_window.h"

namespace zw {

namespace {

constexpr int kLines = 18;

std::string columnHeading(const CurrentGame& g) {
    return "Datum           Gewinn" + g.numberWord;
}

}  // namespace

ReportText drawsReport(const DrawTable& t, const CurrentGame& g) {
    ReportText r;
    r.add(drawPrintHeading(g.id));
    for (int n = 1; n <= t.drawCount; ++n) r.add(drawPrintLine(t, g, n));
    return r;
}

void printDraws(DrawsContext& ctx) {
    PrintReportText(ctx.ui, drawsReport(ctx.draws, ctx.game));
}

bool exportDraws(DrawsContext& ctx) {
    const std::string suggested =
        joinPath(currentDirectory(), std::string(ctx.game.spec().baseName) + ".Txt");
    auto name = ctx.ui.platform.saveFileDialog(
        "Ziehungen als Text speichern:", "TXT-Dateien (*.txt *.Txt *.TXT)", suggested);
    // A cancelled dialog and an empty name both end here, before anything is written.
    if (!name || name->empty()) return false;
    std::string path = *name;
    // The extension is added only where none was given: "draws" becomes "draws.txt", while
    // "draws.Txt" stays.
    if (!std::filesystem::path(path).has_extension()) path += ".txt";
    // Gets the chosen name and the final path, as the added extension can make the two differ. It
    // has to come before the write, which replaces the file.
    if (!mayReplaceFile(ctx.ui, *name, path)) return false;
    if (const Status written = writeFileAtomic(path, drawExportText(ctx.draws, ctx.game));
        !written) {
        ctx.ui.platform.messageBox("Die Datei " + path + " konnte nicht geschrieben werden!\n" +
                                   written.why());
        return false;
    }
    // Reached only after a successful write, so the viewer does not open a file that failed to be
    // written.
    ctx.ui.platform.showTextFile(path);
    return true;
}

ListWindowSpec drawListWindowSpec(const CurrentGame& g, std::string caption, std::string heading,
                                  int listLines, int lowerLines, std::vector<ListButton> buttons) {
    ListWindowSpec spec;
    spec.caption = std::move(caption);
    spec.heading = std::move(heading);
    // SwissLotto lines are longer because of the eighth value.
    spec.ruleLength = g.isSwiss ? 45 : 43;
    spec.textX = 24;
    spec.listLines = listLines;
    spec.lowerLines = lowerLines;
    spec.buttons = std::move(buttons);
    return spec;
}

void showDrawList(DrawsContext& ctx) {
    const CurrentGame& g = ctx.game;
    ListWindow win(
        ctx.ui, drawListWindowSpec(g, "Bisherige Ziehungen anzeigen", columnHeading(g), kLines, 0,
                                   {{drawListControl::Ok, "&OK", 0},
                                    {drawListControl::Print, "&Drucken", 0},
                                    {drawListControl::Export, "&TXT-Datei", 0}}));

    ListPager pager;
    // One line more than there are draws.
    pager.listLineCount = ctx.draws.drawCount + 1;
    // A page moves 17 of the 18 lines, so one line stays in view for orientation.
    pager.pageStep = kLines - 1;
    // Opens at the end of the list, where the newest draws are.
    pager.topLine = pager.lastTop();
    // Top lines count from 1 and the scroll bar from 0, hence the -1 here and in draw.
    win.setScrollRange(pager.lastTop() - 1, pager.pageStep);
    auto draw = [&] {
        for (int k = 0; k < kLines; ++k)
            win.drawListLine(k, drawScreenLine(ctx.draws, g, pager.topLine + k));
        win.setScrollValue(pager.topLine - 1);
    };
    draw();

    for (;;) {
        const ListInput in = win.next();
        using K = ListInput::Kind;
        if (in.kind == K::Close || in.kind == K::Cancel) break;
        if (in.kind == K::Key && in.key == vk::Escape) break;
        // Redraws only if the pager reports that it used the key; other keys fall through without
        // effect.
        if (in.kind == K::Key && pager.key(in.key))
            draw();
        else if (in.kind == K::Wheel) {
            pager.wheel(in.delta);
            draw();
        } else if (in.kind == K::Scroll) {
            pager.scrollTo(in.value + 1);  // the bar stands at topLine - 1
            draw();
        } else if (in.kind == K::Button) {
            // Ok leaves the loop, and the window closes when win goes out of scope.
            if (in.button == drawListControl::Ok) break;
            if (in.button == drawListControl::Print &&
                win.ask("Ziehungen ausdrucken?", "_JA|_NEIN") == 1)
                printDraws(ctx);
            if (in.button == drawListControl::Export &&
                win.ask("Ziehungen in TXT-Datei abspeichern?", "_JA|_NEIN") == 1)
                exportDraws(ctx);
        }
    }
}

}  // namespace zw
