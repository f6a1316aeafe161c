#include "import/import_command.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "draws/calendar.h"
#include "import/fetch_report.h"
#include "platform/files.h"
#include "present/ask_box.h"
#include "present/report_text.h"

namespace zw {

namespace {

long todayOf(Platform& p) {
    const Date d = p.today();
    return dayNumber(d.day, d.month, d.year);
}

constexpr const char* kNothingChanged = "Es wurde nichts geändert.";

std::string gameTitle(GameId game) {
    std::string t = gameSpec(game).title;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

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
        form_ = ui.platform.createForm("import", title, main.x() + 290, main.y() + 150, 440, 130);
        form_->add({ControlKind::Label, "lbl1", "", 16, 14, 408, 36, "", true});
        form_->add({ControlKind::ProgressBar, "pro1", "", 16, 54, 408, 20, "", true});
        form_->add({ControlKind::Button, "cmd1", "&Abbrechen", 165, 86, 110, 30, "", true});
        form_->setRange("pro1", 0, 1000);
        form_->show();
    }
    ~ImportProgress() { close(); }
    void close() {
        if (form_) form_->close();
        form_.reset();
    }
    void say(const std::string& text) {
        if (form_) form_->setText("lbl1", text);
    }
    // False once the player cancelled.
    bool update(int permille) {
        if (form_) form_->setValue("pro1", std::clamp(permille, 0, 1000));
        while (auto e = ui_.pollEvent()) {
            if (e->type == EventType::Form && e->form == "import" &&
                ((e->formEvent == FormEventKind::Click && e->control == "cmd1") ||
                 e->formEvent == FormEventKind::Close))
                cancelled_ = true;
        }
        if (ui_.cancelled()) cancelled_ = true;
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
    auto length = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    std::string rest = line, indent;
    while (length(rest) > kWidth - indent.size()) {
        // Cut at the last blank that keeps the part within the width.
        std::size_t cut = std::string::npos, chars = 0;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) ++chars;
            if (chars > kWidth - indent.size()) break;
            if (rest[i] == ' ') cut = i;
        }
        if (cut == std::string::npos || cut == 0) break;  // one long word: the window cuts it
        report.add(indent + rest.substr(0, cut));
        rest = rest.substr(cut + 1);
        indent = "  ";
    }
    report.add(indent + rest);
}

// Shows the report; writes when nothing is wrong, else asks whether to keep the draws before
// the first problem.
void finishImport(DrawsContext& ctx, const ImportResult& res,
                  const std::vector<std::string>& sources, const std::string& title) {
    ReportText report;
    for (const std::string& line : importReportLines(ctx.game.id, res, sources))
        addWrapped(report, line);
    const int changes = res.newDraws + res.filledDraws + res.unknownDraws;
    const bool problems = res.errors();
    report.add("");
    std::string why;
    auto notWritten = [&] {
        return "Die Ziehungsdatei " + ctx.draws.fileName + " kann nicht geschrieben werden (" +
               why + "); sie bleibt unverändert.";
    };
    if (changes > 0 && !problems) {
        addWrapped(report, applyImportedDraws(ctx, res.fileImage, &why)
                               ? "Die Ziehungsdatei wurde gespeichert."
                               : notWritten());
    } else if (problems) {
        report.add("Wegen der Probleme wurde nichts gespeichert.");
    } else {
        report.add("Keine neuen Ziehungen; die Ziehungsdatei bleibt unverändert.");
    }
    ShowReportText(ctx.ui, report, title);
    if (changes == 0 || !problems || ctx.ui.closeRequested) return;
    const int answer = AskBox(ctx.ui, ctx.ui.mainWindow(), 300, 150,
                              "Beim Import gab es Probleme.|Die " + std::to_string(changes) +
                                  " Ziehungen vor dem ersten Problem|trotzdem speichern?",
                              "_JA|_NEIN", 2);
    if (answer != 1) return;
    if (applyImportedDraws(ctx, res.fileImage, &why))
        ctx.ui.platform.messageBox(std::to_string(changes) + " Ziehungen wurden gespeichert.");
    else
        ctx.ui.platform.messageBox(notWritten());
}

