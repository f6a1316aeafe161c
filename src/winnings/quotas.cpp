/*
 * Ties the winning classes of the games to counters and payout sources, and loads, saves, parses
 * and prints the amounts behind them. A load decodes into a copy and replaces the caller's
 * settings once the checks have passed; otherwise it falls back to the shipped file and then to
 * zeros. quota has a column per game, but quota2 is one block shared by three games, so
 * LoadGameQuotas must have run for a game before classPayout is asked about it. Typed text becomes
 * integer units in parseAmount, and formatUnits turns units back into text.
 */
#include "winnings/quotas.h"

#include <algorithm>

#include "platform/files.h"

namespace zw {

namespace {

using PS = PayoutSource;

// In this table index is counter - 1, so counter 4 ("5") reads quota[3]. The empty dialog label of
// "2+S" leaves the class payable although the dialogs do not show it.
const std::vector<PrizeClass> kLotto{
    {"6+S", " 1.RANG:", 1, PS::Quota, 0}, {"6", " 2.RANG:", 2, PS::Quota, 1},
    {"5+S", " 3.RANG:", 3, PS::Quota, 2}, {"5", " 4.RANG:", 4, PS::Quota, 3},
    {"4+S", " 5.RANG:", 5, PS::Quota, 4}, {"4", " 6.RANG:", 6, PS::Quota, 5},
    {"3+S", " 7.RANG:", 7, PS::Quota, 6}, {"3", " 8.RANG:", 8, PS::Quota, 7},
    {"2+S", "", 9, PS::Quota, 8},
};
// Here index equals counter, unlike in kLotto. Counter 5 and quota row 5 are left out: "5" has 4
// and "4" has 6, which keeps the numbers in step with kAustria, where "4+" takes 5.
const std::vector<PrizeClass> kToto{
    {"6", "I. RANG:", 2, PS::Quota, 2},   {"5+", "II. RANG:", 3, PS::Quota, 3},
    {"5", "III. RANG:", 4, PS::Quota, 4}, {"4", "IV. RANG:", 6, PS::Quota, 6},
    {"3+", "V. RANG:", 7, PS::Quota, 7},  {"3", "VI. RANG:", 8, PS::Quota, 8},
};
const std::vector<PrizeClass> kAustria{
    {"6", "I. RANG:", 2, PS::Quota, 2},   {"5+", "II. RANG:", 3, PS::Quota, 3},
    {"5", "III. RANG:", 4, PS::Quota, 4}, {"4+", "IV. RANG:", 5, PS::Quota, 5},
    {"4", "V. RANG:", 6, PS::Quota, 6},   {"3+", "VI. RANG:", 7, PS::Quota, 7},
    {"3", "VII. RANG:", 8, PS::Quota, 8}, {"0+", "", 9, PS::StakeOfRow, 0},
};
const std::vector<PrizeClass> kSwiss{
    {"6+G", " 1.RANG:", 1, PS::Quota2, 0}, {"6", " 2.RANG:", 2, PS::Quota2, 1},
    {"5+G", " 3.RANG:", 3, PS::Quota2, 2}, {"5", " 4.RANG:", 4, PS::Quota2, 3},
    {"4+G", " 5.RANG:", 5, PS::Quota2, 4}, {"4", " 6.RANG:", 6, PS::Quota2, 5},
    {"3+G", " 7.RANG:", 7, PS::Quota2, 6}, {"3", " 8.RANG:", 8, PS::Quota2, 7},
};
const std::vector<PrizeClass> kEuroMillionen{
    {"5**", " 1.RANG:", 1, PS::Quota2, 0},   {"5*", " 2.RANG:", 2, PS::Quota2, 1},
    {"5", " 3.RANG:", 3, PS::Quota2, 2},     {"4**", " 4.RANG:", 4, PS::Quota2, 3},
    {"4*", " 5.RANG:", 5, PS::Quota2, 4},    {"3**", " 6.RANG:", 6, PS::Quota2, 5},
    {"4", " 7.RANG:", 7, PS::Quota2, 6},     {"2**", " 8.RANG:", 8, PS::Quota2, 7},
    {"3*", " 9.RANG:", 9, PS::Quota2, 8},    {"3", "10.RANG:", 10, PS::Quota2, 9},
    {"1**", "11.RANG:", 11, PS::Quota2, 10}, {"2*", "12.RANG:", 12, PS::Quota2, 11},
    {"2", "13.RANG:", 13, PS::Quota2, 12},
};
// EuroJackpot has the same classes without the last one, "2", which leaves counters 1 to 12. The
// copy is taken during static initialisation, which runs in order of definition within a source
// file, so this line must stay below kEuroMillionen.
const std::vector<PrizeClass> kEuroJackpot(kEuroMillionen.begin(), kEuroMillionen.end() - 1);

void putLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
}

std::uint32_t getLe(std::string_view in, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    // The step through uint8_t stops sign extension: where char is signed, a byte 0xFF would
    // otherwise become 0xFFFFFFFF and overwrite the higher bytes. There is no bounds check, so
    // callers make sure that at + bytes lies within the input.
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(std::uint8_t(in[at + i])) << (8 * i);
    return v;
}

// Reads a whole file of exactly the expected size (a longer one is read up to that size).
std::optional<std::string> readSized(const std::string& path, std::size_t bytes) {
    if (!fileExists(path)) return std::nullopt;
    auto data = readFile(path, bytes);
    if (!data || data->size() < bytes) return std::nullopt;
    return std::move(data).toOptional();
}

std::int64_t roundDiv(std::int64_t a, std::int64_t b) {
    // b > 0; half away from zero
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

}  // namespace

const std::vector<PrizeClass>& prizeClasses(GameId game) {
    switch (game) {
        case GameId::Toto:
            return kToto;
        case GameId::AustrianLotto:
            return kAustria;
        case GameId::SwissLotto:
            return kSwiss;
        case GameId::EuroMillionen:
            return kEuroMillionen;
        case GameId::EuroJackpot:
            return kEuroJackpot;
        default:
            return kLotto;
    }
}

const PrizeClass* prizeClassOf(GameId game, int counter) {
    for (const PrizeClass& c : prizeClasses(game))
        if (c.counter == counter) return &c;
    return nullptr;
}

// quota is read in the game's own column, while quota2 carries no game number and is taken as
// belonging to the game asked about. A StakeOfRow class pays the stake converted from cents to
// tenths, so a stake of 125 cents pays 13 tenths.
std::int64_t classPayout(const QuotaSettings& q, GameId game, int counter) {
    const PrizeClass* c = prizeClassOf(game, counter);
    if (!c) return 0;
    switch (c->source) {
        case PS::Quota:
            return q.quota[c->index][std::size_t(gameIndex(game))];
        case PS::Quota2:
            return q.quota2[c->index];
        case PS::StakeOfRow:
            return roundDiv(stakeOf(q, game), 10);
    }
    return 0;
}

int stakeOf(const QuotaSettings& q, GameId game) {
    if (inMainQuotaFile(game)) return q.stakePerRow[std::size_t(gameIndex(game))];
    return game == GameId::EuroJackpot ? 200 : 250;
}

int chargeOf(const QuotaSettings& q, GameId game) {
    if (inMainQuotaFile(game)) return q.chargePerTicket[std::size_t(gameIndex(game))];
    return game == GameId::EuroJackpot ? 80 : 0;
}

const char* currencyOf(GameId game) {
    return game == GameId::SwissLotto ? "CHF" : "EUR";
}

// --- files

std::string encodeQuotaFile(const QuotaSettings& q) {
    std::string out;
    out.reserve(kQuotaFileBytes);
    // The game is the outer loop although the array is quota[class][game]; swapping the loops
    // would change the file format. decodeQuotaFile repeats this order, and that of the four
    // blocks below, so both must change together.
    for (int g = 0; g < 6; ++g)
        for (int c = 0; c < 9; ++c) putLe(out, std::uint32_t(q.quota[c][g]), 4);
    for (const auto* block : {&q.stakePerRow, &q.reservedA, &q.reservedB, &q.chargePerTicket})
        for (std::int16_t v : *block) putLe(out, std::uint16_t(v), 2);
    return out;
}

bool decodeQuotaFile(std::string_view bytes, QuotaSettings& into) {
    if (bytes.size() < kQuotaFileBytes) return false;
    // Decoding fills a copy so that a refused file leaves the caller's settings as they were. The
    // copy starts from them because the file has no quota2, which must survive the final
    // assignment.
    QuotaSettings q = into;
    std::size_t at = 0;
    for (int g = 0; g < 6; ++g)
        for (int c = 0; c < 9; ++c, at += 4) q.quota[c][g] = std::int32_t(getLe(bytes, at, 4));
    for (auto* block : {&q.stakePerRow, &q.reservedA, &q.reservedB, &q.chargePerTicket})
        for (std::int16_t& v : *block) {
            v = std::int16_t(getLe(bytes, at, 2));
            at += 2;
        }
    // What the dialog could not have saved (a negative amount, 0xFF bytes) is damage: the
    // dialog would show it and then refuse to close.
    // Only what is shown or paid out is checked; the unused places are carried as they are.
    for (GameId game : kAllGames) {
        if (!inMainQuotaFile(game)) continue;
        const std::size_t g = std::size_t(gameIndex(game));
        // The class table decides which quotas are checked: for Toto a negative value in row 5
        // passes, as no Toto class reads it, while one in row 6 refuses the whole file.
        for (const PrizeClass& c : prizeClasses(game))
            if (c.source == PS::Quota &&
                (q.quota[c.index][g] < 0 || q.quota[c.index][g] > kMaxQuotaTenths))
                return false;
        if (q.stakePerRow[g] < 0 || q.chargePerTicket[g] < 0) return false;
    }
    into = q;
    return true;
}

const char* gameQuotaFile(GameId game) {
    switch (game) {
        case GameId::SwissLotto:
            return "SwissLotto.Par";
        case GameId::EuroMillionen:
            return "EuroLotto.Par";
        case GameId::EuroJackpot:
            return "EuroJack.Par";
        default:
            return "";
    }
}

int gameQuotaCount(GameId game) {
    switch (game) {
        case GameId::SwissLotto:
            return 11;
        case GameId::EuroMillionen:
            return 13;
        case GameId::EuroJackpot:
            return 12;
        default:
            return 0;
    }
}

std::string encodeGameQuotas(const QuotaSettings& q, GameId game) {
    std::string out;
    for (int i = 0; i < gameQuotaCount(game); ++i) putLe(out, std::uint32_t(q.quota2[i]), 4);
    return out;
}

bool decodeGameQuotas(std::string_view bytes, GameId game, QuotaSettings& q) {
    const int n = gameQuotaCount(game);
    if (n == 0 || bytes.size() < std::size_t(4 * n)) return false;
    QuotaSettings read = q;
    // Places beyond the game's count are zeroed, so a SwissLotto file read after a EuroMillionen
    // one leaves nothing behind in quota2[11] and quota2[12].
    read.quota2.fill(0);
    for (int i = 0; i < n; ++i) {
        read.quota2[i] = std::int32_t(getLe(bytes, 4 * i, 4));
        // Every value of the file is checked, including SwissLotto's last three, which no class in
        // kSwiss reads; one negative value refuses the file before q is touched.
        if (read.quota2[i] < 0 || read.quota2[i] > kMaxQuotaTenths) return false;
    }
    q.quota2 = read.quota2;
    return true;
}

QuotaLoad LoadQuotaSettings(QuotaSettings& q, const std::string& dataDir) {
    QuotaLoad r;
    const bool present = fileExists(kQuotaFileName);
    if (auto data = readSized(kQuotaFileName, kQuotaFileBytes); data && decodeQuotaFile(*data, q))
        return r;
    r.fromShipped = true;
    // Only the main block is being replaced, so quota2 is saved across the reset. The zeros are
    // set before the shipped copy is tried: if that fails too, q is not written again and the
    // zeros stand.
    const QuotaSettings keep2 = q;
    q = QuotaSettings{};
    q.quota2 = keep2.quota2;
    bool shipped = false;
    if (!dataDir.empty())
        if (auto data = readSized(joinPath(dataDir, kQuotaFileName), kQuotaFileBytes))
            shipped = decodeQuotaFile(*data, q);
    // A missing file with a usable shipped copy is replaced silently; a damaged file is reported
    // even when the shipped copy takes its place.
    if (present || !shipped)
        r.message = std::string("Die Datei ") + kQuotaFileName +
                    (present ? " ist beschädigt und wird nicht verwendet.\n" : " fehlt.\n") +
                    (shipped ? "Es gelten die mitgelieferten Quoten und Gebühren."
                             : "Alle Quoten und Gebühren stehen auf 0.");
    return r;
}

Status SaveQuotaSettings(const QuotaSettings& q) {
    return writeFileAtomic(kQuotaFileName, encodeQuotaFile(q));
}

QuotaLoad LoadGameQuotas(QuotaSettings& q, GameId game, const std::string& dataDir) {
    QuotaLoad r;
    const int n = gameQuotaCount(game);
    // Games kept in the main file return here with quota2 untouched and no message.
    if (n == 0) return r;
    const std::string name = gameQuotaFile(game);
    const bool present = fileExists(name);
    if (auto data = readSized(name, std::size_t(4 * n)); data && decodeGameQuotas(*data, game, q))
        return r;
    // Never the previous game's values: they may be in another currency.
    r.fromShipped = true;
    q.quota2.fill(0);
    bool shipped = false;
    if (!dataDir.empty())
        if (auto data = readSized(joinPath(dataDir, name), std::size_t(4 * n)))
            shipped = decodeGameQuotas(*data, game, q);
    if (present || !shipped)
        r.message = "Die Datei " + name +
                    (present ? " ist beschädigt und wird nicht verwendet.\n" : " fehlt.\n") +
                    (shipped ? "Es gelten die mitgelieferten Quoten."
                             : "Alle Quoten dieses Spiels stehen auf 0.");
    return r;
}

Status SaveGameQuotas(const QuotaSettings& q, GameId game) {
    if (gameQuotaCount(game) == 0) return failure("Dieses Spiel hat keine eigenen Quoten.");
    return writeFileAtomic(gameQuotaFile(game), encodeGameQuotas(q, game));
}

// --- amounts as text

namespace {

// True for an empty text as well. parseAmount relies on this to accept ",50" and "5,", while
// groupedDigits tests for emptiness separately.
bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// An integer part with points between groups of three ("1.234.567"); the points removed.
std::optional<std::string> groupedDigits(std::string_view s) {
    std::string out;
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        const std::size_t dot = s.find('.', start);
        const std::string_view group =
            s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // The first group may have one to three digits and later ones exactly three: "1.234.567"
        // passes, "1.23.456" and "1234.567" do not. The test for empty also refuses a leading or
        // trailing point.
        if (!allDigits(group) || group.empty() || group.size() > 3 || (!first && group.size() != 3))
            return std::nullopt;
        out += group;
        first = false;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}

std::string amountForMessage(std::string_view typed) {
    return "„" + std::string(typed) + "“";
}

}  // namespace

AmountParse parseAmount(std::string_view text, AmountKind kind) {
    AmountParse r;
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    const std::string_view s = text.substr(b, e - b);
    const std::string example =
        kind == AmountKind::Quota ? "1234,50 oder 1.234,50" : "1,20 oder 1.20";
    const std::string notANumber = "Die Eingabe " + amountForMessage(s) +
                                   " ist kein Betrag.\nBitte geben Sie den Betrag z. B. als " +
                                   example + " ein.";
    if (s.empty()) {
        r.message = "Bitte geben Sie einen Betrag ein (z. B. " + example + ").";
        return r;
    }
    if (s[0] == '-') {
        r.message = "Negative Beträge sind nicht möglich: " + amountForMessage(s) + ".";
        return r;
    }
    std::string whole, frac;
    const std::size_t comma = s.find(',');
    // Without a comma the number of points decides: one is a decimal point, two or more must group
    // thousands. So the quota "1.234" is read as 1.2, while "1.234,00" is 1234.
    const auto points = std::count(s.begin(), s.end(), '.');
    if (comma != std::string_view::npos) {
        // German form: the comma is the decimal separator, points group the thousands.
        const std::string_view left = s.substr(0, comma), right = s.substr(comma + 1);
        if (right.find(',') != std::string_view::npos || !allDigits(right)) {
            r.message = notANumber;
            return r;
        }
        auto g = left.find('.') == std::string_view::npos
                     ? (allDigits(left) ? std::optional<std::string>(left) : std::nullopt)
                     : groupedDigits(left);
        if (!g) {
            r.message = notANumber;
            return r;
        }
        whole = *g;
        frac = std::string(right);
    } else if (points == 1) {
        // Plain form: the point is the decimal separator (as the dialogs show amounts).
        const std::size_t dot = s.find('.');
        whole = std::string(s.substr(0, dot));
        frac = std::string(s.substr(dot + 1));
        if (!allDigits(whole) || !allDigits(frac)) {
            r.message = notANumber;
            return r;
        }
    } else if (points == 0) {
        if (!allDigits(s)) {
            r.message = notANumber;
            return r;
        }
        whole = std::string(s);
    } else {
        auto g = groupedDigits(s);
        if (!g) {
            r.message = notANumber;
            return r;
        }
        whole = *g;
    }
    // Catches a lone "," or ".", which pass the digit tests with both parts empty; ".5" is
    // accepted as 0.5.
    if (whole.empty() && frac.empty()) {
        r.message = notANumber;
        return r;
    }
    const int decimals = kind == AmountKind::Quota ? 1 : 2;
    const std::int64_t limit = kind == AmountKind::Quota ? kMaxQuotaTenths : kMaxStakeCents;
    const std::string tooLarge =
        kind == AmountKind::Quota
            ? "Der Betrag " + amountForMessage(s) +
                  " ist zu groß.\nEine Quote kann höchstens 214.748.364,70 betragen."
            : "Der Betrag " + amountForMessage(s) +
                  " ist zu groß.\nEinsatz und Gebühr können höchstens 327,67 betragen.";
    // Leading zeros go first so that they do not count towards the length limit. For "000"
    // find_first_not_of returns npos, and min turns that into the full size, which leaves an empty
    // text worth 0.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > 12) {
        r.message = tooLarge;
        return r;
    }
    std::int64_t units = 0;
    for (char c : whole) units = units * 10 + (c - '0');
    for (int i = 0; i < decimals; ++i)
        units = units * 10 + (i < int(frac.size()) ? frac[i] - '0' : 0);
    // The first dropped digit alone decides the rounding: the quota "1234,56" gives 12345, then
    // the 6 raises it to 12346. The limit is tested afterwards, since a stake of "327,675" rounds
    // up to 32768 and must be refused.
    if (int(frac.size()) > decimals && frac[decimals] >= '5') ++units;
    if (units > limit) {
        r.message = tooLarge;
        return r;
    }
    r.units = units;
    return r;
}

