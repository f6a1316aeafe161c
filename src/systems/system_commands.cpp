#include "systems/system_commands.h"

#include <optional>

#include "rows/row_file.h"
#include "rows/row_import.h"
#include "rows/row_utils.h"
#include "systems/selection_file.h"

namespace zw {

namespace {

std::optional<systems::SelectionFile> selectionFile(const std::string& bytes) {
    if (bytes.empty()) return std::nullopt;
    return systems::parseSelectionFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void openLoaded(SystemContext& ctx, const RowStore& loaded) {
    const int p = ctx.game.mainCount();
    std::vector<systems::PositionRow> mains(std::size_t(loaded.rowCount));
    for (int r = 1; r <= loaded.rowCount; ++r)
        for (int i = 0; i < p; ++i) mains[std::size_t(r - 1)][std::size_t(i)] = loaded.value(r, i);
    std::string error;
    const auto system = systems::SystemFromRows(mains, p, ctx.game.highestNumber, &error);
    if (!system) {
        ctx.ui.platform.messageBox(error);
        return;
    }
    RunSystemWindow(ctx, *system, GeneratorMode::Loaded);
}

}  // namespace

void OpenSystemCommand(SystemContext& ctx, int commandId) {
    const auto file = selectionFile(ctx.selectionFile);
    const systems::SystemGame game{ctx.game.isFiveNumberGame, ctx.game.isSwiss};
    const auto system = systems::SystemForCommand(commandId, game, file ? &*file : nullptr);
    if (!system) {
        ctx.ui.platform.messageBox("Dieses System gibt es im aktuellen Spiel nicht.");
        return;
    }
    if (system->rows.empty()) {
        // Only the selection systems (and the VEW and short systems behind them) come from a
        // file; without their rows the window would expand into an empty row store.
        ctx.ui.platform.messageBox("Das System " + system->name +
                                   " steht nicht zur Verfügung:\ndie Datei Ziehwart.Asw fehlt "
                                   "oder ihr Eintrag für dieses System ist beschädigt.");
        return;
    }
    RunSystemWindow(ctx, *system,
                    system->kind == systems::SystemKind::Guarantee ? GeneratorMode::Guarantee
                                                                   : GeneratorMode::Normal);
}

void OpenLoadedSystem(SystemContext& ctx, bool fromTextFile) {
    // The rows are read into a store of their own: the player's rows stay as they are, and so
    // does the row-file name that "Sichern" offers.
    RowStore loaded;
    std::string fileName = ctx.rowFileName;
    RowContext rc{ctx.ui, ctx.game, loaded, fileName};
    if (fromTextFile) {
        importRows(rc, [&] {
            sortRows(ctx.game, loaded);
            openLoaded(ctx, loaded);
        });
        return;
    }
    if (!loadRows(rc)) return;
    if (loaded.rowCount == 0) {
        ctx.ui.platform.messageBox("Die Datei enthält keine Reihen.");
        return;
    }
    openLoaded(ctx, loaded);
}

}  // namespace zw