bool mayWrite(DrawsContext& ctx) {
    if (ctx.draws.writable) return true;
    ctx.ui.platform.messageBox("Die Ziehungsdatei " + ctx.draws.fileName +
                               " wurde nicht geladen und wird nicht überschrieben.\n" +
                               kNothingChanged);
    return false;
}

long lastDayOf(const Archive& a) {
    long last = -1;
    for (const ArchiveRow& r : a.rows)
        if (r.fault.empty()) last = std::max(last, dayNumber(r.day, r.month, r.year));
    return last;
}

}  // namespace

std::string archiveUrlKey(GameId game, int k) {
    return std::string("ArchiveUrl") + gameSpec(game).baseName + std::to_string(k);
}

std::vector<std::string> archiveUrls(const Settings& settings, GameId game, int year) {
    std::vector<std::string> out;
    for (int k = 1; k <= 2; ++k) {
        std::string url = settings.get(archiveUrlKey(game, k));
        if (url.empty()) continue;
        for (std::size_t at; (at = url.find("{JAHR}")) != std::string::npos;)
            url.replace(at, 6, std::to_string(year));
        out.push_back(url);
    }
    return out;
}

std::vector<std::string> importReportLines(GameId game, const ImportResult& res,
                                           const std::vector<std::string>& sources) {
    std::vector<std::string> out;
    out.push_back("Import der Ziehungen für " + gameTitle(game));
    out.push_back("");
    for (const std::string& s : sources) out.push_back("Quelle: " + s);
    const int first = res.existingDraws + 1;
    const int last = res.existingDraws + res.newDraws + res.unknownDraws;
    std::string added = "Neue Ziehungen: " + std::to_string(res.newDraws);
    if (last >= first)
        added += " (" + drawDate(game, first).longDate() + " bis " +
                 drawDate(game, last).longDate() + ")";
    out.push_back(added);
    if (res.unknownDraws > 0)
        out.push_back("Als unbekannt angelegt: " + std::to_string(res.unknownDraws));
    out.push_back("Unbekannte Ziehungen gefüllt: " + std::to_string(res.filledDraws));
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

bool applyImportedDraws(DrawsContext& ctx, const std::string& image, std::string* why) {
    DrawTable& t = ctx.draws;
    const int rs = t.recordSize;
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (image.size() < 4) return refuse("Die neue Ziehungsdatei ist leer.");
    const std::size_t n = (image.size() - 4) / std::size_t(rs);
    if (int(n) > t.capacity()) return refuse("Die neue Ziehungsdatei ist zu groß.");
    if (!t.writable) return refuse("Die Ziehungsdatei wurde nicht geladen.");
    t.records.fill(0);
    std::memcpy(t.records.data(), image.data() + 4, n * std::size_t(rs));
    t.drawCount = int(n);
    t.resetRange();
    const bool saved = saveDrawFile(t);
    if (!saved) {
        if (why) *why = lastWriteError();
        loadDrawFile(t, t.fileName, rs);  // the file is as it was
    }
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
    if (files.empty()) return;
    const GameId game = ctx.game.id;
    std::vector<Archive> archives;
    std::vector<std::string> names;
    ImportProgress progress(ctx.ui, "Ziehungen importieren");
    auto cancelled = [&] {
        progress.close();
        p.messageBox(std::string("Der Import wurde abgebrochen. ") + kNothingChanged);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = fileNameOf(files[i]);
        progress.say("Lese " + name + " …");
        if (!progress.update(int(800 * i / files.size()))) return cancelled();
        const std::int64_t size = fileSize(files[i]);
        std::optional<std::string> text;
        if (size <= kMaxArchiveBytes) text = readFile(files[i], std::size_t(kMaxArchiveBytes));
        if (!text) {
            progress.close();
            p.messageBox("Die Datei " + files[i] +
                         (size > kMaxArchiveBytes
                              ? " ist größer als 64 MiB und kein Ziehungsarchiv."
                              : " kann nicht gelesen werden.") +
                         "\n" + kNothingChanged);
            return;
        }
        std::string why;
        Archive a = readArchive(name, *text, gameSpec(game).mainCount, why);
        if (!why.empty()) {
            progress.close();
            p.messageBox("Die Datei " + files[i] + " ist " + why + "; sie wird nicht gelesen.\n" +
                         kNothingChanged);
            return;
        }
        archives.push_back(std::move(a));
        names.push_back(files[i]);
        if (!progress.update(int(800 * (i + 1) / files.size()))) return cancelled();
    }
    progress.say("Die Ziehungen werden geprüft …");
    if (!progress.update(850)) return cancelled();
    ImportOptions options;
    options.allowShifted = true;  // the holiday draws of the old years, each one noted
    options.today = todayOf(p);   // rows dated after today are refused
    const ImportResult res = importDraws(game, archives, encodeDrawFile(ctx.draws), options);
    progress.update(1000);
    progress.close();
    finishImport(ctx, res, names, "Ziehungen importieren");
}

void importDrawsFromNetCommand(DrawsContext& ctx) {
    Platform& p = ctx.ui.platform;
    if (!mayWrite(ctx)) return;
    const GameId game = ctx.game.id;
    const std::vector<std::string> urls = archiveUrls(ctx.settings, game, p.today().year);
    if (urls.empty()) {
        p.messageBox("Für " + gameTitle(game) +
                     " ist kein Ziehungsarchiv im Netz eingestellt.\nIn Ziehwart.ini kann eine "
                     "Adresse angegeben werden: " +
                     archiveUrlKey(game, 1) + "=https://…");
        return;
    }
    const FetchLimits limits = archiveFetchLimits(ctx.settings);
    std::vector<Archive> archives;
    ImportProgress progress(ctx.ui, "Ziehungen aus dem Netz");
    for (std::size_t k = 0; k < urls.size(); ++k) {
        progress.say("Lade " + urls[k] + " …");
        const int base = int(800 * k / urls.size()), span = int(800 / urls.size());
        const FetchResult r = p.fetch(urls[k], limits, [&](std::int64_t got, std::int64_t total) {
            const int part = total > 0 ? int(span * got / total) : 0;
            return progress.update(base + part);
        });
        if (r.status == FetchResult::Status::Cancelled) {
            progress.close();
            p.messageBox(std::string("Das Laden wurde abgebrochen. ") + kNothingChanged);
            return;
        }
        if (r.status != FetchResult::Status::Ok) {
            progress.close();
            p.messageBox(fetchFailureText(urls[k], r, limits) + "\n" + kNothingChanged);
            return;
        }
        std::string why;
        Archive a = readArchive(urls[k], r.body, gameSpec(game).mainCount, why);
        if (!why.empty()) {
            progress.close();
            p.messageBox("Die Datei unter " + urls[k] + " ist " + why +
                         "; sie wird nicht gelesen.\n" + kNothingChanged);
            return;
        }
        archives.push_back(std::move(a));
    }
    progress.say("Die Ziehungen werden geprüft …");
    if (!progress.update(850)) {
        progress.close();
        p.messageBox(std::string("Der Import wurde abgebrochen. ") + kNothingChanged);
        return;
    }
    ImportOptions options;
    options.allowShifted = true;
    options.today = todayOf(p);
    // Two sources must agree: a draw is taken only when every source has reached it.
    long common = -1, newest = -1;
    for (const Archive& a : archives) {
        const long last = lastDayOf(a);
        common = common < 0 ? last : std::min(common, last);
        newest = std::max(newest, last);
    }
    if (archives.size() > 1 && common >= 0 && common < newest) options.untilDay = common;
    ImportResult res = importDraws(game, archives, encodeDrawFile(ctx.draws), options);
    if (options.untilDay) {
        int d = 0, m = 0, y = 0;
        for (const Archive& a : archives)
            for (const ArchiveRow& r : a.rows)
                if (r.fault.empty() && dayNumber(r.day, r.month, r.year) == *options.untilDay)
                    d = r.day, m = r.month, y = r.year;
        res.messages.push_back(
            {ImportMessage::Level::Note, "", 0, 0,
             "Ziehungen nach dem " + DrawDate{d, m, y, ""}.longDate() +
                 " stehen noch nicht in allen Quellen und werden erst später übernommen"});
    }
    progress.update(1000);
    progress.close();
    finishImport(ctx, res, urls, "Ziehungen aus dem Netz");
}

}  // namespace zw
