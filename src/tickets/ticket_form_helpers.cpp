/*
 * Message box and number parsing for the ticket forms; text that is no number comes back as
 * nullopt, not as an exception or a zero.
 */
#include "tickets/ticket_form_helpers.h"

#include <algorithm>

#include "platform/text.h"
#include "present/ask_box.h"

namespace zw::tickets {

void message(TicketContext& ctx, const std::string& text) {
    AskBox(ctx.ui, ctx.ui.mainWindow(), 300, 180, text, "_OK");
}

// Trims blanks only, so a tab or a sign makes the text invalid. At most six characters, leading
// zeros included, keep the result within 999999, so the sum can't overflow an int.
std::optional<int> parseWhole(const std::string& text) {
    std::size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    const std::string t = text.substr(b, e - b + 1);
    if (t.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<double> parseMillimetres(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    const std::size_t e = text.find_last_not_of(' ');
    return parseDecimal(std::string_view(text).substr(b, e + 1 - b));
}

}  // namespace zw::tickets
