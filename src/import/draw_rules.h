#pragma once
// What a draw of one game must be, era by era: how many numbers and up to which, the extra
// values and from which draw on they exist, how the player names a draw. The import asks
// these rules of one object, made once for its game.

#include <cstdint>
#include <string>
#include <vector>

#include "draws/game.h"
#include "import/draw_archive.h"
#include "platform/result.h"

namespace zw {

// The day number (as the draw calendar counts days) of a row's date.
long rowDay(const ArchiveRow& r);

class DrawRules {
public:
    explicit DrawRules(GameId game);

    GameId game() const { return game_; }
    const GameSpec& spec() const { return spec_; }
    int recordSize() const { return spec_.recordSize; }
    int mainCount() const { return spec_.mainCount; }
    // How many draws the draw file holds.
    int capacity() const { return capacity_; }

    // The game's title without its padding: "Lotto Mittwoch".
    std::string name() const;
    // "Ziehung 12 vom 09.01.1955", with "(A)" or "(B)" for the two draws of a day.
    std::string drawText(int n) const;
    // The name of the extra value of draw n, as the player knows it.
    std::string valueName(int n) const;
    // The day number of draw n in the calendar.
    long calendarDay(int n) const;
    // The highest main number in the era of the day (SwissLotto changed its formula three
    // times; the other games kept theirs).
    int mainLimit(long day) const;
    // The highest star (EuroMillionen) or Euro number (EuroJackpot) of the day's era.
    int extraLimit(long day) const;

    // The values of one row as the record of draw n (the extra values depend on n, the
    // ranges on the row's date), or the German reason why it cannot be one.
    Status buildRecord(int n, const ArchiveRow& row, std::vector<std::uint8_t>& out) const;
    // Like buildRecord, but a value that fails its check is left out as unknown (0) instead of
    // refusing the row: the numbers that pass stand ascending, then a 0 for each one left out.
    // `unknown` gets the reason for each value left out. Fails only where no value is usable.
    Status buildRecordKeepingUnknown(int n, const ArchiveRow& row, std::vector<std::uint8_t>& out,
                                     std::vector<std::string>& unknown) const;

private:
    GameId game_;
    const GameSpec& spec_;
    int capacity_;
};

// Whether the draw file at path may be extended: missing (a new file, content ""), or a
// regular file of 4 + k records whose values fit the game (a record of zeros is an unknown
// draw). Its content, or the German reason naming the first bad draw.
Result<std::string> checkExistingDrawFile(const DrawRules& rules, const std::string& path);

}  // namespace zw
