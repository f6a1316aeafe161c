#include "tickets/print_setup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "platform/text.h"
#include "present/ask_box.h"
#include "tickets/ticket_layouts.h"
#include "tickets/ticket_print.h"

namespace zw::tickets {

namespace {

bool isLotto(GameId g) {
    return g == GameId::LottoSaturday || g == GameId::LottoWednesday || g == GameId::Lotto;
}

bool inList(int v, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

const char* kNoRows = "Es sind noch keine Reihen zum ausdrucken vorhanden!";
const char* kNoLayout =
    "Das Bedrucken von Tipp-Scheinen ist leider|für dieses Bundesland noch nicht möglich!";

void message(TicketContext& ctx, const std::string& text) {
    AskBox(ctx.ui, ctx.ui.mainWindow(), 300, 180, text, "_OK");
}

// A whole number typed by the user; nullopt when the text is none (blanks around allowed).
std::optional<int> parseWhole(const std::string& text) {
    std::size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    const std::string t = text.substr(b, e - b + 1);
    if (t.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Millimetres as typed ("-1.4", "0,6"); nullopt when not a number.
std::optional<double> parseMillimetres(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    const std::size_t e = text.find_last_not_of(' ');
    return parseDecimal(std::string_view(text).substr(b, e + 1 - b));
}

// --- the set-up form "scheindruck"

class PrintSetup {
public:
    explicit PrintSetup(TicketContext& ctx) : ctx_(ctx), o_(ctx.state.options) {}
    bool run();

private:
    void build();
    void configure();
    void readChoices();
    void checkClick(const std::string& control, int value);
    void avail(const std::string& control, bool on) {
        form_->setEnabled(control, on);
        available_[control] = on;
    }
    void availPair(const std::string& frame, const std::string& yes, const std::string& no,
                   bool on) {
        avail(frame, on);
        avail(yes, on);
        avail(no, on);
    }
    bool isAvailable(const std::string& control) const {
        auto it = available_.find(control);
        return it == available_.end() || it->second;
    }
    void set(const std::string& control, bool on) { form_->setValue(control, on ? 1 : 0); }
    bool checked(const std::string& control) const { return form_->value(control) != 0; }
    // Online the layout list is out of use and shows none: the stored layout stands.
    int layout() const {
        return ctx_.onlineMode ? ctx_.draws.ticketStateIndex : form_->value("cb1");
    }

    TicketContext& ctx_;
    TicketOptions& o_;
    std::unique_ptr<Form> form_;
    std::map<std::string, bool> available_;
};

void PrintSetup::build() {
    Window& main = ctx_.ui.mainWindow();
    form_ =
        ctx_.ui.platform.createForm("scheindruck", ctx_.onlineMode ? "Online-Tipp" : "Scheindruck",
                                    main.x() + 200, main.y() + 60, 610, 280);
    Form& f = *form_;
    auto add = [&f](ControlKind k, const char* name, const char* caption, int x, int y, int w,
                    int h, const char* parent = "") {
        f.add({k, name, caption, x, y, w, h, parent, true});
    };
    using K = ControlKind;
    add(K::Frame, "fr1", "Bundesland:", 10, 8, 320, 56);
    add(K::ComboBox, "cb1", "", 10, 22, 300, 24, "fr1");
    for (int i = 0; i < kLayoutCount; ++i) f.addItem("cb1", layoutNames()[std::size_t(i)]);
    add(K::Frame, "fr3", "Spiel 77:", 340, 8, 125, 56);
    add(K::CheckBox, "chk1", "&Ja", 10, 24, 55, 22, "fr3");
    add(K::CheckBox, "chk2", "&Nein", 65, 24, 60, 22, "fr3");
    add(K::Frame, "fr4", "Super 6:", 475, 8, 125, 56);
    add(K::CheckBox, "chk3", "J&a", 10, 24, 55, 22, "fr4");
    add(K::CheckBox, "chk4", "N&ein", 65, 24, 60, 22, "fr4");
    add(K::Frame, "fr11", "Ziehungstage:", 10, 70, 320, 56);
    add(K::OptionButton, "opt1", "nur Samstag", 8, 24, 112, 22, "fr11");
    add(K::OptionButton, "opt2", "nur Mittwoch", 122, 24, 118, 22, "fr11");
    add(K::OptionButton, "opt3", "beide", 244, 24, 70, 22, "fr11");
    add(K::Frame, "fr13", "GlücksSpirale:", 340, 70, 125, 56);
    add(K::CheckBox, "chk12", "Ja", 10, 24, 55, 22, "fr13");
    add(K::CheckBox, "chk13", "Nein", 65, 24, 60, 22, "fr13");
    add(K::Frame, "fr12", "Zusatzlotterie:", 475, 70, 125, 56);
    add(K::CheckBox, "chk20", "Ja", 10, 24, 55, 22, "fr12");
    add(K::CheckBox, "chk21", "Nein", 65, 24, 60, 22, "fr12");
    add(K::Frame, "fr14", "Laufzeit:", 10, 134, 590, 84);
    static const char* durations[] = {"&1  Woche", "&2  Wochen", "&3  Wochen", "&4  Wochen",
                                      "&5",        "&6",         "&7",         "&8  Wochen"};
    for (int i = 0; i < 8; ++i) {
        const std::string name = "opt" + std::to_string(31 + i);
        f.add({K::OptionButton, name, durations[i], 10 + (i % 4) * 145, 24 + (i / 4) * 28, 140, 22,
               "fr14", true});
    }
    add(K::Button, "cmd18", "&Drucken...", 10, 236, 137, 32);
    add(K::Button, "cmd1", "&Anpassen...", 161, 236, 137, 32);
    add(K::Button, "cmd19", "&Hilfe", 312, 236, 137, 32);
    add(K::Button, "cmd20", "&Schließen", 463, 236, 137, 32);
    int index = ctx_.draws.ticketStateIndex;
    if (index < 0 || index >= kLayoutCount) index = 0;
    // The form opens on a layout the game can be printed on, not on one it would refuse.
    if (!ctx_.onlineMode && !canPrint(ctx_.game.id, index))
        index = ctx_.game.id == GameId::SwissLotto ? kSwissLayout
                : ctx_.game.id == GameId::AustrianLotto || ctx_.game.id == GameId::EuroMillionen
                    ? kAustrianLayout
                    : 0;
    f.setValue("cb1", index);
}

void PrintSetup::configure() {
    Form& f = *form_;
    const GameId game = ctx_.game.id;
    const int lay = layout();
    static const char* allChecks[] = {"chk1",  "chk2",  "chk3",  "chk4",
                                      "chk12", "chk13", "chk20", "chk21"};
    static const char* allOptions[] = {"opt1",  "opt2",  "opt3",  "opt31", "opt32", "opt33",
                                       "opt34", "opt35", "opt36", "opt37", "opt38"};
    // 1. Reset.
    for (const char* c :
         {"fr11", "fr13", "fr12", "opt1", "opt2", "opt3", "chk12", "chk13", "chk20", "chk21"})
        avail(c, false);
    for (const char* c : allChecks) set(c, false);
    for (const char* c : allOptions) set(c, false);
    f.setText("opt37", "&7");
    f.setText("opt38", "&8  Wochen");

    // 2. EuroJackpot has no duration above 5 but the 8 weeks of the Bremen family.
    if (game == GameId::EuroJackpot && o_.duration > 5 &&
        !(o_.duration == 7 && inList(lay, {3, 4, 6, 10})))
        o_.duration = 5;

    // 3. The duration buttons.
    const bool durations = !(game == GameId::Toto && lay != 7);
    for (int i = 31; i <= 38; ++i) avail("opt" + std::to_string(i), durations);
    avail("fr14", durations);
    if (durations) {
        const int k = o_.duration;
        if (k >= 0 && k <= 5) set("opt" + std::to_string(31 + k), true);
        if (k == 6 || k == 9) set("opt37", true);
        if (k == 7 || k == 19) set("opt38", true);
    }

    if (game == GameId::SwissLotto) {
        // 4. The Joker boxes.
        f.setText("fr3", "JOKER:");
        f.setText("fr4", "JOKER:");
        for (const char* c : {"chk1", "chk2", "chk3"}) f.setText(c, "Ja");
        f.setText("chk4", "Nein");
        set("chk1", o_.selection & 2);
        set("chk2", o_.selection & 4);
        set("chk3", o_.selection & 8);
        set("chk4", o_.selection == 0);
        f.setText("opt37", "&10");
        f.setText("opt38", "&20 Wochen");
    } else if (game == GameId::EuroJackpot) {
        // 5.
        availPair("fr3", "chk1", "chk2", false);
        availPair("fr4", "chk3", "chk4", false);
        avail("fr13", false);
        avail("opt36", false);
        avail("opt37", false);
        f.setText("opt35", "&5  Wochen");
        int selectedAt = 5;
        if (inList(lay, {0, 1, 5, 7, 8})) {
            availPair("fr3", "chk1", "chk2", true);
            availPair("fr4", "chk3", "chk4", true);
            availPair("fr13", "chk12", "chk13", true);
            for (const char* c : {"fr11", "opt1", "opt2", "opt3"}) avail(c, true);
            f.setText("opt1", "nur Freitag");
            f.setText("opt2", "nur Dienstag");
            f.setText("opt3", "beide");
            if (lay != 0) availPair("fr12", "chk20", "chk21", true);
            f.setText("opt38", lay == 7 ? "&DauerTipp" : "&ABO");
        } else if (inList(lay, {3, 4, 6, 10})) {
            f.setText("opt38", "&8  Wochen");
            selectedAt = 7;
        } else if (lay == 9) {
            availPair("fr3", "chk1", "chk2", true);
            availPair("fr4", "chk3", "chk4", true);
            f.setText("opt38", "&DauerSpiel");
        } else {
            f.setText("opt38", "&ABO");
        }
        if (o_.duration == selectedAt) {
            set("opt36", false);
            set("opt38", true);
        }
    } else {
        // 6. The Lotto games and the Auswahlwette.
        availPair("fr3", "chk1", "chk2", true);
        availPair("fr4", "chk3", "chk4", true);
        availPair("fr13", "chk12", "chk13", true);
        if (lay != 9) availPair("fr12", "chk20", "chk21", true);
        if (isLotto(game)) {
            for (const char* c : {"fr11", "opt1", "opt2", "opt3"}) avail(c, true);
            avail("opt36", false);
            avail("opt37", false);
            f.setText("opt35", "&5  Wochen");
            // Where the box the button marks is no subscription box, the button says what it
            // prints: the eight weeks.
            const bool subscription = inList(lay, {0, 1, 5, 7, 8, 9});
            f.setText("opt38", lay == 9       ? "&DauerSpiel"
                               : lay == 7     ? "&DauerTipp"
                               : subscription ? "&ABO"
                                              : "&8  Wochen");
            if (o_.duration == (subscription ? 5 : 7)) {
                set("opt36", false);
                set("opt38", true);
            }
        }
    }
    if (game != GameId::SwissLotto) {
        // 7.
        f.setText("fr3", "Spiel 77:");
        f.setText("fr4", "Super 6:");
        f.setText("chk1", "&Ja");
        f.setText("chk2", "&Nein");
        f.setText("chk3", "J&a");
        const struct {
            const char *frame, *yes, *no;
            bool on;
        } pairs[] = {{"fr3", "chk1", "chk2", o_.spiel77},
                     {"fr4", "chk3", "chk4", o_.super6},
                     {"fr13", "chk12", "chk13", o_.option3},
                     {"fr12", "chk20", "chk21", o_.option4}};
        for (const auto& p : pairs) {
            if (!isAvailable(p.yes)) continue;
            set(p.yes, p.on);
            set(p.no, !p.on);
        }
        if (o_.drawDays >= 0 && o_.drawDays <= 2)
            set("opt" + std::to_string(1 + o_.drawDays), true);
    }
    if (ctx_.onlineMode) {
        // The online tip: no layout, no adjustment, no third and fourth option.
        form_->setText("cmd18", "&ONLINE-Tipp...");
        for (const char* c : {"fr1", "cb1", "cmd1"}) avail(c, false);
        f.setValue("cb1", -1);  // a greyed layout name would look like a choice that counts
        availPair("fr13", "chk12", "chk13", false);
        availPair("fr12", "chk20", "chk21", false);
        set("chk13", false);
        set("chk21", false);
        // The link carries at most four weeks: a longer choice would go out as four.
        for (const char* c : {"opt35", "opt36", "opt37", "opt38"}) avail(c, false);
        if (o_.duration > 3) {
            for (const char* c : {"opt35", "opt36", "opt37", "opt38"}) set(c, false);
            set("opt34", true);
        }
        if (game == GameId::EuroJackpot) {
            // The EuroJackpot link carries no additional games and no draw days.
            availPair("fr3", "chk1", "chk2", false);
            availPair("fr4", "chk3", "chk4", false);
            for (const char* c : {"fr11", "opt1", "opt2", "opt3"}) avail(c, false);
        }
    }
}

void PrintSetup::readChoices() {
    const GameId game = ctx_.game.id;
    const int lay = layout();
    if (game == GameId::SwissLotto) {
        o_.selection =
            (checked("chk1") ? 2 : 0) + (checked("chk2") ? 4 : 0) + (checked("chk3") ? 8 : 0);
    } else {
        o_.spiel77 = checked("chk1");
        o_.super6 = checked("chk3");
        o_.option3 = checked("chk12");
        o_.option4 = checked("chk20");
    }
    for (int k = 0; k <= 5; ++k)
        if (checked("opt" + std::to_string(31 + k))) o_.duration = k;
    if (game == GameId::SwissLotto) {
        if (checked("opt37")) o_.duration = 9;
        if (checked("opt38")) o_.duration = 19;
    } else if (game == GameId::EuroJackpot) {
        if (checked("opt38")) o_.duration = inList(lay, {3, 4, 6, 10}) ? 7 : 5;
    } else {
        if (checked("opt37")) o_.duration = 6;
        if (checked("opt38")) o_.duration = inList(lay, {0, 1, 5, 7, 8, 9}) ? 5 : 7;
    }
    if (isLotto(game) || game == GameId::EuroJackpot)
        for (int d = 0; d < 3; ++d)
            if (checked("opt" + std::to_string(1 + d))) o_.drawDays = d;
}

void PrintSetup::checkClick(const std::string& c, int value) {
    const bool on = value != 0;
    if (ctx_.game.id == GameId::SwissLotto &&
        (c == "chk1" || c == "chk2" || c == "chk3" || c == "chk4")) {
        if (c == "chk4") {
            if (on) {
                for (const char* j : {"chk1", "chk2", "chk3"}) set(j, false);
            } else {
                set("chk1", true);
            }
        } else if (on) {
            set("chk4", false);
        } else if (!checked("chk1") && !checked("chk2") && !checked("chk3")) {
            set("chk4", true);
        }
        return;
    }
    static const std::pair<const char*, const char*> pairs[] = {
        {"chk1", "chk2"}, {"chk3", "chk4"}, {"chk12", "chk13"}, {"chk20", "chk21"}};
    for (const auto& [yes, no] : pairs) {
        // A yes/no switch: one of the two is always checked.
        if (c == yes) set(no, !on);
        if (c == no) set(yes, !on);
    }
}

bool PrintSetup::run() {
    build();
    configure();
    form_->show();
    for (;;) {
        const Event e = ctx_.ui.nextEvent();
        if (ctx_.ui.closeRequested) {
            form_->close();
            return false;
        }
        if (e.type != EventType::Form || e.form != "scheindruck") continue;
        if (e.formEvent == FormEventKind::Close) {  // scheindruck_Close
            form_->close();
            return false;
        }
        const std::string& c = e.control;
        if (e.formEvent == FormEventKind::Change && c == "cb1") {
            readChoices();  // cb1_Click: the choices under the new layout, then configure
            configure();
            continue;
        }
        if (e.formEvent != FormEventKind::Click) continue;
        if (c.rfind("chk", 0) == 0) {
            checkClick(c, e.value);
            readChoices();
        } else if (c == "cb1") {
            readChoices();
            configure();
        } else if (c == "cmd18") {
            readChoices();
            if (ctx_.rows.rowCount == 0) {
                message(ctx_, kNoRows);
                continue;
            }
            if (!ctx_.onlineMode) {
                ctx_.draws.ticketStateIndex = layout();
                if (!canPrint(ctx_.game.id, layout())) {
                    form_->close();
                    message(ctx_,
                            ctx_.game.id == GameId::EuroJackpot && layout() != kUnprintableLayout
                                ? "Das Bedrucken von Tippscheinen ist|für dieses "
                                  "Bundesland noch nicht möglich!"
                                : kNoLayout);
                    return false;
                }
            }
            form_->close();
            return true;
        } else if (c == "cmd20") {
            readChoices();
            if (!ctx_.onlineMode) ctx_.draws.ticketStateIndex = layout();
            form_->close();
            return false;
        } else if (c == "cmd1") {
            ctx_.draws.ticketStateIndex = layout();
            form_->close();
            runAdjustment(ctx_);
            form_->show();
        } else if (c == "cmd19") {
            ctx_.ui.help(ctx_.onlineMode ? "Online-Tipp" : "Scheindruck");
        } else {
            readChoices();  // scheindruck_Click: a click anywhere else on the form
        }
    }
}

// --- the Austrian set-up "frm3"

const int kSelectionValues[7] = {10, 5, 4, 3, 2, 1, 0};

}  // namespace

void resetDrawDaysForGame(TicketState& state, GameId game) {
    if (game == GameId::LottoSaturday || game == GameId::Lotto || game == GameId::EuroJackpot)
        state.options.drawDays = 0;
    if (game == GameId::LottoWednesday) state.options.drawDays = 1;
}

bool runPrintSetup(TicketContext& ctx) {
    PrintSetup setup(ctx);
    return setup.run();
}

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

    auto show = [&] {
        for (int i = 0; i < 7; ++i)
            f.setValue("chk" + std::to_string(22 + i), o.selection == kSelectionValues[i]);
        f.setValue("chk29", o.austrianOption);
        f.setValue("chk30", !o.austrianOption);
        for (int k = 0; k <= 9; ++k) f.setValue("opt" + std::to_string(6 + k), o.duration == k);
    };
    auto read = [&] {
        for (int i = 0; i < 7; ++i)
            if (f.value("chk" + std::to_string(22 + i))) o.selection = kSelectionValues[i];
        o.austrianOption = f.value("chk29") != 0;
        for (int k = 0; k <= 9; ++k)
            if (f.value("opt" + std::to_string(6 + k))) o.duration = k;
    };
    if (o.duration < 0 || o.duration > 9) o.duration = 0;
    show();
    f.show();
    for (;;) {
        const Event e = ctx.ui.nextEvent();
        if (ctx.ui.closeRequested) break;
        if (e.type != EventType::Form || e.form != "frm3") continue;
        if (e.formEvent == FormEventKind::Close) break;
        if (e.formEvent != FormEventKind::Click) continue;
        const std::string& c = e.control;
        if (c.rfind("chk", 0) == 0 && c != "chk29" && c != "chk30") {
            // One selection at a time.
            for (int i = 0; i < 7; ++i) {
                const std::string name = "chk" + std::to_string(22 + i);
                if (name != c) f.setValue(name, 0);
            }
            if (!e.value) f.setValue(c, 1);
        } else if (c == "chk29" || c == "chk30") {
            f.setValue(c == "chk29" ? "chk30" : "chk29", !e.value);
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
        const double v = std::floor(*mm * 5 + 126 + 1e-9);
        return static_cast<int>(std::clamp(v, 1.0, 255.0));
    };
    for (;;) {
        const Event e = ctx.ui.nextEvent();
        if (ctx.ui.closeRequested) break;
        if (e.type != EventType::Form || e.form != "anpass") continue;
        if (e.formEvent == FormEventKind::Close) break;
        const std::string& c = e.control;
        if (e.formEvent == FormEventKind::Change && (c == "scl4" || c == "scl5")) {
            int v = f.value(c);
            if (v % 2) {
                --v;
                f.setValue(c, v);
            }
            f.setText(c == "scl4" ? "ed6" : "ed7", shown(v - 252));
        } else if (e.formEvent == FormEventKind::KeyUp && (c == "ed6" || c == "ed7")) {
            const int byte = toByte(f.text(c), f.value(c == "ed6" ? "scl4" : "scl5") / 2);
            f.setValue(c == "ed6" ? "scl4" : "scl5", 2 * byte);
        } else if (e.formEvent == FormEventKind::Click && c == "cmd16") {
            d.printShiftX = toByte(f.text("ed6"), d.printShiftX);
            d.printShiftY = toByte(f.text("ed7"), d.printShiftY);
            d.ticketOption = f.value("opt41") != 0;
            if (!saveDrawFile(d))
                ctx.ui.platform.messageBox(
                    "Die Einstellung konnte nicht in der Ziehungsdatei gespeichert werden.");
            break;
        } else if (e.formEvent == FormEventKind::Click && c == "cmd17") {
            break;
        }
    }
    f.close();
}

int ticketFields(const TicketContext& ctx) {
    if (ctx.onlineMode) return ctx.game.id == GameId::EuroJackpot ? 8 : 12;
    return fieldsPerTicket(ctx.game.id, ctx.draws.ticketStateIndex);
}

int ticketCount(int rowCount, int fields) {
    if (fields <= 0 || rowCount <= 0) return 0;
    return (rowCount + fields - 1) / fields;
}

TicketRows ticketRowsFromStore(const CurrentGame& game, const RowStore& rows, int ticket,
                               int fields) {
    TicketRows out{};
    const int values = game.isFiveNumberGame || game.isSwiss ? 7 : 6;
    for (int f = 1; f <= std::min(fields, kMaxFields); ++f) {
        const int r = (ticket - 1) * fields + f;
        if (r < 1 || r > rows.rowCount) continue;
        for (int p = 0; p < values; ++p) out[std::size_t(f - 1)][std::size_t(p)] = rows.value(r, p);
    }
    return out;
}

namespace {

// --- the ticket window and the range dialog

class TicketWindow {
public:
    TicketWindow(TicketContext& ctx, const OnlineHooks* online)
        : ctx_(ctx), online_(online), fields_(ticketFields(ctx)) {}
    void run();

private:
    void build();
    void showPage();
    void readBack();
    void printCurrent();
    void next();
    void runRange();
    int values() const { return ctx_.game.isFiveNumberGame || ctx_.game.isSwiss ? 7 : 6; }
    int count() const { return ticketCount(ctx_.rows.rowCount, fields_); }
    int highest(int position) const;
    static std::string box(int f, int p) { return "zahl" + std::to_string((f - 1) * 7 + p + 1); }
    TicketJob job(int ticket, const TicketRows& rows) const;

    TicketContext& ctx_;
    const OnlineHooks* online_;
    int fields_;
    TicketRows page_{};
    std::unique_ptr<Form> form_, info_;
};

int TicketWindow::highest(int p) const {
    const GameId g = ctx_.game.id;
    const int main = ctx_.game.mainCount();
    if (p < main) return ctx_.game.highestNumber;
    if (g == GameId::SwissLotto) return 6;
    return 12;  // stars and Euro numbers
}

void TicketWindow::build() {
    Window& main = ctx_.ui.mainWindow();
    const bool online = online_ != nullptr;
    const int h = 150 + fields_ * 28;
    form_ = ctx_.ui.platform.createForm(
        "schein",
        online ? "ONLINE-Tipp: Bitte Schein auswählen" : "Scheindruck: Bitte Schein auswählen",
        main.x() + 300, main.y() + 20, 420, h);
    Form& f = *form_;
    using K = ControlKind;
    f.add({K::Label, "lbl3", "Schein-Nr.:", 12, 16, 80, 22, "", true});
    f.add({K::Button, "cmd9", "-", 96, 12, 30, 28, "", true});
    f.add({K::Edit, "schein", "", 130, 14, 50, 24, "", true});
    f.add({K::Button, "cmd10", "+", 184, 12, 30, 28, "", true});
    f.add({K::Label, "lbl4", "von " + std::to_string(count()), 224, 16, 100, 22, "", true});
    f.add({K::Frame, "fr10", "Reihen:", 10, 48, 400, 20 + fields_ * 28, "", true});
    const bool five = ctx_.game.isFiveNumberGame != 0;
    for (int fld = 1; fld <= fields_; ++fld) {
        const int y = 20 + (fld - 1) * 28;
        f.add({K::Label, "reihe" + std::to_string(fld), std::to_string(fld) + ":", 10, y + 2, 34,
               22, "fr10", true});
        for (int p = 0; p < values(); ++p) {
            // The extra values stand apart after a wider gap.
            const int x = 48 + p * 44 + (p >= (five ? 5 : 6) ? 16 : 0);
            f.add({K::Edit, box(fld, p), "", x, y, 38, 24, "fr10", true});
            f.setFont(box(fld, p), "Courier New", 15, true);
        }
    }
    const int by = 80 + fields_ * 28;
    f.add({K::Button, online ? "cmd38" : "cmd11", online ? "&EinzelTipp" : "&EinzelDruck", 10, by,
           125, 32, "", true});
    f.add({K::Button, online ? "cmd39" : "cmd12", online ? "&MultiTipp" : "&MultiDruck", 147, by,
           125, 32, "", true});
    f.add({K::Button, "cmd13", "&Abbruch", 284, by, 125, 32, "", true});

    if (!online) {
        // "Bitte beachten...": how the ticket goes into the printer.
        info_ = ctx_.ui.platform.createForm("Bitte", "Bitte beachten...", main.x() + 20,
                                            main.y() + 20, 260, 130);
        const bool upside = upsideDown(ctx_.game.id, ctx_.draws.ticketStateIndex);
        const char* lines[4] = {
            "  Der Scheindruck erfolgt in",
            upside ? "  kopfstehender Ausrichtung" : "  normaler Ausrichtung",
            upside ? "  von unten nach oben!" : "  von oben nach unten!",
            ctx_.draws.ticketOption ? "  Papiereinzug: mittig" : "  Papiereinzug: rechtsbündig"};
        for (int i = 0; i < 4; ++i)
            info_->add({K::Label, "lbl" + std::to_string(40 + i), lines[i], 10,
                        12 + i * 26 + (i == 3 ? 8 : 0), 240, 22, "", true});
        info_->show();
    }
}

void TicketWindow::showPage() {
    Form& f = *form_;
    const int t = ctx_.state.currentTicket;
    f.setText("schein", std::to_string(t));
    f.setText("lbl4", "von " + std::to_string(count()));
    page_ = {};
    for (int fld = 1; fld <= fields_; ++fld) {
        const int r = (t - 1) * fields_ + fld;
        for (int p = 0; p < values(); ++p) {
            const int v = r >= 1 && r <= ctx_.rows.rowCount ? ctx_.rows.value(r, p) : 0;
            page_[std::size_t(fld - 1)][std::size_t(p)] = std::uint16_t(v);
            f.setText(box(fld, p), v ? std::to_string(v) : "");
        }
    }
}

void TicketWindow::readBack() {
    Form& f = *form_;
    const int t = ctx_.state.currentTicket;
    bool bad = false;
    for (int fld = 1; fld <= fields_; ++fld) {
        const int r = (t - 1) * fields_ + fld;
        if (r < 1 || r > ctx_.rows.rowCount) continue;
        for (int p = 0; p < values(); ++p) {
            const std::string text = f.text(box(fld, p));
            const bool blank = text.find_first_not_of(' ') == std::string::npos;
            const auto v = parseWhole(text);
            int value = v.value_or(0);
            if (!blank && (!v || *v > highest(p))) {
                // Not a value of the game: the row keeps what it had.
                bad = true;
                value = ctx_.rows.value(r, p);
                f.setText(box(fld, p), value ? std::to_string(value) : "");
            }
            ctx_.rows.setValue(r, p, std::uint8_t(value));
            page_[std::size_t(fld - 1)][std::size_t(p)] = std::uint16_t(value);
        }
    }
    if (bad) ctx_.ui.platform.beep();
}

TicketJob TicketWindow::job(int ticket, const TicketRows& rows) const {
    TicketJob job;
    job.game = ctx_.game.id;
    job.layoutIndex = ctx_.draws.ticketStateIndex;
    job.printShiftX = ctx_.draws.printShiftX;
    job.printShiftY = ctx_.draws.printShiftY;
    job.ticketOption = ctx_.draws.ticketOption;
    job.fields = fields_;
    job.rows = rows;
    job.options = ctx_.state.options;
    job.ticket = ticket;
    return job;
}

void TicketWindow::next() {
    ctx_.state.currentTicket = std::max(1, std::min(count(), ctx_.state.currentTicket + 1));
    if (ctx_.rows.rowCount > 0) showPage();
}

void TicketWindow::runRange() {
    const int n = count();
    Window& main = ctx_.ui.mainWindow();
    auto form = ctx_.ui.platform.createForm("frm2", online_ ? "MultiTipp" : "MultiDruck",
                                            main.x() + 330, main.y() + 120, 330, 190);
    Form& f = *form;
    using K = ControlKind;
    f.add({K::OptionButton, "opt4", "alle Scheine", 12, 12, 200, 22, "", true});
    f.add({K::OptionButton, "opt5", "Scheine von - bis:", 12, 40, 200, 22, "", true});
    f.add({K::Label, "lbl5", "von", 12, 74, 40, 22, "", true});
    f.add({K::Edit, "ed227", "", 52, 72, 50, 24, "", true});
    f.add({K::ScrollBar, "scl7", "", 110, 74, 200, 20, "", true});
    f.add({K::Label, "lbl6", "bis", 12, 106, 40, 22, "", true});
    f.add({K::Edit, "ed228", "", 52, 104, 50, 24, "", true});
    f.add({K::ScrollBar, "scl8", "", 110, 106, 200, 20, "", true});
    f.add(
        {K::Button, "cmd36", online_ ? "&Tipps abgeben" : "&Drucken", 30, 144, 125, 32, "", true});
    f.add({K::Button, "cmd37", "&Abbruch", 175, 144, 125, 32, "", true});
    int from = 1, to = n;
    f.setRange("scl7", 1, std::max(1, n), 1, 5);
    f.setRange("scl8", 1, std::max(1, n), 1, 5);
    auto showRange = [&] {
        f.setValue("scl7", from);
        f.setValue("scl8", to);
        f.setText("ed227", std::to_string(from));
        f.setText("ed228", std::to_string(to));
    };
    auto enableRange = [&](bool on) {
        for (const char* c : {"ed227", "ed228", "scl7", "scl8"}) f.setEnabled(c, on);
    };
    // The rules keep from <= to.
    auto setFrom = [&](int v) { from = std::max(1, std::min(v, to)); };
    auto setTo = [&](int v) { to = std::min(std::max(v, from), std::max(1, n)); };
    showRange();
    f.setValue("opt5", 1);
    f.show();
    bool start = false;
    for (;;) {
        const Event e = ctx_.ui.nextEvent();
        if (ctx_.ui.closeRequested) break;
        if (e.type != EventType::Form || e.form != "frm2") continue;
        if (e.formEvent == FormEventKind::Close) break;
        const std::string& c = e.control;
        if (e.formEvent == FormEventKind::Change && c == "scl7") {
            setFrom(f.value("scl7"));
            showRange();
        } else if (e.formEvent == FormEventKind::Change && c == "scl8") {
            setTo(f.value("scl8"));
            showRange();
        } else if (e.formEvent == FormEventKind::KeyUp && (c == "ed227" || c == "ed228")) {
            if (auto v = parseWhole(f.text(c))) {
                if (c == "ed227")
                    setFrom(*v);
                else
                    setTo(*v);
                f.setValue("scl7", from);
                f.setValue("scl8", to);
            }
        } else if (e.formEvent == FormEventKind::Click && c == "opt4") {
            f.setValue("opt5", 0);
            enableRange(false);
        } else if (e.formEvent == FormEventKind::Click && c == "opt5") {
            f.setValue("opt4", 0);
            enableRange(true);
        } else if (e.formEvent == FormEventKind::Click && c == "cmd36") {
            start = true;
            break;
        } else if (e.formEvent == FormEventKind::Click && c == "cmd37") {
            break;
        }
    }
    if (!start) {
        f.close();
        return;
    }
    int first = 1, last = n;
    if (f.value("opt5")) {
        first = from;
        last = to;
    }
    f.close();
    if (online_) {
        if (online_->warn && !online_->warn()) return;
        if (online_->confirmMany && last - first + 1 > 5 && !online_->confirmMany(last - first + 1))
            return;
    }
    if (online_) {
        for (int t = first; t <= last; ++t) {
            online_->open(ticketRowsFromStore(ctx_.game, ctx_.rows, t, fields_), fields_);
            ctx_.ui.pollEvent();  // lets a close request of the main window stop the run
            if (ctx_.ui.cancelled()) break;
        }
    } else {
        // One run: checked as a whole before the first ticket, on the printer chosen once.
        std::vector<TicketJob> jobs;
        for (int t = first; t <= last; ++t)
            jobs.push_back(job(t, ticketRowsFromStore(ctx_.game, ctx_.rows, t, fields_)));
        printTicketRun(ctx_.ui, jobs);
    }
    showPage();  // the ticket that was current before
}

void TicketWindow::run() {
    ctx_.state.currentTicket = std::max(1, std::min(ctx_.state.currentTicket, count()));
    build();
    showPage();
    form_->show();
    for (;;) {
        const Event e = ctx_.ui.nextEvent();
        if (ctx_.ui.closeRequested) break;
        if (e.type != EventType::Form || e.form != "schein") continue;
        if (e.formEvent == FormEventKind::Close) break;
        const std::string& c = e.control;
        if (e.formEvent == FormEventKind::KeyUp && c == "schein") {
            if (auto v = parseWhole(form_->text("schein"))) {
                readBack();
                ctx_.state.currentTicket = std::max(1, std::min(*v, count()));
                showPage();
            }
            continue;
        }
        if (e.formEvent != FormEventKind::Click) continue;
        if (c == "cmd9") {
            readBack();
            ctx_.state.currentTicket = std::max(1, ctx_.state.currentTicket - 1);
            showPage();
        } else if (c == "cmd10") {
            readBack();
            next();
        } else if (c == "cmd11" || c == "cmd38") {
            readBack();
            if (online_) {
                if (!online_->warn || online_->warn()) online_->open(page_, fields_);
            } else {
                // A ticket that was not printed (refused, or the print dialog cancelled)
                // stays on the screen to be corrected or printed again.
                const PrintResult r = printTicket(ctx_.ui, job(0, page_));
                if (r == PrintResult::Printed || r == PrintResult::PrinterError) next();
            }
        } else if (c == "cmd12" || c == "cmd39") {
            readBack();
            runRange();
        } else if (c == "cmd13") {
            break;
        }
    }
    form_->close();
    if (info_) info_->close();
}

}  // namespace

void runTicketWindow(TicketContext& ctx, const OnlineHooks* online) {
    TicketWindow w(ctx, online);
    w.run();
}

void ticketPrintCommand(TicketContext& ctx) {
    const bool austrianForm =
        ctx.game.id == GameId::AustrianLotto || ctx.game.id == GameId::EuroMillionen;
    const bool go = austrianForm ? runAustrianSetup(ctx) : runPrintSetup(ctx);
    if (go) runTicketWindow(ctx);
}

}  // namespace zw::tickets
