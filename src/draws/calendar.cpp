/*
 * Turns a game's running draw number into the date of that draw, and a day back into the number of
 * draws held by then. drawDate chooses a start year and a day count by fixed rules for each game,
 * then walks that count forward through years and months. drawsHeldBy goes the other way by
 * searching over drawDate, with dayNumber making the dates comparable. The search needs dates that
 * never go back as the draw number grows, so every change to a rule must keep that order. No state
 * is kept between calls.
 */
#include "draws/calendar.h"

#include <cstdio>

namespace zw {

namespace {

// Days before each month end.
constexpr int kMonthTable[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Maps a pair of draws to one week: 1 and 2 give 1, 3 and 4 give 2.
int ceilHalf(int n) {
    return (n + 1) / 2;
}

// Saturday Lotto up to the end of the old schedule (also the start of the combined file).
int saturdayLottoDay(int n, int& year) {
    int d;
    if (n < 956) {
        year = 1955;
        // Draw 1 gives 289 here and 282 after the correction for n < 65 at the end, which is 9
        // October 1955.
        d = 7 * n + 282;
        switch (n) {
            case 12:
            case 26:
            case 33:
            case 80:
            case 87:
            case 130:
            case 236:
            case 243:
            case 272:
            case 286:
            case 293:
            case 341:
            case 348:
            case 392:
            case 399:
            case 442:
            case 449:
            case 497:
            case 504:
                d += 1;
                break;
            case 324:
                d += 2;
                break;
            default:
                break;
        }
        // Saturday draws from September 1965 (draw 517) until the new count of 1974.
        if (n >= 517 && n <= 955) d -= 1;
    } else {
        year = 1974;
        d = 7 * (n - 956) + 33;
    }
    if (n < 65) d -= 7;
    return d;
}

}  // namespace

long dayNumber(int day, int month, int year) {
    // Days from civil: shift the year to begin in March so that February comes last.
    const long y = year - (month <= 2 ? 1 : 0);
    // C++ division rounds toward zero, so a negative year is shifted by 399 first; yoe then stays
    // within 0 to 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and the last constant makes 1 January 1970 day 0.
    return era * 146097 + doe - 719468;
}

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

DrawDate drawDate(GameId game, int n) {
    if (n < 1) n = 1;
    DrawDate out;
    int y = 0, d = 0;
    const bool odd = n % 2 != 0;
    switch (game) {
        case GameId::LottoSaturday:
            d = saturdayLottoDay(n, y);
            break;
        case GameId::LottoWednesday:
            if (n < 1515) {
                // Two draws share one date in this range, and the letter tells them apart: draws 1
                // and 2 both get day 155, 4 June 1986.
                out.suffix = odd ? "A " : "B ";
                y = 1986;
                d = 7 * (ceilHalf(n) - 1) + 155;
            } else {
                out.suffix = "    ";
                y = 2000;
                d = 7 * (n - 1515) + 340;
            }
            break;
        case GameId::Toto:
            y = 1975;
            d = 7 * (n - 1) + 4;
            break;
        case GameId::AustrianLotto:
            y = 1986;
            if (n <= 573) {
                d = 7 * (n - 1);
                if (n == 17) d += 3;
                if (n > 17) d += 7;
            } else if (n <= 605) {
                // Multiplying before halving yields steps of 3 and 4 days in turn: draws 573, 574
                // and 575 give 4011, 4014 and 4018. Between 605 and 606 the step is 7 days (4123
                // to 4130), which swaps the roles of odd and even numbers, so the next branch
                // tests the opposite parity. The same happens between 708 and 709.
                d = odd ? 4011 + 7 * (n - 574) / 2 + 4 : 4011 + 7 * (n - 573) / 2;
            } else if (n <= 708) {
                d = !odd ? 4119 + 7 * (n - 604) / 2 + 4 : 4119 + 7 * (n - 603) / 2;
            } else {
                d = odd ? 4483 + 7 * (n - 707) / 2 + 4 : 4483 + 7 * (n - 706) / 2;
            }
            d += 250;
            break;
        case GameId::Lotto:
            if (n < 2357) {
                d = saturdayLottoDay(n, y);
            } else {
                out.suffix = "    ";
                y = 2000;
                const int k = n - 2357;
                d = 340 + 7 * (k / 2) + 3 * (k % 2);
            }
            break;
        case GameId::SwissLotto:
            if (n < 1403) {
                y = 1970;
                d = 7 * n + 3;
                // Each limit passed delays all later draws by one more week, so the shifts add up
                // to 49 days after draw 165.
                for (int t : {11, 49, 63, 99, 112, 149, 165})
                    if (n > t) d += 7;
            } else {
                y = 1997;
                d = odd ? 4 + 7 * (n - 1403) / 2 + 4 : 4 + 7 * (n - 1402) / 2;
            }
            break;
        case GameId::EuroMillionen:
            if (n < 379) {
                y = 2004;
                d = 7 * (n - 1) + 44;
                // Takes out 29 February 2004, which a start year of 365 days does not have: draw 4
                // gives 65, becomes 64 and so falls on 5 March.
                if (d > 64) d -= 1;
            } else {
                y = 2011;
                d = !odd ? 130 + 7 * (n - 378) / 2 - 4 : 130 + 7 * (n - 379) / 2;
            }
            break;
        default:  // 7
            if (n < 523) {
                y = 2012;
                d = 7 * (n - 1) + 82;
            } else {
                y = 2022;
                d = !odd ? 84 + 7 * (n - 522) / 2 - 3 : 84 + 7 * (n - 523) / 2;
            }
            break;
    }

    // The start year always counts 365 days; the constants above allow for that.
    int leap = 0;
    // The comparison is strict because a count equal to the year's length is still 31 December, as
    // for Austrian draw 17 with 112 + 3 + 250 = 365.
    while (d > 365 + leap) {
        d -= 365 + leap;
        ++y;
        leap = isLeapYear(y) ? 1 : 0;
    }
    // The leap day belongs to the end of February but only to the start of March and later, hence
    // m > 1 here and m > 2 below. Day 60 of a leap year thus becomes 29 February.
    int m = 1;
    while (m < 12 && kMonthTable[m] + (m > 1 ? leap : 0) < d) ++m;
    out.day = d - kMonthTable[m - 1] - (m > 2 ? leap : 0);
    out.month = m;
    out.year = y;
    return out;
}

std::string DrawDate::longDate() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
    return buf;
}

std::string DrawDate::shortDate() const {
    const std::string l = longDate();
    // Drops the century: 06.12.2000 becomes 06.12.00.
    return l.substr(0, 6) + l.substr(l.size() - 2);
}

// Returns 0 for a day before the first draw. When two draws share the day, both are counted.
int drawsHeldBy(GameId game, long day) {
    auto dayOf = [game](int n) {
        const DrawDate d = drawDate(game, n);
        return dayNumber(d.day, d.month, d.year);
    };
    if (dayOf(1) > day) return 0;
    // The calendar only moves forward: the last draw on or before the day, by halving.
    int lo = 1, hi = 2;
    while (dayOf(hi) <= day && hi < (1 << 20)) hi *= 2;
    // Draw lo is on or before the day throughout. Doubling stops at 2^20, which also bounds the
    // result.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (dayOf(mid) <= day ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace zw
