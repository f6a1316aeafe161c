/*
 * Turns a ticket's chosen values and options into cross positions in millimetres. ticketMarks
 * walks the fields, asks a TicketMarker for the position of each non-zero value, then appends the
 * option marks. The marker takes most positions from the box tables, as a cell or spot, and scales
 * them by the pitches, gaps and origin of the geometry. fieldBoxes runs the same marker methods
 * over all values a layout can hold, and takeCrowdedOptionMarks compares those boxes with finished
 * option marks. valueWithoutBox belongs before ticketMarks, because most positions are computed
 * without a range check.
 */
#include "tickets/ticket_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tickets/ticket_constants.h"
#include "tickets/ticket_mark_tables.h"

namespace zw::tickets {

namespace {

// The reversed grids count in unsigned bytes, as the ticket data always did.
int u8(int v) {
    // Wraps modulo 256: with a countBackFrom of 12, f = 13 gives 255 and not -1, so the divisions
    // and remainders that follow never see a negative index.
    return static_cast<std::uint8_t>(v);
}

// The value proper is the low byte, so 0x0107 counts as 7. A low byte of 0 means that the position
// is empty, whatever the high byte holds.
int low(std::uint16_t v) {
    return v & 0xFF;
}

}  // namespace

// `value` must already contain `adjust`. With adjust 0.3, a value of 21.0 is cut from 20.7 to 20
// and comes back as 20.3.
double TicketMarker::wholeMillimetres(double value, double adjust) {
    // The small epsilon keeps a single-precision 157.0 from becoming 156.
    return std::trunc(value - adjust + 1e-3) + adjust;
}

namespace {

// Where field f lies among the fields: lines across and down.
struct FieldPosition {
    int across = 0, down = 0;
};

// A countBackFrom of 0 means counting forward from field 1. perLine is a divisor and must not be
// 0. With perLine 2, acrossFirst set and no counting back, field 4 has j = 3 and lies at across 1,
// down 1.
FieldPosition fieldPosition(const boxes::FieldPlan& p, int f) {
    const int j = p.countBackFrom ? u8(p.countBackFrom - f) : f - 1;
    if (p.acrossFirst) return {j % p.perLine, j / p.perLine};
    return {j / p.perLine, j % p.perLine};
}

}  // namespace

// Strides are in pitches and are added to the cell before scaling; block gaps, mmX and mmY are
// already millimetres and are added after it. Everything but the last mmY grows with the field's
// position, so the field at 0, 0 shows the bare cell plus that mmY. The mark's field number stays
// 0 here and is set by the callers at the end of the file.
Mark TicketMarker::inField(const boxes::FieldPlan& p, int f, boxes::Cell cell, double mmY) const {
    const FieldPosition at = fieldPosition(p, f);
    double x = col(cell.col + p.colStride * at.across);
    double y = row(cell.row + p.rowStride * at.down);
    if (p.gapsX) x += at.across * g_.blockGapX;
    if (p.gapsY) y += at.down * g_.blockGapY;
    return {x + at.across * p.mmX, y + at.down * p.mmY + mmY};
}

Mark TicketMarker::inGrid(const boxes::NumberGrid& grid, int n, int f) const {
    const boxes::NumberPlan& p = grid.numbers;
    int i = p.countBackFrom ? u8(p.countBackFrom - n) : n - 1;
    // The skip is added to the running index before it is split into column and row. A skip of
    // perRow therefore moves the number down one whole row, a smaller one may carry it into the
    // next row.
    if (fieldPosition(grid.fields, f).down == 1) i += p.lowerFieldSkip;
    return inField(grid.fields, f, {i % p.perRow, i / p.perRow + p.firstRow}, grid.mmY);
}

// A perRow of 0 marks a table entry without a grid. It has to be caught before inGrid, which
// divides by perRow.
Mark TicketMarker::markMain(int n, int f) const {
    const boxes::NumberGrid& grid = boxes::mainGrid(game_, layout_);
    if (!grid.numbers.perRow) return {col(0), row(0)};  // no grid: the origin, as always
    Mark m = inGrid(grid, n, f);
    // The Austrian ticket's first column of fields 11 and 12 lies half a millimetre further
    // right.
    if (layout_ == kAustrianLayout && game_ != GameId::EuroMillionen && (f == 11 || f == 12) &&
        n % 6 == 0 && n >= 6 && n <= 42)
        m.x += 0.5;
    return m;
}

// Works from the geometry alone, without a box table. Fields are counted back from 14 in pairs:
// field 14 has g = 0 and field 13 lies below it in the same block, while field 1 has g = 13, the
// lower place of block 6.
Mark TicketMarker::markGlueckszahl(int glueckszahl, int f) const {
    const int g = 14 - f, z = glueckszahl - 1;
    double x = wholeMillimetres((g / 2) * g_.blockGapX + (6 * (g / 2) + 5) * g_.pitchX + g_.originX,
                                g_.adjustX);
    double y = wholeMillimetres((g % 2) * g_.blockGapY + (7 * (g % 2) - 1) * g_.pitchY + g_.originY,
                                g_.adjustY);
    // Values 1, 2 and 3 lie 0, 4 and 8 mm to the left of the start; 4, 5 and 6 lie 2, 6 and 10 mm
    // to the left.
    if (z <= 2) {
        x -= 4 * z;
    } else {
        // The second row of boxes lies 3 mm higher, half-way between those of the first.
        x -= 4 * (z - 2) - 2;
        y -= 3;
    }
    // The half millimetre is taken off after the cut to whole millimetres, which would otherwise
    // swallow it.
    return {x, y - 0.5};
}

// Stars share the main grid: starBoxMap gives the main number whose box stands for the star, so a
// change to that grid moves the stars too.
Mark TicketMarker::markStar(int star, int f) const {
    return markMain(starBoxMap(star), f);
}

// Without a grid the result is a default mark at 0, 0, with no origin added, unlike markMain.
Mark TicketMarker::markEuroJackpotMain(int n, int f) const {
    const boxes::EuroJackpotGrid& grid = boxes::euroJackpotGrid(layout_);
    if (!grid.main.numbers.perRow) return {};
    return inGrid(grid.main, n, f);
}

// The Euro numbers use the field plan of the main grid, so both shift alike from field to field.
// The check on e guards the table index e - 1.
Mark TicketMarker::markEuroNumber(int e, int f) const {
    const boxes::EuroJackpotGrid& grid = boxes::euroJackpotGrid(layout_);
    if (!grid.main.numbers.perRow || e < 1 || e > static_cast<int>(grid.euro.size())) return {};
    return inField(grid.main.fields, f, grid.euro[static_cast<std::size_t>(e - 1)], grid.euroMmY);
}

// The spot's line picks the height from which rows, gaps and mmY are counted. For CutOptionLine
// the base is cut first, so the fractions of those additions survive.
Mark TicketMarker::place(const boxes::Spot& s, MarkKind kind) const {
    double top = g_.originY;
    if (s.line == boxes::Line::OptionLine) top = g_.optionLineY;
    if (s.line == boxes::Line::CutOptionLine)
        top = wholeMillimetres(g_.optionLineY, g_.adjustOptionY);
    return {col(s.col) + s.gapsX * g_.blockGapX + s.mmX,
            top + s.rows * static_cast<double>(g_.pitchY) + s.gapsY * g_.blockGapY + s.mmY, kind};
}

Mark TicketMarker::optionLineBox(int n) const {
    return place(boxes::lineBox(n), MarkKind::Number);
}

namespace {

// A kind without a yes/no option counts as not chosen, which makes addYesNo take the "no" box.
bool chosen(MarkKind kind, const TicketOptions& o) {
    switch (kind) {
        case MarkKind::Spiel77:
            return o.spiel77;
        case MarkKind::Super6:
            return o.super6;
        case MarkKind::Option3:
            return o.option3;
        case MarkKind::Option4:
            return o.option4;
        case MarkKind::AustrianOption:
            return o.austrianOption;
        default:
            return false;
    }
}

}  // namespace

void TicketMarker::addYesNo(std::vector<Mark>& out, const boxes::YesNo& b, const TicketOptions& o,
                            int colsBack) const {
    const bool yes = chosen(b.kind, o);
    // Not chosen takes the "no" box. Chosen takes the special box if option 4 is on and the table
    // has one, else the normal "yes" box. Many combinations may have no box at all, and then
    // nothing is marked. The spot is a copy, so the shift by colsBack leaves the table alone.
    boxes::Spot s = !yes ? b.no : o.option4 && b.yesWithOption4.exists() ? b.yesWithOption4 : b.yes;
    if (!s.exists()) return;
    s.col -= colsBack;
    out.push_back(place(s, b.kind));
}

void TicketMarker::addStep(std::vector<Mark>& out, boxes::Step step, const boxes::OptionBoxes& b,
                           const TicketOptions& o) const {
    switch (step) {
        case boxes::Step::YesNo:
            for (const boxes::YesNo& yn : b.yesNo)
                addYesNo(out, yn, o, o.systemRows ? b.systemRowsBack : 0);
            break;
        case boxes::Step::DrawDays:
            // drawDays is used directly as an index; a value outside 0..2 marks nothing.
            if (o.drawDays >= 0 && o.drawDays <= 2) {
                const boxes::Spot& s = b.drawDays[static_cast<std::size_t>(o.drawDays)];
                if (s.exists()) out.push_back(place(s, MarkKind::DrawDays));
            }
            break;
        case boxes::Step::Duration:
            // A duration that the table doesn't list gets no mark.
            if (const auto s = boxes::boxOf(b.durations, o.duration))
                out.push_back(place(*s, MarkKind::Duration));
            break;
        case boxes::Step::None:
            break;
    }
}

// The order of the calls is the printing order, with the selection between the yes/no boxes and
// the draw days.
std::vector<Mark> TicketMarker::sixNumberOptions(const TicketOptions& o) const {
    const boxes::OptionBoxes& b = boxes::sixNumberBoxes(game_, layout_);
    std::vector<Mark> out;
    addStep(out, boxes::Step::YesNo, b, o);
    if (const auto s = boxes::boxOf(b.selection, o.selection))
        out.push_back(place(*s, MarkKind::Selection));
    // Here the selection is read as a bit set, while the lookup above takes it as one whole value.
    // A selection of 10 is 8 + 2 and marks jokers[0] and jokers[2], where those boxes exist.
    for (std::size_t q = 0; q < b.jokers.size(); ++q)  // the bits 2, 4, 8
        if (b.jokers[q].exists() && (o.selection & (2 << q)))
            out.push_back(place(b.jokers[q], MarkKind::Selection));
    if (game_ == GameId::Toto) return out;  // the Auswahlwette has no draw days and no duration
    addStep(out, boxes::Step::DrawDays, b, o);
    addStep(out, boxes::Step::Duration, b, o);
    addYesNo(out, b.austrianOption, o, 0);
    return out;
}

std::vector<Mark> TicketMarker::euroMillionenOptions(const TicketOptions& o) const {
    if (layout_ != 12) return {};
    const double YL = g_.optionLineY;
    // Selection 1 goes to column 11, and 10 to column 16. The durations run leftwards, 1 in column
    // 26 and 2 in column 25, two rows below the option line.
    return {{col(o.selection == 10 ? 16 : o.selection + 10), YL, MarkKind::Selection},
            {col(27 - o.duration), YL + 2 * g_.pitchY, MarkKind::Duration}};
}

std::vector<Mark> TicketMarker::euroJackpotOptions(const TicketOptions& o) const {
    const boxes::OptionBoxes& b = boxes::euroJackpotBoxes(layout_);
    std::vector<Mark> out;
    // The table sets the printing order here; a None entry adds nothing.
    for (const boxes::Step step : b.order) addStep(out, step, b, o);
    return out;
}

std::vector<Mark> ticketMarks(GameId game, int layoutIndex, const TicketGeometry& geometry,
                              const TicketRows& rows, int fields, const TicketOptions& options) {
    const TicketMarker m(game, layoutIndex, geometry);
    std::vector<Mark> out;
    // The clamp keeps the index f - 1 inside the rows. With 0 fields the result holds option marks
    // alone.
    fields = fields < 0 ? 0 : fields > kMaxFields ? kMaxFields : fields;
    for (int f = 1; f <= fields; ++f) {
        const TicketField& v = rows[static_cast<std::size_t>(f - 1)];
        // The marker leaves `field` at 0, so each value is stamped with its field here; the option
        // marks appended later keep the 0.
        auto add = [&out, f](Mark mark) {
            mark.field = f;
            out.push_back(mark);
        };
        if (game == GameId::EuroMillionen) {
            // Both Euro games hold five main numbers in positions 0 to 4 and two extra values in 5
            // and 6. The other games hold six numbers, and position 6 counts for SwissLotto alone.
            for (int p = 0; p < 5; ++p)
                if (low(v[p])) add(m.markMain(low(v[p]), f));
            for (int p = 5; p < 7; ++p)
                if (low(v[p])) add(m.markStar(low(v[p]), f));
        } else if (game == GameId::EuroJackpot) {
            for (int p = 0; p < 5; ++p)
                if (low(v[p])) add(m.markEuroJackpotMain(low(v[p]), f));
            for (int p = 5; p < 7; ++p)
                if (low(v[p])) add(m.markEuroNumber(low(v[p]), f));
        } else {
            for (int p = 0; p < 6; ++p)
                if (low(v[p])) add(m.markMain(low(v[p]), f));
            if (game == GameId::SwissLotto && low(v[6])) add(m.markGlueckszahl(low(v[6]), f));
        }
    }
    std::vector<Mark> options_;
    if (game == GameId::EuroMillionen)
        options_ = m.euroMillionenOptions(options);
    else if (game == GameId::EuroJackpot)
        options_ = m.euroJackpotOptions(options);
    else
        options_ = m.sixNumberOptions(options);
    out.insert(out.end(), options_.begin(), options_.end());
    return out;
}

// Uses the same methods as ticketMarks, so a box and the cross for its value have identical
// coordinates. An extraMax of 0 leaves the main numbers alone.
std::vector<Mark> fieldBoxes(GameId game, int layoutIndex, const TicketGeometry& geometry, int f) {
    const TicketMarker m(game, layoutIndex, geometry);
    const TicketCapacity cap = ticketCapacity(game, layoutIndex);
    std::vector<Mark> out;
    for (int n = 1; n <= cap.mainMax; ++n)
        out.push_back(game == GameId::EuroJackpot ? m.markEuroJackpotMain(n, f) : m.markMain(n, f));
    for (int e = 1; e <= cap.extraMax; ++e)
        out.push_back(game == GameId::EuroJackpot     ? m.markEuroNumber(e, f)
                      : game == GameId::EuroMillionen ? m.markStar(e, f)
                                                      : m.markGlueckszahl(e, f));
    for (Mark& b : out) b.field = f;
    return out;
}

std::vector<Mark> takeCrowdedOptionMarks(GameId game, int layoutIndex,
                                         const TicketGeometry& geometry, const TicketRows& rows,
                                         int fields, std::vector<Mark>& marks) {
    fields = fields < 0 ? 0 : fields > kMaxFields ? kMaxFields : fields;
    std::vector<Mark> boxes;
    for (int f = 1; f <= fields; ++f) {
        const TicketField& v = rows[static_cast<std::size_t>(f - 1)];
        if (std::none_of(v.begin(), v.end(), [](std::uint16_t x) { return low(x) != 0; }))
            continue;  // an empty field: its boxes stay blank, a cross near them misleads no one
        const auto b = fieldBoxes(game, layoutIndex, geometry, f);
        boxes.insert(boxes.end(), b.begin(), b.end());
    }
    // Strictly closer than one pitch on both axes: the cross would overlap a number's box
    // (a box of the next row or column, one full pitch away, is fine).
    const double nearX = geometry.pitchX - 1e-6, nearY = geometry.pitchY - 1e-6;
    std::vector<Mark> taken;
    // The predicate also copies each crowded mark before it is erased. It runs once per element,
    // so no mark is recorded twice.
    std::erase_if(marks, [&](const Mark& m) {
        if (m.kind == MarkKind::Number) return false;
        for (const Mark& b : boxes) {
            if (std::abs(b.x - m.x) < nearX && std::abs(b.y - m.y) < nearY) {
                Mark t = m;
                // The boxes were gathered in field order, so a cross near two fields is given the
                // lower field number.
                t.field = b.field;  // the field it would be read on
                taken.push_back(t);
                return true;
            }
        }
        return false;
    });
    return taken;
}

std::string euroNumbersElevenAndTwelve() {
    std::vector<std::string> names;
    for (int l = 0; l < kLayoutCount; ++l)
        if (ticketCapacity(GameId::EuroJackpot, l).extraMax >= 12) names.push_back(layoutName(l));
    std::string text = "Kästchen für die Eurozahlen 11 und 12 haben nur|die Scheine von";
    std::size_t lineStart = text.rfind('|') + 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three names read "A, B und C.", two "A und B.", one "A.". Comparing i + 2 with the size
        // avoids an unsigned underflow when there is a single name.
        const std::string word = names[i] + (i + 2 < names.size()    ? ","
                                             : i + 2 == names.size() ? " und"
                                                                     : ".");
        // Lines of the message box stay short enough for the program's own dialog font.
        if (text.size() - lineStart + 1 + word.size() > 48) {
            text += "|";
            lineStart = text.size();
        } else {
            text += " ";
        }
        text += word;
    }
    return text;
}

