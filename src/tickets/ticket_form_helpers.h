#pragma once
// Inside the tickets folder only: what the ticket forms share, the reading of typed numbers
// and the message boxes.

#include <optional>
#include <string>

#include "tickets/ticket_context.h"

namespace zw::tickets {

inline constexpr const char* kNoRows = "Es sind noch keine Reihen zum ausdrucken vorhanden!";

// A message box over the main window with one OK button.
void message(TicketContext& ctx, const std::string& text);

// A whole number typed by the user; nullopt when the text is none (blanks around allowed).
std::optional<int> parseWhole(const std::string& text);

// Millimetres as typed ("-1.4", "0,6"); nullopt when not a number.
std::optional<double> parseMillimetres(std::string text);

}  // namespace zw::tickets
