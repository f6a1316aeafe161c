#include "tickets/ticket_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tickets/ticket_constants.h"

namespace zw::tickets {

namespace {

// The reversed grids count in unsigned bytes, as the ticket data always did.
int u8(int v) {
    return static_cast<std::uint8_t>(v);
}

int low(std::uint16_t v) {
    return v & 0xFF;
}

}  // namespace

double TicketMarker::wholeMillimetres(double value, double adjust) {
    // The small epsilon keeps a single-precision 157.0 from becoming 156.
    return std::trunc(value - adjust + 1e-3) + adjust;
}

Mark TicketMarker::markMain(int n, int f) const {
    int i = n - 1;
    const int j = f - 1;
    double c = 0, r = 0, ex = 0, ey = 0;
    switch (layout_) {
        case 9:
        case 0:
        case 3:
        case 4:
        case 5:
        case 6:
        case 8:
        case 10:
        case 11:
        case 13:
        case 14:
        case 18:
            if (layout_ == 9 && j % 2 == 1) i = n + 6;  // the lower field starts a row lower
            c = i % 7 + 7 * (j / 2);
            r = i / 7 + 7 * (j % 2);
            ex = (j / 2) * g_.blockGapX;
            ey = (j % 2) * g_.blockGapY;
            break;
        case 1:
            if (game_ == kToto) {
                c = i % 9 + 11 * (j % 2);
                r = i / 9 + 7 * (j / 2);
            } else {
                c = i % 7 + 8 * (j % 3);
                r = i / 7 + 8 * (j / 3);
            }
            break;
        case 2:
        case 15: {
            const int m = u8(49 - n), g = u8(12 - f);
            c = m % 7 + 7 * (g / 2);
            r = m / 7 + 7 * (g % 2);
            break;
        }
        case 7: {
            const int m = u8(49 - n), g = u8(12 - f);
            c = m % 7 + 7 * (g % 6);
            r = m / 7 + 7 * (g / 6);
            break;
        }
        case 12:
            if (game_ == kEuroMillionen) {
                const int m = u8(80 - n), g = u8(7 - f);
                c = m % 5 + 5 * g;
                r = m / 5;
                ex = g * g_.blockGapX;
            } else {
                const int m = u8(48 - n), g = u8(12 - f);
                c = m % 6 + 6 * (g / 2);
                r = m / 6 + 8 * (g % 2) + 5;
                if ((f == 11 || f == 12) && n % 6 == 0 && n >= 6 && n <= 42) ex = 0.5;
            }
            break;
        case 17: {
            const int m = u8(42 - n), g = u8(14 - f);
            c = m % 6 + 6 * (g / 2);
            r = m / 6 + 7 * (g % 2);
            ex = (g / 2) * g_.blockGapX;
            ey = (g % 2) * g_.blockGapY;
            break;
        }
        default:
            break;
    }
    return {col(c) + ex, row(r) + ey};
}

Mark TicketMarker::markGlueckszahl(int glueckszahl, int f) const {
    const int g = 14 - f, z = glueckszahl - 1;
    double x = wholeMillimetres((g / 2) * g_.blockGapX + (6 * (g / 2) + 5) * g_.pitchX + g_.originX,
                                g_.adjustX);
    double y = wholeMillimetres((g % 2) * g_.blockGapY + (7 * (g % 2) - 1) * g_.pitchY + g_.originY,
                                g_.adjustY);
    if (z <= 2) {
        x -= 4 * z;
    } else {
        // The second row of boxes lies 3 mm higher, half-way between those of the first.
        x -= 4 * (z - 2) - 2;
        y -= 3;
    }
    return {x, y - 0.5};
}

Mark TicketMarker::markStar(int star, int f) const {
    return markMain(starBoxMap(star), f);
}

Mark TicketMarker::markEuroJackpotMain(int n, int f) const {
    const int i = n - 1, j = f - 1;
    switch (layout_) {
        case 0:
        case 5:
        case 8:
        case 11:
        case 18:
            return {col(i % 10 + 11 * (j % 2)) + (j % 2) * g_.blockGapX, row(i / 10 + 9 * (j / 2))};
        case 1:
            return {col(i % 10 + 13 * (j % 2)) - (j % 2) * 1.0, row(i / 10) + 33.0 * (j / 2)};
        case 3:
        case 4:
        case 6:
        case 10:
            return {col(i % 5 + 5 * j) + j * g_.blockGapX, row(i / 5)};
        case 7:
            return {col(i % 5 + 6 * (j % 3)), row(i / 5 + 16 * (j / 3)) + (j / 3) * g_.blockGapY};
        case 9: {
            const int m = u8(50 - n), g = u8(8 - f);
            return {col(m % 5 + 6 * (g % 4)), row(m / 5 + 15 * (g / 4)) + 62.0};
        }
        default:
            return {};
    }
}

Mark TicketMarker::markEuroNumber(int e, int f) const {
    const int i = e - 1, j = f - 1;
    switch (layout_) {
        case 0:
        case 5:
        case 8:
        case 11:
        case 18:
            return {col(i + 11 * (j % 2)) + (j % 2) * g_.blockGapX, row(6 + 9 * (j / 2))};
        case 1:
            return {col(i % 6 + 4 + 13 * (j % 2)) - (j % 2) * 1.0,
                    row(i / 6) + 33.0 * (j / 2) + 22.0};
        case 3:
        case 4:
        case 6:
        case 10: {
            const int m = e + 54;
            return {col(m % 5 + 5 * j) + j * g_.blockGapX, row(m / 5)};
        }
        case 7: {
            int c = 0, r = 0;
            if (i <= 4) {
                c = i, r = 11;
            } else if (i == 5) {
                c = 0, r = 12;
            } else if (i == 6) {
                c = 4, r = 12;
            } else {
                c = i - 7, r = 13;
            }
            return {col(c + 6 * (j % 3)), row(r + 16 * (j / 3)) + (j / 3) * g_.blockGapY};
        }
        case 9: {
            const int m = 10 - e, g = u8(8 - f);
            const int c = e >= 6 ? m : m - 5;
            const int rowOffset = e >= 6 ? 0 : 1;
            return {col(c + 6 * (g % 4)), row(rowOffset + 15 * (g / 4)) + 49.5};
        }
        default:
            return {};
    }
}

Mark TicketMarker::optionLineBox(int n) const {
    // The group term counts n, not n - 1: a box at the end of a group of seven already
    // belongs to the next gap.
    return {col(n - 1) + (n / 7) * g_.blockGapX, g_.optionLineY};
}

std::vector<Mark> TicketMarker::sixNumberOptions(const TicketOptions& o) const {
    using K = MarkKind;
    std::vector<Mark> out;
    auto at = [&out](K kind, double x, double y) { out.push_back({x, y, kind}); };
    auto onLine = [&out, this](K kind, int n) {
        Mark m = optionLineBox(n);
        m.kind = kind;
        out.push_back(m);
    };
    const double YL = g_.optionLineY, X0 = g_.originX, Y0 = g_.originY;
    const double dy = g_.pitchY;
    const bool swiss = game_ == kSwiss;
    std::array<int, 9> t{};
    if (!swiss)
        if (auto table = optionBoxTable(layout_)) t = *table;

    // Step 1: the yes/no options, or the game's selection.
    switch (layout_) {
        case 0:
        case 5:
        case 8:
        case 18: {
            const bool noMarks = layout_ != 5;
            const double xs[3] = {X0 + 104.8, X0 + 122.8, X0 + 141.0};
            const bool yes[3] = {o.spiel77, o.super6, o.option3};
            const K kinds[3] = {K::Spiel77, K::Super6, K::Option3};
            for (int k = 0; k < 3; ++k) {
                if (yes[k])
                    at(kinds[k], xs[k], YL);
                else if (noMarks)
                    at(kinds[k], xs[k], YL + 2 * dy);
            }
            if (o.option4) at(K::Option4, X0 + 141.0, YL + dy);
            break;
        }
        case 1:
            if (game_ == kToto) {
                at(K::Super6, col(o.super6 ? 2 : 3), YL - 1.0);
                at(K::Spiel77, col(o.spiel77 ? -1 : 0), YL - 1.0);
            } else {
                at(K::Super6, col(o.super6 ? 3 : 4), YL - 1.0);
                at(K::Spiel77, col(o.spiel77 ? 0 : 1), YL - 1.0);
                at(K::Option3, col(o.option3 ? 16 : 17) - 0.5, YL - 1.0);
                at(K::Option4, col(o.option4 ? 21 : 22) - 0.5, YL - 1.0);
            }
            break;
        case 2:
            at(K::Super6, col(41 - (o.super6 ? t[0] : t[1])), Y0 - 16.5);
            at(K::Spiel77, col(41 - (o.spiel77 ? t[2] : t[3])), Y0 - 16.5);
            at(K::Option3, col(o.option3 ? 3 : 1), Y0 - 16.5);
            break;
        case 3:
        case 4:
        case 6:
        case 10:
        case 14:
            // Sachsen-Anhalt's grid and option line are those of this family, and so are the
            // first four values of its option-box table: its boxes lie on its option line too,
            // beside its draw-day and duration boxes, and move with the grid.
            onLine(K::Super6, o.super6 ? t[0] : t[1]);
            onLine(K::Spiel77, o.spiel77 ? t[2] : t[3]);
            break;
        case 7:
            at(K::Spiel77, col(o.spiel77 ? 28 : 26), YL);
            at(K::Super6, col(o.super6 ? 35 : 33), YL);
            at(K::Option3, col(o.option3 ? 23 : 19), YL);
            if (o.option4) at(K::Option4, col(21), YL);
            break;
        case 9:
            at(K::Super6, col(o.super6 ? 1 : 3), YL - 1.0);
            at(K::Spiel77, col(o.spiel77 ? 8 : 11), YL - 1.0);
            at(K::Option3, col(o.option3 ? 16 : 19), YL - 1.0);
            break;
        case 11: {
            const int back = o.systemRows ? 3 : 0;
            at(K::Super6, col((o.super6 ? 13 : 16) - back), YL);
            at(K::Spiel77, col((o.spiel77 ? 20 : 23) - back), YL);
            at(K::Option3, col((o.option3 ? 27 : 30) - back), YL);
            at(K::Option4, col((o.option4 ? 33 : 36) - back), YL);
            break;
        }
        case 12:
            at(K::Selection, col(o.selection == 10 ? 17 : o.selection + 11), Y0);
            break;
        case 13:
            at(K::Super6, col(t[0]), row(o.super6 ? 17 : 18));
            at(K::Spiel77, col(t[2]), row(o.spiel77 ? 17 : 18));
            break;
        case 15:
            at(K::Super6, col(o.super6 ? 28 : 26), YL);
            at(K::Spiel77, col(o.spiel77 ? 23 : 21), YL);
            break;
        case 17:
            if (o.selection & 2) at(K::Selection, X0 + 108.5, Y0 - 21.0);
            if (o.selection & 4) at(K::Selection, X0 + 68.5, Y0 - 21.0);
            if (o.selection & 8) at(K::Selection, X0 + 28.5, Y0 - 21.0);
            break;
        default:
            break;
    }
    if (game_ == kToto) return out;

    // Step 2: the draw days.
    const int d = o.drawDays;
    if (d >= 0 && d <= 2) {
        auto day = [&at](double x, double y) { at(K::DrawDays, x, y); };
        switch (layout_) {
            case 0:
            case 5:
            case 8:
            case 18: {
                const double ys[3] = {YL + 2 * dy, YL + dy, YL};
                day(X0 + 43.8, ys[d]);
                break;
            }
            case 1: {
                const int rows[3] = {29, 30, 28};
                day(col(-3), row(rows[d]));
                break;
            }
            case 2: {
                const double xs[3] = {col(25), col(28), col(28)};
                const double ys[3] = {Y0 - 20.5, Y0 - 20.5, Y0 - 16.5};
                day(xs[d], ys[d]);
                break;
            }
            case 3:
            case 4:
            case 6:
            case 10: {
                const double ys[3] = {YL + dy, YL, YL - dy};
                day(col(34) + 4 * g_.blockGapX, ys[d]);
                break;
            }
            case 7: {
                const double ys[3] = {YL, YL + dy, YL + 2 * dy};
                day(col(16), ys[d]);
                break;
            }
            case 9: {
                const double ys[3] = {YL - 1.0, YL - dy, YL - 2 * dy};
                day(X0 + 97.0, ys[d]);
                break;
            }
            case 11: {
                const int cs[3] = {32, 39, 25};
                day(col(cs[d]), YL - 19.0);
                break;
            }
            case 13: {
                const double ys[3] = {YL, YL - dy, YL + dy};
                day(col(29), ys[d]);
                break;
            }
            case 14: {
                const double ys[3] = {YL + dy, YL, YL - dy};
                day(col(29), ys[d]);
                break;
            }
            case 15: {
                const int cs[3] = {12, 14, 17};
                day(col(cs[d]), YL);
                break;
            }
            default:
                break;
        }
    }

    // Step 3: the duration.
    const int k = o.duration;
    auto weeks = [&at](double x, double y) { at(K::Duration, x, y); };
    switch (layout_) {
        case 0:
        case 5:
        case 8:
        case 18:
            if (k >= 0 && k <= 4) weeks(X0 + 76.0 + k * g_.pitchX, YL);
            if (k == 5) weeks(X0 + 76.0, YL + 2 * dy);
            if (k == 7) weeks(X0 + 94.0, YL);
            break;
        case 1: {
            const double YLr = wholeMillimetres(YL, g_.adjustOptionY);
            if (k == 1 || k == 2) weeks(col(k - 4), YLr - 25);
            if (k == 3 || k == 4) weeks(col(k - 6), YLr - 21);
            if (k >= 5 && k <= 7) weeks(col(-2), YLr - 13);
            break;
        }
        case 2:
            if (k >= 0 && k <= 4) weeks(col(41), Y0 - 16.5);
            if (k == 7) weeks(col(17), Y0 - 16.5);
            break;
        case 7:
            if (k >= 0 && k <= 4) weeks(col(12 - k), YL + 2 * dy);
            if (k == 5) weeks(col(12), YL);
            break;
        case 9:
            if (k >= 1 && k <= 4) weeks(col(k + 27), YL - 2 * dy);
            break;
        case 11:
            if (k >= 0 && k <= 4) weeks(col(2 * k + 5), YL - 19.0);
            if (k == 7) weeks(col(13), YL - 19.0);
            if (k == 8) weeks(col(15), YL - 19.0);
            break;
        case 12:
            weeks(col(28 - k), row(2));
            at(K::AustrianOption, col(o.austrianOption ? 28 : 26), row(3));
            break;
        case 13:
        case 14:
            weeks(X0, YL);
            break;
        case 15:
            if (k >= 0 && k <= 4) weeks(col(9 - k), YL);
            if (k >= 5 && k <= 8) weeks(col(0), YL);
            if (k > 8) weeks(col(1), YL);
            break;
        case 17: {
            const int codes[5] = {0, 1, 4, 9, 19};
            const double xs[5] = {105.0, 101.6, 98.2, 94.8, 91.4};
            for (int q = 0; q < 5; ++q)
                if (k == codes[q]) weeks(X0 + xs[q], Y0 - 15.5);
            break;
        }
        default:
            break;
    }
    return out;
}

std::vector<Mark> TicketMarker::euroMillionenOptions(const TicketOptions& o) const {
    if (layout_ != 12) return {};
    const double YL = g_.optionLineY;
    return {{col(o.selection == 10 ? 16 : o.selection + 10), YL, MarkKind::Selection},
            {col(27 - o.duration), YL + 2 * g_.pitchY, MarkKind::Duration}};
}

std::vector<Mark> TicketMarker::euroJackpotOptions(const TicketOptions& o) const {
    using K = MarkKind;
    std::vector<Mark> out;
    auto at = [&out](K kind, double x, double y) { out.push_back({x, y, kind}); };
    const double YL = g_.optionLineY, X0 = g_.originX, dy = g_.pitchY, gy = g_.blockGapY;
    const int k = o.duration;
    switch (layout_) {
        case 0:
        case 8:
        case 18:
        case 5:
            at(K::Duration, col(k >= 0 && k <= 4 ? k + 8 : k == 7 ? 13 : 18), YL);
            if (layout_ == 5) {
                if (o.spiel77) at(K::Spiel77, X0 - 8.0, row(14));
                if (o.super6) at(K::Super6, X0 - 8.0, row(23));
                if (o.option3) at(K::Option3, X0 - 8.0, row(30));
            } else {
                at(K::Spiel77, X0 - 8.0, row(o.spiel77 ? 12 : 14) - 1.0);
                at(K::Super6, X0 - 8.0, row(o.super6 ? 21 : 23) - 1.0);
                at(K::Option3, X0 - 8.0, row(o.option3 ? 30 : 32) - 1.0);
            }
            break;
        case 1: {
            const double YLr = wholeMillimetres(YL, g_.adjustOptionY);
            if (k == 1 || k == 2) at(K::Duration, col(k - 4), YLr - 31);
            if (k == 3 || k == 4) at(K::Duration, col(k - 6), YLr - 27);
            if (k >= 5 && k <= 7) at(K::Duration, col(-2), YLr - 17);
            const double days[3] = {YLr - 60, YLr - 56, YLr - 64};
            if (o.drawDays >= 0 && o.drawDays <= 2) at(K::DrawDays, col(-3), days[o.drawDays]);
            at(K::Super6, col(o.super6 ? 3 : 4), YL - 1.0);
            at(K::Spiel77, col(o.spiel77 ? 0 : 1), YL - 1.0);
            at(K::Option3, col(o.option3 ? 16 : 17) - 1.0, YL - 1.0);
            at(K::Option4, col(o.option4 ? 21 : 22) - 1.0, YL - 1.0);
            break;
        }
        case 3:
        case 4:
        case 6:
        case 10:
            at(K::Duration, col(k >= 0 && k <= 4 ? k + 30 : 35), YL);
            break;
        case 7: {
            const double x = col(18);
            at(K::Duration, x, row(k >= 0 && k <= 4 ? k + 8 : 13));
            at(K::Spiel77, x, row(o.spiel77 ? 18 : 20));
            at(K::Super6, x, row(o.super6 ? 26 : 28) + gy);
            at(K::Option3, x, row(!o.option3 ? 38 : o.option4 ? 36 : 34) + 2 * gy);
            const int days[3] = {4, 3, 2};
            if (o.drawDays >= 0 && o.drawDays <= 2) at(K::DrawDays, x, row(days[o.drawDays]));
            break;
        }
        case 9:
            at(K::Super6, col(o.super6 ? 20 : 18), YL);
            at(K::Spiel77, col(o.spiel77 ? 13 : 11), YL);
            if (k >= 1 && k <= 4) at(K::Duration, col(8 - k), YL - 2 * dy);
            if (k == 5) at(K::Duration, col(7), YL - 3 * dy);
            break;
        case 11:
            at(K::Duration, col(k >= 0 && k <= 4 ? 2 * k : k == 7 ? 10 : 12), YL);
            break;
        default:
            break;
    }
    return out;
}

std::vector<Mark> ticketMarks(GameId game, int layoutIndex, const TicketGeometry& geometry,
                              const TicketRows& rows, int fields, const TicketOptions& options) {
    const TicketMarker m(game, layoutIndex, geometry);
    std::vector<Mark> out;
    fields = fields < 0 ? 0 : fields > kMaxFields ? kMaxFields : fields;
    for (int f = 1; f <= fields; ++f) {
        const TicketField& v = rows[static_cast<std::size_t>(f - 1)];
        auto add = [&out, f](Mark mark) {
            mark.field = f;
            out.push_back(mark);
        };
        if (game == kEuroMillionen) {
            for (int p = 0; p < 5; ++p)
                if (low(v[p])) add(m.markMain(low(v[p]), f));
            for (int p = 5; p < 7; ++p)
                if (low(v[p])) add(m.markStar(low(v[p]), f));
        } else if (game == kEuroJackpot) {
            for (int p = 0; p < 5; ++p)
                if (low(v[p])) add(m.markEuroJackpotMain(low(v[p]), f));
            for (int p = 5; p < 7; ++p)
                if (low(v[p])) add(m.markEuroNumber(low(v[p]), f));
        } else {
            for (int p = 0; p < 6; ++p)
                if (low(v[p])) add(m.markMain(low(v[p]), f));
            if (game == kSwiss && low(v[6])) add(m.markGlueckszahl(low(v[6]), f));
        }
    }
    std::vector<Mark> options_;
    if (game == kEuroMillionen)
        options_ = m.euroMillionenOptions(options);
    else if (game == kEuroJackpot)
        options_ = m.euroJackpotOptions(options);
    else
        options_ = m.sixNumberOptions(options);
    out.insert(out.end(), options_.begin(), options_.end());
    return out;
}

std::vector<Mark> fieldBoxes(GameId game, int layoutIndex, const TicketGeometry& geometry, int f) {
    const TicketMarker m(game, layoutIndex, geometry);
    const TicketCapacity cap = ticketCapacity(game, layoutIndex);
    std::vector<Mark> out;
    for (int n = 1; n <= cap.mainMax; ++n)
        out.push_back(game == kEuroJackpot ? m.markEuroJackpotMain(n, f) : m.markMain(n, f));
    for (int e = 1; e <= cap.extraMax; ++e)
        out.push_back(game == kEuroJackpot     ? m.markEuroNumber(e, f)
                      : game == kEuroMillionen ? m.markStar(e, f)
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
    std::erase_if(marks, [&](const Mark& m) {
        if (m.kind == MarkKind::Number) return false;
        for (const Mark& b : boxes) {
            if (std::abs(b.x - m.x) < nearX && std::abs(b.y - m.y) < nearY) {
                Mark t = m;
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
        if (ticketCapacity(kEuroJackpot, l).extraMax >= 12) names.push_back(layoutName(l));
    std::string text = "Kästchen für die Eurozahlen 11 und 12 haben nur|die Scheine von";
    std::size_t lineStart = text.rfind('|') + 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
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
    const bool fiveNumbers = game == kEuroMillionen || game == kEuroJackpot;
    const int mainCount = fiveNumbers ? 5 : 6;
    const int lastPosition = fiveNumbers || game == kSwiss ? 7 : 6;
    fields = fields < 0 ? 0 : fields > kMaxFields ? kMaxFields : fields;
    for (int f = 1; f <= fields; ++f) {
        for (int p = 0; p < lastPosition; ++p) {
            const int v = low(rows[static_cast<std::size_t>(f - 1)][static_cast<std::size_t>(p)]);
            if (v == 0) continue;
            const bool extra = p >= mainCount;
            if (v <= (extra ? cap.extraMax : cap.mainMax)) continue;
            const char* what = !extra                   ? "Die Zahl "
                               : game == kSwiss         ? "Die Glückszahl "
                               : game == kEuroMillionen ? "Die Sternzahl "
                                                        : "Die Eurozahl ";
            std::string text = std::string(what) + std::to_string(v) + " in Feld " +
                               std::to_string(f) + "|hat auf diesem Schein kein Kästchen.";
            if (game == kEuroJackpot && extra && v <= 12)
                text += "|" + euroNumbersElevenAndTwelve();
            return text + "|Es wurde nichts gedruckt.";
        }
    }
    return std::nullopt;
}

}  // namespace zw::tickets