std::string formatUnits(std::int64_t units, int scale, int decimals) {
    // Rounded to the decimals shown when the unit is finer than that.
    const bool negative = units < 0;
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
    // fit the signed type.
    std::uint64_t u = negative ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    int unitDigits = 0;
    for (int s = scale; s > 1; s /= 10) ++unitDigits;
    while (unitDigits > decimals) {
        u = (u + 5) / 10;
        --unitDigits;
    }
    while (unitDigits < decimals) {
        u *= 10;
        ++unitDigits;
    }
    std::uint64_t div = 1;
    for (int i = 0; i < decimals; ++i) div *= 10;
    std::string out = std::to_string(u / div);
    if (decimals > 0) {
        // The remainder loses its leading zeros in to_string: 1205 cents leave "5", which is
        // filled up to "05" and gives "12.05".
        std::string f = std::to_string(u % div);
        out += "." + std::string(std::size_t(decimals) - f.size(), '0') + f;
    }
    // The sign is dropped when rounding has left nothing, so -4 cents shown with one decimal are
    // "0.0" and not "-0.0".
    return negative && u != 0 ? "-" + out : out;
}

std::string quotaText(std::int64_t tenths, int width) {
    std::string s = formatUnits(tenths, 10);
    if (int(s.size()) < width) s.insert(0, std::size_t(width) - s.size(), ' ');
    return s;
}

std::string stakeText(std::int64_t cents) {
    std::string s = formatUnits(cents, 100);
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    return s;
}

}  // namespace zw
