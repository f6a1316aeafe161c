/*
 * Runs an archive import from the command line: the arguments become a Request, each source
 * becomes an Archive, and the merged result is written as a whole new draw file or only reported.
 * The shorter importMain overloads end in the four-argument one, which sets the order: parse, read
 * the archives, take the folder lock, read the existing draw file, merge, print the messages,
 * finish. A failure before the merge ends the run with code 2 and nothing written. After it the
 * code is 1 for errors or a failed write, otherwise 0.
 */
#include "import/import_cli.h"

#include <cctype>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>

#include "draws/calendar.h"
#include "import/draw_import.h"
#include "import/draw_rules.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/web_address.h"

namespace zw {

namespace {

// Goes to out for --help and to err after a faulty argument. A new option needs its line here as
// well as its branch in parseArguments.
constexpr const char* kUsage =
    "Aufruf: ziehwart-import SPIEL DATEI... [--into ORDNER] [--check] [--allow-shifted]\n"
    "                       [--until DATUM] [--partial] [--unknown-gaps] [--unknown-values]\n"
    "  SPIEL            0-7 oder der Dateiname des Spiels: Lotto, M_Lotto, Toto, O_Lotto,\n"
    "                   MS_Lotto, Swiss, Euro, Jack\n"
    "  DATEI            Ziehungsarchive (CSV oder JSON), als Datei oder https-Adresse\n"
    "  --into ORDNER    Ordner der Ziehungsdatei (sonst der aktuelle Ordner)\n"
    "  --check          nur prüfen, nichts schreiben\n"
    "  --allow-shifted  Zeilen bis zu zwei Tage neben einer Ziehung des Kalenders, die sonst\n"
    "                   keine Zeile hat, als diese Ziehung übernehmen (verlegte "
    "Feiertagsziehungen)\n"
    "  --until DATUM    nur Zeilen bis zu diesem Datum lesen\n"
    "  --partial        trotz Fehlern die fehlerfreien Ziehungen bis zur ersten Lücke oder\n"
    "                   zum ersten Fehler schreiben (sonst wird bei Fehlern nichts geschrieben)\n"
    "  --unknown-gaps   eine Ziehung des Kalenders, die in keinem Archiv steht, als unbekannte\n"
    "                   Ziehung speichern, wenn eine spätere Ziehung bekannt ist\n"
    "  --unknown-values beschädigte Werte einer Zeile (außerhalb des Bereichs, doppelt) als\n"
    "                   unbekannt (0) speichern statt die Zeile abzulehnen\n";

// Archives are small (the longest history is a few hundred KB); anything beyond is no draw
// list, and it is refused rather than cut.
constexpr std::size_t kMaxArchiveBytes = std::size_t(64) << 20;

// Digits with '.' or '-' in between: meant as a date, even when it names no real day.
bool looksLikeDateText(const std::string& s) {
    // 1.1.24 has six characters, 31.12.2024 and 2024-12-31 have ten. The result only picks the
    // wording of the --until error; parseArchiveDate decides whether the date is taken.
    if (s.size() < 6 || s.size() > 10) return false;
    for (char c : s)
        if (!(c >= '0' && c <= '9') && c != '.' && c != '-') return false;
    return true;
}

// The tm fields count months from 0 and years from 1900, so both are shifted before dayNumber. The
// day is the local one and changes at local midnight.
long todayNumber() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dayNumber(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

// Takes a single digit or a base name in any ASCII case. When nothing matches, out keeps its
// value.
bool parseGame(const std::string& s, GameId& out) {
    if (s.size() == 1 && s[0] >= '0' && s[0] <= '7') {
        // The result is dereferenced without a test, which relies on the range check just above.
        out = *gameFromIndex(s[0] - '0');
        return true;
    }
    for (GameId g : kAllGames)
        if (toLowerAscii(s) == toLowerAscii(gameSpec(g).baseName)) {
            out = g;
            return true;
        }
    return false;
}

}  // namespace

// The empty fetcher means that an address among the sources ends as a failure, while files work as
// usual.
int importMain(const std::vector<std::string>& args, std::ostream& out) {
    return importMain(args, out, out, {});
}

int importMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return importMain(args, out, err, {});
}

// With one stream in both roles printMessages sees no change of stream, so it flushes once, after
// the last message.
int importMain(const std::vector<std::string>& args, std::ostream& out,
               const ArchiveFetcher& fetch) {
    return importMain(args, out, out, fetch);
}

namespace {

// Looks at the start of the text only and is case-sensitive. An http address counts as an address
// here; whether it may be loaded is left to checkAddress.
bool isAddress(const std::string& s) {
    return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0;
}

}  // namespace

namespace {

// What the command line asks for.
struct Request {
    ImportOptions options;
    bool partial = false;
    // Empty stands for the current folder; any other value has been checked to be a directory once
    // parseArguments returns nullopt.
    std::string into;
    // The game comes first, then the sources in the order given.
    std::vector<std::string> positional;
    // A placeholder until parseGame sets it; importMain goes on only when that has succeeded.
    GameId game = GameId::LottoSaturday;
};

// An exit code ends the run; nullopt goes on.
using Stop = std::optional<int>;

// Options and positional words may be mixed in any order. They are judged from left to right, so
// --help ends the run with 0 only if no faulty option stands before it. The game and the folder
// are checked after all words have been read.
Stop parseArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    Request& r) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--check") {
            r.options.checkOnly = true;
        } else if (a == "--allow-shifted") {
            r.options.allowShifted = true;
        } else if (a == "--partial") {
            r.partial = true;
        } else if (a == "--unknown-gaps") {
            r.options.unknownGaps = true;
        } else if (a == "--unknown-values") {
            r.options.unknownValues = true;
        } else if (a == "--until") {
            int d = 0, m = 0, y = 0;
            // The size test must come first, since args[i + 1] does not exist when --until is the
            // last word.
            if (i + 1 >= args.size() || !parseArchiveDate(args[i + 1], d, m, y)) {
                // Tells a refused date from a missing one: a refused 31.02.2024 is shown as no
                // valid date, while "--until --check" is told that the date is missing.
                if (i + 1 < args.size() && looksLikeDateText(args[i + 1]))
                    err << "Fehler: --until " << printableText(args[i + 1], 40)
                        << " ist kein gültiges Datum.\n";
                else
                    err << "Fehler: nach --until fehlt ein Datum (JJJJ-MM-TT oder TT.MM.JJJJ).\n";
                err << kUsage;
                return 2;
            }
            r.options.untilDay = dayNumber(d, m, y);
            // Skips the date, which would otherwise be read again as a positional word.
            ++i;
        } else if (a == "--into") {
            if (i + 1 >= args.size()) {
                err << "Fehler: nach --into fehlt der Ordner.\n" << kUsage;
                return 2;
            }
            // The next word is the folder whatever it looks like, so a name that begins with
            // dashes is taken too.
            r.into = args[++i];
        } else if (a == "-h" || a == "--help") {
            out << kUsage;
            return 0;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            err << "Fehler: unbekannte Option " << printableText(a, 40) << ".\n" << kUsage;
            return 2;
        } else {
            // Only two leading dashes make an option, so a word with a single dash, other than -h,
            // ends up here.
            r.positional.push_back(a);
        }
    }
    const std::vector<std::string>& pos = r.positional;
    if (pos.size() < 2 || !parseGame(pos[0], r.game)) {
        // With a single word the game may be valid and the sources missing, or the game itself may
        // be unknown; the second parseGame call tells the two apart.
        err << (pos.empty() ? "Fehler: kein Spiel angegeben.\n"
                : pos.size() < 2 && parseGame(pos[0], r.game)
                    ? "Fehler: keine Datei angegeben.\n"
                    : "Fehler: unbekanntes Spiel \"" + printableText(pos[0], 40) + "\".\n")
            << kUsage;
        return 2;
    }
    if (!r.into.empty()) {
        std::error_code ec;
        // With the error_code a path that cannot be examined gives a type other than directory
        // instead of an exception. status follows links, so a link to a folder passes.
        const auto type = std::filesystem::status(r.into, ec).type();
        if (type != std::filesystem::file_type::directory) {
            err << "Fehler: der Ordner " << printableText(r.into, 200)
                << (type == std::filesystem::file_type::not_found ? " existiert nicht.\n"
                                                                  : " ist kein Ordner.\n");
            return 2;
        }
    }
    return std::nullopt;
}

