// What a failed download tells the player: each way of failing in its own words, with the
// limits that were in force.

#include "import/fetch_report.h"

#include <gtest/gtest.h>

#include <set>

namespace zw {
namespace {

// Runs both texts for a failed download: the full sentence with the address and the short reason.
TEST(FetchReport, EachFailureHasItsOwnSentence) {
    using S = FetchResult::Status;
    FetchLimits limits;
    // 8 * 2^20 bytes, which the texts must show as 8 MiB; the two times below are given in
    // milliseconds and shown in seconds.
    limits.maxBytes = std::int64_t(8) << 20;
    limits.idleMs = 45000;
    limits.totalMs = 120000;
    struct Case {
        S status;
        int http;
        std::int64_t received;
        const char* reason;
        const char* says;
        const char* shortly;
    };
    // Failed stands here twice. With 500 bytes received the text speaks of an incomplete file,
    // with none received of no connection at all.
    const Case cases[] = {
        {S::TooLarge, 200, 0, "", "größer als 8 MiB", "größer als 8 MiB"},
        {S::TimedOut, 0, 0, "", "45 Sekunden lang nichts geliefert", "45 Sekunden ohne Daten"},
        {S::TooSlow, 200, 10, "", "länger als 120 Sekunden gedauert", "nach 120 Sekunden"},
        {S::HttpError, 404, 0, "Not Found", "keine Datei (Fehler 404)", "HTTP-Fehler 404"},
        {S::Refused, 0, 0, "zu viele Weiterleitungen (eine Schleife?)",
         "wird nicht geladen: zu viele Weiterleitungen", "zu viele Weiterleitungen"},
        {S::Unreadable, 0, 0, "die gepackte Antwort (gzip) ist beschädigt",
         "keine lesbare Datei: die gepackte Antwort (gzip)", "gzip"},
        {S::Failed, 200, 500, "Connection closed", "kam nur unvollständig an (Connection closed)",
         "unvollständig"},
        {S::Failed, 0, 0, "Host not found", "Keine Verbindung zu https://a.test/x.csv (Host",
         "keine Verbindung: Host not found"},
    };
    std::set<std::string> sentences;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        FetchResult r;
        r.status = c.status;
        r.httpStatus = c.http;
        r.received = c.received;
        r.reason = c.reason;
        const std::string text = fetchFailureText("https://a.test/x.csv", r, limits);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(fetchFailureReason(r, limits).find(c.shortly), std::string::npos)
            << fetchFailureReason(r, limits);
        // The set drops equal sentences, so its size falls below the number of cases when two
        // failures read the same.
        sentences.insert(text);
    }
    EXPECT_EQ(sentences.size(), std::size(cases));  // no two alike
}

TEST(FetchReport, LimitsComeFromTheSettings) {
    Settings s;
    // Settings that were never filled give the defaults: 64 MiB, 30 seconds without data, 300
    // seconds in all.
    FetchLimits l = archiveFetchLimits(s);
    EXPECT_EQ(l.maxBytes, std::int64_t(64) << 20);
    EXPECT_EQ(l.idleMs, 30000);
    EXPECT_EQ(l.totalMs, 300000);
    // The total is set shorter than the idle time on purpose: each value is carried over as it
    // stands, and neither is adjusted to the other.
    s.parseIni("ArchiveMaxMiB=2\nArchiveTimeoutSeconds=600\nArchiveTotalSeconds=10\n");
    l = archiveFetchLimits(s);
    EXPECT_EQ(l.maxBytes, std::int64_t(2) << 20);
    EXPECT_EQ(l.idleMs, 600000);  // no overflow: 600 000 ms
    EXPECT_EQ(l.totalMs, 10000);
}

}  // namespace
}  // namespace zw
