/*
 * Offers the choices for one Austrian ticket and keeps them in ctx.state.options. The lambda show
 * fills the controls from the options once, and read copies them back when the print, adjust or
 * close button is used. A result of true lets the caller go on to print, after the Austrian layout
 * has been put into ctx.draws.
 */
#include "tickets/austrian_setup.h"

#include <string>

#include "present/form_events.h"
#include "tickets/print_adjustment.h"
#include "tickets/ticket_form_helpers.h"
#include "tickets/ticket_layouts.h"

namespace zw::tickets {

namespace {

// The selections the boxes chk22 .. chk28 stand for, left to right.
const int kSelectionValues[7] = {10, 5, 4, 3, 2, 1, 0};

}  // namespace

bool runAustrianSetup(TicketContext& ctx) {
    TicketOptions& o = ctx.state.options;
    Window& main = ctx.ui.mainWindow();
    auto form =
        ctx.ui.platform.createForm("frm3", "Scheindruck", main.x() + 200, main.y() + 60, 520, 250);
    Form& f = *form;
    using K = ControlKind;
    f.add({K::Frame, "fr5", "Bundesland:", 10, 8, 200, 56, "", true});
    f.add({K::ComboBox, "cb2", "", 10, 22, 180, 24, "fr5", true});
    f.addItem("cb2", layoutNames()[kLayoutNameCount - 1]);
    f.setValue("cb2", 0);
    f.add({K::Frame, "fr6", "Auswahl:", 220, 8, 290, 56, "", true});
    for (int i = 0; i < 7; ++i)
        f.add({K::CheckBox, "chk" + std::to_string(22 + i), std::to_string(kSelectionValues[i]),
               8 + i * 40, 24, 40, 22, "fr6", true});
    f.add({K::Frame, "fr7", "Joker:", 10, 70, 200, 56, "", true});
    f.add({K::CheckBox, "chk29", "&Ja", 10, 24, 70, 22, "fr7", true});
    f.add({K::CheckBox, "chk30", "&Nein", 90, 24, 80, 22, "fr7", true});
    f.add({K::Frame, "fr8", "Laufzeit (Wochen):", 220, 70, 290, 84, "", true});
    for (int k = 0; k <= 9; ++k)
        f.add({K::OptionButton, "opt" + std::to_string(6 + k), "&" + std::to_string(k + 1),
               8 + (k % 5) * 56, 24 + (k / 5) * 28, 52, 22, "fr8", true});
    f.add({K::Button, "cmd30", "&Drucken...", 10, 200, 115, 32, "", true});
    f.add({K::Button, "cmd29", "&Anpassen...", 135, 200, 115, 32, "", true});
    f.add({K::Button, "cmd31", "&Hilfe", 260, 200, 115, 32, "", true});
    f.add({K::Button, "cmd32", "&Schließen", 385, 200, 115, 32, "", true});

    // A selection that is not in kSelectionValues leaves the seven boxes blank, and read then
    // keeps the old value.
    auto show = [&] {
        for (int i = 0; i < 7; ++i)
            f.setValue("chk" + std::to_string(22 + i), o.selection == kSelectionValues[i]);
        f.setValue("chk29", o.austrianOption);
        f.setValue("chk30", !o.austrianOption);
        for (int k = 0; k <= 9; ++k) f.setValue("opt" + std::to_string(6 + k), o.duration == k);
    };
    // Selection and duration are assigned only for a checked control; the Joker follows chk29
    // alone.
    auto read = [&] {
        for (int i = 0; i < 7; ++i)
            if (f.value("chk" + std::to_string(22 + i))) o.selection = kSelectionValues[i];
        o.austrianOption = f.value("chk29") != 0;
        for (int k = 0; k <= 9; ++k)
            if (f.value("opt" + std::to_string(6 + k))) o.duration = k;
    };
    // Durations count from 0, so 0..9 match the captions 1 to 10. A value such as 19, stored by
    // the print set-up for 20 weeks, has no button here and falls back to one week.
    if (o.duration < 0 || o.duration > 9) o.duration = 0;
    show();
    f.show();
    while (const auto e = nextFormClick(ctx.ui, "frm3")) {
        const std::string& c = e->control;
        if (c.rfind("chk", 0) == 0 && c != "chk29" && c != "chk30") {
            // One selection at a time.
            for (int i = 0; i < 7; ++i) {
                const std::string name = "chk" + std::to_string(22 + i);
                if (name != c) f.setValue(name, 0);
            }
            // Unchecking the box in force is undone, so a click cannot empty the selection.
            if (!e->value) f.setValue(c, 1);
        } else if (c == "chk29" || c == "chk30") {
            // The event carries the new state of the clicked box, so the partner takes the
            // opposite.
            f.setValue(c == "chk29" ? "chk30" : "chk29", !e->value);
        } else if (c == "cmd30") {
            read();
            if (ctx.rows.rowCount == 0) {
                message(ctx, kNoRows);
                continue;
            }
            f.close();
            ctx.draws.ticketStateIndex = kAustrianLayout;
            return true;
        } else if (c == "cmd29") {
            // The choices are stored before the adjustment opens; afterwards the loop goes on with
            // this form.
            read();
            f.close();
            runAdjustment(ctx);
            f.show();
        } else if (c == "cmd31") {
            ctx.ui.help("Scheindruck");
        } else if (c == "cmd32") {
            read();
            break;
        }
    }
    f.close();
    return false;
}

}  // namespace zw::tickets
