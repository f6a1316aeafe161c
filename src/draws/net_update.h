#pragma once
// "Net-Update": the updater tool is downloaded, checked against its configured SHA-256 digest,
// started, and every draw file it delivers is taken only if it is longer than the user's file.
// The user's files wait under "<name>.bot" meanwhile, so that nothing is lost whatever happens.

#include <string>
#include <vector>

#include "draws/draws_context.h"

namespace zw {

constexpr const char* kUpdaterFile = "zahlbote.exe";

// The draw files the update may replace (not the single-day Lotto files), in order.
std::vector<std::string> netUpdateFiles();

void NetUpdate(DrawsContext& ctx);

}  // namespace zw