// One archive, from a file or an address; the reason of a failure as the line to print.
Result<Archive> readOneArchive(const std::string& source, const DrawRules& rules,
                               const ArchiveFetcher& fetch) {
    if (!isAddress(source)) {
        Result<Archive> read = readArchiveFile(source, source, rules.mainCount(), kMaxArchiveBytes);
        if (!read) return failure("Fehler: " + printableText(read.why(), 400));
        return read;
    }
    // Starts as the failure that stands when there is no fetcher. The address is checked first, so
    // a refused one is not passed to fetch and its own reason is reported.
    Result<std::string> text = failure("dieses Programm wurde ohne Netzzugang gebaut");
    if (Status allowed = checkAddress(source); !allowed)
        text = failure(allowed.why());
    else if (fetch)
        text = fetch(source);
    if (!text)
        return failure("Fehler: " + printableText(source, 200) + " kann nicht geladen werden (" +
                       printableText(text.why(), 200) + ").");
    Result<Archive> a = readArchive(source, *text, rules.mainCount());
    if (!a)
        return failure("Fehler: die Datei unter " + printableText(source, 200) + " ist " + a.why() +
                       "; sie wird nicht gelesen.");
    return a;
}

// Prints the messages in their order, errors to err and notes to out.
void printMessages(const ImportResult& res, std::ostream& out, std::ostream& err) {
    std::ostream* last = nullptr;
    for (const ImportMessage& m : res.messages) {
        const bool isError = m.level == ImportMessage::Level::Error;
        std::ostream& to = isError ? err : out;
        // The streams may be buffered: what was written first shows first.
        if (last && last != &to) last->flush();
        last = &to;
        to << (isError ? "Fehler: " : "Hinweis: ");
        if (!m.file.empty()) {
            to << printableText(m.file, 200);
            // A line or entry of 0 means that the message has no such position, so it is left out.
            if (m.line > 0) to << ", Zeile " << m.line;
            if (m.entry > 0) to << ", Eintrag " << m.entry;
            to << ": ";
        }
        // The full stop is added here, so the message texts come without one.
        to << m.text << ".\n";
    }
    // Brings the messages out before finish writes, perhaps to the other stream.
    if (last) last->flush();
}

