/*
 * Runs the form on which ticket options are chosen before printing or before the online tip.
 * PrintSetup builds the controls once; configure then shows the held options as the game and
 * layout allow, and readChoices writes the controls back to ctx.state.options. When the layout
 * changes, run reads first and configures second, because configure clears the boxes. The last
 * duration buttons change their meaning with game and layout, so the methods that show them and
 * readChoices have to agree. Offline, the chosen layout is kept in ctx.draws.ticketStateIndex.
 */
#include "tickets/print_setup.h"

#include <map>
#include <memory>
#include <string>

#include "present/form_events.h"
#include "tickets/print_adjustment.h"
#include "tickets/ticket_constants.h"
#include "tickets/ticket_form_helpers.h"
#include "tickets/ticket_layouts.h"

namespace zw::tickets {

namespace {

const char* kNoLayout =
    "Das Bedrucken von Tipp-Scheinen ist leider|für dieses Bundesland noch nicht möglich!";

// Lives for one call of runPrintSetup. It holds references into the context, so the options are
// changed in place and there is no copy to hand back.
class PrintSetup {
public:
    explicit PrintSetup(TicketContext& ctx) : ctx_(ctx), o_(ctx.state.options) {}
    bool run();

private:
    void build();
    // The controls for the game and the layout chosen, showing the options held.
    void configure();
    void resetControls();
    void showDuration(GameId game, int lay);
    // SwissLotto: the Joker boxes in place of the additional games.
    void showJoker();
    // The boxes the layout's EuroJackpot ticket has.
    void configureEuroJackpot(int lay);
    // The Lotto games and the Auswahlwette.
    void configureLotto(GameId game, int lay);
    void showYesNoAndDrawDays();
    // The online tip: no layout, no adjustment, no third and fourth option.
    void configureOnline(GameId game);
    void readChoices();
    void checkClick(const std::string& control, int value);
    // Notes the state in available_ as well as on the form, because showYesNoAndDrawDays asks for
    // it later. Calling setEnabled directly would leave the two at odds.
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
    // A control that avail was not called for counts as available.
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
    // The position in the list is the layout number, since layout returns the value of cb1 as it
    // is. Names have to go in by index, with none left out.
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
    // opt31..opt36 stand for the durations 0..5, one less than the weeks; opt37 and opt38 vary
    // with game and layout. Four buttons fill a row, so i = 5 lands at x 155, y 52.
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
    // A stored index outside the list falls back to layout 0.
    if (index < 0 || index >= kLayoutCount) index = 0;
    // The form opens on a layout the game can be printed on, not on one it would refuse.
    if (!ctx_.onlineMode && !canPrint(ctx_.game.id, index))
        index = ctx_.game.id == GameId::SwissLotto ? kSwissLayout
                : ctx_.game.id == GameId::AustrianLotto || ctx_.game.id == GameId::EuroMillionen
                    ? kAustrianLayout
                    : 0;
    f.setValue("cb1", index);
}

// The order counts. resetControls clears what the previous layout left, showDuration may correct
// the duration and checks its button, and the game's method settles what is available and may move
// that check to opt38. showYesNoAndDrawDays relies on this availability, and configureOnline comes
// last to take back what the layout offered.
void PrintSetup::configure() {
    const GameId game = ctx_.game.id;
    const int lay = layout();
    resetControls();
    showDuration(game, lay);
    if (game == GameId::SwissLotto)
        showJoker();
    else if (game == GameId::EuroJackpot)
        configureEuroJackpot(lay);
    else
        configureLotto(game, lay);
    if (game != GameId::SwissLotto) showYesNoAndDrawDays();
    if (ctx_.onlineMode) configureOnline(game);
}

void PrintSetup::resetControls() {
    Form& f = *form_;
    static const char* allChecks[] = {"chk1",  "chk2",  "chk3",  "chk4",
                                      "chk12", "chk13", "chk20", "chk21"};
    static const char* allOptions[] = {"opt1",  "opt2",  "opt3",  "opt31", "opt32", "opt33",
                                       "opt34", "opt35", "opt36", "opt37", "opt38"};
    // Off until the game's method frees what its layout has. fr3 and fr4 are not listed, because
    // the EuroJackpot and Lotto methods set them each time.
    for (const char* c :
         {"fr11", "fr13", "fr12", "opt1", "opt2", "opt3", "chk12", "chk13", "chk20", "chk21"})
        avail(c, false);
    // Without this, readChoices could pick up a check left from the previous layout.
    for (const char* c : allChecks) set(c, false);
    for (const char* c : allOptions) set(c, false);
    // opt38 may still carry the caption of the layout shown before, such as ABO.
    f.setText("opt37", "&7");
    f.setText("opt38", "&8  Wochen");
}

// A EuroJackpot duration is corrected in the options themselves, before a button is checked: a
// held 7 becomes 5 on layout 0, and configureEuroJackpot then shows it on opt38.
void PrintSetup::showDuration(GameId game, int lay) {
    // EuroJackpot has no duration above 5 but the 8 weeks of the Bremen family.
    if (game == GameId::EuroJackpot && o_.duration > 5 &&
        !(o_.duration == 7 && inList(lay, {3, 4, 6, 10})))
        o_.duration = 5;

    // The duration buttons.
    const bool durations = !(game == GameId::Toto && lay != 7);
    // Toto has a duration on layout 7 alone. Elsewhere the buttons are greyed and blank, so
    // readChoices keeps the value held.
    for (int i = 31; i <= 38; ++i) avail("opt" + std::to_string(i), durations);
    avail("fr14", durations);
    if (durations) {
        // 9 and 19 are the 10 and 20 weeks of SwissLotto, which share their buttons with 6 and 7.
        // A value without a button, such as 8, checks none.
        const int k = o_.duration;
        if (k >= 0 && k <= 5) set("opt" + std::to_string(31 + k), true);
        if (k == 6 || k == 9) set("opt37", true);
        if (k == 7 || k == 19) set("opt38", true);
    }
}

// Here selection is a set of bits: 2, 4 and 8 for the three Joker boxes, 0 for none. A selection
// of 10 checks chk1 and chk3.
void PrintSetup::showJoker() {
    Form& f = *form_;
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
}

void PrintSetup::configureEuroJackpot(int lay) {
    Form& f = *form_;
    // Starts with no additional game on offer; the branches below free what the layout has.
    availPair("fr3", "chk1", "chk2", false);
    availPair("fr4", "chk3", "chk4", false);
    avail("fr13", false);
    // Six and seven weeks cannot be chosen, which leaves opt31..opt35 and opt38.
    avail("opt36", false);
    avail("opt37", false);
    f.setText("opt35", "&5  Wochen");
    // The duration that opt38 stands for: 5 for a subscription, 7 for eight weeks. readChoices
    // picks between them by the same layouts.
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
    // For a held 5 showDuration has checked opt36, which is greyed here, so the check moves to
    // opt38.
    if (o_.duration == selectedAt) {
        set("opt36", false);
        set("opt38", true);
    }
}

void PrintSetup::configureLotto(GameId game, int lay) {
    Form& f = *form_;
    // Games that are neither Lotto nor EuroJackpot, such as Toto, come here too. They get the
    // additional games and keep the duration buttons as showDuration left them.
    availPair("fr3", "chk1", "chk2", true);
    availPair("fr4", "chk3", "chk4", true);
    availPair("fr13", "chk12", "chk13", true);
    // On layout 9 the pair stays off, as resetControls left it.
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
        // On the subscription layouts 5 belongs to opt38, not to the greyed opt36; on the others
        // opt38 is 7.
        if (o_.duration == (subscription ? 5 : 7)) {
            set("opt36", false);
            set("opt38", true);
        }
    }
}

void PrintSetup::showYesNoAndDrawDays() {
    Form& f = *form_;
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
        // A pair the layout lacks stays blank in both boxes, and readChoices then takes it as no.
        if (!isAvailable(p.yes)) continue;
        set(p.yes, p.on);
        set(p.no, !p.on);
    }
    // opt1, opt2 and opt3 stand for 0, 1 and 2; another value checks none.
    if (o_.drawDays >= 0 && o_.drawDays <= 2) set("opt" + std::to_string(1 + o_.drawDays), true);
}

