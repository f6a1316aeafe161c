/*
 * Keeps the program's settings as text values looked up by key. The constructor fills the table
 * with the built-in entries, loadIni lays an ini file over them by passing its text to parseIni,
 * and get reads the result. parseIni judges each line by itself: a refused entry leaves the table
 * as it was and adds a German sentence to problems_, so one bad line does not cost the rest of the
 * file. Values stay text even where a number is required, so whoever reads one has to convert it
 * again.
 */
#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/files.h"
#include "platform/text.h"

#include <cstdint>

namespace zw {

namespace {
// HEAD in these paths follows the repository's default branch, so the data can change without a
// change here. The strings are built at program start; a Settings must not be constructed from
// another source file's global initialiser, which might run earlier.
const std::string kDaowa = "https://raw.githubusercontent.com/daowa89/lottery-archive/HEAD/";
const std::string kBaris = "https://raw.githubusercontent.com/dev-baris/lottery-archive/HEAD/";
const std::string kCiprian =
    "https://raw.githubusercontent.com/ciprianbodu/LOTO/HEAD/_ISTORIC/externe/"
    "germania_lotto_6aus49.csv";
}  // namespace

Settings::Settings() {
    values_ = {
        {"BrokerHost", "www.lotto24.de"},
        {"BrokerPartnerId", "ziehwart"},
        {"BrokerAffiliateId", "ziehwart"},
        // Empty: https:// and BrokerHost.
        {"BrokerShopAddress", ""},
        {"HealthInfoAddress", "https://www.check-dein-spiel.de"},
        {"MakerUrl", "https://www.ziehwart.de"},
        {"MakerMail", "info@ziehwart.de"},
        {"HelpDir", "Hilfe"},
        {"ResultHostLotto", "https://www.sachsenlotto.de"},
        {"ResultHostToto", "https://www.sachsenlotto.de"},
        {"ResultHostEuroJackpot", "https://www.sachsenlotto.de"},
        {"ResultHostAustria", "https://www.win2day.at"},
        {"ResultHostSwiss", "https://www.swisslos.ch"},
        {"ResultHostEuroMillions", "https://www.euro-millions.com"},
        {"UpdaterToolUrl", "https://www.ziehwart.de/update/zahlbote"},
        {"UpdaterToolSha256", ""},
        // The public archives the shipped history was built from (data/draws/SOURCES.md), as
        // raw files; "{JAHR}" is the current year. Two addresses of a game must agree.
        {"ArchiveUrlLotto1", kDaowa + "de/lotto_6aus49/results.csv"},
        {"ArchiveUrlLotto2", kCiprian},
        {"ArchiveUrlM_Lotto1", kDaowa + "de/lotto_6aus49/results.csv"},
        {"ArchiveUrlM_Lotto2", kCiprian},
        {"ArchiveUrlMS_Lotto1", kDaowa + "de/lotto_6aus49/results.csv"},
        {"ArchiveUrlMS_Lotto2", kCiprian},
        {"ArchiveUrlO_Lotto1", kDaowa + "at/lotto_6aus45/results.csv"},
        {"ArchiveUrlSwiss1",
         "https://raw.githubusercontent.com/retowyss/swisslos-r-griddb/HEAD/data/"
         "swisslos_numbers.csv"},
        {"ArchiveUrlEuro1", kBaris + "eu/euromillions/results.csv"},
        {"ArchiveUrlJack1", kBaris + "eu/eurojackpot/results.csv"},
        {"ArchiveUrlJack2",
         "https://raw.githubusercontent.com/Murry24/eurojackpot-feed/HEAD/data/"
         "history_{JAHR}.csv"},
        {"ArchiveTimeoutSeconds", "30"},
        {"ArchiveTotalSeconds", "300"},
        {"ArchiveMaxMiB", "64"},
    };
}

// A strict ordering in which keys differing only in case are equivalent: neither "BrokerHost" nor
// "brokerhost" sorts before the other.
bool Settings::NoCase::operator()(const std::string& a, const std::string& b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // tolower is undefined for negative values other than EOF, and a plain char may be
        // negative for bytes above 0x7F, hence the cast.
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    // All shared characters match, so the shorter key sorts first; equal lengths give false both
    // ways, as an ordering must.
    return a.size() < b.size();
}

static std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    // Cannot fail here, since a character other than a blank was found above. For "  a b " b is 2
    // and e is 4, so three characters remain: "a b".
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

namespace {

// The prefix must be given in lower case, because only s is folded. Folding covers A to Z alone
// and does not depend on the locale.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Keys that hold a web address the program downloads from or opens in the browser.
bool isAddressKey(const std::string& key) {
    return key == "MakerUrl" || key == "UpdaterToolUrl" || key.rfind("ResultHost", 0) == 0 ||
           key.rfind("ArchiveUrl", 0) == 0;
}

// Settings that are whole numbers, with the range the program can work with.
struct NumberRange {
    const char* key;
    int low, high;
};
// Both limits are themselves allowed: a timeout of 600 is accepted, 601 is refused.
constexpr NumberRange kNumberRanges[] = {
    // keys in lower case, as startsWithNoCase wants
    {"archivetimeoutseconds", 1, 600},
    {"archivetotalseconds", 10, 3600},
    {"archivemaxmib", 1, 256},
};

// Equal length plus a matching prefix makes this a whole-key comparison that ignores case. Null
// means the key has no number range.
const NumberRange* numberRangeOf(const std::string& key) {
    for (const NumberRange& r : kNumberRanges)
        if (key.size() == std::strlen(r.key) && startsWithNoCase(key, r.key)) return &r;
    return nullptr;
}

bool isWebAddress(const std::string& v) {
    // rest is the length of the scheme, 0 if it is neither of the two. An address consisting of
    // the scheme alone is refused below.
    const std::size_t rest = startsWithNoCase(v, "https://")  ? 8
                             : startsWithNoCase(v, "http://") ? 7
                                                              : 0;
    if (rest == 0 || v.size() == rest) return false;
    // The unsigned cast keeps UTF-8 bytes above 0x7F from counting as negative and so as control
    // characters.
    for (char c : v)
        if (std::uint8_t(c) <= ' ' || c == '"' || c == '\\') return false;
    return true;
}

// Addresses of pages only shown to the player: opened in the browser, so never a script.
bool isPageAddressKey(const std::string& key) {
    return key == "HealthInfoAddress" || key == "BrokerShopAddress";
}

// The scheme is 8 characters long, so something must follow it.
bool startsWithHttps(const std::string& v) {
    return startsWithNoCase(v, "https://") && v.size() > 8;
}

// A host name with an optional port, as the broker link puts it behind "https://".
bool isHostName(const std::string& v) {
    // A slash, a blank or an @ is refused, so the value cannot bring a path or a user name into
    // the link.
    for (char c : v) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
        if (!ok) return false;
    }
    return !v.empty();
}

}  // namespace

