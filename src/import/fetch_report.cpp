/*
 * Turns the user's settings into limits for loading an archive, and the outcome of a load into
 * German text. The reason function gives a short fragment, the text function whole sentences with
 * the address. Both quote the limits passed in, so these must be the ones the load ran with, or
 * the message names the wrong size or time.
 */
#include "import/fetch_report.h"

#include "platform/text.h"

namespace zw {

namespace {

// A missing or unreadable setting, one of zero or less, or one above 1000000 gives the fallback.
// The upper bound also keeps the later conversion to milliseconds within an int: 1000000 seconds
// make 1000000000.
int settingOr(const Settings& s, const char* key, int fallback) {
    const auto v = parseInteger(s.get(key));
    return v && *v > 0 && *v <= 1000000 ? int(*v) : fallback;
}

// Whole seconds only, the rest is cut off: 30000 gives "30 Sekunden", 1500 gives "1 Sekunden".
std::string seconds(int ms) {
    return std::to_string(ms / 1000) + " Sekunden";
}

std::string mib(std::int64_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

FetchLimits archiveFetchLimits(const Settings& settings) {
    FetchLimits l;
    // Widened before the shift, since the largest setting allowed, 1000000 MiB, is far beyond a
    // 32-bit int in bytes.
    l.maxBytes = std::int64_t(settingOr(settings, "ArchiveMaxMiB", 64)) << 20;
    l.idleMs = 1000 * settingOr(settings, "ArchiveTimeoutSeconds", 30);
    l.totalMs = 1000 * settingOr(settings, "ArchiveTotalSeconds", 300);
    return l;
}

std::string fetchFailureReason(const FetchResult& r, const FetchLimits& limits) {
    using S = FetchResult::Status;
    switch (r.status) {
        case S::Ok:
            return {};
        case S::Cancelled:
            return "abgebrochen";
        case S::TooLarge:
            return "größer als " + mib(limits.maxBytes);
        case S::TimedOut:
            return seconds(limits.idleMs) + " ohne Daten";
        case S::TooSlow:
            return "nach " + seconds(limits.totalMs) + " noch nicht fertig";
        case S::HttpError:
            return "HTTP-Fehler " + std::to_string(r.httpStatus);
        case S::Refused:
        case S::Unreadable:
            return r.reason;
        case S::Failed:
            // Bytes already received prove that there was a connection, so the message speaks of
            // an incomplete file instead.
            if (r.received > 0)
                return "nur unvollständig angekommen" + (r.reason.empty() ? "" : ": " + r.reason);
            return r.reason.empty() ? "keine Verbindung" : "keine Verbindung: " + r.reason;
    }
    // Reached only by a status value that no case names.
    return r.reason;
}

std::string fetchFailureText(const std::string& url, const FetchResult& r,
                             const FetchLimits& limits) {
    using S = FetchResult::Status;
    switch (r.status) {
        case S::TooLarge:
            return "Die Datei unter " + url + " ist größer als " + mib(limits.maxBytes) +
                   " und ist kein Ziehungsarchiv.";
        case S::TimedOut:
            return "Die Adresse " + url + " hat " + seconds(limits.idleMs) +
                   " lang nichts geliefert; das Laden wurde abgebrochen.";
        case S::TooSlow:
            return "Das Laden von " + url + " hat länger als " + seconds(limits.totalMs) +
                   " gedauert und wurde abgebrochen (Einstellung ArchiveTotalSeconds).";
        case S::HttpError:
            return "Unter der Adresse " + url + " gibt es keine Datei (Fehler " +
                   std::to_string(r.httpStatus) + ").";
        case S::Refused:
            return "Die Adresse " + url + " wird nicht geladen: " + r.reason + ".";
        case S::Unreadable:
            return "Die Antwort von " + url + " ist keine lesbare Datei: " + r.reason + ".";
        case S::Cancelled:
            return "Das Laden von " + url + " wurde abgebrochen.";
        case S::Ok:
        // Ok shares the way out with Failed and would get a connection message, so call this only
        // for a load that did not succeed.
        case S::Failed:
            break;
    }
    if (r.received > 0)
        return "Die Datei unter " + url + " kam nur unvollständig an" +
               (r.reason.empty() ? "" : " (" + r.reason + ")") + ".";
    return "Keine Verbindung zu " + url + (r.reason.empty() ? "" : " (" + r.reason + ")") +
           ".\nBesteht eine Verbindung zum Internet?";
}

}  // namespace zw
