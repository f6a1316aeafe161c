/*
 * Imports draw archives inside the program, from files the player picks or from addresses in the
 * settings. Both commands check that the table may be written, read the sources into archives
 * under a progress window, let importDraws merge them with the encoded table, and hand the result
 * to finishImport. The net command also keeps track of which source gave which archive, so it can
 * go on without a failed source and note draws that only one source holds. The table in memory
 * changes only in applyImportedDraws, so a cancel before that leaves the draws as they were.
 */
#include "import/import_command.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

#include "draws/calendar.h"
#include "import/draw_rules.h"
#include "import/fetch_report.h"
#include "platform/files.h"
#include "platform/text.h"
#include "present/ask_box.h"
#include "present/report_text.h"

namespace zw {

namespace {

// Takes the day from the Platform, like the year used for the net addresses, so both follow one
// clock.
long todayOf(Platform& p) {
    const Date d = p.today();
    return dayNumber(d.day, d.month, d.year);
}

// Holds only as long as applyImportedDraws has not run, so it belongs to the messages of the
// earlier steps.
constexpr const char* kNothingChanged = "Es wurde nichts geändert.";

std::string gameTitle(GameId game) {
    // Blanks at the end of the title are cut, because the name is also used in the middle of a
    // sentence.
    std::string t = gameSpec(game).title;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Accepts both kinds of separator; a path without one is returned whole.
std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A small window with a line of text, a progress bar and "Abbrechen". The bar runs from 0 to
// 1000; every update also hears the cancel button, the close box and the main window.
class ImportProgress {
public:
    ImportProgress(Ui& ui, const std::string& title) : ui_(ui) {
        Window& main = ui.mainWindow();
        // The position is relative to the main window, so the form appears over it wherever that
        // window stands.
        form_ = ui.platform.createForm("import", title, main.x() + 290, main.y() + 150, 440, 130);
        form_->add({ControlKind::Label, "lbl1", "", 16, 14, 408, 36, "", true});
        form_->add({ControlKind::ProgressBar, "pro1", "", 16, 54, 408, 20, "", true});
        form_->add({ControlKind::Button, "cmd1", "&Abbrechen", 165, 86, 110, 30, "", true});
        form_->setRange("pro1", 0, 1000);
        form_->show();
    }
    ~ImportProgress() { close(); }
    // May be called more than once: after the first call form_ is empty. The commands call it
    // before they show a message or the report, and the destructor covers every other way out.
    void close() {
        if (form_) form_->close();
        form_.reset();
    }
    void say(const std::string& text) {
        if (form_) form_->setText("lbl1", text);
    }
    // False once the player cancelled.
    bool update(int permille) {
        // Without a form the bar is skipped, but the events below are still read.
        if (form_) form_->setValue("pro1", std::clamp(permille, 0, 1000));
        // Takes all waiting events, not just one, so a click on the button is heard at the next
        // update even if others came before it.
        while (auto e = ui_.pollEvent()) {
            if (e->type == EventType::Form && e->form == "import" &&
                ((e->formEvent == FormEventKind::Click && e->control == "cmd1") ||
                 e->formEvent == FormEventKind::Close))
                cancelled_ = true;
        }
        if (ui_.cancelled()) cancelled_ = true;
        // cancelled_ is not set back, so once the player has cancelled, each later update returns
        // false as well.
        return !cancelled_;
    }

private:
    Ui& ui_;
    std::unique_ptr<Form> form_;
    bool cancelled_ = false;
};

// The text window shows 59 characters a line: longer report lines go on, indented, below.
void addWrapped(ReportText& report, const std::string& line) {
    constexpr std::size_t kWidth = 58;
    // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are skipped.
    // "für" has four bytes and counts as three.
    auto length = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    // The indent is empty for the first part and two blanks after it, so the first line has room
    // for 58 characters of text and the others for 56.
    std::string rest = line, indent;
    while (length(rest) > kWidth - indent.size()) {
        // Cut at the last blank that keeps the part within the width.
        std::size_t cut = std::string::npos, chars = 0;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) ++chars;
            if (chars > kWidth - indent.size()) break;
            // The blank itself counts towards the width, so a first line cut at a blank shows at
            // most 57 characters.
            if (rest[i] == ' ') cut = i;
        }
        // A blank at position 0 does not count as a place to cut, since it would give an empty
        // line.
        if (cut == std::string::npos || cut == 0) {
            // One word longer than the line (an address): cut where the line ends, on a
            // character's first byte, so that nothing is lost at the window's edge.
            std::size_t at = 0;
            // Stops at the first byte of the first character that no longer fits, the 59th on a
            // first line. The part before it is not empty, so rest gets shorter and the outer loop
            // ends.
            for (std::size_t n = 0; at < rest.size(); ++at) {
                if ((static_cast<unsigned char>(rest[at]) & 0xC0) != 0x80 &&
                    n++ == kWidth - indent.size())
                    break;
            }
            report.add(indent + rest.substr(0, at));
            // Nothing is dropped here, while a cut at a blank leaves that blank out.
            rest = rest.substr(at);
        } else {
            report.add(indent + rest.substr(0, cut));
            rest = rest.substr(cut + 1);
        }
        indent = "  ";
    }
    report.add(indent + rest);
}

// Shows the report; writes when nothing is wrong, else asks whether to keep the draws before
// the first problem.
void finishImport(DrawsContext& ctx, const ImportResult& res,
                  const std::vector<std::string>& sources, const std::string& title) {
    // Collects the whole text before the window opens. With no errors the draws are saved first,
    // so the report can already say whether that worked.
    ReportText report;
    for (const std::string& line : importReportLines(ctx.game.id, res, sources))
        addWrapped(report, line);
    // Counts everything that would alter the file, so an import that only fills in old values is
    // saved too.
    const int changes =
        res.newDraws + res.filledDraws + res.unknownDraws + res.filledValues + res.disputedDraws;
    // Only messages of level Error count; notes do not hold up the saving.
    const bool problems = res.errors();
    report.add("");
    auto notWritten = [&](const Status& s) {
        return "Die Ziehungsdatei " + ctx.draws.fileName + " kann nicht geschrieben werden (" +
               s.why() + "); sie bleibt unverändert.";
    };
    if (changes > 0 && !problems) {
        const Status applied = applyImportedDraws(ctx, res.fileImage);
        addWrapped(report, applied ? "Die Ziehungsdatei wurde gespeichert." : notWritten(applied));
    } else if (problems) {
        // True at this moment; the question after the report may still lead to a save.
        report.add("Wegen der Probleme wurde nichts gespeichert.");
    } else {
        report.add("Keine neuen Ziehungen; die Ziehungsdatei bleibt unverändert.");
    }
    ShowReportText(ctx.ui, report, title);
    // Nothing is left to ask when there are no changes, when they were already applied above, or
    // when the program is closing.
    if (changes == 0 || !problems || ctx.ui.closeRequested) return;
    const int answer =
        AskBox(ctx.ui, ctx.ui.mainWindow(), 300, 150,
               "Beim Import gab es Probleme.|Die " + countOf(changes, "Ziehung", "Ziehungen") +
                   " vor dem ersten Problem|trotzdem speichern?",
               "_JA|_NEIN", 2);
    // Only the first button, _JA, saves; any other answer leaves table and file alone.
    if (answer != 1) return;
    // With problems the image holds the draws before the first one, so it can be applied as it is.
    if (const Status applied = applyImportedDraws(ctx, res.fileImage))
        ctx.ui.platform.messageBox(countOf(changes, "Ziehung wurde", "Ziehungen wurden") +
                                   " gespeichert.");
    else
        ctx.ui.platform.messageBox(notWritten(applied));
}

// Called before a file is picked or an address loaded. A table whose file was not loaded lacks the
// draws of that file, and saving it would overwrite them.
bool mayWrite(DrawsContext& ctx) {
    if (ctx.draws.writable) return true;
    ctx.ui.platform.messageBox("Die Ziehungsdatei " + ctx.draws.fileName +
                               " wurde nicht geladen und wird nicht überschrieben.\n" +
                               kNothingChanged);
    return false;
}

long lastDayOf(const Archive& a) {
    // Stays -1 when the archive has no faultless row. Rows may stand in any order, as the largest
    // day is taken.
    long last = -1;
    for (const ArchiveRow& r : a.rows)
        if (r.fault.empty()) last = std::max(last, rowDay(r));
    return last;
}

}  // namespace

