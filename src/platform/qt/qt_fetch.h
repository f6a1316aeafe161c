#pragma once
// Fetching an address into memory with Qt Network, for the program and for ziehwart-import.
// Needs a QCoreApplication; runs a local event loop until the transfer ends.

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace zw {

FetchResult fetchWithQt(const std::string& url, const FetchLimits& limits,
                        const FetchProgress& progress);

}  // namespace zw
