#pragma once
// How many other players tip a row: the popularity model, its figures and their sources, in
// one place. Every row has the same chance; a popular row only shares a win with more others.
//
// A row's popularity is relative to an average row (1.0 = tipped as often as a row picked at
// random). Lotto 6 aus 49: the product of the published pick rates of its six numbers (the
// model they were fitted with), divided by the average of that product over all rows. Every
// game: times the factor of the most popular figure the row forms (lines of the slip,
// arithmetic progressions, earlier winning rows, well-known rows, dates).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "draws/draw_table.h"
#include "draws/game.h"

namespace zw {

// The figures a row can form, with the factor each rests on (see popularity.cpp).
enum class RowFigure {
    None,
    Dates,        // every number up to 31 (games without pick rates only)
    EarlierDraw,  // the main numbers of a stored draw (not the latest)
    Progression,  // constant difference, not a line of the slip
    LatestDraw,   // the main numbers of the latest stored draw
    SlipLine,     // a straight line of the slip: across, down or diagonal
};
const char* figureName(RowFigure f);
double figureFactor(RowFigure f, const CurrentGame& g);

class PopularityModel {
public:
    // The model of the game; `history` gives the earlier winning rows (may be null).
    PopularityModel(const CurrentGame& g, const DrawTable* history);

    bool hasRates() const { return hasRates_; }
    const CurrentGame& game() const { return game_; }
    // Pick rate of a number (1.0 without published rates) and of a Superzahl digit 0..9.
    double rate(int number) const { return rate_[std::size_t(number & 63)]; }
    double superzahlRate(int digit) const { return szRate_[std::size_t(digit % 10)]; }
    const std::array<double, 64>& rates() const { return rate_; }

    // The product of the rates relative to the average row (1.0 without rates).
    double rateProduct(const std::uint8_t* mains) const;
    RowFigure figure(const std::uint8_t* mains) const;
    // The same for k numbers already ascending, with their bit set: the generator's count asks
    // this for millions of rows.
    RowFigure figureOfSorted(const int* ascending, std::uint64_t bits) const;
    // rateProduct times the factor of the row's figure.
    double popularity(const std::uint8_t* mains) const;

    // About how many rows are played in a draw (an assumption, see popularity.cpp): it decides
    // whether a class has many winners (the prize then falls with every co-winner) or mostly
    // one (the jackpot, shared only now and then).
    double rowsPerDraw() const;

    int mainCount() const { return k_; }
    int highestNumber() const { return n_; }
    int slipColumns() const { return columns_; }

private:
    const CurrentGame& game_;
    int n_, k_, columns_;
    bool hasRates_ = false;
    std::array<double, 64> rate_{};
    std::array<double, 10> szRate_{};
    double meanProduct_ = 1;  // average of the rate product over all rows
    bool isEarlierDraw(std::uint64_t bits) const;
    std::vector<std::uint64_t> draws_;  // earlier rows as bit sets: open addressing, 0 empty
    std::uint64_t latest_ = 0;
};

// e_0..e_k of the given rates: e_j = sum over j-sets of the product of their rates.
std::array<double, 7> elementarySums(const double* rates, int count, int k);

}  // namespace zw
