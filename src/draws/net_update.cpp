/*
 * Replaces the user's draw files with longer ones delivered by a downloaded helper program, and
 * puts the old ones back where that does not work out. The files are first renamed to backups,
 * then the helper is fetched, checked and started, and each expected file is awaited and judged in
 * turn. A backup that still exists marks a file as not accepted, which is what the final restore
 * goes by. While waiting, events are handled in small steps, and cancelling, closing and giving up
 * all meet in one flag that the loops test.
 */
#include "draws/net_update.h"

#include <filesystem>
#include <memory>

#include "platform/files.h"
#include "platform/sha256.h"
#include "platform/text.h"
#include "present/form_events.h"

namespace zw {

// Gives six names in the order of kAllGames; run() backs up, examines and restores in this order.
std::vector<std::string> netUpdateFiles() {
    std::vector<std::string> out;
    // Not the two single-day files of the German Lotto: the tool brings their common file.
    for (GameId id : kAllGames)
        if (id != GameId::LottoSaturday && id != GameId::LottoWednesday)
            out.push_back(drawFileName(id));
    return out;
}

namespace {

// The wording of one state of the form; the first button cancels while the update works and
// confirms once it is done.
struct Texts {
    const char *button, *lbl11, *lbl54, *lbl55, *lbl56;
};

constexpr Texts kWorking{
    "&Abbrechen", "Es wird jetzt versucht die Ziehungen über das Internet zu aktualisieren.",
    "Schritt 1:",
    "Es wird eine Verbindung zur Autorenseite aufgebaut und die aktuellen Ziehungen "
    "heruntergeladen.",
    "Bitte warten Sie ab was passiert und bestätigen Sie notwendige Internet-Operationen."};
constexpr Texts kNothingNew{
    "&OK", "Momentan sind noch keine aktuellen Ziehungen auf der Autorenseite verfügbar.",
    "Schritt 2:", "Sie können jetzt die Internetverbindung wieder unterbrechen.",
    "Der Internet-Explorer kann wieder geschlossen werden."};
constexpr Texts kAccepted{
    "&OK", "Das Net-Update konnte erfolgreich durchgeführt werden.",
    "Schritt 2:", "Sie können jetzt die Internetverbindung wieder unterbrechen.",
    "Der Internet-Explorer kann wieder geschlossen werden."};

// Serves a single run: run() does not reset tool_ or currentAccepted_, so NetUpdate creates a new
// object each time.
class Updater {
public:
    explicit Updater(DrawsContext& ctx) : ctx_(ctx), p_(ctx.ui.platform) {}
    void run();

private:
    void openForm(const Texts& t);
    // Handles one event of frm1; true when it asked to cancel.
    void handle(const Event& e);
    // Processes pending events for a short while (or waits for the next one when blocking).
    void idle(bool blocking);
    bool fetchAndStartTool();
    void examine(const std::string& name);
    void reloadCurrentGame();
    // The single-day Lotto games have files of their own that the update does not touch, so their
    // table never needs a reload.
    bool currentGameFile(const std::string& name) const {
        const GameId id = ctx_.game.id;
        return id != GameId::LottoSaturday && id != GameId::LottoWednesday &&
               name == drawFileName(id);
    }