void PrintSetup::configureOnline(GameId game) {
    Form& f = *form_;
    form_->setText("cmd18", "&ONLINE-Tipp...");
    for (const char* c : {"fr1", "cb1", "cmd1"}) avail(c, false);
    f.setValue("cb1", -1);  // a greyed layout name would look like a choice that counts
    availPair("fr13", "chk12", "chk13", false);
    availPair("fr12", "chk20", "chk21", false);
    set("chk13", false);
    set("chk21", false);
    // The link carries at most four weeks: a longer choice would go out as four.
    for (const char* c : {"opt35", "opt36", "opt37", "opt38"}) avail(c, false);
    // opt34 is duration 3, four weeks. The next readChoices stores it, so a held 7 turns into 3
    // and brokerLink sends 4.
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

// Yes/no options follow their yes box, so a blank pair reads as no. Duration and draw days change
// only when one of their buttons is checked; otherwise the old value stands.
void PrintSetup::readChoices() {
    const GameId game = ctx_.game.id;
    const int lay = layout();
    // Adds up the bits that showJoker takes apart: chk1 and chk3 give 2 + 8 = 10. chk4 is not
    // read, since it means 0.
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
        // The captions say 10 and 20 weeks here, stored one lower.
        if (checked("opt37")) o_.duration = 9;
        if (checked("opt38")) o_.duration = 19;
    } else if (game == GameId::EuroJackpot) {
        // The layout is the one now chosen, so the meaning follows a change: a check made as ABO
        // on layout 0 is read as 7 once layout 3 is selected.
        if (checked("opt38")) o_.duration = inList(lay, {3, 4, 6, 10}) ? 7 : 5;
    } else {
        if (checked("opt37")) o_.duration = 6;
        // The layouts must match the subscription list in configureLotto, or opt38 would be stored
        // as another duration than its caption says.
        if (checked("opt38")) o_.duration = inList(lay, {0, 1, 5, 7, 8, 9}) ? 5 : 7;
    }
    if (isLotto(game) || game == GameId::EuroJackpot)
        for (int d = 0; d < 3; ++d)
            if (checked("opt" + std::to_string(1 + d))) o_.drawDays = d;
}

