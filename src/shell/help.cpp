/*
 * Shows help pages, opens the broker's web page for the current game and runs the modal about box.
 * Folders, web addresses and the contact line come from the settings, so what appears depends on
 * their content. Help falls back from the configured folder to the shipped one, and a page that
 * cannot be shown leads to a message.
 */
#include "shell/help.h"

#include "platform/files.h"
#include "present/form_events.h"
#include "present/open_address.h"
#include "shell/app.h"

namespace zw {

// A configured folder wins if it exists, then the shipped "help" folder. If neither exists, the
// configured value is returned all the same, possibly empty, and showHelpTopic names it in its
// error message.
std::string helpDirectory(App& app) {
    const std::string configured = app.settings.get("HelpDir");
    if (!configured.empty() && fileExists(configured)) return configured;
    const std::string shipped = joinPath(app.dataDir, "help");
    if (!app.dataDir.empty() && fileExists(shipped)) return shipped;
    return configured;
}

void showHelpTopic(App& app, const std::string& topic) {
    const std::string dir = helpDirectory(app);
    // A topic is a plain page name; anything that could leave the help directory is refused.
    const bool plainName = !topic.empty() && topic.find('/') == std::string::npos &&
                           topic.find('\\') == std::string::npos &&
                           topic.find("..") == std::string::npos;
    // The test of the name comes first, so a refused topic does not reach showHelpPage.
    // "Übersicht" asks for "Übersicht.htm", while "../x" leads straight to the message.
    if (!plainName || !app.platform().showHelpPage(joinPath(dir, topic + ".htm")))
        app.platform().messageBox("Fehler beim Anzeigen des Hilfethemas „" + topic + "“ aus " +
                                  dir);
}

std::string brokerPageUrl(const App& app) {
    const std::string host = "https://" + app.settings.get("BrokerHost");
    const std::string partner = app.settings.get("BrokerPartnerId");
    const std::string affiliate = app.settings.get("BrokerAffiliateId");
    // Only EuroJackpot has its own product page here; the other games share the address below.
    if (app.game.isEuroJackpot)
        return host + "/webshop/product/eurojackpot/?partnerId=" + partner +
               "&affiliateId=" + affiliate + "&quicktippTicketId=1";
    return host + "/webshop/product/lottonormal/?partnerId=" + partner +
           "&action=prefill_ticket&affiliateId=" + affiliate + "&quicktippTicketId=1";
}

void openBrokerPage(App& app) {
    openAddress(app.ui, brokerPageUrl(app));
}

void showAboutBox(App& app) {
    Platform& p = app.platform();
    Window& main = app.ui.mainWindow();
    // Wide enough for the longest line with room to spare for other fonts.
    auto inf = p.createForm("Inf", "über Ziehwart", main.x() + 231, main.y() + 60, 540, 320);
    // Captures inf by reference, so it can be used only while the form exists. The default height
    // of 20 suits normal text; the title asks for 30 because of its larger font.
    auto label = [&](const char* name, const std::string& text, int y, int h = 20) {
        inf->add({ControlKind::Label, name, text, 20, y, 500, h, "", true});
    };
    label("lbl20", kProgramName, 16, 30);
    inf->setFont("lbl20", "Liberation Sans", 22, true);
    label("lbl21", "Lotto-Statistik, Reihen, Wettsysteme, Gewinnauswertung und Scheindruck", 52);
    label("lbl22", "für Lotto 6 aus 49, AuswahlWette, ÖsterreichLotto, SwissLotto,", 78);
    label("lbl23", "EuroMillionen und EuroJackpot", 98);
    label("lbl24", "© 2026 Das Ziehwart-Team", 130);
    label("lbl25", "Kontakt: " + app.settings.get("MakerMail"), 152);
    label("lbl26", "Im Netz (Klick öffnet die Seite):", 174);
    label("lbl28", app.settings.get("MakerUrl"), 194);
    inf->setFont("lbl28", "Liberation Sans", 14, true);
    label("lbl27", "Alle Angaben ohne Gewähr. Maßgeblich sind die amtlichen Quoten.", 224);
    label("lbl29", "Glücksspiel kann süchtig machen. Spielteilnahme ab 18 Jahren.", 246);
    inf->add({ControlKind::Button, "cmd15", "&OK", 220, 276, 100, 28, "", true});
    inf->show();
    inf->setFocus("cmd15");

    while (const auto e = nextDialogClick(app.ui, *inf)) {  // ends also on Inf_Close
        if (e->control == "cmd15") break;
        // A click on the address opens it and the loop goes on, so the box stays open until OK or
        // its close button.
        if (e->control == "lbl28") openAddress(app.ui, app.settings.get("MakerUrl"));
    }
    inf->close();
    inf.reset();
    // Flushed after the form is gone, so input left over from the box is not taken for input to
    // the main window.
    app.ui.flushEvents();
}

}  // namespace zw
