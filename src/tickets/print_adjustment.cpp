/*
 * Lets the user shift the print and choose the paper feed. Each shift exists in three forms that
 * must stay in step: a byte 1..255 in ctx.draws, twice that byte on the scroll bar, and
 * millimetres in the edit field. The event loop turns bar into text on a change and text into bar
 * on a key release. The draw table is written on OK and then saved, so cancelling has nothing to
 * undo.
 */
#include "tickets/print_adjustment.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/text.h"
#include "present/form_events.h"
#include "tickets/ticket_form_helpers.h"

namespace zw::tickets {

void runAdjustment(TicketContext& ctx) {
    DrawTable& d = ctx.draws;
    Window& main = ctx.ui.mainWindow();
    auto form = ctx.ui.platform.createForm("anpass", "Druck anpassen", main.x() + 260,
                                           main.y() + 90, 420, 230);
    Form& f = *form;
    using K = ControlKind;
    f.add({K::Label, "lbl1", "waagerecht (mm, + = nach rechts):", 10, 14, 230, 22, "", true});
    f.add({K::Edit, "ed6", "", 240, 12, 60, 24, "", true});
    f.add({K::ScrollBar, "scl4", "", 310, 14, 100, 20, "", true});
    f.add({K::Label, "lbl2", "senkrecht (mm, + = nach unten):", 10, 48, 230, 22, "", true});
    f.add({K::Edit, "ed7", "", 240, 46, 60, 24, "", true});
    f.add({K::ScrollBar, "scl5", "", 310, 48, 100, 20, "", true});
    f.add({K::Frame, "fr9", "Papiereinzug:", 10, 82, 400, 80, "", true});
    f.add({K::OptionButton, "opt41", "Papiereinzug: mittig", 10, 22, 250, 22, "fr9", true});
    f.add({K::OptionButton, "opt42", "Papiereinzug: rechtsbündig", 10, 48, 250, 22, "fr9", true});
    f.add({K::Button, "cmd16", "&OK", 90, 180, 110, 32, "", true});
    f.add({K::Button, "cmd17", "&Abbruch", 220, 180, 110, 32, "", true});

    auto shown = [](int tenths) { return formatFixed(tenths / 10.0, 1, 5); };
    // The scroll bars run over twice the byte, so that a step is a tenth of a millimetre.
    auto setUp = [&](const char* edit, const char* bar, int byte) {
        f.setRange(bar, 2, 510, 2, 10);
        f.setValue(bar, 2 * byte);
        // 126 is the neutral byte, hence 252 on the bar. Byte 131 gives 262 - 252 = 10 tenths,
        // which is 1.0 mm; the ends 1 and 255 give -25.0 and 25.8 mm.
        f.setText(edit, shown(2 * byte - 252));
    };
    setUp("ed6", "scl4", std::clamp(d.printShiftX, 1, 255));
    setUp("ed7", "scl5", std::clamp(d.printShiftY, 1, 255));
    f.setValue("opt41", d.ticketOption);
    f.setValue("opt42", !d.ticketOption);
    f.show();

    // A shown millimetre value to the byte: five bytes a millimetre around 126, the
    // fractional part dropped, held to what the byte can store (0 would read as 126).
    auto toByte = [](const std::string& text, int old) {
        const auto mm = parseMillimetres(text);
        if (!mm) return old;
        // The tiny addend keeps a product just short of a whole number from being floored one byte
        // too low.
        const double v = std::floor(*mm * 5 + 126 + 1e-9);
        // Clamped while still a double, since converting a value too large for int is undefined:
        // 100 mm gives 626 and is held at 255.
        return static_cast<int>(std::clamp(v, 1.0, 255.0));
    };
    while (const auto e = nextFormEvent(ctx.ui, "anpass")) {
        const std::string& c = e->control;
        if (e->formEvent == FormEventKind::Change && (c == "scl4" || c == "scl5")) {
            int v = f.value(c);
            // Odd positions lie between two bytes and move down, 263 to 262.
            if (v % 2) {
                --v;
                f.setValue(c, v);
            }
            f.setText(c == "scl4" ? "ed6" : "ed7", shown(v - 252));
        } else if (e->formEvent == FormEventKind::KeyUp && (c == "ed6" || c == "ed7")) {
            // Unreadable text, as halfway through typing, keeps the byte the bar stands for.
            const int byte = toByte(f.text(c), f.value(c == "ed6" ? "scl4" : "scl5") / 2);
            f.setValue(c == "ed6" ? "scl4" : "scl5", 2 * byte);
        } else if (e->formEvent == FormEventKind::Click && c == "cmd16") {
            // OK goes by the text, not the bar; an unreadable field keeps the old shift.
            d.printShiftX = toByte(f.text("ed6"), d.printShiftX);
            d.printShiftY = toByte(f.text("ed7"), d.printShiftY);
            d.ticketOption = f.value("opt41") != 0;
            // After a failed save the new values still stand in ctx.draws and the dialog closes.
            if (const Status saved = saveDrawFile(d); !saved)
                ctx.ui.platform.messageBox(
                    "Die Einstellung konnte nicht in der Ziehungsdatei gespeichert werden.\n" +
                    saved.why());
            break;
        } else if (e->formEvent == FormEventKind::Click && c == "cmd17") {
            break;
        }
    }
    f.close();
}

}  // namespace zw::tickets
