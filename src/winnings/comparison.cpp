/*
 * Compares all stored rows with one draw at a time and shows how many fall into each winning
 * class. CompareAllRows() draws the fixed screen once and then lets the user step through the
 * known draws. Each step goes through CompareWithDraw(), which writes the draw's figures and has
 * CompareRows() count the classes anew through ClassifyRow() and rowClass(). The counts live in
 * one ComparisonState, which the summary and the winnings report also use, so it has to match the
 * draw on the screen before either is called.
 */
#include "winnings/comparison.h"

#include <string>

#include "draws/calendar.h"
#include "platform/font_table.h"
#include "present/draw.h"
#include "present/palette.h"
#include "winnings/winnings_report.h"

namespace zw {

namespace {

// A draw byte 0 is no value and never matches an empty row position.
bool holds(const std::uint8_t* values, int count, std::uint8_t v) {
    if (v == 0) return false;
    for (int i = 0; i < count; ++i)
        if (values[i] == v) return true;
    return false;
}

// Class by hits for the games with a bonus that doubles every class from 3 (or 2) hits up:
// 6 -> 1/2, 5 -> 3/4, 4 -> 5/6, 3 -> 7/8 (with/without the bonus).
int sixNumberClass(int hits, bool bonus) {
    if (hits < 3 || hits > 6) return 0;
    return 2 * (6 - hits) + (bonus ? 1 : 2);
}

void text(Canvas& c, int x, int y, const std::string& s) {
    c.drawText(x, y, font::Terminal, pal(colour::Black), s, pal(colour::White));
}

constexpr const char* kWinningsButton = "  _Gewinnverteilung  ";
constexpr const char* kAbortButton = "    _Abbruch    ";
constexpr int kMinusX = 404, kPlusX = 424, kStepY = 48;

// The pressed state moves the label by one dot right and down along with the sunken border, so the
// caller has to draw the button again to release it.
void drawStep(Canvas& c, int x, bool pressed, const char* label) {
    DrawBevelBox(c, pressed, 1, x, kStepY, x + 15, kStepY + 19);
    const int off = pressed ? 1 : 0;
    c.drawText(x + 4 + off, kStepY + 4 + off, font::Terminal, pal(colour::Black), label);
}

// The columns stand in the order of the class numbers that rowClass() returns, leaving out classes
// a game does not have. A change to the classes there needs a matching change here.
const char* classHeader(const CurrentGame& g) {
    if (g.isGermanLotto) return "6+S   6   5+S   5   4+S    4    3+S     3      2+S";
    switch (g.id) {
        case GameId::Toto:
            return " 6      5+     5      4      3+     3   Richtige";
        case GameId::AustrianLotto:
            return " 6     5+    5     4+    4     3+    3     0+ Richt.";
        case GameId::SwissLotto:
            return "6+G   6   5+G   5   4+G     4     3+G     3 Richtige";
        case GameId::EuroMillionen:
            return "5** 5* 5  4** 4*  3** 4    2**  3*   3    1**    2*     2";
        default:
            return "5** 5*  5   4**  4*  3** 4    2**  3*    3     1**    2*";
    }
}

}  // namespace

// Returns the class number from 1 up, or 0 for no win. The draw's bytes hold the main numbers
// first and the extra values behind them; `n` is the draw number, which decides whether an extra
// number counts yet.
int rowClass(const CurrentGame& game, const RowValues& row, const std::uint8_t* draw, int n,
             int ticketSuperzahl) {
    if (isUnknown(draw, game.recordSize())) return 0;  // nothing is known to hit
    const int mainCount = game.mainCount();
    int hits = 0;
    for (int i = 0; i < mainCount; ++i)
        if (holds(row.data(), mainCount, draw[i])) ++hits;

    if (game.isGermanLotto) {
        // The Superzahl 0 is stored as 10, because a byte of 0 means that it is not known. A
        // stored 10 thus matches a ticket with 0, while a stored 0 matches no ticket.
        const int sz = draw[6] == 10 ? 0 : draw[6];
        const bool match = draw[6] != 0 && sz == ticketSuperzahl && game.superzahlFromDraw > 0 &&
                           n >= game.superzahlFromDraw;
        // Two hits win only together with the Superzahl; this lies outside the formula, which
        // starts at three.
        if (hits == 2) return match ? 9 : 0;
        return sixNumberClass(hits, match);
    }
    if (game.id == GameId::Toto || game.id == GameId::AustrianLotto) {
        const bool austria = game.id == GameId::AustrianLotto;
        // The bonus number is looked for among the row's own six numbers, not in a separate field
        // of the ticket.
        const bool bonus = holds(row.data(), 6, draw[6]);
        // Six hits use up the whole row, so no bonus can come on top; the formula would also give
        // 2 here.
        if (hits == 6) return 2;
        // Only the Austrian game splits four hits by the bonus, and only it has a class for the
        // bonus without any hit. In Toto four hits give 6 either way.
        if (hits == 4) return bonus && austria ? 5 : 6;
        if (hits == 0) return bonus && austria ? 9 : 0;
        return sixNumberClass(hits, bonus);
    }
    if (game.isSwiss) {
        // Byte 6 holds a Zusatzzahl before the Glückszahl came in; it never matches the row's
        // Glückszahl.
        const bool match = n >= kSwissGlueckszahlFromDraw && draw[6] != 0 && row[6] == draw[6];
        return sixNumberClass(hits, match);
    }
    // The five-number games: s extra numbers of the draw among the row's two.
    int s = 0;
    for (int i = 5; i <= 6; ++i)
        if (holds(row.data() + 5, 2, draw[i])) ++s;
    static constexpr int table[6][3] = {
        // s = 2, 1, 0
        {0, 0, 0}, {11, 0, 0}, {8, 12, 13}, {6, 9, 10}, {4, 5, 7}, {1, 2, 3},
    };
    // The column runs from two extra hits down to none: four numbers with one extra hit read
    // table[4][1], which is class 5.
    const int cls = table[hits][2 - s];
    // EuroJackpot has no class for two numbers without a Euro number.
    if (game.isEuroJackpot && cls == 13) return 0;
    return cls;
}

// Adds one row to the counts. ticketSuperzahl must be set and classCount cleared beforehand, as
// CompareRows() does.
void ClassifyRow(const WinningsContext& ctx, ComparisonState& st, int r, int E) {
    // Stands in for a draw number outside the stored range. Zeros match nothing, so the row gets
    // no class and no memory outside the store is read.
    static const std::array<std::uint8_t, 8> kNoDraw{};
    const std::uint8_t* draw =
        E >= 1 && E <= ctx.draws.drawCount ? ctx.draws.draw(E) : kNoDraw.data();
    if (const int cls = rowClass(ctx.game, rowAt(ctx.rows, r), draw, E, st.ticketSuperzahl))
        ++st.classCount[cls];
}

void CompareRows(const WinningsContext& ctx, ComparisonState& st, int E) {
    st.drawNumber = E;
    // One Superzahl for all rows of a Lotto ticket.
    st.ticketSuperzahl = ctx.rows.rowsSuperzahl;
    // Without this the counts of the draw shown before would be added to the new ones.
    st.classCount.fill(0);
    for (int r = 1; r <= ctx.rows.rowCount; ++r) ClassifyRow(ctx, st, r, E);
}

void CompareWithDraw(const WinningsContext& ctx, ComparisonState& st, Canvas& c, int E) {
    const CurrentGame& g = ctx.game;
    st.drawNumber = E;
    // 1. Date (and the letter of the two early Wednesday draws).
    text(c, 298, 53, drawDate(g.id, E).longDate());
    // Below 1515 two draws share a day, the odd one being A and the even one B: 1513 is A, 1514 is
    // B. From 1515 on a blank takes the letter's place.
    if (g.id == GameId::LottoWednesday) text(c, 250, 53, E >= 1515 ? " " : (E % 2 ? "A" : "B"));
    // 2. The drawn numbers and the extra values.
    const int mainCount = g.mainCount();
    auto value = [&](int i) { return int(ctx.draws.drawValue(E, i)); };
    for (int k = 0; k < mainCount; ++k) text(c, 100 + 32 * k, 85, fixedWidth(value(k), 3));
    // The extra values follow the last main number: x is 260 with five numbers and 292 with six.
    const int x = 100 + 32 * mainCount;
    if (g.isFiveNumberGame) {
        text(c, x, 85, " *" + fixedWidth(value(5), 2) + " *" + fixedWidth(value(6), 2));
    } else {
        int extra = value(6);
        // From the first draw with a Superzahl a stored 10 is shown as 0; before that draw a 10
        // stays a 10.
        if (g.isGermanLotto && extra == 10 && E >= g.superzahlFromDraw) extra = 0;
        // A stored 0 is an extra number nobody knows (the Superzahl 0 is stored as 10): blank,
        // as the draw list shows it, never "( 0)".
        text(c, x + 8, 85, value(6) == 0 ? "(  )" : "(" + fixedWidth(extra, 2) + ")");
    }
    // 3.-5. The figures around the classification.
    DrawComparisonSummary(ctx, st, c, 1);
    // Stands between the two summary calls because the second one needs the fresh counts.
    CompareRows(ctx, st, E);
    DrawComparisonSummary(ctx, st, c, 2);
}

void DrawComparisonScreen(const WinningsContext& ctx, Canvas& c) {
    const CurrentGame& g = ctx.game;
    // The five-number games have longer class headers, so their panels are 40 dots wider.
    const int d = g.isFiveNumberGame ? 40 : 0;
    DrawBevelBox(c, false, 2, 20, 16, 469 + d, 364);
    DrawBevelBox(c, true, 1, 28, 40, 461 + d, 316);
    DrawBevelBox(c, true, 1, 28, 324, 461 + d, 356);
    DrawShadowText(c, font::System, colour::Blue, 138, 36, "Ziehungsvergleich aller Reihen");
    DrawButton(c, ButtonState::Normal, 39, 328, kWinningsButton);
    DrawButton(c, ButtonState::Normal, 230, 328, kAbortButton);
    c.fillRect(29, 41, 459 + d, 314, pal(colour::White));
    c.frameRect(29, 41, 459 + d, 314, pal(colour::Dark));
    if (g.id == GameId::LottoWednesday) {
        // The two early Wednesday draws of a day differ in a letter that stands before "vom:".
        text(c, 40, 53, "Vergleich mit der Ziehung");
        text(c, 258, 53, " vom:");
    } else {
        text(c, 40, 53, "Vergleich mit der Ziehung vom:");
    }
    drawStep(c, kMinusX, false, "-");
    drawStep(c, kPlusX, false, "+");
    // EuroJackpot's header at x = 48 would end on the panel's border.
    text(c, 40, 113, classHeader(g));
    c.line(36, 131, (g.isEuroMillionen ? 457 : 455) + d, 131, pal(colour::Black));
}

void CompareAllRows(WinningsContext& ctx) {
    Ui& ui = ctx.ui;
    if (ctx.draws.drawCount < 1) {
        ui.platform.messageBox("Für dieses Spiel sind keine Ziehungen gespeichert.");
        return;
    }
    // Beyond this check at least one draw is known, so the search for the first one to show cannot
    // come back empty.
    if (ctx.draws.lastKnownDraw(ctx.draws.drawCount) == 0) {
        ui.platform.messageBox(
            "Von den gespeicherten Ziehungen dieses Spiels ist keine bekannt "
            "(alle unbekannt); es gibt nichts zu vergleichen.");
        return;
    }
    Canvas& c = ui.mainCanvas();
    ComparisonState st;
    // The comparison shows known draws only; unknown ones are stepped over.
    auto known = [&](int from, int delta) {
        int n = from;
        while (n + delta >= 1 && n + delta <= ctx.draws.drawCount && ctx.draws.isUnknown(n))
            n += delta;
        return ctx.draws.isUnknown(n) ? 0 : n;
    };
    int E = std::max(known(ctx.draws.drawCount, -1), 1);
    DrawComparisonScreen(ctx, c);
    CompareWithDraw(ctx, st, c, E);
    ctx.statusHint(true);

    auto step = [&](int x, const char* label, int delta) {
        drawStep(c, x, true, label);
        const int next = std::clamp(E + delta, 1, std::max(ctx.draws.drawCount, 1));
        // With draw 99 unknown, a step back from 100 lands on 98. If only unknown draws lie ahead,
        // known() gives 0 and the present draw stays.
        if (const int k = known(next, delta)) E = k;
        CompareWithDraw(ctx, st, c, E);
        ui.platform.sleep(100);
        drawStep(c, x, false, label);
    };
    auto winnings = [&] {
        DrawButton(c, ButtonState::Pressed, 39, 328, kWinningsButton);
        ctx.statusHint(false);
        // The report gets the counts of the draw on the screen, which the last CompareWithDraw()
        // left in `st`.
        WinningsReport(ctx, st, E);
        ctx.statusHint(true);
        DrawButton(c, ButtonState::Normal, 39, 328, kWinningsButton);
    };
    auto inside = [](const Event& e, int x1, int y1, int x2, int y2) {
        return e.x >= x1 && e.x <= x2 && e.y >= y1 && e.y <= y2;
    };

    for (;;) {
        const Event e = ui.nextEvent();
        if (ui.cancelled()) break;
        if (e.type == EventType::Close && e.window == kMainWindow) break;
        // Keys and mouse only set the action, so both ways lead through the same steps below. It
        // starts as None for each event, and other input does nothing.
        enum { None, Winnings, Abort, Minus, Plus } action = None;
        if (e.type == EventType::KeyDown) {
            if (e.key == vk::Escape) action = Abort;
            if (e.key == vk::F1) ui.help("Vergleich");
        } else if (e.type == EventType::Char) {
            if (e.ch == U'g' || e.ch == U'G') action = Winnings;
            if (e.ch == U'a' || e.ch == U'A') action = Abort;
            if (e.ch == U'-') action = Minus;
            if (e.ch == U'+') action = Plus;
        } else if (e.type == EventType::MouseDown && e.window == kMainWindow) {
            // This button leaves at once, without showing the Abbruch button pressed.
            if (e.button == 2) break;
            if (e.button != 1) continue;
            if (inside(e, 40, 329, 218, 352)) action = Winnings;
            if (inside(e, 230, 329, 370, 352)) action = Abort;
            // The two step areas reach slightly beyond the drawn buttons but do not overlap, so a
            // click sets at most one action.
            if (inside(e, 403, 46, 419, 69)) action = Minus;
            if (inside(e, 423, 46, 439, 69)) action = Plus;
        }
        if (action == Winnings) winnings();
        if (action == Minus) step(kMinusX, "-", -1);
        if (action == Plus) step(kPlusX, "+", +1);
        if (action == Abort) {
            DrawButton(c, ButtonState::Pressed, 230, 328, kAbortButton);
            ui.platform.sleep(200);
            break;
        }
    }
}

}  // namespace zw
