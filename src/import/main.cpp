// ziehwart-import: brings public draw archives into the program's draw files.

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "import/import_cli.h"

#ifdef ZW_WITH_QT_FETCH
#include <QCoreApplication>

#include <clocale>

#include "import/fetch_report.h"
#include "platform/qt/qt_fetch.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // An archive of junk can give a message for each of its 200 000 rows: written one call per
    // piece (the default of the error stream) that took most of the run. Both streams are
    // buffered; the import flushes one before it writes to the other, so their order stays.
    std::ios::sync_with_stdio(false);
    std::cerr.unsetf(std::ios::unitbuf);
#ifdef ZW_WITH_QT_FETCH
    QCoreApplication app(argc, argv);  // the network needs Qt's event machinery
    std::setlocale(LC_NUMERIC, "C");   // which Qt took from the environment
    const zw::ArchiveFetcher fetch = [](const std::string& url) -> zw::Result<std::string> {
        const zw::FetchLimits limits;  // 64 MiB, 30 s without data, 300 s in all
        zw::FetchResult r = zw::fetchWithQt(url, limits, {});
        if (r.status == zw::FetchResult::Status::Ok) return std::move(r.body);
        return zw::failure(zw::fetchFailureReason(r, limits));
    };
    return zw::importMain(args, std::cout, std::cerr, fetch);
#else
    return zw::importMain(args, std::cout, std::cerr);
#endif
}
