// ziehwart-import: brings public draw archives into the program's draw files.

#include <iostream>
#include <string>
#include <vector>

#include "import/draw_import.h"

#ifdef ZW_WITH_QT_FETCH
#include <QCoreApplication>

#include "platform/qt/qt_fetch.h"
#endif

// Hands the command-line arguments, without the program name, to importMain and returns its result
// as the exit code. With ZW_WITH_QT_FETCH defined it also passes a fetcher that loads one address
// through Qt; otherwise importMain gets none.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef ZW_WITH_QT_FETCH
    QCoreApplication app(argc, argv);  // the network needs Qt's event machinery
    const zw::ArchiveFetcher fetch = [](const std::string& url,
                                        std::string& reason) -> std::optional<std::string> {
        // The limit and the waiting time stand again as words in the messages below: 64 << 20 is
        // 67,108,864 bytes and 30000 milliseconds are the 30 seconds. Change both places together.
        const zw::FetchResult r = zw::fetchWithQt(url, std::int64_t(64) << 20, 30000, {});
        switch (r.status) {
            case zw::FetchResult::Status::Ok:
                return r.body;
            case zw::FetchResult::Status::TooLarge:
                reason = "größer als 64 MiB";
                break;
            case zw::FetchResult::Status::TimedOut:
                reason = "30 Sekunden ohne Daten";
                break;
            case zw::FetchResult::Status::HttpError:
                reason = "HTTP-Fehler " + std::to_string(r.httpStatus);
                break;
            default:
                reason = r.reason.empty() ? "keine Verbindung" : r.reason;
        }
        // Every status but Ok arrives here with its reason filled in.
        return std::nullopt;
    };
    return zw::importMain(args, std::cout, std::cerr, fetch);
#else
    return zw::importMain(args, std::cout, std::cerr);
#endif
}