// For the base name Lotto and k = 1 the key is ArchiveUrlLotto1.
std::string archiveUrlKey(GameId game, int k) {
    return std::string("ArchiveUrl") + gameSpec(game).baseName + std::to_string(k);
}

std::vector<std::string> archiveUrls(const Settings& settings, GameId game, int year) {
    std::vector<std::string> out;
    for (int k = 1; k <= 2; ++k) {
        std::string url = settings.get(archiveUrlKey(game, k));
        // A missing setting is skipped, so the place in the result does not tell which setting an
        // address came from.
        if (url.empty()) continue;
        // Replaces the six characters of {JAHR} wherever they occur: with 2024, archiv_{JAHR}.csv
        // becomes archiv_2024.csv. The digits put in cannot match again, so the search ends.
        for (std::size_t at; (at = url.find("{JAHR}")) != std::string::npos;)
            url.replace(at, 6, std::to_string(year));
        out.push_back(url);
    }
    return out;
}

// The lines are not cut to the window's width; finishImport wraps them.
std::vector<std::string> importReportLines(GameId game, const ImportResult& res,
                                           const std::vector<std::string>& sources) {
    std::vector<std::string> out;
    out.push_back("Import der Ziehungen für " + gameTitle(game));
    out.push_back("");
    for (const std::string& s : sources) out.push_back("Quelle: " + s);
    // New draws are numbered on from the existing ones: after 5052 draws, 6 new and 2 unknown ones
    // run from 5053 to 5060. With nothing added, last is one less than first and the dates are
    // left out.
    const int first = res.existingDraws + 1;
    const int last = res.existingDraws + res.newDraws + res.unknownDraws + res.disputedDraws;
    std::string added = "Neue Ziehungen: " + std::to_string(res.newDraws);
    if (last >= first)
        added += " (" + drawDate(game, first).longDate() + " bis " +
                 drawDate(game, last).longDate() + ")";
    out.push_back(added);
    if (res.unknownDraws > 0)
        out.push_back("Als unbekannt angelegt: " + std::to_string(res.unknownDraws));
    if (res.disputedDraws > 0)
        out.push_back("Strittig, als unbekannt angelegt: " + std::to_string(res.disputedDraws));
    out.push_back("Unbekannte Ziehungen gefüllt: " + std::to_string(res.filledDraws));
    if (res.filledValues > 0)
        out.push_back("Unbekannte Werte nachgetragen: " + std::to_string(res.filledValues));
    // Notes are listed below but not counted as problems.
    const auto errors = std::count_if(res.messages.begin(), res.messages.end(), [](const auto& m) {
        return m.level == ImportMessage::Level::Error;
    });
    out.push_back("Probleme: " + std::to_string(errors));
    if (!res.messages.empty()) out.push_back("");
    for (const ImportMessage& m : res.messages) {
        std::string line = m.level == ImportMessage::Level::Error ? "Fehler: " : "Hinweis: ";
        if (!m.file.empty()) {
            line += m.file;
            if (m.line > 0) line += ", Zeile " + std::to_string(m.line);
            if (m.entry > 0) line += ", Eintrag " + std::to_string(m.entry);
            line += ": ";
        }
        out.push_back(line + m.text + ".");
    }
    return out;
}

