#include "import/draw_import.h"

#include <algorithm>
#include <map>
#include <set>

#include "draws/calendar.h"
#include "draws/draw_check.h"
#include "import/draw_rules.h"

namespace zw {

namespace {

// The suffix is left empty because a row knows only its date, not which of the day's draws it is.
std::string dateText(const ArchiveRow& r) {
    return DrawDate{r.day, r.month, r.year, ""}.longDate();
}

// 0 = Monday .. 6 = Sunday; day 0 (1 January 1970) was a Thursday.
int weekday(long day) {
    // The added 7 keeps the remainder of days before 1970 from going negative: day 0 gives (0 + 7
    // + 3) % 7 = 3, Thursday, and day -1 gives (-1 + 7 + 3) % 7 = 2, Wednesday.
    return int(((day % 7) + 7 + 3) % 7);
}

// ", Zeile 12" or, in a JSON archive, ", Zeile 1, Eintrag 12".
std::string where(const ArchiveRow& r) {
    // The text starts with a blank because callers append it straight to a word or an archive
    // name.
    std::string s = " Zeile " + std::to_string(r.line);
    if (r.entry > 0) s += ", Eintrag " + std::to_string(r.entry);
    return s;
}

// A row that passed the checks, with the record built from it. The archive index and the row
// pointer refer to the vector given to importDraws, so they are valid only as long as that vector
// is unchanged.
struct Placed {
    std::size_t archive = 0;
    const ArchiveRow* row = nullptr;
    std::vector<std::uint8_t> record;
};

// One import, step by step: the calendar, each archive's rows placed on its draws, the
// sources merged into one record per draw, the draws already stored checked (and their
// unknown values filled), and the new draws appended for as long as the history has no gap.
class DrawImport {
public:
    DrawImport(GameId game, const std::vector<Archive>& archives, const std::string& existing,
               const ImportOptions& options)
        : rules_(game),
          archives_(archives),
          options_(options),
          rs_(rules_.recordSize()),
          mc_(rules_.mainCount()),
          capacity_(rules_.capacity()) {
        image_ = existing.size() >= 4 ? existing : std::string("\x7E\x7E\0\0", 4);
        have_ = int((image_.size() - 4) / std::size_t(rs_));
        image_.resize(4 + std::size_t(have_) * rs_);  // an incomplete last record is no draw
        res_.existingDraws = have_;
    }

    ImportResult run() {
        buildCalendar();
        for (std::size_t a = 0; a < archives_.size(); ++a) placeArchive(a);
        mergeSources();
        checkStoredDraws();
        appendNewDraws();
        res_.fileImage = std::move(image_);
        return std::move(res_);
    }

private:
    // The rows of one archive while it is placed.
    struct Scan {
        std::size_t archive = 0;
        std::map<long, int> usedOnDay;               // rows of this file per calendar day
        std::map<int, const ArchiveRow*> rowOfDraw;  // draw number -> row, within this file
        std::vector<const ArchiveRow*> offDay;       // rows on days without a draw
        int bonus = 0, otherDays = 0;
    };

    void message(ImportMessage::Level level, std::size_t a, const ArchiveRow* row,
                 std::string text) {
        res_.messages.push_back(
            {level, archives_[a].name, row ? row->line : 0, row ? row->entry : 0, std::move(text)});
    }
    void error(std::size_t a, const ArchiveRow* row, std::string text) {
        message(ImportMessage::Level::Error, a, row, std::move(text));
    }
    void note(std::size_t a, const ArchiveRow* row, std::string text) {
        message(ImportMessage::Level::Note, a, row, std::move(text));
    }
    // A message about the whole import.
    void general(ImportMessage::Level level, std::string text) {
        res_.messages.push_back({level, "", 0, 0, std::move(text)});
    }

    void buildCalendar();
    void placeArchive(std::size_t a);
    void placeOnDay(Scan& scan, const ArchiveRow& row, const std::vector<int>& draws);
    void placeOffDay(Scan& scan, const ArchiveRow& row);
    void place(Scan& scan, const ArchiveRow& row, int n);
    void mergeSources();
    void checkStoredDraws();
    void appendNewDraws();
    void reportGaps(int from);

    const DrawRules rules_;
    const std::vector<Archive>& archives_;
    const ImportOptions& options_;
    const int rs_, mc_, capacity_;
    ImportResult res_;
    std::string image_;
    int have_ = 0;