    DrawsContext& ctx_;
    Platform& p_;
    std::unique_ptr<Form> form_;
    // Set by the button, the close box, a request to close the program, or the update giving up.
    // On the result form the same flag just means "confirmed".
    bool cancel_ = false;
    bool nothingNew_ = true;
    // Needed when a cancel follows the acceptance of the current game's file: the table in memory
    // is then older than the file.
    bool currentAccepted_ = false;
    std::optional<ProcessId> tool_;
    std::string failure_;  // why the update gave up by itself
};

// How long the tool may work without delivering anything.
constexpr std::int64_t kNoProgressMs = 30000;

void Updater::openForm(const Texts& t) {
    Window& main = ctx_.ui.mainWindow();
    // The name "frm1" is the same for each state of the form, since handle() recognises its events
    // by it.
    form_ = p_.createForm("frm1", "Net-Update", main.x() + 250, main.y() + 120, 500, 230);
    form_->add({ControlKind::Label, "lbl11", t.lbl11, 20, 16, 460, 40, "", true});
    form_->add({ControlKind::Label, "lbl54", t.lbl54, 20, 66, 460, 20, "", true});
    form_->add({ControlKind::Label, "lbl55", t.lbl55, 20, 90, 460, 40, "", true});
    form_->add({ControlKind::Label, "lbl56", t.lbl56, 20, 134, 460, 40, "", true});
    form_->add({ControlKind::Button, "cmd14", t.button, 130, 186, 110, 30, "", true});
    form_->add({ControlKind::Button, "cmd23", "&Hilfe", 260, 186, 110, 30, "", true});
    form_->show();
}

void Updater::handle(const Event& e) {
    // Tested before the filter below, so a request to close the program ends the wait whichever
    // window the event belongs to.
    if (ctx_.ui.closeRequested) cancel_ = true;
    if (!isFormEvent(e, "frm1")) return;
    if (e.formEvent == FormEventKind::Close) cancel_ = true;  // frm1_Close
    if (e.formEvent != FormEventKind::Click) return;
    if (e.control == "cmd14") cancel_ = true;  // cmd14_Click
    if (e.control == "cmd23") ctx_.ui.help("Net-Update");
}

// Without blocking, one pass handles a single event or sleeps 50 ms, which sets the pace of the
// polling in examine().
void Updater::idle(bool blocking) {
    if (blocking) {
        handle(ctx_.ui.nextEvent());
        return;
    }
    if (auto e = ctx_.ui.pollEvent())
        handle(*e);
    else
        p_.sleep(50);
}

bool Updater::fetchAndStartTool() {
    const std::string tool = joinPath(currentDirectory(), kUpdaterFile);
    // A tool left from an earlier run would otherwise satisfy the fileExists test after a download
    // that wrote nothing.
    removeFile(tool);
    // A failed download (no network, no such address) is said at once: waiting for a file
    // that will never come would look like a program that hangs.
    if (!p_.download(ctx_.settings.get("UpdaterToolUrl"), tool) || !fileExists(tool)) {
        failure_ =
            "Das Update-Programm konnte nicht heruntergeladen werden.\n"
            "Bitte prüfen Sie die Internetverbindung.\nDie Ziehungsdateien bleiben unverändert.";
        return false;
    }
    if (cancel_) return false;

    // Both digests are put in upper case, so the setting may use either case for its hex digits.
    const std::string digest = toUpperAscii(ctx_.settings.get("UpdaterToolSha256"));
    const std::string actual = toUpperAscii(sha256Hex(readFile(tool).value_or("")));
    // An unset digest blocks the start just as a wrong one does. The message appears here and
    // failure_ stays empty, so run() does not show a second one.
    if (digest.empty() || digest != actual) {
        removeFile(tool);
        p_.messageBox(
            digest.empty()
                ? "Für das Update-Programm ist keine Prüfsumme eingestellt (UpdaterToolSha256).\n"
                  "Es wird daher nicht gestartet."
                : "Das heruntergeladene Update-Programm stimmt nicht mit der eingestellten "
                  "Prüfsumme überein.\nEs wurde gelöscht und nicht gestartet.");
        return false;
    }
    std::error_code ec;
    // Adds the execute bits and keeps the others. The error code overload does not throw for a
    // file system error; whether the tool runs is decided by startProgram.
    std::filesystem::permissions(tool,
                                 std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add, ec);
    // The tool starts in the current directory because the draw file names are relative to it.
    tool_ = p_.startProgram(tool, {}, currentDirectory());
    if (!tool_) {
        p_.messageBox("Das Update-Programm konnte nicht gestartet werden.");
        return false;
    }
    return true;
}

void Updater::examine(const std::string& name) {
    const std::string backup = name + ".bot";
    // Wait for the new file, and until the tool has finished writing it.
    std::int64_t lastSize = -2;
    int stableTicks = 0;
    std::int64_t seenSize = fileSize(name), lastProgress = p_.milliseconds();
    for (;;) {
        if (cancel_) return;
        const bool running = tool_ && p_.processRunning(*tool_);
        const std::int64_t size = fileSize(name);
        // Any change of size, including the file's first appearance, restarts the 30 seconds; a
        // slow but growing file is not given up.
        if (size != seenSize) {
            seenSize = size;
            lastProgress = p_.milliseconds();
        }
        if (size >= 0) {
            stableTicks = size == lastSize ? stableTicks + 1 : 0;
            lastSize = size;
            // A file counts as finished when the tool has ended or its size stayed the same for
            // ten further passes, about half a second if no events come in.
            if (!running || stableTicks >= 10) break;
        } else if (!running) {
            break;  // the tool ended without delivering this file
        }
        if (p_.milliseconds() - lastProgress > kNoProgressMs) {
            // A tool that delivers nothing (no network) is given up, as on a cancel.
            failure_ = "Das Update-Programm hat seit " + std::to_string(kNoProgressMs / 1000) +
                       " Sekunden keine Ziehungen geliefert (keine Internetverbindung?).\n"
                       "Das Net-Update wurde abgebrochen, die Ziehungsdateien bleiben "
                       "unverändert.";
            // Sends run() into its restore branch, which also covers the files not yet examined.
            cancel_ = true;
            return;
        }
        idle(false);
    }
    const std::int64_t oldSize = fileSize(backup);
    const std::string oldHeader = readFile(backup, 4).value_or("");
    bool accepted = false;
    if (fileExists(name)) {
        std::string fresh = readFile(name).value_or("");
        // Only a strictly longer file brings new draws: against 10 draws of 7 bytes (74 bytes), 81
        // bytes are accepted and 74 are not. A backup without a full header is refused, as there
        // would be no settings to carry over.
        accepted = std::int64_t(fresh.size()) > oldSize && oldHeader.size() == 4;
        if (accepted) {
            // The user's ticket settings live in the header: they are kept.
            fresh.replace(0, 4, oldHeader);
            accepted = writeFileAtomic(name, fresh).ok();
        }
    }
    if (accepted) {
        // Removing the backup makes the acceptance final: a later cancel restores only files whose
        // backup still exists.
        removeFile(backup);
        nothingNew_ = false;
        if (currentGameFile(name)) currentAccepted_ = true;
    } else {
        // The delivered file goes first to free the name for the user's own file.
        removeFile(name);
        renameFile(backup, name);
    }
}

void Updater::reloadCurrentGame() {
    loadDrawFile(ctx_.draws, ctx_.draws.fileName, ctx_.game.recordSize());
    ctx_.drawsChanged();
}

void Updater::run() {
    cancel_ = false;
    failure_.clear();
    nothingNew_ = true;
    const std::vector<std::string> files = netUpdateFiles();
    std::vector<bool> backedUp(files.size(), false);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string backup = files[i] + ".bot";
        if (fileExists(backup)) removeFile(backup);
        // A file the user does not have, or that could not be renamed, is not examined later.
        if (fileExists(files[i])) backedUp[i] = renameFile(files[i], backup);
    }
    openForm(kWorking);

