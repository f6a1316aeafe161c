#pragma once
// What a failed download of an archive tells the player, the same in the program and in
// ziehwart-import, and the download limits the settings give.

#include <string>

#include "platform/platform.h"
#include "platform/settings.h"

namespace zw {

// ArchiveMaxMiB, ArchiveTimeoutSeconds and ArchiveTotalSeconds (already range-checked when
// read); the built-in values where a setting is missing.
FetchLimits archiveFetchLimits(const Settings& settings);

// The German sentence for a download of `url` that did not succeed.
std::string fetchFailureText(const std::string& url, const FetchResult& r,
                             const FetchLimits& limits);
// Its short form, for "… kann nicht geladen werden (reason)".
std::string fetchFailureReason(const FetchResult& r, const FetchLimits& limits);

}  // namespace zw
