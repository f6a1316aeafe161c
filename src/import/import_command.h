#pragma once
// Importing draws inside the program: from archive files the player chooses ("Ziehungen
// importieren…") and from the public archives on the net ("Ziehungen aus dem Netz"). Both run
// the rules of ziehwart-import on the current game, show a report, and write the draw file in
// one atomic step: nothing when anything is wrong, unless the player then agrees to keep the
// draws that stand before the first problem.

#include <cstdint>
#include <string>
#include <vector>

#include "draws/draws_context.h"
#include "import/draw_import.h"

namespace zw {

// Archive files larger than this are no draw list.
constexpr std::int64_t kMaxArchiveBytes = std::int64_t(64) << 20;

// The archive addresses of a game: the settings "ArchiveUrl<baseName>1" and "...2" (for
// example ArchiveUrlLotto1); "{JAHR}" in an address stands for the current year.
std::vector<std::string> archiveUrls(const Settings& settings, GameId game, int year);
// The setting's name for the k-th address (1 or 2) of a game.
std::string archiveUrlKey(GameId game, int k);

// The report of an import as the text window shows it (title line first).
std::vector<std::string> importReportLines(GameId game, const ImportResult& result,
                                           const std::vector<std::string>& sources);

// Puts the draw file image of an import into the table and saves it; on a failed save the
// table is read back from the file, which is unchanged.
Status applyImportedDraws(DrawsContext& ctx, const std::string& image);

// The two menu commands.
void importDrawFilesCommand(DrawsContext& ctx);
void importDrawsFromNetCommand(DrawsContext& ctx);

}  // namespace zw
