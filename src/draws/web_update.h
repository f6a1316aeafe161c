#pragma once
// Reading the numbers of the next draw from a lottery's results page, and when that is worth
// trying. The page hosts are settings (with the scheme, so that tests can use a local server).

#include <array>
#include <cstdint>
#include <string>

#include "draws/draw_table.h"
#include "draws/game.h"
#include "platform/platform.h"
#include "platform/settings.h"

namespace zw {

struct DrawEntryBuffer {
    std::array<std::uint8_t, 7> values{};  // in record order
    std::string date;
};

// The part of `text` after the first `marker` up to the next "<"; `text` keeps what follows
// the marker (with the marker absent, it loses its first marker-length - 1 characters).
std::string ExtractField(std::string& text, const std::string& marker);

// The address of the results page of draw date dd.mm.yyyy for the game.
std::string resultPageUrl(const Settings& settings, GameId game, const std::string& expectedDate);

enum class PageResult { Numbers, WrongDate, NoNumbers };
// Reads the page into the buffer (numbers zeroed first; date text set as the game's row says).
PageResult readResultPage(GameId game, std::string page, const std::string& expectedDate,
                          DrawEntryBuffer& buffer);

// The line that shows the fetched numbers (30 characters).
std::string fetchedNumbersLine(const CurrentGame& g, const DrawEntryBuffer& buffer);

// Whether the "Update" button of the draw entry may be used: `heldDate` is the date the dialog
// holds (the last stored draw's), `entryDraw` the draw about to be entered.
bool WebUpdateDue(const CurrentGame& g, const DrawTable& t, int entryDraw, Date today);

constexpr const char* kNoNumbers = "Keine Zahlen verfügbar!";

// Downloads the page of draw `entryDraw` into "ZahlenSumpf.txt" in the working directory,
// reads it and deletes it. A page that cannot be had says "Keine Verbindung zu <address>", a
// page without the numbers "Keine Zahlen verfügbar!"; false then, and the draw table and files
// are never touched.
bool FetchDrawFromWeb(Platform& platform, const Settings& settings, const CurrentGame& g,
                      int entryDraw, DrawEntryBuffer& buffer);

}  // namespace zw
