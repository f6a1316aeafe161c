/*
 * Decides whether an archive row can stand as a given draw of a game and turns it into a record of
 * the draw file. The draw number n selects which extra value exists, while the row's own date
 * selects the number ranges. buildRecord is strict and fails with a German reason;
 * buildRecordKeepingUnknown filters the main numbers, then hands a repaired copy to buildRecord,
 * so the extra-value rules stand in one place. An existing draw file is checked against the same
 * layout: four header bytes, then the records in draw order, with 0 for an unknown value.
 */
#include "import/draw_rules.h"

#include <algorithm>
#include <filesystem>

#include "draws/calendar.h"
#include "draws/draw_check.h"
#include "draws/draw_table.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zw {

long rowDay(const ArchiveRow& r) {
    return dayNumber(r.day, r.month, r.year);
}

namespace {

// The first extra value of the kind, or an unnamed one when the archive names no value of
// the other kinds it could be confused with; -1 when there is none.
int extraOf(const ArchiveRow& r, ExtraKind kind) {
    // A value of the wanted kind wins even when it is -1, so a named but absent value does not
    // fall through to an unnamed one.
    for (const auto& e : r.extras)
        if (e.kind == kind) return e.value;
    bool otherNamed = false;
    for (const auto& e : r.extras)
        if (e.kind != ExtraKind::Unnamed && e.value >= 0) otherNamed = true;
    // An unnamed number beside a named one cannot be told apart safely: asked for the Superzahl, a
    // row with Zusatzzahl 12 and an unnamed 5 gives -1, not 5.
    if (otherNamed) return -1;
    for (const auto& e : r.extras)
        if (e.kind == ExtraKind::Unnamed) return e.value;
    return -1;
}

// Tells whether the row really carries a value of this kind. An entry of -1 does not count, so it
// cannot get a row refused for a kind its era does not have.
bool namedValue(const ArchiveRow& r, ExtraKind kind) {
    for (const auto& e : r.extras)
        if (e.kind == kind && e.value >= 0) return true;
    return false;
}

}  // namespace

// The initialisers rely on the members' order: spec_ must be bound before capacity_ reads its
// record size. The division drops a partial record at the end of the buffer.
DrawRules::DrawRules(GameId game)
    : game_(game),
      spec_(gameSpec(game)),
      capacity_((DrawTable::kBufferBytes - 1) / spec_.recordSize) {}