    if (fetchAndStartTool()) {
        for (std::size_t i = 0; i < files.size() && !cancel_; ++i)
            if (backedUp[i]) examine(files[i]);
    } else {
        // A tool that did not start is treated like a cancel, so the renamed files come back.
        cancel_ = true;
    }
    // Stopped before the restore, since a running tool could write over the files just put back.
    if (tool_ && p_.processRunning(*tool_)) p_.endProcess(*tool_);

    if (!cancel_) {
        form_->close();
        cancel_ = false;
        if (nothingNew_) {
            openForm(kNothingNew);
        } else {
            // Reloads after any acceptance, even if the current game's own file came back
            // unchanged.
            if (currentGameFile(ctx_.draws.fileName)) reloadCurrentGame();
            openForm(kAccepted);
        }
        while (!cancel_) idle(true);  // "OK" or the close box
    } else {
        // Every file that was not accepted gets the user's file back, even one the tool wrote
        // but that was not examined yet.
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string backup = files[i] + ".bot";
            // No backup means the file was accepted or was never renamed; either way it stays as
            // it is.
            if (!fileExists(backup)) continue;
            removeFile(files[i]);
            renameFile(backup, files[i]);
        }
        if (currentAccepted_) reloadCurrentGame();
    }
    form_->close();
    form_.reset();
    removeFile(joinPath(currentDirectory(), kUpdaterFile));
    // Shown only after the restore and with the form gone.
    if (!failure_.empty()) p_.messageBox(failure_);
    ctx_.ui.flushEvents();
}

}  // namespace

void NetUpdate(DrawsContext& ctx) {
    Updater u(ctx);
    u.run();
}

}  // namespace zw