// Takes a complete file image, four bytes followed by the records, into the table and saves it.
// The checks come before the first change, so a refused image leaves the table untouched.
Status applyImportedDraws(DrawsContext& ctx, const std::string& image) {
    DrawTable& t = ctx.draws;
    const int rs = t.recordSize;
    // Must come before the subtraction below, which is unsigned and would wrap round for a shorter
    // image.
    if (image.size() < 4) return failure("Die neue Ziehungsdatei ist leer.");
    // Whole records only: with records of 8 bytes an image of 804 bytes holds 100.
    const std::size_t n = (image.size() - 4) / std::size_t(rs);
    if (int(n) > t.capacity()) return failure("Die neue Ziehungsdatei ist zu groß.");
    if (!t.writable) return failure("Die Ziehungsdatei wurde nicht geladen.");
    // Clears the full buffer, so no old record remains behind the last new one.
    t.records.fill(0);
    std::memcpy(t.records.data(), image.data() + 4, n * std::size_t(rs));
    t.drawCount = int(n);
    t.resetRange();
    Status saved = saveDrawFile(t);
    // Memory already holds the new draws at this point; loading the old file again brings both
    // back into step.
    if (!saved) loadDrawFile(t, t.fileName, rs);  // the file is as it was
    // Needed after a failed save as well, since the table was replaced and loaded again.
    ctx.drawsChanged();
    return saved;
}

