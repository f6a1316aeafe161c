#include "import/draw_import.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "draws/calendar.h"
#include "draws/draw_check.h"
#include "draws/draw_table.h"
#include "platform/files.h"
#include "platform/web_address.h"

namespace zw {

namespace {

std::string gameName(GameId game) {
    std::string t = gameSpec(game).title;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

std::string dateText(const ArchiveRow& r) {
    return DrawDate{r.day, r.month, r.year, ""}.longDate();
}

std::string drawText(GameId game, int n) {
    const DrawDate d = drawDate(game, n);
    std::string s = "Ziehung " + std::to_string(n) + " vom " + d.longDate();
    if (d.suffix == "A " || d.suffix == "B ") s += " (" + d.suffix.substr(0, 1) + ")";
    return s;
}

// The name of the extra value of draw n, as the player knows it.
std::string valueName(GameId game, int n) {
    const GameSpec& s = gameSpec(game);
    if (s.superzahlFromDraw > 0) return n >= s.superzahlFromDraw ? "Superzahl" : "Zusatzzahl";
    if (game == 5) return n >= 3074 ? "Glückszahl" : "Zusatzzahl";
    if (game == 6) return "Sternzahl";
    if (game == 7) return "Eurozahl";
    if (game == 2) return "Zusatzspiel";
    return "Zusatzzahl";
}

long calendarDay(GameId game, int n) {
    const DrawDate d = drawDate(game, n);
    return dayNumber(d.day, d.month, d.year);
}

long rowDay(const ArchiveRow& r) {
    return dayNumber(r.day, r.month, r.year);
}

// 0 = Monday .. 6 = Sunday; day 0 (1 January 1970) was a Thursday.
int weekday(long day) {
    return int(((day % 7) + 7 + 3) % 7);
}

// The highest main number of the game in the era of the date (SwissLotto changed its formula
// three times; the other games kept theirs).
int mainLimit(GameId game, long day) {
    if (game == 5) {
        if (day <= dayNumber(31, 3, 1979)) return 40;
        if (day <= dayNumber(28, 12, 1985)) return 42;
        if (day <= dayNumber(9, 1, 2013)) return 45;
        return 42;
    }
    return gameSpec(game).highestNumber;
}

// The highest star (EuroMillionen) or Euro number (EuroJackpot) of the date's era.
int extraLimit(GameId game, long day) {
    if (game == 6) {
        if (day <= dayNumber(6, 5, 2011)) return 9;
        if (day <= dayNumber(23, 9, 2016)) return 11;
        return 12;
    }
    if (day <= dayNumber(3, 10, 2014)) return 8;
    if (day < dayNumber(25, 3, 2022)) return 10;
    return 12;
}

// The first extra value of the kind, or an unnamed one when the archive names no value of
// the other kinds it could be confused with; -1 when there is none.
int extraOf(const ArchiveRow& r, ExtraKind kind) {
    for (const auto& e : r.extras)
        if (e.kind == kind) return e.value;
    bool otherNamed = false;
    for (const auto& e : r.extras)
        if (e.kind != ExtraKind::Unnamed && e.value >= 0) otherNamed = true;
    if (otherNamed) return -1;
    for (const auto& e : r.extras)
        if (e.kind == ExtraKind::Unnamed) return e.value;
    return -1;
}

bool namedValue(const ArchiveRow& r, ExtraKind kind) {
    for (const auto& e : r.extras)
        if (e.kind == kind && e.value >= 0) return true;
    return false;
}

// ", Zeile 12" or, in a JSON archive, ", Zeile 1, Eintrag 12".
std::string where(const ArchiveRow& r) {
    std::string s = " Zeile " + std::to_string(r.line);
    if (r.entry > 0) s += ", Eintrag " + std::to_string(r.entry);
    return s;
}

struct Placed {
    std::size_t archive = 0;
    const ArchiveRow* row = nullptr;
    std::vector<std::uint8_t> record;
};

}  // namespace

bool ImportResult::errors() const {
    return std::any_of(messages.begin(), messages.end(), [](const ImportMessage& m) {
        return m.level == ImportMessage::Level::Error;
    });
}

std::string buildRecord(GameId game, int n, const ArchiveRow& row, std::vector<std::uint8_t>& out) {
    const GameSpec& s = gameSpec(game);
    const long day = rowDay(row);
    out.assign(std::size_t(s.recordSize), 0);
    if (int(row.mains.size()) != s.mainCount)
        return std::to_string(row.mains.size()) + " Gewinnzahlen statt " +
               std::to_string(s.mainCount);
    // The main numbers and at most two extra values (the Lotto archives carry Zusatzzahl and
    // Superzahl side by side); more is another kind of list, not a draw of this game.
    const int mostValues = s.mainCount + 2;
    const int values = int(row.mains.size()) +
                       int(std::count_if(row.extras.begin(), row.extras.end(),
                                         [](const ArchiveExtra& e) { return e.value != -1; }));
    if (values > mostValues)
        return std::to_string(values) + " Zahlen in der Zeile, höchstens " +
               std::to_string(mostValues);
    const int limit = mainLimit(game, day);
    std::vector<int> mains = row.mains;
    std::sort(mains.begin(), mains.end());
    for (std::size_t i = 0; i < mains.size(); ++i) {
        if (mains[i] < 1 || mains[i] > limit)
            return "Zahl " + std::to_string(mains[i]) + " liegt nicht zwischen 1 und " +
                   std::to_string(limit);
        if (i > 0 && mains[i] == mains[i - 1])
            return "Zahl " + std::to_string(mains[i]) + " kommt doppelt vor";
        out[i] = std::uint8_t(mains[i]);
    }
    auto amongMains = [&](int v) {
        return std::find(mains.begin(), mains.end(), v) != mains.end();
    };
    // A value drawn from the same drum as the main numbers: in range and not among them.
    auto sameDrum = [&](int v, const char* what) -> std::string {
        if (v < 1 || v > limit)
            return std::string(what) + " " + std::to_string(v) + " liegt nicht zwischen 1 und " +
                   std::to_string(limit);
        if (amongMains(v))
            return std::string(what) + " " + std::to_string(v) + " ist schon eine Gewinnzahl";
        return {};
    };

    if (s.mainCount == 5) {
        const char* word = game == 6 ? "Sternzahl" : "Eurozahl";
        std::vector<int> extras;
        for (const auto& e : row.extras)
            if (e.value != -1 && extras.size() < 2) extras.push_back(e.value);
        if (extras.size() < 2) return std::string(word) + "en fehlen";
        std::sort(extras.begin(), extras.end());
        const int top = extraLimit(game, day);
        for (int v : extras)
            if (v < 1 || v > top)
                return std::string(word) + " " + std::to_string(v) +
                       " liegt nicht zwischen 1 und " + std::to_string(top);
        if (extras[0] == extras[1])
            return std::string(word) + " " + std::to_string(extras[0]) + " kommt doppelt vor";
        out[5] = std::uint8_t(extras[0]);
        out[6] = std::uint8_t(extras[1]);
        return {};
    }

    if (s.superzahlFromDraw > 0) {  // the German Lotto: Zusatzzahl, later the Superzahl
        if (n >= s.superzahlFromDraw) {
            const int v = extraOf(row, ExtraKind::Superzahl);
            if (v > 9) return "Superzahl " + std::to_string(v) + " liegt nicht zwischen 0 und 9";
            if (v >= 0) out[6] = std::uint8_t(v == 0 ? 10 : v);
        } else {
            if (namedValue(row, ExtraKind::Superzahl))
                return "eine Superzahl gibt es erst ab Ziehung " +
                       std::to_string(s.superzahlFromDraw);
            const int v = extraOf(row, ExtraKind::Zusatzzahl);
            if (v >= 0) {
                if (std::string e = sameDrum(v, "Zusatzzahl"); !e.empty()) return e;
                out[6] = std::uint8_t(v);
            }
        }
        return {};
    }
    if (game == 5 && n >= 3074) {
        if (namedValue(row, ExtraKind::Zusatzzahl))
            return "ab Ziehung 3074 gibt es keine Zusatzzahl mehr, sondern die Glückszahl";
        const int v = extraOf(row, ExtraKind::Glueckszahl);
        if (v >= 0) {
            if (v < 1 || v > 6)
                return "Glückszahl " + std::to_string(v) + " liegt nicht zwischen 1 und 6";
            out[6] = std::uint8_t(v);
        }
        return {};
    }
    if (game == 5 && namedValue(row, ExtraKind::Glueckszahl))
        return "eine Glückszahl gibt es erst ab Ziehung 3074";
    const int v = extraOf(row, ExtraKind::Zusatzzahl);
    if (v >= 0) {
        if (std::string e = sameDrum(v, game == 2 ? "Zusatzspiel" : "Zusatzzahl"); !e.empty())
            return e;
        out[6] = std::uint8_t(v);
    }
    return {};
}

bool checkExistingDrawFile(GameId game, const std::string& path, std::string& content,
                           std::string& why) {
    content.clear();
    why.clear();
    const std::string shown = printableText(path, 200);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);  // through a link
    if (status.type() == std::filesystem::file_type::not_found) {
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
            why = "die Ziehungsdatei " + shown + " ist eine Verknüpfung, die ins Leere zeigt; " +
                  "sie bleibt unverändert.";
            return false;
        }
        return true;  // a new file
    }
    if (status.type() != std::filesystem::file_type::regular) {
        why =
            "die Ziehungsdatei " + shown + " ist keine gewöhnliche Datei; sie bleibt unverändert.";
        return false;
    }
    const GameSpec& spec = gameSpec(game);
    const int rs = spec.recordSize;
    const std::int64_t size = fileSize(path);
    const std::int64_t capacity = (DrawTable::kBufferBytes - 1) / rs;
    if (size > 4 + capacity * rs) {
        why = "die Ziehungsdatei " + shown + " ist mit " + sizeText(std::uint64_t(size)) +
              " zu groß (höchstens " + std::to_string(capacity) +
              " Ziehungen); sie bleibt unverändert.";
        return false;
    }
    auto got = readWholeFile(path, std::size_t(4 + capacity * rs));
    if (!got) {
        why = lastReadError();
        return false;
    }
    if (got->empty()) return true;  // an empty file holds nothing that could be lost
    if (got->size() < 4 || (got->size() - 4) % std::size_t(rs) != 0) {
        why = "die Ziehungsdatei " + shown + " ist beschädigt: " + std::to_string(got->size()) +
              " Bytes sind nicht 4 + ein Vielfaches von " + std::to_string(rs) +
              " (die Länge einer Ziehung); sie bleibt unverändert.";
        return false;
    }
    const CurrentGame g = deriveGame(game);
    const auto* rec = reinterpret_cast<const std::uint8_t*>(got->data()) + 4;
    const int count = int((got->size() - 4) / std::size_t(rs));
    for (int n = 1; n <= count; ++n, rec += rs) {
        if (std::all_of(rec, rec + rs, [](std::uint8_t b) { return b == 0; }))
            continue;  // a draw whose values are not known
        for (int i = 0; i < rs; ++i)
            if (!drawValueInRange(g, n, i, rec[i])) {
                why = "die Ziehungsdatei " + shown + " ist beschädigt: " + drawText(game, n) +
                      " hat an Stelle " + std::to_string(i + 1) + " den Wert " +
                      std::to_string(rec[i]) + "; sie bleibt unverändert.";
                return false;
            }
    }
    content = std::move(*got);
    return true;
}

