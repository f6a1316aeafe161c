#pragma once
// "Aktuelle Ziehungen nachtragen": the newest draws and the entry line for the next one,
// typed digit by digit or fetched from a results page, stored and saved at once.

#include "draws/draws_context.h"
#include "draws/web_update.h"

namespace zw {

namespace drawEntryControl {
constexpr int Ok = 200, Update = 310, Delete = 320, Help = 400;
}

void openDrawEntry(DrawsContext& ctx);

// The value check of one typed value v at position p of draw n (the values before p given).
bool drawValueValid(const CurrentGame& g, int n, int p, int v,
                    const std::array<std::uint8_t, 7>& values);

}  // namespace zw
