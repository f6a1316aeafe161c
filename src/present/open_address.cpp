/*
 * Hands an address to the platform and, if that fails, shows it in a form with its own click loop.
 * openAddress returns false only after that form has been closed, so the caller waits for the
 * player.
 */
#include "present/open_address.h"

#include "present/form_events.h"

namespace zw {

namespace {

// Form "adresse": the note, the address to select, "Kopieren" and "OK".
void showAddressNotOpened(Ui& ui, const std::string& url) {
    Platform& p = ui.platform;
    Window& main = ui.mainWindow();
    auto f =
        p.createForm("adresse", "Adresse nicht geöffnet", main.x() + 150, main.y() + 120, 600, 170);
    f->add({ControlKind::Label, "lbl1",
            "Der Browser konnte nicht geöffnet werden. Bitte öffnen Sie diese Adresse selbst "
            "(markieren oder „Kopieren“ und in den Browser einfügen):",
            14, 12, 572, 44, "", true});
    f->add({ControlKind::Edit, "ed1", url, 14, 62, 572, 26, "", true});
    f->add({ControlKind::Button, "cmd1", "&Kopieren", 180, 114, 110, 32, "", true});
    f->add({ControlKind::Button, "cmd2", "&OK", 310, 114, 110, 32, "", true});
    f->setText("ed1", url);
    f->show();
    f->setFocus("cmd2");
    // Ends on OK or when nextDialogClick yields nothing; copying keeps the form open. Both ways
    // out reach the close() below.
    while (const auto e = nextDialogClick(ui, *f)) {
        if (e->control == "cmd1") {
            // What the field holds, in case the player shortened it; else the address.
            const std::string shown = f->text("ed1");
            // An emptied field would otherwise put an empty text on the clipboard.
            p.setClipboardText(shown.empty() ? url : shown);
        } else if (e->control == "cmd2") {
            break;
        }
    }
    f->close();
}

}  // namespace

bool openAddress(Ui& ui, const std::string& url) {
    if (ui.platform.openUrl(url)) return true;
    showAddressNotOpened(ui, url);
    return false;
}

}  // namespace zw