// The value is the new state of the clicked box. run calls readChoices straight afterwards, so the
// partner boxes have to be settled here.
void PrintSetup::checkClick(const std::string& c, int value) {
    const bool on = value != 0;
    if (ctx_.game.id == GameId::SwissLotto &&
        (c == "chk1" || c == "chk2" || c == "chk3" || c == "chk4")) {
        // chk4 is the no box: checking it clears the three Jokers, unchecking it turns chk1 on.
        // Together with the branches below this keeps the four from being all blank.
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
        // Leaves before the pairs below, which would treat the first two Joker boxes as yes and
        // no.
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
    while (const auto e = nextFormEvent(ctx_.ui, "scheindruck")) {
        const std::string& c = e->control;
        if (e->formEvent == FormEventKind::Change && c == "cb1") {
            readChoices();  // cb1_Click: the choices under the new layout, then configure
            configure();
            continue;
        }
        if (e->formEvent != FormEventKind::Click) continue;
        if (c.rfind("chk", 0) == 0) {
            checkClick(c, e->value);
            readChoices();
        } else if (c == "cb1") {
            readChoices();
            configure();
        } else if (c == "cmd18") {
            readChoices();
            // Without rows the form stays open, with the choices already stored.
            if (ctx_.rows.rowCount == 0) {
                message(ctx_, kNoRows);
                continue;
            }
            if (!ctx_.onlineMode) {
                // Stored before the check, so the layout is remembered even when printing on it is
                // refused.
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
            // Online the stored layout is left alone, because the list is out of use there.
            if (!ctx_.onlineMode) ctx_.draws.ticketStateIndex = layout();
            form_->close();
            return false;
        } else if (c == "cmd1") {
            // runAdjustment hands ctx.draws to saveDrawFile on OK, so the layout now chosen is put
            // there first.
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
    form_->close();  // scheindruck_Close, or the program is closed
    return false;
}

}  // namespace

// The value is the index of the day button: 0 is Saturday for Lotto and Friday for EuroJackpot, 1
// is Wednesday for Lotto. Games not named here keep what is held.
void resetDrawDaysForGame(TicketState& state, GameId game) {
    if (game == GameId::LottoSaturday || game == GameId::Lotto || game == GameId::EuroJackpot)
        state.options.drawDays = 0;
    if (game == GameId::LottoWednesday) state.options.drawDays = 1;
}

bool runPrintSetup(TicketContext& ctx) {
    PrintSetup setup(ctx);
    return setup.run();
}

}  // namespace zw::tickets
