// Every layout's boxes where the engine always put them: the number grids and option boxes of
// every printable layout, at the neutral adjustment, against the positions the marker gave
// before its layouts became tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tickets/ticket_layouts.h"
#include "tickets/ticket_marks.h"

namespace zw::tickets {
namespace {

// Positions in millimetres at the neutral adjustment, to a hundredth; "-" where no box is.
std::string at(const std::vector<Mark>& marks) {
    // An empty list has to give a visible token. optionBoxes keeps one entry for each tested
    // value, and its section step recognises a kind without boxes by this exact "-".
    if (marks.empty()) return "-";
    // Marks are joined in the order given, x before y, so two boxes read "19.50/9.50+40.50/34.40".
    // A change in the order of the marks therefore changes the text as much as a moved box does.
    std::string out;
    // formatFixed, not printf: the same text under a German locale's decimal comma.
    for (const Mark& m : marks)
        out += (out.empty() ? "" : "+") + formatFixed(m.x, 2) + "/" + formatFixed(m.y, 2);
    return out;
}

// The number boxes of a layout: first and last main number and extra value in the first and
// the last field; on EuroJackpot tickets every Euro number of the first field.
std::string numberBoxes(GameId game, int layout) {
    // 125 is the neutral adjustment in both directions, and one step is 0.2 mm: the first Lotto
    // box of layout 0 lies at 19.50 mm here and at 19.70 mm with 126. The last argument selects
    // the feed that is not centred. The result is dereferenced unchecked, so game and layout must
    // be a pair that has a geometry.
    const TicketGeometry g = *ticketGeometry(game, layout, 125, 125, false);
    const TicketMarker m(game, layout, g);
    // The highest values depend on the layout as well as on the game: Lotto's 46 has no box on the
    // Austrian grid. Taking the limits from here keeps the calls below on numbers that have a box.
    const TicketCapacity cap = ticketCapacity(game, layout);
    const bool ej = game == GameId::EuroJackpot;
    // EuroJackpot numbers go through a method of their own; the other games share markMain.
    auto main = [&](int n, int f) { return ej ? m.markEuroJackpotMain(n, f) : m.markMain(n, f); };
    auto extra = [&](int e, int f) {
        // The last branch also catches games that have no extra value at all. It is not reached
        // for them, because both callers below are bounded by cap.extraMax.
        return ej                              ? m.markEuroNumber(e, f)
               : game == GameId::EuroMillionen ? m.markStar(e, f)
                                               : m.markGlueckszahl(e, f);
    };
    std::string out;
    // The first and the last field span the ticket, so a wrong pitch, block gap or fill direction
    // shows in at least one of their corners. On layout 2 field 1 starts at 178.20/88.00 and the
    // last field ends at 22.40/36.00, since that ticket is filled from the bottom right.
    for (int f : {1, fieldsPerTicket(game, layout)}) {
        // The lowest and the highest number give opposite corners of a full grid. On layout 0
        // number 1 is at 19.50/9.50 and 49 at 40.50/34.40, which is six columns of 3.50 mm and six
        // rows of 4.15 mm.
        out += at({main(1, f), main(cap.mainMax, f)}) + " ";
        // Without extra values nothing is appended, not even "-", so the German Lotto cases hold
        // just two groups.
        if (cap.extraMax) out += at({extra(1, f), extra(cap.extraMax, f)}) + " ";
    }
    // First and last would not show an irregular row. On layout 7 Euro number 6 is at 7.50/65.50
    // and 7 already at 25.50/65.50, with the three columns between them left out.
    if (ej)
        for (int e = 1; e <= cap.extraMax; ++e) out += at({extra(e, 1)}) + " ";
    // Each group ends in a space and the last one is not trimmed, so the expected literals in the
    // table must end in a space too.
    return out;
}

// The option boxes, each kind where the layout has any: the yes/no choices all taken and none
// taken (option 3 without option 4 and the rows of a wheel system where they move a box), each
// draw day, each duration, each selection and the Austrian option.
std::string optionBoxes(GameId game, int layout) {
    const TicketGeometry g = *ticketGeometry(game, layout, 125, 125, false);
    const TicketMarker m(game, layout, g);
    // Runs the options through the game's own method and keeps the marks of the wanted kinds. One
    // set of options yields marks of several kinds at once, and the filter lets each section look
    // at its own boxes alone.
    auto boxes = [&](const TicketOptions& o, std::initializer_list<MarkKind> kinds) {
        // Toto, Swiss Lotto and Austrian Lotto all take the last branch together with Lotto; only
        // the two five-number games have methods of their own.
        const std::vector<Mark> all = game == GameId::EuroMillionen ? m.euroMillionenOptions(o)
                                      : game == GameId::EuroJackpot ? m.euroJackpotOptions(o)
                                                                    : m.sixNumberOptions(o);
        std::vector<Mark> out;
        // Looping over the marks, not over the kinds, keeps the engine's order. That is why layout
        // 1 lists its yes boxes as 28.15 before 17.20.
        for (const Mark& k : all)
            if (std::find(kinds.begin(), kinds.end(), k.kind) != kinds.end()) out.push_back(k);
        return at(out);
    };
    std::string out;
    auto section = [&out](const char* name, const std::vector<std::string>& entries) {
        // A kind with no box for any tested value loses its heading as well. Once a single value
        // has a box, the "-" entries stay, so an entry's place in the list still tells which value
        // it belongs to.
        if (std::all_of(entries.begin(), entries.end(), [](const auto& e) { return e == "-"; }))
            return;
        // The separator goes in front of a heading, so this text has no trailing space, unlike the
        // one from numberBoxes.
        out += (out.empty() ? "" : " ") + std::string(name);
        for (const std::string& e : entries) out += " " + e;
    };
    using K = MarkKind;
    // Deduced as an initializer_list whose backing array lives as long as this variable, so it can
    // be handed to boxes repeatedly.
    const auto yesNo = {K::Spiel77, K::Super6, K::Option3, K::Option4};
    TicketOptions yes;
    yes.spiel77 = yes.super6 = yes.option3 = yes.option4 = true;
    // Both copies must be taken after all four choices are set, because each is meant to differ
    // from "yes" in one member only.
    TicketOptions option3 = yes, system = yes;
    option3.option4 = false;
    system.systemRows = true;
    section("yes", {boxes(yes, yesNo)});
    // Default options take none of the choices. Layout 5 marks nothing for a refused choice, so
    // its cases have no "no" section.
    section("no", {boxes({}, yesNo)});
    // Only the Option3 kind is compared, since option 4's own box may change with its choice and
    // would hide the question asked here. EuroJackpot on layout 7 is the one case that differs:
    // 88.50/142.90 without option 4 against 88.50/149.90 with it.
    if (boxes(option3, {K::Option3}) != boxes(yes, {K::Option3}))
        section("option3", {boxes(option3, {K::Option3})});
    // Written only where the rows of a wheel system move something. On Lotto layout 11 all four
    // boxes go 10.80 mm to the left, the first from 58.80 to 48.00.
    if (boxes(system, yesNo) != boxes(yes, yesNo)) section("system", {boxes(system, yesNo)});
    std::vector<std::string> days, weeks, selections;
    // Fresh options in each round keep one value from leaking into the next. The entries follow
    // the value, not the position: on layout 0 they read 87.80, 83.65, 79.50, so the boxes go
    // upwards as the value rises.
    for (int d = 0; d <= 2; ++d) {
        TicketOptions o;
        o.drawDays = d;
        days.push_back(boxes(o, {K::DrawDays}));
    }
    // Eleven entries, one for each value in this order. On layout 17 the values 0, 1, 4, 9 and 19
    // have boxes and the others read "-"; on EuroJackpot layout 3 every value from 5 on falls on
    // the same box at 156.00/91.50.
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19}) {
        TicketOptions o;
        o.duration = k;
        weeks.push_back(boxes(o, {K::Duration}));
    }
    // Layout 17 reads the selection as a sum of bits: 2 marks 118.50, 4 marks 78.50, 8 marks
    // 38.50, and 1 marks nothing. So 3 looks like 2, 10 gives two crosses and 14 all three. Layout
    // 12 instead gives each of these values a single box, 10 at 69.60 for Austrian Lotto and 14 at
    // 100.00.
    for (int s : {0, 1, 2, 3, 4, 5, 10, 2 + 4 + 8}) {
        TicketOptions o;
        o.selection = s;
        selections.push_back(boxes(o, {K::Selection}));
    }
    TicketOptions austrian;
    austrian.austrianOption = true;
    // The order of the sections is part of the expected text; a new section needs the same place
    // in the table's literals.
    section("days", days);
    section("weeks", weeks);
    section("selection", selections);
    // Both states are listed because Austrian Lotto marks a box either way, 111.40/19.20 when
    // taken and 103.80/19.20 when not.
    section("austrian", {boxes(austrian, {K::AustrianOption}), boxes({}, {K::AustrianOption})});
    return out;
}