std::string DrawRules::name() const {
    std::string t = spec_.title;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

std::string DrawRules::drawText(int n) const {
    const DrawDate d = drawDate(game_, n);
    std::string s = "Ziehung " + std::to_string(n) + " vom " + d.longDate();
    // The calendar's suffix is compared with its trailing blank, and only the letter is shown: "A
    // " becomes "(A)". Other suffixes are not shown.
    if (d.suffix == "A " || d.suffix == "B ") s += " (" + d.suffix.substr(0, 1) + ")";
    return s;
}

// The boundaries must agree with those in buildRecord, or messages would name a different value
// from the one that is checked: superzahlFromDraw for the German Lotto, draw 3074 for SwissLotto.
std::string DrawRules::valueName(int n) const {
    if (spec_.superzahlFromDraw > 0)
        return n >= spec_.superzahlFromDraw ? "Superzahl" : "Zusatzzahl";
    if (game_ == GameId::SwissLotto) return n >= 3074 ? "Glückszahl" : "Zusatzzahl";
    if (game_ == GameId::EuroMillionen) return "Sternzahl";
    if (game_ == GameId::EuroJackpot) return "Eurozahl";
    if (game_ == GameId::Toto) return "Zusatzspiel";
    return "Zusatzzahl";
}

// Counts days by the same dayNumber as rowDay, so the two results can be compared or subtracted
// directly.
long DrawRules::calendarDay(int n) const {
    const DrawDate d = drawDate(game_, n);
    return dayNumber(d.day, d.month, d.year);
}

// Each date is the last day of its era, inclusive: a SwissLotto row of 31.3.1979 may go up to 40,
// one of 1.4.1979 up to 42.
int DrawRules::mainLimit(long day) const {
    if (game_ == GameId::SwissLotto) {
        if (day <= dayNumber(31, 3, 1979)) return 40;
        if (day <= dayNumber(28, 12, 1985)) return 42;
        if (day <= dayNumber(9, 1, 2013)) return 45;
        return 42;
    }
    return spec_.highestNumber;
}

// What is not EuroMillionen falls through to the EuroJackpot dates, so the result means something
// only for these two games; buildRecord asks only when there are five main numbers. The last date
// is the first day of its era, unlike the others: 24.3.2022 still gives 10, 25.3.2022 gives 12.
int DrawRules::extraLimit(long day) const {
    if (game_ == GameId::EuroMillionen) {
        if (day <= dayNumber(6, 5, 2011)) return 9;
        if (day <= dayNumber(23, 9, 2016)) return 11;
        return 12;
    }
    if (day <= dayNumber(3, 10, 2014)) return 8;
    if (day < dayNumber(25, 3, 2022)) return 10;
    return 12;
}

Status DrawRules::buildRecord(int n, const ArchiveRow& row, std::vector<std::uint8_t>& out) const {
    const GameSpec& s = spec_;
    const long day = rowDay(row);
    // Zeroed before the first check, so a value never written stays 0, meaning unknown. After a
    // failure the record may be partly filled and must not be used.
    out.assign(std::size_t(s.recordSize), 0);
    if (int(row.mains.size()) != s.mainCount)
        return failure(std::to_string(row.mains.size()) + " Gewinnzahlen statt " +
                       std::to_string(s.mainCount));
    // The main numbers and at most two extra values (the Lotto archives carry Zusatzzahl and
    // Superzahl side by side); more is another kind of list, not a draw of this game.
    const int mostValues = s.mainCount + 2;
    // Entries of -1 are absent values and do not count. With six main numbers, Zusatzzahl and
    // Superzahl make 8, which passes; a ninth value refuses the row.
    const int values = int(row.mains.size()) +
                       int(std::count_if(row.extras.begin(), row.extras.end(),
                                         [](const ArchiveExtra& e) { return e.value != -1; }));
    if (values > mostValues)
        return failure(std::to_string(values) + " Zahlen in der Zeile, höchstens " +
                       std::to_string(mostValues));
    const int limit = mainLimit(day);
    std::vector<int> mains = row.mains;
    // The record keeps the numbers ascending, and sorting puts equal ones side by side, so
    // comparing with the neighbour finds every duplicate.
    std::sort(mains.begin(), mains.end());
    for (std::size_t i = 0; i < mains.size(); ++i) {
        if (mains[i] < 1 || mains[i] > limit)
            return failure("Zahl " + std::to_string(mains[i]) + " liegt nicht zwischen 1 und " +
                           std::to_string(limit));
        if (i > 0 && mains[i] == mains[i - 1])
            return failure("Zahl " + std::to_string(mains[i]) + " kommt doppelt vor");
        out[i] = std::uint8_t(mains[i]);
    }
    auto amongMains = [&](int v) {
        return std::find(mains.begin(), mains.end(), v) != mains.end();
    };
    // A value drawn from the same drum as the main numbers: in range and not among them.
    auto sameDrum = [&](int v, const char* what) -> Status {
        if (v < 1 || v > limit)
            return failure(std::string(what) + " " + std::to_string(v) +
                           " liegt nicht zwischen 1 und " + std::to_string(limit));
        if (amongMains(v))
            return failure(std::string(what) + " " + std::to_string(v) +
                           " ist schon eine Gewinnzahl");
        return {};
    };

    if (s.mainCount == 5) {
        const char* word = game_ == GameId::EuroMillionen ? "Sternzahl" : "Eurozahl";
        std::vector<int> extras;
        // The kind is ignored here, as both values are alike. The count check above already limits
        // a row of five main numbers to two extras, so none is dropped silently.
        for (const auto& e : row.extras)
            if (e.value != -1 && extras.size() < 2) extras.push_back(e.value);
        if (extras.size() < 2) return failure(std::string(word) + "en fehlen");
        std::sort(extras.begin(), extras.end());
        const int top = extraLimit(day);
        for (int v : extras)
            if (v < 1 || v > top)
                return failure(std::string(word) + " " + std::to_string(v) +
                               " liegt nicht zwischen 1 und " + std::to_string(top));
        if (extras[0] == extras[1])
            return failure(std::string(word) + " " + std::to_string(extras[0]) +
                           " kommt doppelt vor");
        // Five main numbers fill places 0 to 4, so the pair takes 5 and 6, smaller one first.
        out[5] = std::uint8_t(extras[0]);
        out[6] = std::uint8_t(extras[1]);
        return {};
    }

    if (s.superzahlFromDraw > 0) {  // the German Lotto: Zusatzzahl, later the Superzahl
        if (n >= s.superzahlFromDraw) {
            const int v = extraOf(row, ExtraKind::Superzahl);
            if (v > 9)
                return failure("Superzahl " + std::to_string(v) + " liegt nicht zwischen 0 und 9");
            // A drawn Superzahl 0 is stored as 10, because 0 in the record means unknown: 0
            // becomes 10, 7 stays 7, and a missing value leaves the 0.
            if (v >= 0) out[6] = std::uint8_t(v == 0 ? 10 : v);
        } else {
            // Only a value named as Superzahl refuses the row; an unnamed one is taken as the
            // Zusatzzahl below.
            if (namedValue(row, ExtraKind::Superzahl))
                return failure("eine Superzahl gibt es erst ab Ziehung " +
                               std::to_string(s.superzahlFromDraw));
            const int v = extraOf(row, ExtraKind::Zusatzzahl);
            if (v >= 0) {
                if (Status e = sameDrum(v, "Zusatzzahl"); !e) return e;
                out[6] = std::uint8_t(v);
            }
        }
        return {};
    }
    if (game_ == GameId::SwissLotto && n >= 3074) {
        if (namedValue(row, ExtraKind::Zusatzzahl))
            return failure("ab Ziehung 3074 gibt es keine Zusatzzahl mehr, sondern die Glückszahl");
        // The Glückszahl is held only to 1 to 6 and may equal a main number, so sameDrum is not
        // used. A missing one leaves 0 and the row still passes.
        const int v = extraOf(row, ExtraKind::Glueckszahl);
        if (v >= 0) {
            if (v < 1 || v > 6)
                return failure("Glückszahl " + std::to_string(v) + " liegt nicht zwischen 1 und 6");
            out[6] = std::uint8_t(v);
        }
        return {};
    }
    if (game_ == GameId::SwissLotto && namedValue(row, ExtraKind::Glueckszahl))
        return failure("eine Glückszahl gibt es erst ab Ziehung 3074");
    // Reached by SwissLotto before draw 3074 and by the games without a branch of their own. The
    // value shares the main numbers' range and may not repeat one of them.
    const int v = extraOf(row, ExtraKind::Zusatzzahl);
    if (v >= 0) {
        if (Status e = sameDrum(v, game_ == GameId::Toto ? "Zusatzspiel" : "Zusatzzahl"); !e)
            return e;
        out[6] = std::uint8_t(v);
    }
    return {};
}

Status DrawRules::buildRecordKeepingUnknown(int n, const ArchiveRow& row,
                                            std::vector<std::uint8_t>& out,
                                            std::vector<std::string>& unknown) const {
    const GameSpec& s = spec_;
    // With the wrong count there is no telling which number is missing or surplus, so buildRecord
    // refuses the row with its own message.
    if (int(row.mains.size()) != s.mainCount) return buildRecord(n, row, out);
    const int limit = mainLimit(rowDay(row));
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
    if (kept.empty()) return failure("keine der Zahlen ist brauchbar");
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
    Status built = buildRecord(n, probe, out);
    // Only games with six main numbers give up the extra value; with five, the failure is returned
    // below.
    if (!built && s.mainCount == 6) {
        // What is still wrong is the extra value.
        unknown.push_back(built.why());
        // At -1 the extras are neither counted nor found, so the second attempt leaves their place
        // at 0.
        for (auto& e : probe.extras) e.value = -1;
        built = buildRecord(n, probe, out);
    }
    if (!built) return built;
    std::sort(kept.begin(), kept.end());
    for (int i = 0; i < s.mainCount; ++i)
        out[std::size_t(i)] = i < int(kept.size()) ? std::uint8_t(kept[std::size_t(i)]) : 0;
    return {};
}

Result<std::string> checkExistingDrawFile(const DrawRules& rules, const std::string& path) {
    const std::string shown = printableText(path, 200);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);  // through a link
    if (status.type() == std::filesystem::file_type::not_found) {
        // status follows links, so a link without a target also reports not_found. Only
        // symlink_status tells it from a path that is free for a new file.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
            return failure("die Ziehungsdatei " + shown +
                           " ist eine Verknüpfung, die ins Leere zeigt; sie bleibt unverändert.");
        }
        return std::string();  // a new file
    }
    // Also catches a status that could not be determined, since its type is not regular either.
    if (status.type() != std::filesystem::file_type::regular) {
        return failure("die Ziehungsdatei " + shown +
                       " ist keine gewöhnliche Datei; sie bleibt unverändert.");
    }
    const int rs = rules.recordSize();
    const std::int64_t size = fileSize(path);
    const std::int64_t capacity = rules.capacity();
    if (size > 4 + capacity * rs)
        return failure("die Ziehungsdatei " + shown + " ist mit " + sizeText(std::uint64_t(size)) +
                       " zu groß (höchstens " + std::to_string(capacity) +
                       " Ziehungen); sie bleibt unverändert.");
    Result<std::string> got = readWholeFile(path, std::size_t(4 + capacity * rs));
    if (!got || got->empty()) return got;  // an empty file holds nothing that could be lost
    // The length is tested first because the unsigned subtraction would wrap below 4. With records
    // of 7 bytes, 18 bytes are two draws, while 20 are refused.
    if (got->size() < 4 || (got->size() - 4) % std::size_t(rs) != 0)
        return failure("die Ziehungsdatei " + shown + " ist beschädigt: " +
                       std::to_string(got->size()) + " Bytes sind nicht 4 + ein Vielfaches von " +
                       std::to_string(rs) + " (die Länge einer Ziehung); sie bleibt unverändert.");
    const CurrentGame g = deriveGame(rules.game());
    const auto* rec = reinterpret_cast<const std::uint8_t*>(got->data()) + 4;
    const int count = int((got->size() - 4) / std::size_t(rs));
    for (int n = 1; n <= count; ++n, rec += rs) {
        // Only a record made up entirely of zeros is skipped; a single 0 among other values still
        // has to pass drawValueInRange for its place.
        if (std::all_of(rec, rec + rs, [](std::uint8_t b) { return b == 0; }))
            continue;  // a draw whose values are not known
        for (int i = 0; i < rs; ++i)
            if (!drawValueInRange(g, n, i, rec[i]))
                return failure("die Ziehungsdatei " + shown + " ist beschädigt: " +
                               rules.drawText(n) + " hat an Stelle " + std::to_string(i + 1) +
                               " den Wert " + std::to_string(rec[i]) + "; sie bleibt unverändert.");
    }
    return got;
}

}  // namespace zw