std::string buildRecordKeepingUnknown(GameId game, int n, const ArchiveRow& row,
                                      std::vector<std::uint8_t>& out,
                                      std::vector<std::string>& unknown) {
    const GameSpec& s = gameSpec(game);
    if (int(row.mains.size()) != s.mainCount) return buildRecord(game, n, row, out);
    const int limit = mainLimit(game, rowDay(row));
    std::vector<int> kept;
    for (int v : row.mains) {
        if (v < 1 || v > limit)
            unknown.push_back("Zahl " + std::to_string(v) + " liegt nicht zwischen 1 und " +
                              std::to_string(limit));
        else if (std::find(kept.begin(), kept.end(), v) != kept.end())
            unknown.push_back("Zahl " + std::to_string(v) + " kommt doppelt vor");
        else
            kept.push_back(v);
    }
    if (kept.empty()) return "keine der Zahlen ist brauchbar";
    // Stand-ins for the numbers left out, which no check can trip over (in range, unused, no
    // extra value of the row), let the rules of buildRecord judge the extra values.
    ArchiveRow probe = row;
    probe.mains = kept;
    auto used = [&](int v) {
        if (std::find(probe.mains.begin(), probe.mains.end(), v) != probe.mains.end()) return true;
        for (const auto& e : row.extras)
            if (e.value == v) return true;
        return false;
    };
    for (int v = 1; int(probe.mains.size()) < s.mainCount && v <= limit; ++v)
        if (!used(v)) probe.mains.push_back(v);
    std::string why = buildRecord(game, n, probe, out);
    if (!why.empty() && s.mainCount == 6) {
        // What is still wrong is the extra value.
        unknown.push_back(why);
        for (auto& e : probe.extras) e.value = -1;
        why = buildRecord(game, n, probe, out);
    }
    if (!why.empty()) return why;
    std::sort(kept.begin(), kept.end());
    for (int i = 0; i < s.mainCount; ++i)
        out[std::size_t(i)] = i < int(kept.size()) ? std::uint8_t(kept[std::size_t(i)]) : 0;
    return {};
}