// Layouts that print alike share a case.
struct Case {
    GameId game;
    // Each layout listed is checked on its own against the same two strings.
    std::vector<int> layouts;
    // The exact result of numberBoxes, trailing space included.
    const char* numbers;
    // The exact result of optionBoxes, with no space at either end.
    const char* options;
};

// Computed once from the marker's former switch statements.
const Case kCases[] = {
    {GameId::LottoSaturday,
     {0, 18},
     "19.50/9.50+40.50/34.40 177.30/40.35+198.30/65.25 ",
     "yes 124.30/79.50+142.30/79.50+160.50/79.50+160.50/83.65 no "
     "124.30/87.80+142.30/87.80+160.50/87.80 days 63.30/87.80 63.30/83.65 63.30/79.50 weeks "
     "95.50/79.50 99.00/79.50 102.50/79.50 106.00/79.50 109.50/79.50 95.50/87.80 - 113.50/79.50 - "
     "- -"},
    {GameId::LottoSaturday,
     {1},
     "17.20/34.60+39.10/58.60 75.60/162.60+97.50/186.60 ",
     "yes 28.15/199.00+17.20/199.00+75.10/199.00+93.35/199.00 no "
     "31.80/199.00+20.85/199.00+78.75/199.00+97.00/199.00 days 6.25/150.60 6.25/154.60 6.25/146.60 "
     "weeks - 6.25/175.00 9.90/175.00 6.25/179.00 9.90/179.00 9.90/187.00 9.90/187.00 9.90/187.00 "
     "- - -"},
    {GameId::LottoSaturday,
     {2},
     "178.20/88.00+155.40/64.00 45.20/60.00+22.40/36.00 ",
     "yes 71.80/19.50+52.80/19.50+33.80/19.50 no 64.20/19.50+45.20/19.50+26.20/19.50 days "
     "117.40/15.50 128.80/15.50 128.80/19.50 weeks 178.20/19.50 178.20/19.50 178.20/19.50 "
     "178.20/19.50 178.20/19.50 - - 87.00/19.50 - - -"},
    {GameId::LottoSaturday,
     {3, 4, 6, 10},
     "26.00/13.00+47.60/38.80 154.00/43.10+175.60/68.90 ",
     "yes 73.60/86.00+91.60/86.00 no 80.80/86.00+99.20/86.00 days 150.00/90.30 150.00/86.00 "
     "150.00/81.70"},
    {GameId::LottoSaturday,
     {5},
     "19.50/10.00+40.50/34.90 177.30/40.85+198.30/65.75 ",
     "yes 124.30/80.00+142.30/80.00+160.50/80.00+160.50/84.15 days 63.30/88.30 63.30/84.15 "
     "63.30/80.00 weeks 95.50/80.00 99.00/80.00 102.50/80.00 106.00/80.00 109.50/80.00 95.50/88.30 "
     "- 113.50/80.00 - - -"},
    {GameId::LottoSaturday,
     {7},
     "171.00/83.50+147.00/56.50 31.00/52.00+7.00/25.00 ",
     "yes 119.00/3.00+147.00/3.00+99.00/3.00+91.00/3.00 no 111.00/3.00+139.00/3.00+83.00/3.00 days "
     "71.00/3.00 71.00/7.50 71.00/12.00 weeks 55.00/12.00 51.00/12.00 47.00/12.00 43.00/12.00 "
     "39.00/12.00 55.00/3.00 - - - - -"},
    {GameId::LottoSaturday,
     {8},
     "19.50/10.00+40.50/34.90 177.30/40.85+198.30/65.75 ",
     "yes 124.30/80.00+142.30/80.00+160.50/80.00+160.50/84.15 no "
     "124.30/88.30+142.30/88.30+160.50/88.30 days 63.30/88.30 63.30/84.15 63.30/80.00 weeks "
     "95.50/80.00 99.00/80.00 102.50/80.00 106.00/80.00 109.50/80.00 95.50/88.30 - 113.50/80.00 - "
     "- -"},
    {GameId::LottoSaturday,
     {9},
     "14.00/15.00+39.20/40.50 161.00/49.00+186.20/74.50 ",
     "yes 18.20/94.00+47.60/94.00+81.20/94.00 no 26.60/94.00+60.20/94.00+93.80/94.00 days "
     "111.00/94.00 111.00/90.75 111.00/86.50 weeks - 131.60/86.50 135.80/86.50 140.00/86.50 "
     "144.20/86.50 - - - - - -"},
    {GameId::LottoSaturday,
     {11},
     "12.00/8.50+33.60/31.30 138.00/35.10+159.60/57.90 ",
     "yes 58.80/85.00+84.00/85.00+109.20/85.00+130.80/85.00 no "
     "69.60/85.00+94.80/85.00+120.00/85.00+141.60/85.00 system "
     "48.00/85.00+73.20/85.00+98.40/85.00+120.00/85.00 days 127.20/66.00 152.40/66.00 102.00/66.00 "
     "weeks 30.00/66.00 37.20/66.00 44.40/66.00 51.60/66.00 58.80/66.00 - - 58.80/66.00 "
     "66.00/66.00 - -"},
    {GameId::LottoSaturday,
     {13},
     "20.80/14.50+43.30/40.00 152.05/44.25+174.55/69.75 ",
     "yes 95.80/86.75+77.05/86.75 no 95.80/91.00+77.05/91.00 days 129.55/86.50 129.55/82.25 "
     "129.55/90.75 weeks 20.80/86.50 20.80/86.50 20.80/86.50 20.80/86.50 20.80/86.50 20.80/86.50 "
     "20.80/86.50 20.80/86.50 20.80/86.50 20.80/86.50 20.80/86.50"},
    {GameId::LottoSaturday,
     {14},
     "26.50/13.20+47.50/38.70 151.50/42.95+172.50/68.45 ",
     "yes 73.00/86.50+90.50/86.50 no 80.00/86.50+98.00/86.50 days 128.00/90.75 128.00/86.50 "
     "128.00/82.25 weeks 26.50/86.50 26.50/86.50 26.50/86.50 26.50/86.50 26.50/86.50 26.50/86.50 "
     "26.50/86.50 26.50/86.50 26.50/86.50 26.50/86.50 26.50/86.50"},
    {GameId::LottoSaturday,
     {15},
     "177.80/89.25+155.00/60.75 44.80/56.00+22.00/27.50 ",
     "yes 128.40/13.50+109.40/13.50 no 120.80/13.50+101.80/13.50 days 67.60/13.50 75.20/13.50 "
     "86.60/13.50 weeks 56.20/13.50 52.40/13.50 48.60/13.50 44.80/13.50 41.00/13.50 22.00/13.50 "
     "22.00/13.50 22.00/13.50 22.00/13.50 25.80/13.50 25.80/13.50"},
    {GameId::LottoSaturday,
     {17},
     "156.76/87.00+139.96/63.00 48.46/48.00+31.66/24.00 ",
     "weeks 115.00/8.50 111.60/8.50 - - 108.20/8.50 - - - - 104.80/8.50 101.40/8.50 selection - - "
     "118.50/3.00 118.50/3.00 78.50/3.00 78.50/3.00 118.50/3.00+38.50/3.00 "
     "118.50/3.00+78.50/3.00+38.50/3.00"},
    {GameId::Toto,
     {1},
     "22.50/30.00+51.70/46.00 62.65/170.00+91.85/186.00 ",
     "yes 29.80/199.00+18.85/199.00 no 33.45/199.00+22.50/199.00"},
    {GameId::AustrianLotto,
     {12},
     "138.00/85.50+130.40/58.20 24.00/54.30+16.40/27.00 ",
     "weeks 111.40/15.30 107.60/15.30 103.80/15.30 100.00/15.30 96.20/15.30 92.40/15.30 "
     "88.60/15.30 84.80/15.30 81.00/15.30 77.20/15.30 39.20/15.30 selection 46.80/7.50 50.60/7.50 "
     "54.40/7.50 58.20/7.50 62.00/7.50 65.80/7.50 69.60/7.50 100.00/7.50 austrian 111.40/19.20 "
     "103.80/19.20"},
    {GameId::EuroMillionen,
     {12},
     "137.20/86.00+122.00/50.90 133.40/43.10+137.20/39.20 42.20/86.00+27.00/50.90 "
     "38.40/43.10+42.20/39.20 ",
     "weeks 110.60/15.80 106.80/15.80 103.00/15.80 99.20/15.80 95.40/15.80 91.60/15.80 87.80/15.80 "
     "84.00/15.80 80.20/15.80 76.40/15.80 38.40/15.80 selection 46.00/8.00 49.80/8.00 53.60/8.00 "
     "57.40/8.00 61.20/8.00 65.00/8.00 68.80/8.00 99.20/8.00"},
    {GameId::SwissLotto,
     {17},
     "156.76/87.00+139.96/63.00 156.00/58.50+146.00/55.50 26.80/48.00+10.00/24.00 "
     "26.00/19.50+16.00/16.50 ",
     "weeks 115.00/8.50 111.60/8.50 - - 108.20/8.50 - - - - 104.80/8.50 101.40/8.50 selection - - "
     "118.50/3.00 118.50/3.00 78.50/3.00 78.50/3.00 118.50/3.00+38.50/3.00 "
     "118.50/3.00+78.50/3.00+38.50/3.00"},
    {GameId::EuroJackpot,
     {0, 18},
     "14.40/28.40+51.30/42.88 14.40/50.12+51.30/50.12 59.50/158.72+96.40/173.20 "
     "59.50/180.44+96.40/180.44 14.40/50.12 18.50/50.12 22.60/50.12 26.70/50.12 30.80/50.12 "
     "34.90/50.12 39.00/50.12 43.10/50.12 47.20/50.12 51.30/50.12 ",
     "yes 6.40/70.84+6.40/103.42+6.40/136.00 no 6.40/78.08+6.40/110.66+6.40/143.24 weeks "
     "47.20/189.00 51.30/189.00 55.40/189.00 59.50/189.00 63.60/189.00 88.20/189.00 88.20/189.00 "
     "67.70/189.00 88.20/189.00 88.20/189.00 88.20/189.00"},
    {GameId::EuroJackpot,
     {1},
     "17.20/28.50+50.50/44.50 32.00/50.50+50.50/54.50 64.30/160.50+97.60/176.50 "
     "79.10/182.50+97.60/186.50 32.00/50.50 35.70/50.50 39.40/50.50 43.10/50.50 46.80/50.50 "
     "50.50/50.50 32.00/54.50 35.70/54.50 39.40/54.50 43.10/54.50 46.80/54.50 50.50/54.50 ",
     "yes 28.30/198.00+17.20/198.00+75.40/198.00+93.90/198.00 no "
     "32.00/198.00+20.90/198.00+79.10/198.00+97.60/198.00 days 6.10/139.00 6.10/143.00 6.10/135.00 "
     "weeks - 6.10/168.00 9.80/168.00 6.10/172.00 9.80/172.00 9.80/182.00 9.80/182.00 9.80/182.00 "
     "- - -"},
    {GameId::EuroJackpot,
     {3, 4, 6, 10},
     "30.00/18.00+44.40/56.70 30.00/65.30+33.60/73.90 140.00/18.00+154.40/56.70 "
     "140.00/65.30+143.60/73.90 30.00/65.30 33.60/65.30 37.20/65.30 40.80/65.30 44.40/65.30 "
     "30.00/69.60 33.60/69.60 37.20/69.60 40.80/69.60 44.40/69.60 30.00/73.90 33.60/73.90 ",
     "weeks 138.00/91.50 141.60/91.50 145.20/91.50 148.80/91.50 152.40/91.50 156.00/91.50 "
     "156.00/91.50 156.00/91.50 156.00/91.50 156.00/91.50 156.00/91.50"},
    {GameId::EuroJackpot,
     {5},
     "14.40/28.40+51.30/42.88 14.40/50.12+51.30/50.12 59.50/158.72+96.40/173.20 "
     "59.50/180.44+96.40/180.44 14.40/50.12 18.50/50.12 22.60/50.12 26.70/50.12 30.80/50.12 "
     "34.90/50.12 39.00/50.12 43.10/50.12 47.20/50.12 51.30/50.12 ",
     "yes 6.40/79.08+6.40/111.66+6.40/137.00 weeks 47.20/189.00 51.30/189.00 55.40/189.00 "
     "59.50/189.00 63.60/189.00 88.20/189.00 88.20/189.00 67.70/189.00 88.20/189.00 88.20/189.00 "
     "88.20/189.00"},
    {GameId::EuroJackpot,
     {7},
     "7.50/23.50+25.50/55.00 7.50/62.00+25.50/69.00 61.50/135.90+79.50/167.40 "
     "61.50/174.40+79.50/181.40 7.50/62.00 12.00/62.00 16.50/62.00 21.00/62.00 25.50/62.00 "
     "7.50/65.50 25.50/65.50 7.50/69.00 12.00/69.00 16.50/69.00 21.00/69.00 25.50/69.00 ",
     "yes 88.50/86.50+88.50/114.70+88.50/149.90 no 88.50/93.50+88.50/121.70+88.50/156.90 option3 "
     "88.50/142.90 days 88.50/37.50 88.50/34.00 88.50/30.50 weeks 88.50/51.50 88.50/55.00 "
     "88.50/58.50 88.50/62.00 88.50/65.50 88.50/69.00 88.50/69.00 88.50/69.00 88.50/69.00 "
     "88.50/69.00 88.50/69.00"},
    {GameId::EuroJackpot,
     {8},
     "14.40/28.40+51.30/42.88 14.40/50.12+51.30/50.12 59.50/191.30+96.40/205.78 "
     "59.50/213.02+96.40/213.02 14.40/50.12 18.50/50.12 22.60/50.12 26.70/50.12 30.80/50.12 "
     "34.90/50.12 39.00/50.12 43.10/50.12 47.20/50.12 51.30/50.12 ",
     "yes 6.40/70.84+6.40/103.42+6.40/136.00 no 6.40/78.08+6.40/110.66+6.40/143.24 weeks "
     "47.20/221.80 51.30/221.80 55.40/221.80 59.50/221.80 63.60/221.80 88.20/221.80 88.20/221.80 "
     "67.70/221.80 88.20/221.80 88.20/221.80 88.20/221.80"},
    {GameId::EuroJackpot,
     {9},
     "99.90/162.80+83.10/125.00 99.90/116.70+83.10/112.50 24.30/99.80+7.50/62.00 "
     "24.30/53.70+7.50/49.50 99.90/116.70 95.70/116.70 91.50/116.70 87.30/116.70 83.10/116.70 "
     "99.90/112.50 95.70/112.50 91.50/112.50 87.30/112.50 83.10/112.50 ",
     "yes 91.50/24.00+62.10/24.00 no 83.10/24.00+53.70/24.00 weeks - 36.90/15.60 32.70/15.60 "
     "28.50/15.60 24.30/15.60 36.90/11.40 - - - - -"},
    {GameId::EuroJackpot,
     {11},
     "18.00/44.00+52.20/58.40 18.00/65.60+52.20/65.60 59.80/173.60+94.00/188.00 "
     "59.80/195.20+94.00/195.20 18.00/65.60 21.80/65.60 25.60/65.60 29.40/65.60 33.20/65.60 "
     "37.00/65.60 40.80/65.60 44.60/65.60 48.40/65.60 52.20/65.60 ",
     "weeks 18.00/181.00 25.60/181.00 33.20/181.00 40.80/181.00 48.40/181.00 63.60/181.00 "
     "63.60/181.00 56.00/181.00 63.60/181.00 63.60/181.00 63.60/181.00"},
};

