/*
 * Paints the statistics charts on a canvas area of 1003 by 434 pixels. DrawStatistic is the way
 * in: for the mode in StatState it first has the counting functions fill the arrays there and then
 * calls the drawing function that reads them, so that order must be kept. Charts of single numbers
 * rank the values through st.rankIndex and share drawRankedColumns, while pairs, triples and runs
 * share drawColumns with a table of positions. The even/odd and low/high charts do their own
 * counting and can refuse to draw. Bars and average lines use the same scale, which is set to 0
 * when there is nothing to show.
 */
#include "stats/charts.h"

#include <algorithm>
#include <cstdio>

#include "draws/calendar.h"
#include "platform/font_table.h"
#include "platform/text.h"
#include "present/draw.h"
#include "present/palette.h"

namespace zw {

namespace {

constexpr int kChartW = 1003, kChartH = 434;
constexpr int kMinusX = 502, kPlusX = 637, kStepY = 2;

const Rgb kInk = pal(colour::Black);

// The sign is ignored and 0 has one digit. Callers pass the largest value of a chart to get the
// field width for all its digit columns.
int digitsOf(int v) {
    int n = 1;
    for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++n;
    return n;
}

void panel(Canvas& c, int x1, int y1, int x2, int y2, int fill = colour::Blue) {
    DrawBevelBox(c, true, 2, x1, y1, x2, y2, fill);
}

// Clears the chart area; with step buttons also writes the date of draw rangeLast.
void header(Canvas& c, const StatInput& in, const StatState& st, bool steps) {
    if (steps) {
        DrawStepButton(c, false, kMinusX, kStepY, "-");
        DrawStepButton(c, false, kPlusX, kStepY, "+");
        c.drawText(526, 4, font::Large, kInk, drawDate(in.game.id, in.rangeLast()).longDate());
    }
    c.drawText(8, 4, font::Large, kInk, st.title);
}

// Number labels sit a little left for two digits, so that they centre over a 16-pixel bar.
int labelX(int x, int number) {
    return number < 10 ? x + 1 : number < 20 ? x - 3 : x - 2;
}

// The number sets the sideways shift and the text is what gets drawn; the two differ for the
// Superzahl, where number 10 is written as "0".
void numberLabel(Canvas& c, int x, int y, int number, const std::string& text, Rgb colour = kInk) {
    c.drawText(labelX(x, number), y, font::Small, colour, text);
}

// The value's digits as a column running down and to the right, in a field of `width`.
void digitColumn(Canvas& c, int x, int y0, int value, int width) {
    // Padding on the left puts the units of all columns at the same height. The value 57 in a
    // field of 3 leaves the first place empty and draws 5 at x + 2, y0 + 13 and 7 at x + 6, y0 +
    // 26. A value longer than the field is not cut but runs further down.
    std::string s = std::to_string(value);
    if (int(s.size()) < width) s.insert(0, std::size_t(width) - s.size(), ' ');
    for (std::size_t k = 1; k <= s.size(); ++k)
        if (s[k - 1] != ' ')
            c.drawText(x + 4 * int(k) - 6, y0 + 13 * (int(k) - 1), font::Small, kInk,
                       s.substr(k - 1, 1));
}

// The black box with the number in white: marks a number of the reference draw.
void mark(Canvas& c, int x, int labelY, int number, const std::string& text) {
    // As wide as the bar, or as the number's digits with a pixel to spare where they are wider
    // (they sit a little left of the bar), so that no digit sticks out of the box.
    const int lx = labelX(x, number), w = c.textWidth(font::Small, text);
    // The label of 10 to 19 starts at x - 3, so its box begins at x - 4. The box is filled before
    // the number is written, or it would cover it.
    c.fillRect(std::min(x, lx - 1), labelY - 1, std::max(x + 16, lx + w), labelY + 15, kInk);
    numberLabel(c, x, labelY, number, text, pal(colour::White));
}

void bar(Canvas& c, int x, int top, int bottom, int colourIndex) {
    DrawBevelBox(c, false, 2, x, top, x + 16, bottom, colourIndex);
}

// Cuts off the fraction, so a small value beside a very large one can end up with a bar of height
// 0.
int scaled(int value, double scale) {
    return int(value * scale);
}

// The numbers of the reference draw that the chart marks.
std::vector<int> referenceNumbers(const StatInput& in, bool extra) {
    // Stays empty without a reference draw, and then contains finds nothing and no number is
    // marked.
    std::vector<int> out;
    const int ref = in.referenceDraw();
    if (ref < 1) return out;
    if (!extra) {
        for (int i = 0; i < in.mainCount(); ++i) out.push_back(in.value(ref, i));
    } else if (in.game.isFiveNumberGame) {
        out = {in.value(ref, 5), in.value(ref, 6)};
    } else if (in.game.isGermanLotto) {
        // Before the first Superzahl the byte holds a Zusatzzahl, which this chart does not show.
        if (ref >= in.game.superzahlFromDraw) out.push_back(in.value(ref, 6));
    } else {
        out.push_back(in.value(ref, 6));
    }
    return out;
}

bool contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

std::string labelText(int number, bool superzahl) {
    return superzahl && number == 10 ? "0" : std::to_string(number);
}

// How many ranked positions a chart of single numbers shows.
int shownPositions(const StatInput& in, bool extra) {
    // Counted from the top rank down: a Superzahl chart takes the ten highest of the n ranked
    // positions.
    if (!extra) return in.n();
    if (in.game.isGermanLotto) return 10;
    if (in.game.isFiveNumberGame) return 12;
    return in.n();
}

// The two ends of the line and the x position of the Ø sign above it.
struct AverageLine {
    int x1, x2, markX;
};

// The dotted average line of the single-number charts.
AverageLine averageLineSpan(const StatInput& in, const StatState& st) {
    AverageLine l{8, 993, 960};
    if (in.game.isEuroMillionen) {
        l.x1 = 1;
        l.x2 = 1000;
    }
    // The 42 main columns start at 12 and stand 20 pixels apart, so they end before 852. The line
    // stops at 851 to stay out of the Glückszahl group on the right.
    if (in.game.isSwiss) {
        l.x2 = 851;
        l.markX = 832;
    }
    if (st.statMode == 18) l.markX = 60;
    return l;
}

void drawToto(Canvas& c, const StatInput& in, int baseY) {
    if (in.game.id == GameId::Toto) DrawPixelText(c, 910, baseY, "TOTO", pal(1));
}

// What drawRankedColumns hands back: the sum for the average, the x where the next column would
// stand, and the order of the numbers, which the overview chart repeats in its lower panel.
struct RankedColumns {
    long sum = 0;
    int nextX = 0;
    std::vector<std::pair<int, int>> columns;  // x, number
};

// The ranked bars from the top position down, with digits, labels and marks; the bars stand on
// `base` and start at x, 20 pixels apart.
RankedColumns drawRankedColumns(Canvas& c, const StatState& st,
                                const std::array<int, kStatSlots>& values, int n, int shown, int x,
                                int base, double scale, int width, const std::vector<int>& refs,
                                bool superzahl) {
    RankedColumns out;
    // Goes from rank n downwards, so the highest value stands at the left. With n = 49 and 10
    // shown it visits ranks 49 to 40; the test for p >= 1 ends it in time when fewer than `shown`
    // ranks exist.
    for (int p = n; p > n - shown && p >= 1; --p, x += 20) {
        const int number = st.rankIndex[p], value = values[number];
        // The value is looked up by number, not by rank: rankIndex translates the one into the
        // other.
        bar(c, x, base - scaled(value, scale), base, st.barColour);
        digitColumn(c, x, 53, value, width);
        const std::string text = labelText(number, superzahl);
        if (contains(refs, number))
            mark(c, x, 33, number, text);
        else
            numberLabel(c, x, 33, number, text);
        out.sum += value;
        out.columns.push_back({x, number});
    }
    out.nextX = x;
    return out;
}

}  // namespace

// One panel of bars for frequencies or gaps, highest first. The values must already be counted;
// the ranking is made here and left in st.rankIndex. Mode 0, the rows' number frequency, comes
// without step buttons and marks.
void DrawRankedBarChart(Canvas& c, const StatInput& in, StatState& st,
                        std::array<int, kStatSlots>& values) {
    const int mode = st.statMode;
    const bool extra = mode == 2 || mode == 4, gapChart = mode == 3 || mode == 4;
    const bool five = in.game.isFiveNumberGame, swiss = in.game.isSwiss;
    const bool superzahl = extra && in.game.isGermanLotto;
    // Numbers start at 1, so the last usable slot of the arrays is kStatSlots - 1.
    const int x0 = five ? 0 : 6, n = std::min(in.n(), kStatSlots - 1);

    c.fillRect(0, 0, kChartW - 1, kChartH - 1, pal(colour::Grey));
    panel(c, x0, 0, 1002 - x0, 29);
    panel(c, x0, 51, 1002 - x0, 435);
    header(c, in, st, mode != 0);
    // Has to come before anything reads st.rankIndex, which the next lines use to find the largest
    // value.
    RankNumbers(in, st, values);

    const int top = values[st.rankIndex[n]];
    // A fourth digit begins at y = 53 + 3 * 13 = 92. Bars of 324 pixels reach up to 431 - 324 =
    // 107 and leave it room, while 332 would take them to 99.
    const int plot = top > 999 ? 324 : 332;
    const int width = digitsOf(top);
    const double scale = top != 0 ? double(plot) / top : 0.0;

    const int shown = shownPositions(in, extra);
    // Only the draw statistics mark the reference draw (not the rows' number frequency).
    const std::vector<int> refs =
        mode >= 1 && mode <= 4 ? referenceNumbers(in, extra) : std::vector<int>{};
    const RankedColumns drawn = drawRankedColumns(c, st, values, n, shown, five ? 3 : 12, 431,
                                                  scale, width, refs, superzahl);
    // Taken from the main columns alone, so the Glückszahl group below does not enter the average.
    const long sum = drawn.sum;
    const int x = drawn.nextX;

    // SwissLotto: the Glückszahl group after one empty column, in natural order.
    if (swiss && (mode == 1 || mode == 3)) {
        c.drawText(864, 4, font::Large, kInk, "Glückszahlen");
        int groupTop = 0;
        // The six Glückszahlen occupy slots 44 to 49 of the same array. The group is scaled by its
        // own largest value, so its bar heights cannot be compared with those of the main numbers.
        for (int g = 1; g <= 6; ++g) groupTop = std::max(groupTop, values[43 + g]);
        const int groupPlot = groupTop > 9999 ? 310 : 332;
        const double groupScale = groupTop != 0 ? double(groupPlot) / groupTop : 0.0;
        const int ref = in.referenceDraw();
        // 0 equals no g in the loop, so nothing is marked without a reference draw or while the
        // range ends before draw 3073.
        const int lucky = ref >= 1 && in.rangeLast() >= 3073 ? in.value(ref, 6) : 0;
        int gx = x + 20;
        for (int g = 1; g <= 6; ++g, gx += 20) {
            const int value = values[43 + g];
            bar(c, gx, 431 - scaled(value, groupScale), 431, st.barColour);
            digitColumn(c, gx, 53, value, digitsOf(groupTop));
            if (g == lucky)
                mark(c, gx, 33, g, std::to_string(g));
            else
                numberLabel(c, gx, 33, g, std::to_string(g));
        }
    }

    drawToto(c, in, 47);

    // Fewer ranks than requested may exist, so the average divides by the columns really drawn.
    const int bars = std::min(shown, n);
    const double average = bars ? double(sum) / bars : 0.0;
    const AverageLine line = averageLineSpan(in, st);
    // Uses the bars' scale, so the line can be read against them: with a largest value of 200 the
    // scale is 1.66, and an average of 122.4 puts the line at 431 - 203 = 228.
    const int ly = 431 - int(average * scale);
    c.line(line.x1, ly, line.x2, ly, kInk, true);
    c.drawText(line.markX, ly - 20, font::Large, kInk, "Ø");

    const int avgX = swiss ? 702 : 830;
    if (!extra && !gapChart) {
        c.drawText(avgX, 4, font::Large, kInk, "Ø = " + formatFixed(average, 1));
    } else if (!extra) {
        c.drawText(avgX, 4, font::Large, kInk, "Ø = " + formatFixed(average, 2));
        // The mean gap to be expected, in brackets beside the observed one: with 6 of 49 numbers
        // per draw a number is due on average every 49/6 = 8.17 draws.
        const std::string expected = "(" + formatFixed(double(n) / in.mainCount(), 2, 4) + ")";
        c.drawText(swiss ? 790 : 920, 4, font::Large, kInk, (five ? " " : "") + expected);
    } else if (superzahl) {
        c.drawText(830, 4, font::Large, kInk, "Ø = " + formatFixed(average, 1, 4));
        // One of ten digits per draw gives a mean gap of 10. By the same reckoning two of 12
        // numbers give the 6.0 below, and a single Zusatzzahl gives n.
        if (gapChart) c.drawText(922, 4, font::Large, kInk, "(10)");
    } else if (five) {
        if (!gapChart)
            c.drawText(830, 4, font::Large, kInk, "Ø = " + formatFixed(average, 1, 4));
        else
            c.drawText(830, 4, font::Large, kInk, "Ø = " + formatFixed(average, 1, 2) + "(6.0)");
    } else {
        c.drawText(830, 4, font::Large, kInk, "Ø = " + formatFixed(average, 1));
        if (gapChart) c.drawText(920, 4, font::Large, kInk, "(" + std::to_string(n) + ")");
    }
}

// Frequencies stand in the upper panel and the gaps of the same numbers hang below them. Both
// arrays must be filled beforehand; modes 17 and 18 pass the counts of the smallest and largest
// numbers in the main arrays.
void DrawOverviewChart(Canvas& c, const StatInput& in, StatState& st,
                       std::array<int, kStatSlots>& freq, std::array<int, kStatSlots>& gap) {
    const int mode = st.statMode;
    const bool extra = mode == 6, minimax = mode == 17 || mode == 18;
    // True only in mode 5, the only overview that has a Glückszahl group. Other places ask
    // in.game.isSwiss directly, because the shorter average line applies in all modes.
    const bool five = in.game.isFiveNumberGame, swiss = in.game.isSwiss && mode == 5;
    const bool superzahl = extra && in.game.isGermanLotto;
    const bool starChart = extra && five;
    const int x0 = five ? 0 : 6, n = std::min(in.n(), kStatSlots - 1);

    c.fillRect(0, 0, kChartW - 1, kChartH - 1, pal(colour::Grey));
    c.fillRect(x0, 249, 960, 271, pal(colour::Grey));
    panel(c, x0, 0, 1002 - x0, 29);
    panel(c, x0, 51, 1002 - x0, 250);
    panel(c, x0, 272, 1002 - x0, 435);
    header(c, in, st, true);
    // Ranks by frequency alone. The lower panel takes over this order, so that the two bars of a
    // number stand in one column.
    RankNumbers(in, st, freq);

    int top;
    // For the smallest and largest numbers the maximum is searched among all counts instead of
    // being read from the top rank, so the scale does not depend on how these modes are ranked.
    if (minimax) {
        top = 0;
        for (int i = 1; i <= n; ++i) top = std::max(top, freq[i]);
    } else {
        top = freq[st.rankIndex[n]];
    }
    const double scale = top != 0 ? 152.0 / top : 0.0;
    const int width = digitsOf(top);
    const int shown = shownPositions(in, extra);
    const std::vector<int> refs = referenceNumbers(in, extra);

    const RankedColumns drawn =
        drawRankedColumns(c, st, freq, n, shown, five ? 3 : 12, 248, scale, width, refs, superzahl);
    const long sum = drawn.sum;
    const auto& columns = drawn.columns;
    // Leaves one column empty between the main numbers and the Glückszahlen; both panels start the
    // group here.
    const int luckyX = drawn.nextX + 20;
    if (swiss) {
        c.drawText(864, 4, font::Large, kInk, "Glückszahlen");
        int groupTop = 0;
        for (int g = 1; g <= 6; ++g) groupTop = std::max(groupTop, freq[43 + g]);
        const double gs = groupTop ? 152.0 / groupTop : 0.0;
        for (int g = 1, gx = luckyX; g <= 6; ++g, gx += 20) {
            bar(c, gx, 248 - scaled(freq[43 + g], gs), 248, st.barColour);
            digitColumn(c, gx, 53, freq[43 + g], digitsOf(groupTop));
            numberLabel(c, gx, 33, g, std::to_string(g));
        }
    }
    drawToto(c, in, 47);
    drawToto(c, in, 268);

    // The number of columns the average is spread over: 12 for stars and Euro numbers, 10 for the
    // Superzahl, otherwise n. It is a double so that the sums divide without losing the fraction,
    // and the same divisor serves the gaps.
    const double divisor = starChart ? 12 : superzahl ? 10 : n;
    const double average = divisor ? sum / divisor : 0.0;
    const AverageLine line = averageLineSpan(in, st);
    const int ly = 248 - int(average * scale);
    c.line(line.x1, ly, line.x2, ly, kInk, true);
    c.drawText(line.markX, ly - 20, font::Large, kInk, "Ø");
    const int avgX = starChart ? 830 : in.game.isSwiss ? 742 : 870;
    c.drawText(avgX, 4, font::Large, kInk, "Ø = " + formatFixed(average, 1, 5));

    // Gaps, hanging from the lower panel's top in the same column order.
    int largest = 0;
    for (int i = 1; i <= n; ++i) largest = std::max(largest, gap[i]);
    // The longest bar must end above its digits: 275 + 105 = 380 for modes 17 and 18, whose digit
    // columns are four high and start at 380, and 275 + 116 = 391 for the others, which start at
    // 393.
    const double gapScale = largest ? (minimax ? 105.0 : 116.0) / largest : 0.0;
    const int gapWidth = minimax ? 4 : 3, gapDigitsY = minimax ? 380 : 393;
    long gapSum = 0;
    // Follows the columns as drawn above, so each gap bar hangs under the frequency bar of its
    // number.
    for (const auto& [cx, number] : columns) {
        bar(c, cx, 275, 275 + scaled(gap[number], gapScale), 11);
        digitColumn(c, cx, gapDigitsY, gap[number], gapWidth);
        const std::string text = labelText(number, superzahl);
        if (contains(refs, number))
            mark(c, cx, 254, number, text);
        else
            numberLabel(c, cx, 254, number, text);
        gapSum += gap[number];
    }
    if (swiss) {
        for (int g = 1, gx = luckyX; g <= 6; ++g, gx += 20) {
            bar(c, gx, 275, 275 + scaled(gap[43 + g], gapScale), 11);
            digitColumn(c, gx, 393, gap[43 + g], 3);
            numberLabel(c, gx, 254, g, std::to_string(g));
        }
    }
    const double gapAverage = divisor ? gapSum / divisor : 0.0;
    // These bars grow downwards, so the average is added to the panel's top edge here, whereas the
    // upper panel subtracts it from the base.
    const int gy = 275 + int(gapAverage * gapScale);
    c.line(five ? 1 : 8, gy, five ? 1000 : in.game.isSwiss ? 851 : 993, gy, kInk, true);
}

namespace {

// The vertical positions of a two-panel column chart. Only the first `numbers` entries of labelY
// and bottomLabelY are used; the upper panel's bars grow up from freqBase and the lower panel's
// grow down from gapFrom.
struct ColumnLayout {
    int numbers;
    int freqTop, freqBottom, gapTop, gapBottom;
    int freqPlot, freqBase, freqDigitsY;
    int labelY[3];
    int rankY;
    int bottomLabelY[3];
    int gapFrom, gapPlot, gapDigitsY, gapDigitsWidth;
};

// The values depend on each other and have to be changed together: the longest gap bar ends at 275
// + 75 = 350, where its digits begin, and three digits of 13 pixels take the space to 389, just
// above the labels at 396.
constexpr ColumnLayout kPairLayout{2,           71,  250,           272, 392, 128, 248, 74,
                                   {33, 53, 0}, 254, {396, 416, 0}, 275, 75,  350, 3};
// The third row of labels costs height, so both plots are lower than in the pair layout, and the
// gap digits get a fourth place.
constexpr ColumnLayout kTripleLayout{
    3, 91, 230, 252, 372, 107, 228, 92, {33, 53, 73}, 234, {376, 396, 416}, 255, 64, 318, 4};

// The two-panel column chart shared by pairs, triples, border pairs, twins and triplets.
// Returns the frequency and gap scales.
std::pair<double, double> drawColumns(Canvas& c, const StatInput& in, StatState& st,
                                      const ColumnLayout& L, const std::vector<Combination>& cols,
                                      int largestGap, bool steps, bool marks) {
    c.fillRect(0, 0, kChartW - 1, kChartH - 1, pal(colour::Grey));
    panel(c, 0, 0, 1002, 29);
    panel(c, 0, L.freqTop, 1002, L.freqBottom);
    panel(c, 0, L.gapTop, 1002, L.gapBottom);
    header(c, in, st, steps);
    // Expects the combinations with the most frequent first, since the scale and the digit width
    // come from the first entry. An empty list leaves just the panels and the title.
    const int top = cols.empty() ? 0 : cols.front().count;
    const double scale = top ? double(L.freqPlot) / top : 0.0;
    const double gapScale = largestGap ? double(L.gapPlot) / largestGap : 0.0;
    const int width = digitsOf(top);
    // Without marks the list stays empty, and every label below takes the plain branch.
    const std::vector<int> refs = marks ? referenceNumbers(in, false) : std::vector<int>{};
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const Combination& col = cols[i];
        // Fifty columns fit: the last one starts at 3 + 20 * 49 = 983 and its bar ends at 999. The
        // number of combinations is not limited here, so the caller has to keep to that.
        const int x = 3 + 20 * int(i);
        bar(c, x, L.freqBase - scaled(col.count, scale), L.freqBase, st.barColour);
        digitColumn(c, x, L.freqDigitsY, col.count, width);
        // For pairs the third value is carried along but not drawn, because L.numbers is 2.
        const int nums[3] = {col.a, col.b, col.c};
        for (int k = 0; k < L.numbers; ++k) {
            const std::string text = std::to_string(nums[k]);
            if (contains(refs, nums[k])) {
                mark(c, x, L.labelY[k], nums[k], text);
                mark(c, x, L.bottomLabelY[k], nums[k], text);
            } else {
                numberLabel(c, x, L.labelY[k], nums[k], text);
                numberLabel(c, x, L.bottomLabelY[k], nums[k], text);
            }
        }
        // The place in the ranking, counted from 1, written between the two panels.
        numberLabel(c, x, L.rankY, int(i) + 1, std::to_string(i + 1));
        bar(c, x, L.gapFrom, L.gapFrom + scaled(col.gap, gapScale), 11);
        digitColumn(c, x, L.gapDigitsY, col.gap, L.gapDigitsWidth);
    }
    // drawRuns needs the scales to put its average lines at the height of the bars; the pair and
    // triple charts ignore them.
    return {scale, gapScale};
}

// 0 for an empty list, which drawColumns turns into a gap scale of 0 instead of dividing by it.
int largestGapOf(const std::vector<Combination>& cols) {
    int g = 0;
    for (const auto& c : cols) g = std::max(g, c.gap);
    return g;
}

// Twins (span 1) and triplets (span 2) from the frequency and gap arrays.
void drawRuns(Canvas& c, const StatInput& in, StatState& st, int span) {
    // Here mainFreq and mainGap are indexed by the first number of a run: slot 7 belongs to 7-8 or
    // 7-8-9. They must have been filled for runs, not for single numbers.
    const int n = std::min(in.n(), kStatSlots - 1);
    RankNumbers(in, st, st.mainFreq);
    std::vector<Combination> cols;
    // Leaves out the `span` lowest ranks, because there are only n - span possible runs: of 49
    // numbers 48 can begin a twin and 47 a triplet.
    for (int p = n; p >= 1 + span; --p) {
        const int x = st.rankIndex[p];
        cols.push_back({x, x + 1, x + 2, st.mainFreq[x], st.mainGap[x]});
    }
    // The gap scale follows the runs shown: the impossible last ones always hold rangeLast.
    int largest = 0;
    for (int i = 1; i <= n - span; ++i) largest = std::max(largest, st.mainGap[i]);
    const ColumnLayout& L = span == 1 ? kPairLayout : kTripleLayout;
    const auto [scale, gapScale] = drawColumns(c, in, st, L, cols, largest, true, true);
    long sum = 0, gapSum = 0;
    for (const auto& col : cols) {
        sum += col.count;
        gapSum += col.gap;
    }
    const double average = n ? double(sum) / n : 0.0;
    const AverageLine line = averageLineSpan(in, st);
    // Drawn after drawColumns, which clears the whole area first and would wipe out the lines.
    const int ly = L.freqBase - int(average * scale);
    c.line(line.x1, ly, line.x2, ly, kInk, true);
    c.drawText(line.markX, ly - 20, font::Large, kInk, "Ø");
    c.drawText(830, 4, font::Large, kInk, "Ø = " + formatFixed(average, 1));
    const int gy = L.gapFrom + int((n ? double(gapSum) / n : 0.0) * gapScale);
    c.line(1, gy, in.game.isSwiss ? 858 : 1000, gy, kInk, true);
}

}  // namespace