void Settings::parseIni(const std::string& text) {
    // A fresh object, so that builtIn below is the compiled-in value even after an earlier file
    // has changed this one.
    const Settings defaults;
    std::size_t pos = 0;
    // The limit on listed problems counts from here, so messages from an earlier call do not use
    // it up.
    const std::size_t problemsBefore = problems_.size();
    std::size_t more = 0;  // problems beyond the ones listed
    auto problem = [&](std::string line) {
        if (problems_.size() - problemsBefore < kListedProblems)
            problems_.push_back(std::move(line));
        else
            ++more;
    };
    auto shown = [](const std::string& v) { return "„" + printableText(v, 60) + "“"; };
    // UTF-16 writes each ASCII character with a zero byte, so one such byte is enough to give up
    // before any entry is taken.
    if (text.find('\0') != std::string::npos) {
        problems_.push_back(
            "Die Einstellungsdatei Ziehwart.ini ist keine Textdatei in UTF-8 (etwa UTF-16 oder "
            "binär) und wird nicht gelesen; es gelten die eingebauten Einstellungen. Bitte als "
            "UTF-8 speichern.");
        return;
    }
    // With <= a last line without a newline needs no special case: for "a=1" nl becomes 3, pos
    // becomes 4 and the loop ends. An empty text gives one blank line.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        // Section headings are skipped and not remembered, so a key means the same under any of
        // them. A ; or # later in a line belongs to the value.
        if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') continue;
        // Only the first equals sign separates, so an address may contain further ones in its
        // query.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq));
        if (key.empty()) continue;
        const std::string value = trim(line.substr(eq + 1));
        if (value.size() > kMaxValueBytes) {
            problem("Ziehwart.ini: der Wert von " + shown(key) + " ist länger als " +
                    std::to_string(kMaxValueBytes) + " Zeichen und wird nicht verwendet.");
            continue;
        }
        // Also empty for a key without a built-in entry, since get does not tell the two apart.
        const std::string builtIn = defaults.get(key);
        if (value.empty()) {
            // An empty archive address switches that source off; any other empty entry keeps
            // the built-in value.
            if (builtIn.empty() || startsWithNoCase(key, "archiveurl")) values_[key] = value;
            continue;
        }
        if (const NumberRange* range = numberRangeOf(key)) {
            const auto n = parseInteger(value);
            if (!n || *n < range->low || *n > range->high) {
                problem("Ziehwart.ini: " + printableText(key, 60) + " = " + shown(value) +
                        " ist keine ganze Zahl von " + std::to_string(range->low) + " bis " +
                        std::to_string(range->high) + " und wird nicht verwendet.");
                continue;
            }
        }
        if (isAddressKey(key) && !isWebAddress(value)) {
            problem("Ziehwart.ini: " + printableText(key, 60) + " = " + shown(value) +
                    " ist keine http- oder https-Adresse und wird nicht verwendet.");
            continue;
        }
        if (isPageAddressKey(key) && !(isWebAddress(value) && startsWithHttps(value))) {
            problem("Ziehwart.ini: " + printableText(key, 60) + " = " + shown(value) +
                    " ist keine https-Adresse und wird nicht verwendet.");
            continue;
        }
        if (key == "BrokerHost" && !isHostName(value)) {
            problem("Ziehwart.ini: " + printableText(key, 60) + " = " + shown(value) +
                    " ist kein gültiger Rechnername und wird nicht verwendet.");
            continue;
        }
        // Reached only after the checks above let the entry pass. A later line with the same key
        // replaces the earlier value, while a refused one leaves it standing.
        values_[key] = value;
    }
    if (more > 0)
        problems_.push_back("Ziehwart.ini: und " + std::to_string(more) + " weitere Probleme.");
}

void Settings::loadIni(const std::string& path) {
    // A missing file is a normal case and reports nothing; one that exists but cannot be read
    // does.
    if (!fileExists(path)) return;
    if (auto text = readWholeFile(path, kMaxIniBytes))
        parseIni(*text);
    else
        problems_.push_back(text.why() + " Es gelten die eingebauten Einstellungen.");
}

// An unknown key gives an empty string, just like a key stored empty; nothing is inserted by
// asking.
std::string Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace zw
