#pragma once
// The choices of the print set-up that the option marks of a ticket follow, and the rows of
// the ticket being printed. Held in memory while the program runs.

#include <array>
#include <cstdint>

namespace zw::tickets {

struct TicketOptions {
    bool spiel77 = false;
    bool super6 = false;
    bool option3 = false;
    bool option4 = false;
    int drawDays = 0;   // 0, 1, 2: the first, second, third draw-day choice
    int duration = 0;   // 0..4 the first five durations, 5..9 and 19 the further ones
    int selection = 0;  // Austria/EuroMillionen 0..5 or 10; SwissLotto bits 2, 4, 8 (Joker)
    bool austrianOption = false;
    bool systemRows = false;  // the rows come from a wheel system
};

constexpr int kMaxFields = 15;

// Field f (1-based) is fields[f - 1]: the main numbers, then the extra values (Glückszahl,
// stars, Euro numbers); 0 is an empty box. Only the low byte of a value counts.
using TicketField = std::array<std::uint16_t, 7>;
using TicketRows = std::array<TicketField, kMaxFields>;

}  // namespace zw::tickets
