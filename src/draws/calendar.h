#pragma once
// The draw calendar: the files carry no dates, so the date of a draw follows from its
// 1-based position in the file and the game's schedule.

#include <string>

#include "draws/game.h"

namespace zw {

struct DrawDate {
    int day = 0, month = 0, year = 0;
    std::string suffix;  // "A "/"B " for the two Wednesday draws of 1986-2000, "    " later
    std::string longDate() const;   // dd.mm.yyyy
    std::string shortDate() const;  // dd.mm.yy
};

// Draw numbers below 1 are dated as draw 1.
DrawDate drawDate(GameId game, int n);

// How many draws of the game have taken place up to and including the day (dayNumber): the
// number of the last draw dated on or before it, 0 before the first.
int drawsHeldBy(GameId game, long day);

bool isLeapYear(int year);
// Days since 1 January 1970 of a Gregorian date (negative before).
long dayNumber(int day, int month, int year);

}  // namespace zw