    std::map<long, std::vector<int>> drawsOnDay_;
    std::set<long> otherGermanDays_;
    std::vector<std::vector<Placed>> placed_;
    std::vector<bool> refused_;      // draws whose rows all failed the checks
    std::vector<bool> conflicting_;  // draws for which one file gives two different rows
    std::vector<std::vector<std::uint8_t>> merged_;
    std::vector<bool> disputed_;
};

// The calendar, a little past the capacity so that rows beyond it are told apart from rows on
// days without a draw.
void DrawImport::buildCalendar() {
    const int calendarEnd = capacity_ + 1000;
    for (int n = 1; n <= calendarEnd; ++n) drawsOnDay_[rules_.calendarDay(n)].push_back(n);
    // The German Lotto's archives mix its draw days; a row of a day that belongs to one of
    // the other two German draw files is no fault, it is just not this file's draw.
    if (rules_.spec().superzahlFromDraw > 0)
        for (GameId other : {GameId::LottoSaturday, GameId::LottoWednesday, GameId::Lotto})
            if (other != rules_.game()) {
                const DrawRules others(other);
                for (int n = 1; n <= capacity_; ++n) {
                    const long d = others.calendarDay(n);
                    if (!drawsOnDay_.count(d)) otherGermanDays_.insert(d);
                }
            }
    placed_.resize(std::size_t(calendarEnd) + 1);
    refused_.resize(placed_.size());
    conflicting_.resize(placed_.size());
}

void DrawImport::place(Scan& scan, const ArchiveRow& row, int n) {
    const std::size_t a = scan.archive;
    scan.rowOfDraw[n] = &row;
    if (n > capacity_) {
        error(a, &row,
              rules_.drawText(n) + " passt nicht mehr in die Ziehungsdatei (höchstens " +
                  std::to_string(capacity_) + " Ziehungen)");
        return;
    }
    Placed p{a, &row, {}};
    if (const Status built = rules_.buildRecord(n, row, p.record); !built) {
        std::vector<std::string> unknown;
        if (options_.unknownValues && rules_.buildRecordKeepingUnknown(n, row, p.record, unknown)) {
            std::string text = dateText(row) + ": als unbekannt gespeichert (";
            for (std::size_t i = 0; i < unknown.size(); ++i) text += (i ? "; " : "") + unknown[i];
            note(a, &row, text + ")");
        } else {
            refused_[std::size_t(n)] = true;
            error(a, &row, dateText(row) + ": " + built.why());
            return;
        }
    }
    placed_[std::size_t(n)].push_back(std::move(p));
}

void DrawImport::placeArchive(std::size_t a) {
    const Archive& arc = archives_[a];
    Scan scan;
    scan.archive = a;
    if (arc.rows.empty())
        error(a, nullptr, "keine Ziehungen gefunden (keine Zeile mit einem Datum)");
    for (const ArchiveRow& row : arc.rows) {
        if (!row.fault.empty()) {
            error(a, &row, row.fault);
            continue;
        }
        const long day = rowDay(row);
        if (options_.untilDay && day > *options_.untilDay) continue;
        if (options_.today && day > *options_.today) {
            error(a, &row,
                  dateText(row) + " liegt in der Zukunft; die Zeile wird nicht übernommen");
            continue;
        }
        auto it = drawsOnDay_.find(day);
        if (it != drawsOnDay_.end()) {
            placeOnDay(scan, row, it->second);
            continue;
        }
        // The Austrian Lotto's Friday bonus draws (since March 2020) are numbered among the
        // regular ones in the public lists but have no place in the file.
        if (rules_.game() == GameId::AustrianLotto && weekday(day) == 4 &&
            day >= dayNumber(13, 3, 2020))
            ++scan.bonus;
        else if (otherGermanDays_.count(day))
            ++scan.otherDays;
        else
            scan.offDay.push_back(&row);
    }
    for (const ArchiveRow* row : scan.offDay) placeOffDay(scan, *row);
    if (scan.otherDays > 0)
        note(a, nullptr,
             std::to_string(scan.otherDays) +
                 " Ziehungen an Spieltagen der anderen Lotto-Ziehungsdateien übersprungen");
    if (scan.bonus > 0)
        note(a, nullptr,
             std::to_string(scan.bonus) +
                 " Bonus-Ziehungen (freitags, seit 13.03.2020) übersprungen; die "
                 "Ziehungsdatei enthält nur die regulären Ziehungen");
}

// A row on a calendar day: the day's next draw not yet taken by this file. A row beyond the
// day's draws is the same row twice (harmless) or a different one, which makes the day's
// draws doubtful, so none of them is taken from any file.
void DrawImport::placeOnDay(Scan& scan, const ArchiveRow& row, const std::vector<int>& draws) {
    const std::size_t a = scan.archive;
    const int k = scan.usedOnDay[rowDay(row)]++;
    if (k < int(draws.size())) {
        place(scan, row, draws[std::size_t(k)]);
        return;
    }
    std::vector<std::uint8_t> again;
    const bool readable = rules_.buildRecord(draws.back(), row, again).ok();
    const Placed* same = nullptr;
    for (int n : draws)
        if (n < int(placed_.size()))
            for (const Placed& p : placed_[std::size_t(n)])
                if (p.archive == a && readable && p.record == again) same = &p;
    if (same) {
        note(a, &row, "doppelte Zeile " + dateText(row) + ", gleich" + where(*same->row));
        return;
    }
    error(a, &row,
          "doppeltes Datum " + dateText(row) + " mit anderen Zahlen, schon in" +
              where(*scan.rowOfDraw[draws.back()]) + "; die Ziehung wird nicht übernommen");
    for (int n : draws)
        if (n < int(placed_.size())) {
            conflicting_[std::size_t(n)] = true;
            refused_[std::size_t(n)] = true;
        }
}

// A row on a day without a draw: a moved draw of another German draw day, a holiday shift
// (when allowed and only one draw nearby is free), or an error naming the draws around it.
void DrawImport::placeOffDay(Scan& scan, const ArchiveRow& row) {
    const std::size_t a = scan.archive;
    const long day = rowDay(row);
    std::vector<int> free;
    auto lo = drawsOnDay_.lower_bound(day - 2), hi = drawsOnDay_.upper_bound(day + 2);
    for (auto it = lo; it != hi; ++it)
        for (int n : it->second)
            if (!scan.rowOfDraw.count(n)) free.push_back(n);
    const bool nearOwnDraw = lo != hi;
    if (!nearOwnDraw &&
        otherGermanDays_.lower_bound(day - 2) != otherGermanDays_.upper_bound(day + 2)) {
        ++scan.otherDays;
        return;
    }
    if (options_.allowShifted && free.size() == 1) {
        note(a, &row,
             "Datum " + dateText(row) + " weicht vom Kalender ab; übernommen als " +
                 rules_.drawText(free[0]));
        place(scan, row, free[0]);
        return;
    }
    const GameId game = rules_.game();
    auto after = drawsOnDay_.upper_bound(day);
    std::string text = dateText(row) + " ist kein Ziehungstag von " + rules_.name();
    if (after != drawsOnDay_.end() && after != drawsOnDay_.begin()) {
        auto before = std::prev(after);
        text += " (Ziehungen laut Kalender: " + drawDate(game, before->second.back()).longDate() +
                " und " + drawDate(game, after->second.front()).longDate() + ")";
    } else if (after != drawsOnDay_.end()) {
        text += " (erste Ziehung: " + drawDate(game, 1).longDate() + ")";
    }
    error(a, &row, text);
}

// One record per draw: the archives must agree; a value one of them lacks is taken from
// another.
void DrawImport::mergeSources() {
    merged_.resize(placed_.size());
    disputed_.resize(placed_.size());
    for (std::size_t n = 1; n < placed_.size(); ++n) {
        if (conflicting_[n]) res_.lastRowDraw = int(n);
        if (placed_[n].empty() || conflicting_[n]) continue;
        res_.lastRowDraw = int(n);
        std::vector<std::uint8_t> rec = placed_[n][0].record;
        const Placed& first = placed_[n][0];
        bool ok = true;
        for (std::size_t i = 1; i < placed_[n].size() && ok; ++i) {
            const Placed& p = placed_[n][i];
            for (int b = 0; b < rs_ && ok; ++b) {
                const bool differ = b < mc_ ? p.record[b] != rec[b]
                                            : p.record[b] && rec[b] && p.record[b] != rec[b];
                if (differ) {
                    const std::string text = rules_.drawText(int(n)) + " widerspricht " +
                                             archives_[first.archive].name + where(*first.row);
                    if (options_.disputedAsUnknown && int(n) > have_) {
                        disputed_[n] = true;
                        note(p.archive, p.row, text);
                    } else {
                        error(p.archive, p.row, text);
                    }
                    ok = false;
                } else if (!rec[b]) {
                    rec[b] = p.record[b];
                }
            }
        }
        if (ok) merged_[n] = std::move(rec);
    }
}

// Draws already in the file stay as they are; a row that says otherwise is reported. The one
// change a stored draw may see: an unknown draw gets its numbers, an unknown value (stored as
// 0) is taken from the archives; a known value never changes.
void DrawImport::checkStoredDraws() {
    for (int n = 1; n <= have_ && n < int(merged_.size()); ++n) {
        if (merged_[n].empty()) continue;
        auto* stored =
            reinterpret_cast<std::uint8_t*>(image_.data()) + 4 + std::size_t(rs_) * (n - 1);
        if (isUnknown(stored, rs_)) {
            std::copy(merged_[n].begin(), merged_[n].end(), stored);
            ++res_.filledDraws;
            general(ImportMessage::Level::Note,
                    rules_.drawText(n) + ": die unbekannte Ziehung ist jetzt bekannt");
            continue;
        }
        std::vector<std::uint8_t> mains(stored, stored + mc_);
        std::sort(mains.begin(), mains.end());
        bool same = std::equal(mains.begin(), mains.end(), merged_[n].begin());
        for (int b = mc_; b < rs_; ++b)
            if (stored[b] && merged_[n][b] && stored[b] != merged_[n][b]) same = false;
        if (!same) {
            const Placed& p = placed_[n][0];
            error(
                p.archive, p.row,
                rules_.drawText(n) + " steht anders in der Ziehungsdatei; sie bleibt unverändert");
            continue;
        }
        for (int b = mc_; b < rs_; ++b) {
            if (stored[b] || !merged_[n][b]) continue;
            stored[b] = merged_[n][b];
            ++res_.filledValues;
            general(ImportMessage::Level::Note, rules_.valueName(n) + " nachgetragen: " +
                                                    drawDate(rules_.game(), n).longDate());
        }
    }
}

// New draws after the last one, as long as the history has no gap. Asked to, a draw no
// archive has becomes an unknown draw, but only where a known draw follows it.
void DrawImport::appendNewDraws() {
    int n = have_ + 1, end = have_;
    for (; n <= res_.lastRowDraw; ++n) {
        if (!merged_[n].empty())
            end = n;
        else if (!disputed_[n] && (!options_.unknownGaps || !placed_[n].empty() || refused_[n]))
            break;
    }
    for (int k = have_ + 1; k <= end; ++k) {
        if (merged_[k].empty() && disputed_[k]) {
            image_.append(std::size_t(rs_), '\0');
            ++res_.disputedDraws;
            general(ImportMessage::Level::Note,
                    rules_.drawText(k) +
                        ": die Quellen widersprechen sich; als unbekannte Ziehung gespeichert");
        } else if (merged_[k].empty()) {
            image_.append(std::size_t(rs_), '\0');
            ++res_.unknownDraws;
            general(
                ImportMessage::Level::Note,
                rules_.drawText(k) + " fehlt in den Archiven; als unbekannte Ziehung gespeichert");
        } else {
            image_.append(reinterpret_cast<const char*>(merged_[k].data()), merged_[k].size());
            ++res_.newDraws;
        }
    }
    if (n <= res_.lastRowDraw) reportGaps(end + 1);
}

// Every gap and every refused draw from `from` on, each run of them once, and where the
// import ends.
void DrawImport::reportGaps(int from) {
    const GameId game = rules_.game();
    res_.firstGap = from;
    // A draw whose rows were refused is no gap of the sources; it was reported.
    auto refusedAt = [&](int k) {
        return refused_[std::size_t(k)] || !placed_[std::size_t(k)].empty();
    };
    for (int g = from; g <= res_.lastRowDraw; ++g) {
        if (!merged_[g].empty()) continue;
        int e = g;
        while (e + 1 <= res_.lastRowDraw && merged_[e + 1].empty() &&
               refusedAt(e + 1) == refusedAt(g))
            ++e;
        std::string text;
        if (e == g)
            text = (refusedAt(g) ? "keine gültige Zeile für " : "Lücke: ") + rules_.drawText(g) +
                   (refusedAt(g) ? "" : " fehlt");
        else
            text = std::string(refusedAt(g) ? "keine gültigen Zeilen für " : "Lücke: ") +
                   "Ziehungen " + std::to_string(g) + " bis " + std::to_string(e) + " (" +
                   drawDate(game, g).longDate() + " bis " + drawDate(game, e).longDate() + ")" +
                   (refusedAt(g) ? "" : " fehlen");
        general(ImportMessage::Level::Error, text);
        g = e;
    }
    general(ImportMessage::Level::Error,
            "der Import endet vor der Lücke: die Ziehungen ab " + rules_.drawText(from) +
                " werden nicht geschrieben (die Ziehungsdatei hat keinen Platz für eine "
                "fehlende Ziehung)");
}

}  // namespace

// A single error is enough: importMain then writes nothing unless --partial is given, and its exit
// code becomes 1 either way. Notes have no such effect.
bool ImportResult::errors() const {
    return std::any_of(messages.begin(), messages.end(), [](const ImportMessage& m) {
        return m.level == ImportMessage::Level::Error;
    });
}

ImportResult importDraws(GameId game, const std::vector<Archive>& archives,
                         const std::string& existing, const ImportOptions& options) {
    return DrawImport(game, archives, existing, options).run();
}

}  // namespace zw