std::optional<std::string> valueWithoutBox(GameId game, int layoutIndex, const TicketRows& rows,
                                           int fields) {
    const TicketCapacity cap = ticketCapacity(game, layoutIndex);
    const bool fiveNumbers = game == GameId::EuroMillionen || game == GameId::EuroJackpot;
    const int mainCount = fiveNumbers ? 5 : 6;
    // An exclusive bound: games without an extra value stop after their six numbers, so whatever
    // stands in position 6 raises no message.
    const int lastPosition = fiveNumbers || game == GameId::SwissLotto ? 7 : 6;
    fields = fields < 0 ? 0 : fields > kMaxFields ? kMaxFields : fields;
    for (int f = 1; f <= fields; ++f) {
        for (int p = 0; p < lastPosition; ++p) {
            const int v = low(rows[static_cast<std::size_t>(f - 1)][static_cast<std::size_t>(p)]);
            if (v == 0) continue;
            const bool extra = p >= mainCount;
            if (v <= (extra ? cap.extraMax : cap.mainMax)) continue;
            const char* what = !extra                          ? "Die Zahl "
                               : game == GameId::SwissLotto    ? "Die Glückszahl "
                               : game == GameId::EuroMillionen ? "Die Sternzahl "
                                                               : "Die Eurozahl ";
            std::string text = std::string(what) + std::to_string(v) + " in Feld " +
                               std::to_string(f) + "|hat auf diesem Schein kein Kästchen.";
            // The hint is added for values up to 12 only, since it names the layouts with boxes
            // for 11 and 12 and would not help with a 13.
            if (game == GameId::EuroJackpot && extra && v <= 12)
                text += "|" + euroNumbersElevenAndTwelve();
            return text + "|Es wurde nichts gedruckt.";
        }
    }
    return std::nullopt;
}

}  // namespace zw::tickets