// Expects the pairs ordered by falling count. With extraPairs both the step buttons and the marks
// of the reference draw are left out.
void DrawPairChart(Canvas& c, const StatInput& in, StatState& st,
                   const std::vector<Combination>& pairs, bool extraPairs) {
    drawColumns(c, in, st, kPairLayout, pairs, largestGapOf(pairs), !extraPairs, !extraPairs);
}

// Takes its order from the list like the pair chart, but with three labels for each column and
// always with step buttons and marks.
void DrawTripleChart(Canvas& c, const StatInput& in, StatState& st,
                     const std::vector<Combination>& triples) {
    drawColumns(c, in, st, kTripleLayout, triples, largestGapOf(triples), true, true);
}

// Draws from st.mainFreq and st.mainGap, so the twin counts and twin gaps have to be in place
// before the call.
void DrawTwinChart(Canvas& c, const StatInput& in, StatState& st) {
    drawRuns(c, in, st, 1);
}
void DrawTripletChart(Canvas& c, const StatInput& in, StatState& st) {
    drawRuns(c, in, st, 2);
}

namespace {

// Draws one bar for each possible split of the main numbers, from none to all of them low or even.
// It counts for itself and returns false before touching the canvas when the counting fails, so
// the old picture stays.
bool drawDistribution(Canvas& c, const StatInput& in, StatState& st, bool low, bool largeFont) {
    // A reference, so the counts also remain in the StatState after drawing.
    std::array<int, 7>& dist = low ? st.lowDistribution : st.evenDistribution;
    const bool counted = low ? CountLowHigh(in, dist) : CountEvenOdd(in, dist);
    if (!counted) return false;
    c.fillRect(0, 0, kChartW - 1, kChartH - 1, pal(colour::Grey));
    panel(c, 0, 0, 1002, 29);
    panel(c, 0, 51, 1002, 435, colour::Grey);
    DrawStepButton(c, false, kMinusX, kStepY, "-");
    DrawStepButton(c, false, kPlusX, kStepY, "+");
    c.drawText(526, 4, font::Large, kInk, drawDate(in.game.id, in.rangeLast()).longDate());
    c.drawText(8, 4, font::Large, kInk,
               std::string(low ? "Tief/Hoch Verteilung der Gewinn"
                               : "Gerade/Ungerade Verteilung der Gewinn") +
                   in.game.numberWord);
    c.drawText(28, 32, largeFont ? font::Small : font::System, kInk,
               "In den Klammern steht der theoretisch zu erwartente Wert und davor steht der aus "
               "den bisherigen Ziehungen resultierende Wert.");
    const int m = in.mainCount();
    int most = 0;
    for (int k = 0; k <= 6; ++k) most = std::max(most, dist[k]);
    // The fullest class reaches 412 - 321 = 91, which leaves room for its figures 14 pixels
    // higher.
    const double scale = most ? 321.0 / most : 0.0;
    const bool five = in.game.isFiveNumberGame;
    // The expectation is over the draws that were counted: unknown draws are not among them.
    long long drawsCounted = 0;
    for (int k = 0; k <= 6; ++k) drawsCounted += dist[k];
    for (int k = 0; k <= m; ++k) {
        // The step is chosen to fill the panel: six classes of 165 pixels from 6 on, or seven of
        // 141 from 9 on, both reach 996.
        const int x = five ? 6 + 165 * k : 9 + 141 * k;
        const int right = five ? x + 164 : x + 140;
        const int t = five ? x + 48 : x + 36;
        const int top = 412 - int(dist[k] * scale);
        // The shares are whole ten-thousandths, and the product is formed in 64 bits so that no
        // precision is lost before rounding. The same table serves the low/high and the even/odd
        // chart.
        const long long expectedTimes = drawsCounted * in.game.spec().classShare[k];
        // Adding half the divisor makes the integer division round: 50 draws at a share of 1100
        // give 55000, that is 5.5, and (55000 + 5000) / 10000 = 6.
        const long long expected = (expectedTimes + 5000) / 10000;  // halves round up
        c.drawText(t, top - 14, font::Terminal, kInk,
                   formatFixed(dist[k], 0, 3) + "(" + std::to_string(expected) + ")");
        DrawBevelBox(c, false, 1, x, top, right, 412, colour::Bar);
        // Names both parts of the split, so that k = 2 of 6 reads "2xT 4xH" for low and high or
        // "2xG 4xU" for even and odd.
        const std::string label =
            std::to_string(k) + (low ? "xT " : "xG ") + std::to_string(m - k) + (low ? "xH" : "xU");
        DrawShadowText(c, font::Terminal, colour::Black, t, largeFont ? 435 : 432, label);
    }
    return true;
}

}  // namespace