void importDrawFilesCommand(DrawsContext& ctx) {
    Platform& p = ctx.ui.platform;
    if (!mayWrite(ctx)) return;
    const std::vector<std::string> files = p.openFilesDialog(
        "Ziehungsarchive importieren:",
        "Ziehungsarchive (*.csv *.CSV *.json *.JSON *.txt *.TXT);;Alle Dateien (*)",
        currentDirectory());
    // No choice in the dialog ends the command without a message.
    if (files.empty()) return;
    const GameId game = ctx.game.id;
    std::vector<Archive> archives;
    std::vector<std::string> names;
    ImportProgress progress(ctx.ui, "Ziehungen importieren");
    // Closes the progress window first, so the message does not appear beside it.
    auto cancelled = [&] {
        progress.close();
        p.messageBox(std::string("Der Import wurde abgebrochen. ") + kNothingChanged);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = fileNameOf(files[i]);
        progress.say("Lese " + name + " …");
        // Reading takes the first 800 of the bar's 1000: with three files the steps are 0, 266,
        // 533 and 800.
        if (!progress.update(int(800 * i / files.size()))) return cancelled();
        const std::int64_t size = fileSize(files[i]);
        // Checked before the file is read, so that the player gets this message; the same limit is
        // passed to readArchiveFile as well.
        if (size > kMaxArchiveBytes) {
            progress.close();
            p.messageBox("Die Datei " + files[i] +
                         " ist größer als 64 MiB und kein Ziehungsarchiv.\n" + kNothingChanged);
            return;
        }
        Result<Archive> read = readArchiveFile(files[i], files[i], gameSpec(game).mainCount,
                                               std::size_t(kMaxArchiveBytes));
        // One unreadable file ends the whole import, even if others were read before it.
        if (!read) {
            progress.close();
            p.messageBox(read.why() + "\n" + kNothingChanged);
            return;
        }
        read->name = name;  // the report names the file, not its folder
        archives.push_back(std::move(*read));
        // The full path goes to the "Quelle:" lines of the report, while the messages use the
        // short name set above.
        names.push_back(files[i]);
        if (!progress.update(int(800 * (i + 1) / files.size()))) return cancelled();
    }
    progress.say("Die Ziehungen werden geprüft …");
    if (!progress.update(850)) return cancelled();
    ImportOptions options;
    options.allowShifted = true;  // the holiday draws of the old years, each one noted
    options.today = todayOf(p);   // rows dated after today are refused
    // Works on an encoded copy of the table, so nothing has changed yet when the report is built.
    const ImportResult res = importDraws(game, archives, encodeDrawFile(ctx.draws), options);
    // The result is ignored: from here on the report is shown even if the player has just pressed
    // cancel.
    progress.update(1000);
    progress.close();
    finishImport(ctx, res, names, "Ziehungen importieren");
}