// Writes the new draw file as asked (or says why not) and gives the exit code.
int finish(const Request& r, const std::string& target, const ImportResult& res, std::ostream& out,
           std::ostream& err) {
    const std::string shownTarget = printableText(target, 200);
    // Unknown and disputed draws take a number in the table as well: 100 existing, 3 new and 1
    // unknown make 104, and the range runs from draw 1 to draw 104. Filled draws and values add no
    // number.
    const int total = res.existingDraws + res.newDraws + res.unknownDraws + res.disputedDraws;
    std::string range;
    if (total > 0)
        range = " (" + drawDate(r.game, 1).longDate() + " bis " +
                drawDate(r.game, total).longDate() + ")";
    std::string unknownText;
    if (res.unknownDraws > 0)
        unknownText += ", " + std::to_string(res.unknownDraws) + " unbekannte";
    if (res.filledDraws > 0)
        unknownText += ", " + std::to_string(res.filledDraws) + " unbekannte gefüllt";
    if (res.filledValues > 0)
        unknownText += ", " + std::to_string(res.filledValues) + " unbekannte Werte nachgetragen";
    // Stays true where no write is tried, so --check and an import without news end with 0 unless
    // there were errors.
    bool written = true;
    if (r.options.checkOnly) {
        // This case comes before the one for errors, so a check still tells how many draws would
        // be added when there are problems.
        out << shownTarget << ": " << res.existingDraws << " Ziehungen vorhanden, " << res.newDraws
            << " würden angefügt" << unknownText << range << "; geprüft, nichts geschrieben.\n";
    } else if (res.errors() && !r.partial) {
        err << "Fehler: wegen dieser Fehler wird nichts geschrieben; " << shownTarget
            << " bleibt unverändert.";
        if (res.newDraws > 0)
            err << " Mit --partial werden die " << res.newDraws
                << " fehlerfreien Ziehungen vor der ersten Lücke oder dem ersten Fehler "
                   "übernommen.";
        err << "\n";
    } else if (res.newDraws > 0 || res.filledDraws > 0 || res.filledValues > 0) {
        // A link is followed: the file it names is extended, the link stays.
        std::error_code ec, noLink;
        // Two error codes, because is_symlink may report an error for a target that does not exist
        // yet, and that must not stop a first write. Only canonical sets ec, as for a link to a
        // missing file.
        std::string writeTo = target;
        if (std::filesystem::is_symlink(target, noLink))
            writeTo = std::filesystem::canonical(target, ec).string();
        const Status saved = ec ? Status(failure("Die Verknüpfung zeigt auf keine Datei."))
                                : writeFileAtomic(writeTo, res.fileImage);
        written = saved.ok();
        if (written)
            out << shownTarget << ": " << total << " Ziehungen" << range << ", davon "
                << res.newDraws << " neu" << unknownText << ".\n";
        else
            err << "Fehler: die Ziehungsdatei " << shownTarget
                << " kann nicht geschrieben werden; sie bleibt unverändert. " << saved.why()
                << "\n";
    } else {
        out << shownTarget << ": keine neuen Ziehungen; die Datei bleibt unverändert.\n";
    }
    // Errors give 1 even when --partial has written draws, so a script can tell a partial import
    // from a full one.
    return res.errors() || !written ? 1 : 0;
}

}  // namespace

int importMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ArchiveFetcher& fetch) {
    Request r;
    if (const Stop stop = parseArguments(args, out, err, r)) return *stop;

    const DrawRules rules(r.game);
    std::vector<Archive> archives;
    // Starts at 1 because positional word 0 is the game. One unreadable source ends the run before
    // the lock is taken.
    for (std::size_t i = 1; i < r.positional.size(); ++i) {
        Result<Archive> a = readOneArchive(r.positional[i], rules, fetch);
        if (!a) {
            // The reason already begins with "Fehler: ".
            err << a.why() << "\n";
            return 2;
        }
        archives.push_back(std::move(*a));
    }

    // The program keeps its draw table in memory and saves it whole: a file changed under it
    // would be overwritten by its next save. So the folder must be free while we write.
    const std::string dir = r.into.empty() ? std::string(".") : r.into;
    // Lives to the end of importMain, so reading the existing file, merging and writing all happen
    // under it. A check writes nothing and needs no lock.
    std::optional<FolderLock> lock;
    if (!r.options.checkOnly) {
        lock.emplace(joinPath(dir, kFolderLockName));
        // Only Busy ends the run; the other states go on.
        if (lock->state() == FolderLock::State::Busy) {
            err << "Fehler: Ziehwart arbeitet gerade mit dem Ordner " << printableText(dir, 200)
                << ". Bitte das Programm erst beenden; es würde die neuen Ziehungen sonst "
                   "beim nächsten Speichern überschreiben. Nichts wurde geschrieben.\n";
            return 2;
        }
    }

    const std::string target = joinPath(r.into, drawFileName(r.game));
    // Read after the lock is taken: the new image is built from this content, and a save by the
    // program in between would be lost.
    const Result<std::string> existing = checkExistingDrawFile(rules, target);
    if (!existing) {
        err << "Fehler: " << printableText(existing.why(), 400) << "\n";
        return 2;
    }
    // No option gives this day, so it is set here, before importDraws needs it.
    r.options.today = todayNumber();
    const ImportResult res = importDraws(r.game, archives, *existing, r.options);
    printMessages(res, out, err);
    return finish(r, target, res, out, err);
}

}  // namespace zw
