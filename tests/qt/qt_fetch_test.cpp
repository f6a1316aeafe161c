// Downloads against a server on 127.0.0.1 that behaves badly in every way it can: each ends
// with its own status and German reason, within its limits, and no address outside this
// computer is ever asked for over plain http.

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <string>

#include "platform/qt/qt_fetch.h"
#include "support/http_server.h"

namespace zw {
namespace {

std::string gzipped(const std::string& data) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // +16: gzip framing
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST(QtFetch, EveryWayOfFailingHasItsOwnStatusAndReason) {
    // The server answers one request after the other: the silent and the slow page get one
    // each, so that they hold up nothing else.
    LocalHttpServer server, silentServer, slowServer;
    const std::string base = server.base();
    const std::string archive = "date,n1,n2,n3,n4,n5,n6\n2024-01-03,1,2,3,4,5,6\n";
    using R = LocalHttpServer::Reply;
    using S = FetchResult::Status;

    server.serve("/good.csv", archive);
    server.redirect("/to-good", "/good.csv");
    R silent;
    silent.delayMs = 60000;
    silentServer.serve("/silent", silent);
    server.redirect("/to-silent", silentServer.base() + "/silent");
    R drip;
    drip.body = std::string(400, 'x');
    drip.dripMs = 50;
    slowServer.serve("/drip", drip);
    server.redirect("/to-elsewhere", "http://ziehwart.invalid/A.csv");
    server.redirect("/to-file", "file:///etc/passwd");
    server.redirect("/to-ftp", "ftp://127.0.0.1/A.csv");
    server.redirect("/loop-a", "/loop-b");
    server.redirect("/loop-b", "/loop-a");
    R notHttp;
    notHttp.raw = true;
    notHttp.body = "SSH-2.0-OpenSSH_9.2\r\nProtocol mismatch.\n";
    server.serve("/not-http", notHttp);
    R badGzip;
    badGzip.headers = "Content-Encoding: gzip\r\n";
    badGzip.body = "this is no gzip at all, only text that claims to be";
    server.serve("/bad-gzip", badGzip);
    R bomb;
    bomb.headers = "Content-Encoding: gzip\r\n";
    bomb.body = gzipped(std::string(std::size_t(64) << 20, '0'));
    server.serve("/bomb", bomb);
    R packed;
    packed.headers = "Content-Encoding: gzip\r\n";
    packed.body = gzipped(archive);
    server.serve("/packed.csv", packed);

    struct Case {
        const char* what;
        std::string url;
        S status;
        const char* reason;  // a part of the reason
    };
    const Case cases[] = {
        {"a good archive", base + "/good.csv", S::Ok, ""},
        {"a good archive behind a redirect", base + "/to-good", S::Ok, ""},
        {"packed with gzip", base + "/packed.csv", S::Ok, ""},
        {"a redirect to a silent address", base + "/to-silent", S::TimedOut, ""},
        {"one byte at a time", slowServer.base() + "/drip", S::TooSlow, ""},
        {"plain http elsewhere", "http://ziehwart.invalid/A.csv", S::Refused, "nur https"},
        {"a redirect to plain http elsewhere", base + "/to-elsewhere", S::Refused, "nur https"},
        {"a user name before the host", "http://127.0.0.1:18080@ziehwart.invalid:18080/A.csv",
         S::Refused, "Benutzername"},
        {"a redirect to a file", base + "/to-file", S::Refused, "http"},
        {"a redirect to ftp", base + "/to-ftp", S::Refused, "http"},
        {"a redirect loop", base + "/loop-a", S::Refused, "Weiterleitungen"},
        {"an answer that is no HTTP", base + "/not-http", S::Unreadable, "HTTP"},
        {"broken gzip", base + "/bad-gzip", S::Unreadable, "gzip"},
        {"a gzip bomb", base + "/bomb", S::TooLarge, ""},
        {"nothing there", base + "/missing.csv", S::HttpError, ""},
        {"an address that is none", "https://", S::Refused, "gültige"},
    };
    FetchLimits limits;
    limits.maxBytes = 1 << 20;
    limits.idleMs = 1500;
    limits.totalMs = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FetchResult r = fetchWithQt(c.url, limits, {});
        EXPECT_EQ(int(r.status), int(c.status)) << r.reason;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        if (c.status == S::Ok) {
            EXPECT_EQ(r.body, archive);
        }
    }
}

}  // namespace
}  // namespace zw