bool DrawEvenOddChart(Canvas& c, const StatInput& in, StatState& st, bool largeFont) {
    return drawDistribution(c, in, st, false, largeFont);
}

bool DrawLowHighChart(Canvas& c, const StatInput& in, StatState& st, bool largeFont) {
    return drawDistribution(c, in, st, true, largeFont);
}

// Counts afresh on every call, because the modes share arrays: mainFreq holds single numbers in
// mode 1, twins in mode 15 and smallest numbers in mode 17. Returns false for a mode without a
// chart here, and also when the even/odd or low/high counting fails.
bool DrawStatistic(Canvas& c, const StatInput& in, StatState& st, bool largeFont) {
    switch (st.statMode) {
        case 1:
            CountFrequencies(in, st);
            DrawRankedBarChart(c, in, st, st.mainFreq);
            return true;
        case 2:
            CountFrequencies(in, st);
            DrawRankedBarChart(c, in, st, st.extraFreq);
            return true;
        case 3:
            ScanGaps(in, st);
            DrawRankedBarChart(c, in, st, st.mainGap);
            return true;
        case 4:
            ScanGaps(in, st);
            DrawRankedBarChart(c, in, st, st.extraGap);
            return true;
        case 5:
        case 6:
            // The overview needs frequencies and gaps together, so both passes run before it is
            // drawn; mode 6 then uses the extra arrays.
            CountFrequencies(in, st);
            ScanGaps(in, st);
            if (st.statMode == 5)
                DrawOverviewChart(c, in, st, st.mainFreq, st.mainGap);
            else
                DrawOverviewChart(c, in, st, st.extraFreq, st.extraGap);
            return true;
        case 7:
            return DrawEvenOddChart(c, in, st, largeFont);
        case 8:
            return DrawLowHighChart(c, in, st, largeFont);
        case 13:
            CountPairs(in, st);
            // The ranking is taken from the counts just made, so CountPairs has to come first;
            // triples and border pairs follow the same order.
            DrawPairChart(c, in, st, TopPairs(in, st));
            return true;
        case 14:
            CountTriples(in, st);
            DrawTripleChart(c, in, st, TopTriples(in, st));
            return true;
        case 15:
            CountTwins(in, st);
            // Twins and triplets need their gaps scanned separately, since drawRuns reads both
            // main arrays and computes neither.
            ScanTwinGaps(in, st);
            DrawTwinChart(c, in, st);
            return true;
        case 16:
            CountTriplets(in, st);
            ScanTripletGaps(in, st);
            DrawTripletChart(c, in, st);
            return true;
        case 17:
        case 18:
            if (st.statMode == 17) {
                CountSmallest(in, st);
                ScanSmallestGaps(in, st);
            } else {
                CountLargest(in, st);
                ScanLargestGaps(in, st);
            }
            // The smallest and the largest number share the overview chart; st.statMode is what
            // tells it to use the four-digit gap columns.
            DrawOverviewChart(c, in, st, st.mainFreq, st.mainGap);
            return true;
        case 19:
            CountBorderPairs(in, st);
            DrawPairChart(c, in, st, TopBorderPairs(in, st));
            return true;
        default:
            return false;
    }
}

}  // namespace zw