// Compares both texts for each case, then checks the table itself for gaps, so that a layout
// cannot drop out of the comparison unnoticed.
TEST(TicketMarks, EveryLayoutKeepsItsBoxes) {
    for (const Case& c : kCases) {
        for (int layout : c.layouts) {
            // The table is walked in nested loops, so a mismatch needs the game and layout named
            // beside it.
            SCOPED_TRACE("game " + std::to_string(gameIndex(c.game)) + ", " + layoutName(layout));
            // Expectations that do not abort let one run report every layout that moved.
            EXPECT_EQ(numberBoxes(c.game, layout), c.numbers);
            EXPECT_EQ(optionBoxes(c.game, layout), c.options);
        }
    }
    // Every layout Lotto and EuroJackpot print on has its case, and so has each game with a
    // grid or option boxes of its own. Lotto on the Austrian ticket is Austrian Lotto's case.
    auto has = [](GameId game, int layout) {
        // Game and layout must match in the same case; a layout listed for another game does not
        // count.
        return std::any_of(std::begin(kCases), std::end(kCases), [&](const Case& c) {
            return c.game == game &&
                   std::find(c.layouts.begin(), c.layouts.end(), layout) != c.layouts.end();
        });
    };
    // Equality works in both directions: a layout that becomes printable without a case fails, and
    // so does a case for a layout that no longer prints.
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        EXPECT_EQ(has(GameId::LottoSaturday, layout),
                  canPrint(GameId::LottoSaturday, layout) && layout != kAustrianLayout)
            << layout;
        EXPECT_EQ(has(GameId::EuroJackpot, layout), canPrint(GameId::EuroJackpot, layout))
            << layout;
    }
    // Needed beside Lotto's case for layout 1, because the grid is a different one: its first box
    // is at 22.50/30.00, Lotto's at 17.20/34.60.
    EXPECT_TRUE(has(GameId::Toto, 1));
    EXPECT_TRUE(has(GameId::AustrianLotto, kAustrianLayout));
    // The two games are compared with each other instead of repeating the literals. Together with
    // the Austrian Lotto case required above, this pins Lotto's boxes on that ticket as well.
    EXPECT_EQ(optionBoxes(GameId::LottoSaturday, kAustrianLayout),
              optionBoxes(GameId::AustrianLotto, kAustrianLayout));
    EXPECT_EQ(numberBoxes(GameId::LottoSaturday, kAustrianLayout),
              numberBoxes(GameId::AustrianLotto, kAustrianLayout));
    EXPECT_TRUE(has(GameId::EuroMillionen, kAustrianLayout));
    // Lotto's case for the same layout does not cover this game. The last field of Swiss Lotto
    // starts at 26.80 instead of 48.46, one block of six 3.36 mm columns and a 1.50 mm gap further
    // left, and it has extra value boxes besides.
    EXPECT_TRUE(has(GameId::SwissLotto, kSwissLayout));
}

}  // namespace
}  // namespace zw::tickets