ImportResult importDraws(GameId game, const std::vector<Archive>& archives,
                         const std::string& existing, const ImportOptions& options) {
    ImportResult res;
    const GameSpec& spec = gameSpec(game);
    const int rs = spec.recordSize;
    const int capacity = (DrawTable::kBufferBytes - 1) / rs;
    const int mc = spec.mainCount;

    std::string image = existing.size() >= 4 ? existing : std::string("\x7E\x7E\0\0", 4);
    const int have = int((image.size() - 4) / std::size_t(rs));
    image.resize(4 + std::size_t(have) * rs);  // an incomplete last record is no draw
    res.existingDraws = have;

    auto error = [&](std::size_t a, const ArchiveRow* row, std::string text) {
        res.messages.push_back({ImportMessage::Level::Error, archives[a].name, row ? row->line : 0,
                                row ? row->entry : 0, std::move(text)});
    };
    auto note = [&](std::size_t a, const ArchiveRow* row, std::string text) {
        res.messages.push_back({ImportMessage::Level::Note, archives[a].name, row ? row->line : 0,
                                row ? row->entry : 0, std::move(text)});
    };

    // The calendar, a little past the capacity so that rows beyond it are told apart from
    // rows on days without a draw.
    std::map<long, std::vector<int>> drawsOnDay;
    const int calendarEnd = capacity + 1000;
    for (int n = 1; n <= calendarEnd; ++n) drawsOnDay[calendarDay(game, n)].push_back(n);

    // The German Lotto's archives mix its draw days; a row of a day that belongs to one of
    // the other two German draw files is no fault, it is just not this file's draw.
    std::set<long> otherGermanDays;
    if (spec.superzahlFromDraw > 0)
        for (GameId other : {0, 1, 4})
            if (other != game)
                for (int n = 1; n <= capacity; ++n) {
                    const long d = calendarDay(other, n);
                    if (!drawsOnDay.count(d)) otherGermanDays.insert(d);
                }

    std::vector<std::vector<Placed>> placed(std::size_t(calendarEnd) + 1);
    std::vector<bool> refused(placed.size());  // draws whose rows all failed the checks
    // Draws for which one file gives two different rows: which is right cannot be told.
    std::vector<bool> conflicting(placed.size());
    for (std::size_t a = 0; a < archives.size(); ++a) {
        const Archive& arc = archives[a];
        std::map<long, int> usedOnDay;               // rows of this file per calendar day
        std::map<int, const ArchiveRow*> rowOfDraw;  // draw number -> row, within this file
        std::vector<const ArchiveRow*> offDay;       // rows on days without a draw
        int bonus = 0, otherDays = 0;

        auto place = [&](const ArchiveRow& row, int n) {
            rowOfDraw[n] = &row;
            if (n > capacity) {
                error(a, &row,
                      drawText(game, n) + " passt nicht mehr in die Ziehungsdatei (höchstens " +
                          std::to_string(capacity) + " Ziehungen)");
                return;
            }
            Placed p{a, &row, {}};
            if (std::string why = buildRecord(game, n, row, p.record); !why.empty()) {
                std::vector<std::string> unknown;
                if (options.unknownValues &&
                    buildRecordKeepingUnknown(game, n, row, p.record, unknown).empty()) {
                    std::string text = dateText(row) + ": als unbekannt gespeichert (";
                    for (std::size_t i = 0; i < unknown.size(); ++i)
                        text += (i ? "; " : "") + unknown[i];
                    note(a, &row, text + ")");
                } else {
                    refused[std::size_t(n)] = true;
                    error(a, &row, dateText(row) + ": " + why);
                    return;
                }
            }
            placed[std::size_t(n)].push_back(std::move(p));
        };

        if (arc.rows.empty())
            error(a, nullptr, "keine Ziehungen gefunden (keine Zeile mit einem Datum)");
        for (const ArchiveRow& row : arc.rows) {
            if (!row.fault.empty()) {
                error(a, &row, row.fault);
                continue;
            }
            const long day = rowDay(row);
            if (options.untilDay && day > *options.untilDay) continue;
            if (options.today && day > *options.today) {
                error(a, &row,
                      dateText(row) + " liegt in der Zukunft; die Zeile wird nicht übernommen");
                continue;
            }
            auto it = drawsOnDay.find(day);
            if (it == drawsOnDay.end()) {
                // The Austrian Lotto's Friday bonus draws (since March 2020) are numbered
                // among the regular ones in the public lists but have no place in the file.
                if (game == 3 && weekday(day) == 4 && day >= dayNumber(13, 3, 2020)) {
                    ++bonus;
                    continue;
                }
                if (otherGermanDays.count(day)) {
                    ++otherDays;
                    continue;
                }
                offDay.push_back(&row);
                continue;
            }
            const int k = usedOnDay[day]++;
            if (k >= int(it->second.size())) {
                // The same row twice is harmless; a different one makes the day's draws
                // doubtful, so none of them is taken from any file.
                std::vector<std::uint8_t> again;
                const bool readable = buildRecord(game, it->second.back(), row, again).empty();
                const Placed* same = nullptr;
                for (int n : it->second)
                    if (n < int(placed.size()))
                        for (const Placed& p : placed[std::size_t(n)])
                            if (p.archive == a && readable && p.record == again) same = &p;
                if (same) {
                    note(a, &row,
                         "doppelte Zeile " + dateText(row) + ", gleich" + where(*same->row));
                    continue;
                }
                error(a, &row,
                      "doppeltes Datum " + dateText(row) + " mit anderen Zahlen, schon in" +
                          where(*rowOfDraw[it->second.back()]) +
                          "; die Ziehung wird nicht übernommen");
                for (int n : it->second)
                    if (n < int(placed.size())) {
                        conflicting[std::size_t(n)] = true;
                        refused[std::size_t(n)] = true;
                    }
                continue;
            }
            place(row, it->second[std::size_t(k)]);
        }
        for (const ArchiveRow* row : offDay) {
            const long day = rowDay(*row);
            std::vector<int> free;
            auto lo = drawsOnDay.lower_bound(day - 2), hi = drawsOnDay.upper_bound(day + 2);
            for (auto it = lo; it != hi; ++it)
                for (int n : it->second)
                    if (!rowOfDraw.count(n)) free.push_back(n);
            const bool nearOwnDraw = lo != hi;
            if (!nearOwnDraw &&
                otherGermanDays.lower_bound(day - 2) != otherGermanDays.upper_bound(day + 2)) {
                ++otherDays;  // a moved draw of another German draw day
                continue;
            }
            if (options.allowShifted && free.size() == 1) {
                note(a, row,
                     "Datum " + dateText(*row) + " weicht vom Kalender ab; übernommen als " +
                         drawText(game, free[0]));
                place(*row, free[0]);
                continue;
            }
            auto after = drawsOnDay.upper_bound(day);
            std::string text = dateText(*row) + " ist kein Ziehungstag von " + gameName(game);
            if (after != drawsOnDay.end() && after != drawsOnDay.begin()) {
                auto before = std::prev(after);
                text += " (Ziehungen laut Kalender: " +
                        drawDate(game, before->second.back()).longDate() + " und " +
                        drawDate(game, after->second.front()).longDate() + ")";
            } else if (after != drawsOnDay.end()) {
                text += " (erste Ziehung: " + drawDate(game, 1).longDate() + ")";
            }
            error(a, row, text);
        }
        if (otherDays > 0)
            note(a, nullptr,
                 std::to_string(otherDays) +
                     " Ziehungen an Spieltagen der anderen Lotto-Ziehungsdateien übersprungen");
        if (bonus > 0)
            note(a, nullptr,
                 std::to_string(bonus) +
                     " Bonus-Ziehungen (freitags, seit 13.03.2020) übersprungen; die "
                     "Ziehungsdatei enthält nur die regulären Ziehungen");
    }

    // One record per draw: the archives must agree; a value one of them lacks is taken from
    // another.
    std::vector<std::vector<std::uint8_t>> merged(placed.size());
    std::vector<bool> disputed(placed.size());
    for (std::size_t n = 1; n < placed.size(); ++n) {
        if (conflicting[n]) res.lastRowDraw = int(n);
        if (placed[n].empty() || conflicting[n]) continue;
        res.lastRowDraw = int(n);
        std::vector<std::uint8_t> rec = placed[n][0].record;
        const Placed& first = placed[n][0];
        bool ok = true;
        for (std::size_t i = 1; i < placed[n].size() && ok; ++i) {
            const Placed& p = placed[n][i];
            for (int b = 0; b < rs && ok; ++b) {
                const bool differ =
                    b < mc ? p.record[b] != rec[b] : p.record[b] && rec[b] && p.record[b] != rec[b];
                if (differ) {
                    const std::string text = drawText(game, int(n)) + " widerspricht " +
                                             archives[first.archive].name + where(*first.row);
                    if (options.disputedAsUnknown && int(n) > have) {
                        disputed[n] = true;
                        res.messages.push_back({ImportMessage::Level::Note,
                                                archives[p.archive].name, p.row->line, p.row->entry,
                                                text});
                    } else {
                        error(p.archive, p.row, text);
                    }
                    ok = false;
                } else if (!rec[b]) {
                    rec[b] = p.record[b];
                }
            }
        }
        if (ok) merged[n] = std::move(rec);
    }

    // Draws already in the file stay as they are; a row that says otherwise is reported.
    for (int n = 1; n <= have && n < int(merged.size()); ++n) {
        if (merged[n].empty()) continue;
        const auto* stored =
            reinterpret_cast<const std::uint8_t*>(image.data()) + 4 + std::size_t(rs) * (n - 1);
        if (isUnknown(stored, rs)) {
            // The one change a stored draw may see: an unknown draw gets its numbers.
            std::copy(
                merged[n].begin(), merged[n].end(),
                reinterpret_cast<std::uint8_t*>(image.data()) + 4 + std::size_t(rs) * (n - 1));
            ++res.filledDraws;
            res.messages.push_back(
                {ImportMessage::Level::Note, "", 0, 0,
                 drawText(game, n) + ": die unbekannte Ziehung ist jetzt bekannt"});
            continue;
        }
        std::vector<std::uint8_t> mains(stored, stored + mc);
        std::sort(mains.begin(), mains.end());
        bool same = std::equal(mains.begin(), mains.end(), merged[n].begin());
        for (int b = mc; b < rs; ++b)
            if (stored[b] && merged[n][b] && stored[b] != merged[n][b]) same = false;
        if (!same) {
            const Placed& p = placed[n][0];
            error(p.archive, p.row,
                  drawText(game, n) + " steht anders in der Ziehungsdatei; sie bleibt unverändert");
            continue;
        }
        // A value the file does not know (stored as 0) is taken from the archives; a known
        // value never changes.
        for (int b = mc; b < rs; ++b) {
            if (stored[b] || !merged[n][b]) continue;
            image[4 + std::size_t(rs) * (n - 1) + std::size_t(b)] = char(merged[n][b]);
            ++res.filledValues;
            res.messages.push_back(
                {ImportMessage::Level::Note, "", 0, 0,
                 valueName(game, n) + " nachgetragen: " + drawDate(game, n).longDate()});
        }
    }

    // New draws after the last one, as long as the history has no gap. Asked to, a draw no
    // archive has becomes an unknown draw, but only where a known draw follows it.
    int n = have + 1, end = have;
    for (; n <= res.lastRowDraw; ++n) {
        if (!merged[n].empty())
            end = n;
        else if (!disputed[n] && (!options.unknownGaps || !placed[n].empty() || refused[n]))
            break;
    }
    for (int k = have + 1; k <= end; ++k) {
        if (merged[k].empty() && disputed[k]) {
            image.append(std::size_t(rs), '\0');
            ++res.disputedDraws;
            res.messages.push_back({ImportMessage::Level::Note, "", 0, 0,
                                    drawText(game, k) +
                                        ": die Quellen widersprechen sich; als unbekannte "
                                        "Ziehung gespeichert"});
        } else if (merged[k].empty()) {
            image.append(std::size_t(rs), '\0');
            ++res.unknownDraws;
            res.messages.push_back(
                {ImportMessage::Level::Note, "", 0, 0,
                 drawText(game, k) + " fehlt in den Archiven; als unbekannte Ziehung gespeichert"});
        } else {
            image.append(reinterpret_cast<const char*>(merged[k].data()), merged[k].size());
            ++res.newDraws;
        }
    }
    if (n <= res.lastRowDraw) {
        n = end + 1;
        res.firstGap = n;
        for (int g = n; g <= res.lastRowDraw; ++g) {
            if (!merged[g].empty()) continue;
            // A draw whose rows were refused is no gap of the sources; it was reported.
            auto refusedAt = [&](int k) {
                return refused[std::size_t(k)] || !placed[std::size_t(k)].empty();
            };
            int e = g;
            while (e + 1 <= res.lastRowDraw && merged[e + 1].empty() &&
                   refusedAt(e + 1) == refusedAt(g))
                ++e;
            std::string text;
            if (e == g)
                text = (refusedAt(g) ? "keine gültige Zeile für " : "Lücke: ") + drawText(game, g) +
                       (refusedAt(g) ? "" : " fehlt");
            else
                text = std::string(refusedAt(g) ? "keine gültigen Zeilen für " : "Lücke: ") +
                       "Ziehungen " + std::to_string(g) + " bis " + std::to_string(e) + " (" +
                       drawDate(game, g).longDate() + " bis " + drawDate(game, e).longDate() + ")" +
                       (refusedAt(g) ? "" : " fehlen");
            res.messages.push_back({ImportMessage::Level::Error, "", 0, 0, text});
            g = e;
        }
        res.messages.push_back({ImportMessage::Level::Error, "", 0, 0,
                                "der Import endet vor der Lücke: die Ziehungen ab " +
                                    drawText(game, n) +
                                    " werden nicht geschrieben (die Ziehungsdatei hat keinen "
                                    "Platz für eine fehlende Ziehung)"});
    }
    res.fileImage = std::move(image);
    return res;
}

