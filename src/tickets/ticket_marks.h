#pragma once
// Where the crosses of a ticket go, in millimetres from the top left corner of the ticket as
// it lies in the printer: the numbers of every field, the extra values and the option boxes.
// Pure geometry; the print engine converts the positions to printer dots.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "draws/game.h"
#include "tickets/ticket_layouts.h"
#include "tickets/ticket_options.h"

namespace zw::tickets {

namespace boxes {
struct Cell;
struct FieldPlan;
struct NumberGrid;
struct OptionBoxes;
struct Spot;
struct YesNo;
enum class Step : std::uint8_t;
}  // namespace boxes

// What a cross stands for: a value of a field, or one of the ticket's option boxes.
enum class MarkKind {
    Number,  // main number, star, Euro number or Glückszahl of `field`
    Spiel77,
    Super6,
    Option3,
    Option4,
    DrawDays,
    Duration,
    Selection,  // Joker boxes (SwissLotto), the Austrian and EuroMillionen selection
    AustrianOption,
};

struct Mark {
    double x = 0, y = 0;
    MarkKind kind = MarkKind::Number;
    int field = 0;  // 1-based for the values of a field, 0 for the option boxes
};

// The cell of a printed "x" (Courier 12 pt: 0.6 em wide, ascent high), counted from the
// position a mark is printed at.
inline constexpr double kCrossWidthMm = 2.54;
inline constexpr double kCrossHeightMm = 3.53;

class TicketMarker {
public:
    TicketMarker(GameId game, int layoutIndex, const TicketGeometry& geometry)
        : game_(game), layout_(layoutIndex), g_(geometry) {}

    // The main numbers of the 6-number games and EuroMillionen: number n in field f.
    Mark markMain(int n, int f) const;
    // SwissLotto: Glückszahl 1..6 of field f.
    Mark markGlueckszahl(int glueckszahl, int f) const;
    // EuroMillionen: star 1..12 of field f (layout 12).
    Mark markStar(int star, int f) const;
    Mark markEuroJackpotMain(int n, int f) const;
    Mark markEuroNumber(int e, int f) const;

    // Box n (1-based) of the option line.
    Mark optionLineBox(int n) const;

    // The option marks after the fields, one routine per kind of game.
    std::vector<Mark> sixNumberOptions(const TicketOptions& o) const;
    std::vector<Mark> euroMillionenOptions(const TicketOptions& o) const;
    std::vector<Mark> euroJackpotOptions(const TicketOptions& o) const;

private:
    double col(double c) const { return g_.originX + c * g_.pitchX; }
    double row(double r) const { return g_.originY + r * g_.pitchY; }
    // A value built on originX (or originY, optionLineY) cut to whole millimetres: the
    // table value is cut first and the adjustment added after, so that a small shift moves
    // the mark by the shift and not by a millimetre.
    static double wholeMillimetres(double value, double adjust);

    // A box of a field's grid, in field f.
    Mark inField(const boxes::FieldPlan& fields, int f, boxes::Cell cell, double mmY) const;
    // Main number n in field f.
    Mark inGrid(const boxes::NumberGrid& grid, int n, int f) const;
    // A box of the option tables.
    Mark place(const boxes::Spot& spot, MarkKind kind) const;
    void addYesNo(std::vector<Mark>& out, const boxes::YesNo& box, const TicketOptions& o,
                  int colsBack) const;
    void addStep(std::vector<Mark>& out, boxes::Step step, const boxes::OptionBoxes& boxes,
                 const TicketOptions& o) const;

    GameId game_;
    int layout_;
    TicketGeometry g_;
};

// Every mark of a ticket in printing order: the fields 1..fields, then the option marks.
// Expects a printable game and layout (canPrint) and values that all have a box.
std::vector<Mark> ticketMarks(GameId game, int layoutIndex, const TicketGeometry& geometry,
                              const TicketRows& rows, int fields, const TicketOptions& options);

// Every box of field f on the layout: each main number and each extra value the layout has a
// box for.
std::vector<Mark> fieldBoxes(GameId game, int layoutIndex, const TicketGeometry& geometry, int f);

// Takes out of `marks` the option crosses that would fall within one box pitch (across and
// down) of a box of a field in use, where they could be read as a number the player did not
// choose; returns them.
std::vector<Mark> takeCrowdedOptionMarks(GameId game, int layoutIndex,
                                         const TicketGeometry& geometry, const TicketRows& rows,
                                         int fields, std::vector<Mark>& marks);

// Which layouts have boxes for the Euro numbers 11 and 12, as a sentence with "|" breaks.
std::string euroNumbersElevenAndTwelve();

// The first value of the ticket that has no box on the layout (out of the game's range or
// beyond the ticket's grid), as a German message for the user; none when all fit.
std::optional<std::string> valueWithoutBox(GameId game, int layoutIndex, const TicketRows& rows,
                                           int fields);

}  // namespace zw::tickets
