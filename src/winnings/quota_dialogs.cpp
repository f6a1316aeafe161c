#include "winnings/quota_dialogs.h"

#include <memory>
#include <vector>

#include "platform/files.h"
#include "present/form_events.h"

namespace zw {

namespace {

// One edit field of a quota dialog and the value it stands for.
struct Field {
    std::string control;
    std::string label;  // for messages
    AmountKind kind;
    std::int64_t stored;  // the value when the dialog opened or was last taken
    int width = 11;       // display width of a quota
    std::int64_t value = 0;
    std::string className;  // the prize class, shown as the rank's tool tip
};

// The width of the column that names each rank's class.
constexpr int kClassColumn = 66;

std::string display(const Field& f, std::int64_t units) {
    return f.kind == AmountKind::Quota ? quotaText(units, f.width) : stakeText(units);
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b);
}

// Reads every field. A refused field gets its last accepted value back and is reported; true
// when all fields were read.
bool readFields(Ui& ui, Form& form, std::vector<Field>& fields) {
    std::string problems;
    for (Field& f : fields) {
        const AmountParse p = parseAmount(form.text(f.control), f.kind);
        if (p.units) {
            f.value = *p.units;
            continue;
        }
        if (!problems.empty()) problems += "\n\n";
        problems += f.label + " " + p.message;
        form.setText(f.control, display(f, f.stored));
    }
    if (problems.empty()) return true;
    ui.platform.messageBox(problems + "\n\nDer bisherige Wert wurde wieder eingesetzt.");
    return false;
}

// The Return key in a field: every field shown in its display form.
void normalise(Ui& ui, Form& form, std::vector<Field>& fields) {
    readFields(ui, form, fields);
    for (Field& f : fields) {
        const AmountParse p = parseAmount(form.text(f.control), f.kind);
        if (p.units) form.setText(f.control, display(f, *p.units));
    }
}

enum class DialogResult { Taken, Cancelled };

// The common loop of both dialogs. `take` stores the fields' values; `save` writes the file
// and says whether that worked.
DialogResult runQuotaDialog(WinningsContext& ctx, Form& form, std::vector<Field>& fields,
                            const std::function<void()>& take,
                            const std::function<Status()>& save) {
    Ui& ui = ctx.ui;
    bool taken = false;
    for (;;) {
        const Event e = ui.nextEvent();
        if (ui.cancelled() || !form.isOpen()) break;
        if (e.type == EventType::Close && e.window == kMainWindow) break;
        if (e.type == EventType::KeyDown && e.key == vk::F1) {
            ui.help("Quoten");
            continue;
        }
        if (!isFormEvent(e, form.name())) continue;
        if (e.formEvent == FormEventKind::Close) break;
        if (e.formEvent == FormEventKind::KeyUp && e.value == vk::Return) {
            normalise(ui, form, fields);
            continue;
        }
        if (e.formEvent != FormEventKind::Click) continue;
        if (e.control == "cmd3") break;  // "&Abbruch"
        if (e.control != "cmd1" && e.control != "cmd2") continue;
        if (!readFields(ui, form, fields)) continue;
        take();
        taken = true;
        for (Field& f : fields) f.stored = f.value;
        if (e.control == "cmd1") break;
        // "&Sichern": taken and written; the dialog stays open.
        if (const Status saved = save(); !saved)
            ui.platform.messageBox("Die Quoten konnten nicht gespeichert werden.\n" + saved.why());
    }
    form.close();
    ctx.statusHint(true);
    ui.flushEvents();
    return taken ? DialogResult::Taken : DialogResult::Cancelled;
}

// Fills a quota form with its controls, the three buttons at `buttonY` and the stored values,
// and shows it; the status hint stays blank while a quota dialog is open. A negative amount
// from a file cannot be confirmed, so it is offered as 0.00 and the player is told.
void showQuotaForm(WinningsContext& ctx, Form& form, const std::vector<ControlSpec>& controls,
                   std::vector<Field>& fields, int buttonY) {
    form.setFont("", "Liberation Mono", 16);
    for (const ControlSpec& s : controls) form.add(s);
    form.add({ControlKind::Button, "cmd1", "&OK", 5, buttonY, 82, 28, "", true});
    form.add({ControlKind::Button, "cmd2", "&Sichern", 92, buttonY, 82, 28, "", true});
    form.add({ControlKind::Button, "cmd3", "&Abbruch", 179, buttonY, 82, 28, "", true});
    std::string negative;
    for (Field& f : fields) {
        if (f.stored < 0) {
            negative += (negative.empty() ? "" : ", ") + f.label;
            f.stored = 0;
        }
        form.setText(f.control, display(f, f.stored));
        if (!f.className.empty()) {
            const std::string tip = "Gewinnklasse " + f.className;
            form.setToolTip(f.control, tip);
            form.setToolTip("lbl" + f.control.substr(2), tip);
        }
    }
    ctx.statusHint(false);
    form.show();
    if (!negative.empty())
        ctx.ui.platform.messageBox(kNegativeStoredNote + negative +
                                   "\n\nSie werden als 0.00 angezeigt und mit OK oder Sichern als "
                                   "0 übernommen.");
    if (!fields.empty()) form.setFocus(fields.front().control);
}

// Games 0 to 4.
void editMainQuotas(WinningsContext& ctx) {
    const GameId g = ctx.game.id;
    const std::size_t col = std::size_t(gameIndex(g));  // its column in the main file
    QuotaSettings& q = ctx.quotas;
    Window& main = ctx.ui.mainWindow();
    const bool lotto = ctx.game.isGermanLotto;
    // Rows of the classes: first y, spacing, edit x, currency x.
    const int y0 = lotto ? 10 : g == GameId::Toto ? 24 : 10;
    const int dy = lotto ? 32 : 26;
    // The class of each rank stands beside it ("(6+S)"), in a column of its own.
    const int classX = lotto ? 102 : 112, editX = classX + kClassColumn, currencyX = editX + 118;

    std::vector<Field> fields;
    std::vector<ControlSpec> controls;
    int k = 0;
    for (const PrizeClass& c : prizeClasses(g)) {
        if (!*c.dialogLabel) continue;
        const int y = y0 + dy * k++;
        const std::string ed = quotaField(100 + c.index);
        controls.push_back({ControlKind::Label, "lbl" + std::to_string(100 + c.index),
                            c.dialogLabel, 4, y + 3, classX - 6, 20, "", true});
        controls.push_back({ControlKind::Label, "lbl" + std::to_string(170 + c.index),
                            std::string("(") + c.label + ")", classX, y + 3, kClassColumn - 4, 20,
                            "", true});
        controls.push_back({ControlKind::Edit, ed, "", editX, y, 110, 24, "", true});
        controls.push_back({ControlKind::Label, "lbl" + std::to_string(150 + c.index), "EUR",
                            currencyX, y + 3, 40, 20, "", true});
        Field f{ed, trimmed(c.dialogLabel), AmountKind::Quota, q.quota[c.index][col], 11, 0, {}};
        f.className = c.label;
        fields.push_back(f);
    }
    const int stakeY = y0 + dy * (k - 1) + 36, chargeY = stakeY + 24, buttonY = chargeY + 32;
    controls.push_back(
        {ControlKind::Label, "lbl130", "Einsatz pro Reihe:", 4, stakeY + 3, 175, 20, "", true});
    controls.push_back({ControlKind::Edit, "ed130", "", 180, stakeY, 47, 24, "", true});
    controls.push_back({ControlKind::Label, "lbl131", "EUR", 232, stakeY + 3, 40, 20, "", true});
    controls.push_back(
        {ControlKind::Label, "lbl140", "Gebühr pro Schein:", 4, chargeY + 3, 175, 20, "", true});
    controls.push_back({ControlKind::Edit, "ed140", "", 180, chargeY, 47, 24, "", true});
    controls.push_back({ControlKind::Label, "lbl141", "EUR", 232, chargeY + 3, 40, 20, "", true});
    fields.push_back(
        {"ed130", "Einsatz pro Reihe:", AmountKind::Stake, q.stakePerRow[col], 11, 0, {}});
    fields.push_back(
        {"ed140", "Gebühr pro Schein:", AmountKind::Stake, q.chargePerTicket[col], 11, 0, {}});

    auto form =
        ctx.ui.platform.createForm(kMainQuotaForm, "Einstellung: Quoten & Gebühren", main.x() + 204,
                                   main.y() + 8, currencyX + 44, buttonY + 40);
    showQuotaForm(ctx, *form, controls, fields, buttonY);

    auto take = [&] {
        // Fields that the dialog does not show read as 0.
        const int first = lotto ? 0 : 2;
        for (int c = first; c <= 8; ++c) q.quota[c][col] = 0;
        for (const Field& f : fields) {
            if (f.control == "ed130") {
                q.stakePerRow[col] = std::int16_t(f.value);
            } else if (f.control == "ed140") {
                q.chargePerTicket[col] = std::int16_t(f.value);
            } else {
                q.quota[std::stoi(f.control.substr(2)) - 100][col] = std::int32_t(f.value);
            }
        }
        if (lotto) q.quota[8][col] = 60;  // the fixed 2+S quota of 6,00
    };
    runQuotaDialog(ctx, *form, fields, take, [&] { return SaveQuotaSettings(q); });
}

// SwissLotto, EuroMillionen, EuroJackpot.
void editGameQuotas(WinningsContext& ctx) {
    const GameId g = ctx.game.id;
    QuotaSettings& q = ctx.quotas;
    Window& main = ctx.ui.mainWindow();
    const std::string currency = currencyOf(g);

    std::vector<Field> fields;
    std::vector<ControlSpec> controls;
    int k = 0;
    for (const PrizeClass& c : prizeClasses(g)) {
        const int y = 20 + 25 * k++;
        const std::string ed = quotaField(101 + c.index);
        controls.push_back({ControlKind::Label, "lbl" + std::to_string(101 + c.index),
                            c.dialogLabel, 4, y + 2, 84, 20, "", true});
        controls.push_back({ControlKind::Label, "lbl" + std::to_string(171 + c.index),
                            std::string("(") + c.label + ")", 90, y + 2, kClassColumn - 4, 20, "",
                            true});
        controls.push_back({ControlKind::Edit, ed, "", 90 + kClassColumn, y, 130, 23, "", true});
        controls.push_back({ControlKind::Label, "lbl" + std::to_string(151 + c.index), currency,
                            226 + kClassColumn, y + 2, 40, 20, "", true});
        Field f{ed, trimmed(c.dialogLabel), AmountKind::Quota, q.quota2[c.index], 11, 0, {}};
        f.width = 12;
        f.className = c.label;
        fields.push_back(f);
    }
    const int buttonY = 20 + 25 * k + 12;
    auto form = ctx.ui.platform.createForm(kGameQuotaForm, "QUOTEN", main.x() + 204, main.y() + 8,
                                           275 + kClassColumn, buttonY + 40);
    showQuotaForm(ctx, *form, controls, fields, buttonY);

    auto take = [&] {
        q.quota2.fill(0);  // fields not shown read as 0
        for (const Field& f : fields)
            q.quota2[std::stoi(f.control.substr(2)) - 101] = std::int32_t(f.value);
    };
    runQuotaDialog(ctx, *form, fields, take, [&] { return SaveGameQuotas(q, g); });
}

}  // namespace

std::string quotaField(int number) {
    return "ed" + std::to_string(number);
}

void EditQuotas(WinningsContext& ctx) {
    if (inMainQuotaFile(ctx.game.id))
        editMainQuotas(ctx);
    else
        editGameQuotas(ctx);
}

}  // namespace zw