namespace {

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
    if (s.size() < 6 || s.size() > 10) return false;
    for (char c : s)
        if (!(c >= '0' && c <= '9') && c != '.' && c != '-') return false;
    return true;
}

long todayNumber() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dayNumber(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

bool parseGame(const std::string& s, GameId& out) {
    if (s.size() == 1 && s[0] >= '0' && s[0] <= '7') {
        out = s[0] - '0';
        return true;
    }
    auto lower = [](std::string t) {
        for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    for (GameId g = 0; g < kGameCount; ++g)
        if (lower(s) == lower(gameSpec(g).baseName)) {
            out = g;
            return true;
        }
    return false;
}

}  // namespace

int importMain(const std::vector<std::string>& args, std::ostream& out) {
    return importMain(args, out, out, {});
}

int importMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return importMain(args, out, err, {});
}

int importMain(const std::vector<std::string>& args, std::ostream& out,
               const ArchiveFetcher& fetch) {
    return importMain(args, out, out, fetch);
}

namespace {

bool isAddress(const std::string& s) {
    return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0;
}

}  // namespace

int importMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ArchiveFetcher& fetch) {
    ImportOptions options;
    bool partial = false;
    std::string into;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--check") {
            options.checkOnly = true;
        } else if (a == "--allow-shifted") {
            options.allowShifted = true;
        } else if (a == "--partial") {
            partial = true;
        } else if (a == "--unknown-gaps") {
            options.unknownGaps = true;
        } else if (a == "--unknown-values") {
            options.unknownValues = true;
        } else if (a == "--until") {
            int d = 0, m = 0, y = 0;
            if (i + 1 >= args.size() || !parseArchiveDate(args[i + 1], d, m, y)) {
                if (i + 1 < args.size() && looksLikeDateText(args[i + 1]))
                    err << "Fehler: --until " << printableText(args[i + 1], 40)
                        << " ist kein gültiges Datum.\n";
                else
                    err << "Fehler: nach --until fehlt ein Datum (JJJJ-MM-TT oder TT.MM.JJJJ).\n";
                err << kUsage;
                return 2;
            }
            options.untilDay = dayNumber(d, m, y);
            ++i;
        } else if (a == "--into") {
            if (i + 1 >= args.size()) {
                err << "Fehler: nach --into fehlt der Ordner.\n" << kUsage;
                return 2;
            }
            into = args[++i];
        } else if (a == "-h" || a == "--help") {
            out << kUsage;
            return 0;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            err << "Fehler: unbekannte Option " << printableText(a, 40) << ".\n" << kUsage;
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    GameId game = 0;
    if (positional.size() < 2 || !parseGame(positional[0], game)) {
        err << (positional.empty() ? "Fehler: kein Spiel angegeben.\n"
                : positional.size() < 2 && parseGame(positional[0], game)
                    ? "Fehler: keine Datei angegeben.\n"
                    : "Fehler: unbekanntes Spiel \"" + printableText(positional[0], 40) + "\".\n")
            << kUsage;
        return 2;
    }
    if (!into.empty()) {
        std::error_code ec;
        const auto type = std::filesystem::status(into, ec).type();
        if (type != std::filesystem::file_type::directory) {
            err << "Fehler: der Ordner " << printableText(into, 200)
                << (type == std::filesystem::file_type::not_found ? " existiert nicht.\n"
                                                                  : " ist kein Ordner.\n");
            return 2;
        }
    }

    const GameSpec& spec = gameSpec(game);
    std::vector<Archive> archives;
    for (std::size_t i = 1; i < positional.size(); ++i) {
        if (isAddress(positional[i])) {
            std::string reason;
            std::optional<std::string> text;
            if (std::string why = addressRefusal(positional[i]); !why.empty())
                reason = why;
            else if (!fetch)
                reason = "dieses Programm wurde ohne Netzzugang gebaut";
            else
                text = fetch(positional[i], reason);
            if (!text) {
                err << "Fehler: " << printableText(positional[i], 200)
                    << " kann nicht geladen werden (" << printableText(reason, 200) << ").\n";
                return 2;
            }
            std::string why;
            Archive a = readArchive(positional[i], *text, spec.mainCount, why);
            if (!why.empty()) {
                err << "Fehler: die Datei unter " << printableText(positional[i], 200) << " ist "
                    << why << "; sie wird nicht gelesen.\n";
                return 2;
            }
            archives.push_back(std::move(a));
            continue;
        }
        const std::string shownName = printableText(positional[i], 200);
        std::string why, readError;
        auto read = readArchiveFile(positional[i], positional[i], spec.mainCount, kMaxArchiveBytes,
                                    why, readError);
        if (!read) {
            err << "Fehler: " << printableText(readError, 400) << "\n";
            return 2;
        }
        Archive a = std::move(*read);
        if (!why.empty()) {
            err << "Fehler: die Datei " << shownName << " ist " << why
                << "; sie wird nicht gelesen.\n";
            return 2;
        }
        archives.push_back(std::move(a));
    }

    // The program keeps its draw table in memory and saves it whole: a file changed under it
    // would be overwritten by its next save. So the folder must be free while we write.
    const std::string dir = into.empty() ? std::string(".") : into;
    std::optional<FolderLock> lock;
    if (!options.checkOnly) {
        lock.emplace(joinPath(dir, kFolderLockName));
        if (lock->state() == FolderLock::State::Busy) {
            err << "Fehler: Ziehwart arbeitet gerade mit dem Ordner " << printableText(dir, 200)
                << ". Bitte das Programm erst beenden; es würde die neuen Ziehungen sonst "
                   "beim nächsten Speichern überschreiben. Nichts wurde geschrieben.\n";
            return 2;
        }
    }

    std::string target = joinPath(into, drawFileName(game));
    const std::string shownTarget = printableText(target, 200);
    std::string existing;
    std::string damage;
    if (!checkExistingDrawFile(game, target, existing, damage)) {
        err << "Fehler: " << printableText(damage, 400) << "\n";
        return 2;
    }

    options.today = todayNumber();
    ImportResult res = importDraws(game, archives, existing, options);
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
            if (m.line > 0) to << ", Zeile " << m.line;
            if (m.entry > 0) to << ", Eintrag " << m.entry;
            to << ": ";
        }
        to << m.text << ".\n";
    }

    if (last) last->flush();
    const int total = res.existingDraws + res.newDraws + res.unknownDraws + res.disputedDraws;
    std::string range;
    if (total > 0)
        range =
            " (" + drawDate(game, 1).longDate() + " bis " + drawDate(game, total).longDate() + ")";
    std::string unknownText;
    if (res.unknownDraws > 0)
        unknownText += ", " + std::to_string(res.unknownDraws) + " unbekannte";
    if (res.filledDraws > 0)
        unknownText += ", " + std::to_string(res.filledDraws) + " unbekannte gefüllt";
    if (res.filledValues > 0)
        unknownText += ", " + std::to_string(res.filledValues) + " unbekannte Werte nachgetragen";
    bool written = true;
    if (options.checkOnly) {
        out << shownTarget << ": " << res.existingDraws << " Ziehungen vorhanden, " << res.newDraws
            << " würden angefügt" << unknownText << range << "; geprüft, nichts geschrieben.\n";
    } else if (res.errors() && !partial) {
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
        std::string writeTo = target;
        if (std::filesystem::is_symlink(target, noLink))
            writeTo = std::filesystem::canonical(target, ec).string();
        written = !ec && writeFileAtomic(writeTo, res.fileImage);
        if (written)
            out << shownTarget << ": " << total << " Ziehungen" << range << ", davon "
                << res.newDraws << " neu" << unknownText << ".\n";
        else
            err << "Fehler: die Ziehungsdatei " << shownTarget
                << " kann nicht geschrieben werden; sie bleibt unverändert. "
                << (ec ? "Die Verknüpfung zeigt auf keine Datei." : lastWriteError()) << "\n";
    } else {
        out << shownTarget << ": keine neuen Ziehungen; die Datei bleibt unverändert.\n";
    }
    return res.errors() || !written ? 1 : 0;
}

}  // namespace zw
