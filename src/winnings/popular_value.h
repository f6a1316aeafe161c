#pragma once
// What a row is worth when others' tips are taken into account: the expected return per 1 €
// (CHF) staked under the popularity model. Every row wins as often as any other; in a shared
// class the prize is split, and a win is worth the inverse of the number of co-winners.
//
// Players tip row r' with a chance in proportion to its popularity pi(r'), the product of the
// pick rates w of its numbers. Given the draw D, the co-winners of a class with j hits are the
// rows with exactly j numbers of D (the classes with many winners):
//     sum over them of pi = e_j(w of D) * e_(k-j)(w of the other numbers),
// e_m being the elementary symmetric sums. Divided by what random tips would give, this is
// rho_j(D), the draw's crowding of the class (1 for random tips). The prize of one win is the
// class's pool over the winners, so it scales with 1 / rho_j(D). For our row r the factor of
// class j is therefore
//     v_j(r) = E[1 / rho_j(D) | D meets r in j numbers] / E[1 / rho_j(D)],
// the denominator over all draws, so that a row picked at random has v = 1 on average and the
// stored quota (an average over draws) stays what an average row gets. For j = k the only
// co-winners hold the row itself: rho = its popularity, figures included. A Superzahl class
// adds the rate of the ticket's digit in the same way. Fixed amounts are not shared.

#include <array>
#include <memory>
#include <vector>

#include "rows/popularity.h"
#include "rows/row_store.h"
#include "winnings/quotas.h"

namespace zw {

// rho_j(D) for the draw `draw` (k numbers) under the rates w of the numbers 1..n: how much more
// than random tips the players' rows crowd the class of exactly j right.
double classCrowding(const std::array<double, 64>& w, int n, int k, const std::vector<int>& draw,
                     int j);

struct PopularValue {
    double popularity = 1;      // relative to an average row
    double expectedPayout = 0;  // per draw, in the currency
    double returnPerUnit = 0;   // per 1 € (CHF) of the row's price, without ticket charges
};

class PopularValueModel {
public:
    // `sharedScale` multiplies the quotas of the shared classes (1: as stored).
    PopularValueModel(const CurrentGame& g, const QuotaSettings& q, const PopularityModel& m,
                      double sharedScale = 1);
    // One row (main numbers in row[0..k-1]) on a ticket with this Superzahl (German Lotto).
    PopularValue ofRow(const RowValues& row, int ticketSuperzahl = 0) const;
    // A row picked at random: the exact expected return of one row at these quotas.
    double randomRowReturn() const { return randomReturn_; }
    // The scale of the shared quotas at which a random row returns `share` per 1 €.
    double scaleForReturn(double share) const;

private:
    struct ClassPart {
        int hits = 0;          // main hits j
        double chance = 0;     // of the class for one row
        double amount = 0;     // one win, in the currency
        bool shared = true;    // split among the winners
        int superzahl = 0;     // German Lotto: +1 with the Superzahl, -1 without, 0 none
        double others = 0;     // all k right: the winners an average row has besides
        double meanShare = 1;  // all k right: the average share of a prize
    };
    double superzahlCrowding(const ClassPart& p, int ticketSuperzahl) const;
    double crowdingFactor(const RowValues& row, int j) const;  // v_j(r), without figures

    const CurrentGame& g_;
    const PopularityModel& m_;
    double stake_ = 0, scale_ = 1, randomReturn_ = 0;
    std::vector<ClassPart> parts_;
    std::array<double, 7> meanInverse_{};  // E[1 / rho_j(D)] over all draws
    double superzahlWith_ = 1;             // E over digits of 1 / w
    double superzahlWithout_ = 1;          // E over digits of 1 / u, u = (10 - w) / 9
};

}  // namespace zw