namespace {

// One configured source of a game: its address, and the year files it stands for.
struct Source {
    int number = 0;                 // 1 or 2, as in the setting's name
    std::vector<std::string> urls;  // oldest first: the previous and the current year's file
    // Set when the address contains {JAHR}; only then does a missing newest file count as not yet
    // published.
    bool yearFiles = false;
    // Positions in Fetched::archives, not copies, so they hold only while that order stays the
    // same.
    std::vector<std::size_t> archives;  // the archives read from it
    std::string failure;                // why nothing came from it
    // The latest faultless day in all its archives, or -1 when there is none.
    long lastDay = -1;
};

std::vector<Source> archiveSources(const Settings& settings, GameId game, int year) {
    std::vector<Source> out;
    for (int k = 1; k <= 2; ++k) {
        const std::string url = settings.get(archiveUrlKey(game, k));
        if (url.empty()) continue;
        Source s;
        // Keeps the number of the setting: if only the second one is filled in, the source is
        // still called Quelle 2.
        s.number = k;
        s.yearFiles = url.find("{JAHR}") != std::string::npos;
        // The previous year is loaded too, so that an import in January still finds the draws of
        // December: for 2025 the files of 2024 and 2025. An address without {JAHR} gives one file.
        for (int y : s.yearFiles ? std::vector<int>{year - 1, year} : std::vector<int>{year}) {
            std::string u = url;
            for (std::size_t at; (at = u.find("{JAHR}")) != std::string::npos;)
                u.replace(at, 6, std::to_string(y));
            s.urls.push_back(u);
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Finds the date of a day number by looking for a faultless row with that day, so the text is
// empty when the named archives have none.
std::string dateOfDay(const std::vector<Archive>& archives, const std::vector<std::size_t>& which,
                      long day) {
    for (std::size_t a : which)
        for (const ArchiveRow& r : archives[a].rows)
            if (r.fault.empty() && rowDay(r) == day)
                return DrawDate{r.day, r.month, r.year, ""}.longDate();
    return {};
}

// The new draws of an import that only one source holds, as report notes: runs of draws
// "Ziehungen 5053 bis 5060 (08.10.2026 bis 28.11.2026) nur aus Quelle 2: …".
void noteSingleSourceDraws(GameId game, const std::vector<Source>& sources,
                           const std::vector<Archive>& archives, ImportResult& res) {
    int read = 0;
    for (const Source& s : sources) read += s.archives.empty() ? 0 : 1;
    // With a single source that delivered, each draw would be unconfirmed and the notes would say
    // nothing.
    if (read < 2) return;
    // One sorted set of days for each source, which the lower_bound search below needs.
    std::vector<std::set<long>> days(sources.size());
    for (std::size_t k = 0; k < sources.size(); ++k)
        for (std::size_t a : sources[k].archives)
            for (const ArchiveRow& r : archives[a].rows)
                if (r.fault.empty()) days[k].insert(rowDay(r));
    // Which sources hold a draw: its calendar day, or up to two days off (a shifted draw).
    auto holders = [&](int n) {
        const DrawDate d = drawDate(game, n);
        const long day = dayNumber(d.day, d.month, d.year);
        std::vector<std::size_t> who;
        // Takes the first day not before day - 2 and tests that it is not after day + 2. For
        // calendar day 1000 and a row on day 1001 the search from 998 finds 1001, which is within
        // 1002, so the source holds the draw.
        for (std::size_t k = 0; k < days.size(); ++k)
            if (days[k].lower_bound(day - 2) != days[k].end() &&
                *days[k].lower_bound(day - 2) <= day + 2)
                who.push_back(k);
        return who;
    };
    const int first = res.existingDraws + 1;
    const int last = res.existingDraws + res.newDraws + res.unknownDraws + res.disputedDraws;
    for (int n = first; n <= last; ++n) {
        const auto who = holders(n);
        // Skips draws confirmed by two sources and also those found in none, such as a gap stored
        // as unknown.
        if (who.size() != 1) continue;
        // The run grows as long as the next draw has the same single holder, so a change of source
        // begins a new note.
        int e = n;
        while (e + 1 <= last && holders(e + 1) == who) ++e;
        const Source& s = sources[who[0]];
        const std::string what =
            e == n
                ? "Ziehung " + std::to_string(n) + " vom " + drawDate(game, n).longDate()
                : "Ziehungen " + std::to_string(n) + " bis " + std::to_string(e) + " (" +
                      drawDate(game, n).longDate() + " bis " + drawDate(game, e).longDate() + ")";
        res.messages.push_back({ImportMessage::Level::Note, "", 0, 0,
                                what + " nur aus Quelle " + std::to_string(s.number) + " (" +
                                    s.urls.back() + "), von keiner zweiten bestätigt"});
        // Continues behind the run: after a note on 5053 to 5060 the loop goes on with 5061.
        n = e;
    }
}

// What the sources delivered: the archives in order, their addresses, and the notes on the
// sources for the report.
struct Fetched {
    std::vector<Archive> archives;
    // names[i] is the address of archives[i], as both are extended together; notes has a length of
    // its own.
    std::vector<std::string> names, notes;
};

// Every file of every source, loaded under the progress window (up to 800 of its 1000).
// nullopt when the import ends here (cancelled, or a source that had to deliver failed); the
// player has been told.
std::optional<Fetched> fetchSources(DrawsContext& ctx, std::vector<Source>& sources,
                                    bool requireAll, ImportProgress& progress) {
    Platform& p = ctx.ui.platform;
    const GameId game = ctx.game.id;
    const FetchLimits limits = archiveFetchLimits(ctx.settings);
    Fetched out;
    std::size_t files = 0, done = 0;
    // Each source has at least one address, so with at least one source the divisions by files
    // below are not by zero. The caller has ruled out an empty list.
    for (const Source& s : sources) files += s.urls.size();
    for (Source& s : sources) {
        for (std::size_t u = 0; u < s.urls.size(); ++u, ++done) {
            const std::string& url = s.urls[u];
            progress.say("Lade " + url + " …");
            // Each file gets an equal share of the 800: with four files span is 200, and the third
            // starts at 400 and stands at 500 when half loaded.
            const int base = int(800 * done / files), span = int(800 / files);
            const FetchResult r = p.fetch(url, limits, [&](std::int64_t got, std::int64_t total) {
                // Without a known total the bar waits at the start of the file's share, but update
                // is still called and hears the cancel button.
                const int part = total > 0 ? int(span * got / total) : 0;
                return progress.update(base + part);
            });
            if (r.status == FetchResult::Status::Cancelled) {
                progress.close();
                p.messageBox(std::string("Das Laden wurde abgebrochen. ") + kNothingChanged);
                return std::nullopt;
            }
            // Stays empty when the file was read; any text in it marks a failure.
            std::string why;
            Archive a;
            if (r.status == FetchResult::Status::Ok) {
                if (Result<Archive> read = readArchive(url, r.body, gameSpec(game).mainCount))
                    a = std::move(*read);
                else
                    why = "Die Datei unter " + url + " ist " + read.why() +
                          "; sie wird nicht gelesen.";
            } else if (s.yearFiles && u + 1 == s.urls.size() &&
                       r.status == FetchResult::Status::HttpError && r.httpStatus == 404 &&
                       !s.archives.empty()) {
                // The new year's file appears with its first draw.
                out.notes.push_back("Quelle " + std::to_string(s.number) + ": " + url +
                                    " gibt es noch nicht (noch keine Ziehung in diesem Jahr)");
                // Not a failure, so even requireAll accepts it. This needs an archive already read
                // from the same source; without one a 404 is reported like any other error. The
                // loop header still counts the file for the progress bar.
                continue;
            } else {
                why = fetchFailureText(url, r, limits);
            }
            if (!why.empty()) {
                // A failure is final when every source must deliver or when there is no other to
                // fall back on. This also applies if the previous year's file was read.
                if (requireAll || sources.size() == 1) {
                    progress.close();
                    p.messageBox(why + "\n" + kNothingChanged);
                    return std::nullopt;
                }
                s.failure = why;
                continue;
            }
            // Noted before the push_back, while the size is still the position the archive will
            // get.
            s.archives.push_back(out.archives.size());
            s.lastDay = std::max(s.lastDay, lastDayOf(a));
            out.archives.push_back(std::move(a));
            out.names.push_back(url);
        }
        // A year file alone failing leaves the source with the other year: said, not fatal.
        if (!s.failure.empty() && !s.archives.empty()) {
            out.notes.push_back("Quelle " + std::to_string(s.number) + ": " + s.failure);
            // Cleared so that the source is not listed below as one that gave nothing.
            s.failure.clear();
        }
    }
    // Reached with no archive only if each source failed, so the message lists the reason of each
    // one.
    if (out.archives.empty()) {
        progress.close();
        std::string text;
        for (const Source& s : sources)
            if (!s.failure.empty()) text += s.failure + "\n";
        p.messageBox(text + kNothingChanged);
        return std::nullopt;
    }
    for (const Source& s : sources)
        if (!s.failure.empty())
            out.notes.push_back("Quelle " + std::to_string(s.number) + " fällt aus: " + s.failure);
    return out;
}

// The last day all sources have (-1 when none has one), and a note on each source that ends
// far behind the other: it is named with its last draw, and it holds up nothing.
long commonLastDay(const std::vector<Source>& sources, Fetched& f) {
    // common becomes the earliest of the sources' last days and newest the latest; sources without
    // an archive are passed over.
    long common = -1, newest = -1;
    for (const Source& s : sources) {
        if (s.archives.empty()) continue;
        common = common < 0 ? s.lastDay : std::min(common, s.lastDay);
        newest = std::max(newest, s.lastDay);
    }
    // A difference of exactly 28 days is not mentioned, one of 29 is.
    for (const Source& s : sources)
        if (!s.archives.empty() && s.lastDay >= 0 && newest - s.lastDay > 28)
            f.notes.push_back("Quelle " + std::to_string(s.number) + " (" + s.urls.back() +
                              ") endet am " + dateOfDay(f.archives, s.archives, s.lastDay) +
                              ", mehr als vier Wochen vor der anderen");
    // Returns a day only if a source goes beyond it: last days 1000 and 1007 give 1000, while two
    // sources ending on the same day give -1, as there is nothing to hold back.
    return common < newest ? common : -1;
}

// The notes on the sources stand before the import's own messages; the report ends every
// note with its own full stop.
void prependNotes(ImportResult& res, std::vector<std::string> notes) {
    for (std::string& n : notes) {
        // A failure text may contain line breaks and end with a full stop; a note must be one line
        // without it.
        std::replace(n.begin(), n.end(), '\n', ' ');
        while (!n.empty() && (n.back() == '.' || n.back() == ' ')) n.pop_back();
    }
    // Makes room at the front in one step and then fills the places, which keeps the notes in
    // their order.
    res.messages.insert(res.messages.begin(), notes.size(), {});
    for (std::size_t i = 0; i < notes.size(); ++i)
        res.messages[i] = {ImportMessage::Level::Note, "", 0, 0, notes[i]};
}

}  // namespace

void importDrawsFromNetCommand(DrawsContext& ctx) {
    Platform& p = ctx.ui.platform;
    if (!mayWrite(ctx)) return;
    const GameId game = ctx.game.id;
    std::vector<Source> sources = archiveSources(ctx.settings, game, p.today().year);
    if (sources.empty()) {
        p.messageBox("Für " + gameTitle(game) +
                     " ist kein Ziehungsarchiv im Netz eingestellt.\nIn Ziehwart.ini kann eine "
                     "Adresse angegeben werden: " +
                     archiveUrlKey(game, 1) + "=https://…");
        return;
    }
    // The strict rule of old, for players who want it: every source must deliver, and a draw
    // is taken only once every source has it.
    const bool requireAll = ctx.settings.get("ArchiveRequireAll") == "1";
    ImportProgress progress(ctx.ui, "Ziehungen aus dem Netz");
    std::optional<Fetched> fetched = fetchSources(ctx, sources, requireAll, progress);
    // fetchSources has already closed the progress window and shown the reason.
    if (!fetched) return;
    progress.say("Die Ziehungen werden geprüft …");
    if (!progress.update(850)) {
        progress.close();
        p.messageBox(std::string("Der Import wurde abgebrochen. ") + kNothingChanged);
        return;
    }
    ImportOptions options;
    options.allowShifted = true;
    options.today = todayOf(p);
    // If every source must deliver, a dispute between them is not turned into an unknown draw.
    options.disputedAsUnknown = !requireAll;
    // Called in both modes, because it also adds the notes on sources that lag behind; the day
    // itself limits the import only under requireAll.
    const long common = commonLastDay(sources, *fetched);
    if (requireAll && common >= 0) options.untilDay = common;
    const std::vector<Archive>& archives = fetched->archives;
    ImportResult res = importDraws(game, archives, encodeDrawFile(ctx.draws), options);
    // Set only by the strict rule above, so common is a real day here.
    if (options.untilDay) {
        // Lists all archives, so that dateOfDay finds the day in whichever one holds it.
        std::vector<std::size_t> all(archives.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        res.messages.push_back(
            {ImportMessage::Level::Note, "", 0, 0,
             "Ziehungen nach dem " + dateOfDay(archives, all, common) +
                 " stehen noch nicht in allen Quellen und werden erst später übernommen "
                 "(ArchiveRequireAll=1)"});
    }
    // Adds its notes at the end of the messages; under the strict rule they are left out.
    if (!requireAll) noteSingleSourceDraws(game, sources, archives, res);
    // Comes after commonLastDay, which still adds to these notes. They are moved away here, while
    // names stays in use for the report below.
    prependNotes(res, std::move(fetched->notes));
    progress.update(1000);
    progress.close();
    finishImport(ctx, res, fetched->names, "Ziehungen aus dem Netz");
}

}  // namespace zw
