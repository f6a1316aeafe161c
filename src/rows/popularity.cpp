#include "rows/popularity.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zw {

namespace {

// Lotto 6 aus 49: how often players tip each number and each Superzahl digit, relative to a
// random choice (1.00). Published by the repository fasmat/lotto-analysis (MIT license), plots
// win3-general.png and win3-special.png at commit 773ab28 (04.08.2026), read off their labels:
// for every draw since 2013 the winners with 3 correct numbers against the number expected
// from the stakes, fitted with row popularity = product of the rates of its six numbers.
constexpr std::array<double, 50> kLottoRates = {
    0,    1.07, 1.02, 1.23, 1.10, 1.15, 1.16, 1.34, 1.02, 1.30, 1.15, 1.28, 1.16,
    1.06, 0.82, 0.85, 0.99, 1.19, 1.07, 1.21, 0.91, 0.92, 0.89, 1.07, 1.11, 1.12,
    1.08, 1.05, 0.93, 0.86, 0.96, 1.09, 1.06, 1.07, 0.93, 0.82, 0.76, 0.91, 0.94,
    0.93, 0.93, 0.93, 0.86, 0.84, 0.87, 0.81, 0.88, 0.94, 0.88, 0.99};
constexpr std::array<double, 10> kLottoSuperzahlRates = {0.80, 0.82, 0.90, 1.05, 0.99,
                                                         1.10, 1.05, 1.29, 1.05, 0.93};

std::uint64_t bitsOf(const std::uint8_t* mains, int k) {
    std::uint64_t b = 0;
    for (int i = 0; i < k; ++i) b |= std::uint64_t{1} << (mains[i] & 63);
    return b;
}

}  // namespace

const char* figureName(RowFigure f) {
    switch (f) {
        case RowFigure::Dates:
            return "nur Zahlen bis 31 (Geburtstage)";
        case RowFigure::EarlierDraw:
            return "eine frühere Gewinnreihe";
        case RowFigure::Progression:
            return "eine gleichmäßige Folge";
        case RowFigure::LatestDraw:
            return "die letzte Gewinnreihe";
        case RowFigure::SlipLine:
            return "eine Linie auf dem Schein";
        case RowFigure::None:
            break;
    }
    return "";
}

double figureFactor(RowFigure f, const CurrentGame& g) {
    switch (f) {
        // Baden-Württemberg, draw of 16.10.1993 (K. Bosch, "Das aktuelle Lottobuch"): the
        // diagonal 1 9 17 25 33 41 was tipped about 8 000 times as often as an average row,
        // 1 2 3 4 5 6 about 6 647 times, the previous week's winning row about 7 000 times.
        case RowFigure::SlipLine:
        case RowFigure::LatestDraw:
            return 7000;
        // Henze and Riedwyl ("How to Win More", 1998) name progressions and older winning rows
        // among the popular picks without a figure; 30 is our cautious assumption, far below
        // the lines above.
        case RowFigure::Progression:
        case RowFigure::EarlierDraw:
            return 30;
        // Rows of dates: what the Lotto rates give for rows of numbers up to 31 against all
        // rows (1.41). Games with their own rates have it in them already.
        case RowFigure::Dates:
            return g.isGermanLotto ? 1 : 1.41;
        case RowFigure::None:
            break;
    }
    return 1;
}

std::array<double, 7> elementarySums(const double* rates, int count, int k) {
    std::array<double, 7> e{};
    e[0] = 1;
    for (int i = 0; i < count; ++i)
        for (int j = std::min(k, i + 1); j >= 1; --j)
            e[std::size_t(j)] += e[std::size_t(j) - 1] * rates[i];
    return e;
}

PopularityModel::PopularityModel(const CurrentGame& g, const DrawTable* history)
    : game_(g), n_(g.highestNumber), k_(g.mainCount()), columns_(g.isFiveNumberGame ? 5 : 7) {
    rate_.fill(1);
    szRate_.fill(1);
    if (g.isGermanLotto) {
        hasRates_ = true;
        for (int v = 1; v <= 49; ++v) rate_[std::size_t(v)] = kLottoRates[std::size_t(v)];
        szRate_ = kLottoSuperzahlRates;
    }
    std::vector<double> r(rate_.begin() + 1, rate_.begin() + 1 + n_);
    const auto e = elementarySums(r.data(), n_, k_);
    double rows = 1;
    for (int i = 0; i < k_; ++i) rows = rows * (n_ - i) / (i + 1);
    meanProduct_ = e[std::size_t(k_)] / std::round(rows);
    if (history) {
        std::size_t size = 16;
        while (size < 2 * std::size_t(history->drawCount) + 16) size *= 2;
        draws_.assign(size, 0);
        for (int d = 1; d <= history->drawCount; ++d) {
            if (history->isUnknown(d)) continue;
            const std::uint64_t b = bitsOf(history->draw(d), k_);
            if (std::popcount(b) != k_) continue;
            std::size_t at = std::size_t((b * 0x9E3779B97F4A7C15ull) >> 40) & (size - 1);
            while (draws_[at] != 0 && draws_[at] != b) at = (at + 1) & (size - 1);
            draws_[at] = b;
            latest_ = b;
        }
    }
}

bool PopularityModel::isEarlierDraw(std::uint64_t b) const {
    if (draws_.empty()) return false;
    const std::size_t mask = draws_.size() - 1;
    for (std::size_t at = std::size_t((b * 0x9E3779B97F4A7C15ull) >> 40) & mask; draws_[at] != 0;
         at = (at + 1) & mask)
        if (draws_[at] == b) return true;
    return false;
}

double PopularityModel::rowsPerDraw() const {
    // No figure in the shipped sources; the order of magnitude of the stakes published by the
    // lotteries. Only the classes of all k right depend on it, and little: with 20 million
    // rows an average row shares a Lotto jackpot (6+S) with 0.14 others.
    if (game_.isGermanLotto) return 20e6;
    if (game_.isEuroMillionen) return 100e6;
    if (game_.isEuroJackpot) return 50e6;
    return 5e6;
}

double PopularityModel::rateProduct(const std::uint8_t* mains) const {
    if (!hasRates_) return 1;
    double p = 1;
    for (int i = 0; i < k_; ++i) p *= rate_[std::size_t(mains[i] & 63)];
    return p / meanProduct_;
}

RowFigure PopularityModel::figure(const std::uint8_t* mains) const {
    std::array<int, 6> v{};
    for (int i = 0; i < k_; ++i) v[std::size_t(i)] = mains[i];
    // Insertion sort of the few numbers.
    for (int i = 1; i < k_; ++i)
        for (int j = i; j > 0 && v[std::size_t(j)] < v[std::size_t(j) - 1]; --j)
            std::swap(v[std::size_t(j)], v[std::size_t(j) - 1]);
    return figureOfSorted(v.data(), bitsOf(mains, k_));
}

RowFigure PopularityModel::figureOfSorted(const int* v, std::uint64_t bits) const {
    // The same step between every pair of neighbours.
    const int step = v[1] - v[0];
    bool progression = step > 0;
    for (int i = 2; i < k_ && progression; ++i) progression = v[i] - v[i - 1] == step;
    if (progression) {
        // On the slip the numbers run in lines of `columns_`: a line goes across (step 1, one
        // line of the slip), down (step columns) or diagonally (columns + 1 or columns - 1,
        // one column further in every line).
        auto col = [this](int x) { return (x - 1) % columns_; };
        auto line = [this](int x) { return (x - 1) / columns_; };
        bool slip = true;
        for (int i = 1; i < k_ && slip; ++i) {
            const int dl = line(v[i]) - line(v[i - 1]);
            const int dc = col(v[i]) - col(v[i - 1]);
            slip = (step == 1 && dl == 0) || (step == columns_ && dl == 1 && dc == 0) ||
                   (step == columns_ + 1 && dl == 1 && dc == 1) ||
                   (step == columns_ - 1 && dl == 1 && dc == -1);
        }
        if (slip) return RowFigure::SlipLine;
    }
    if (latest_ != 0 && bits == latest_) return RowFigure::LatestDraw;
    if (progression) return RowFigure::Progression;
    if (isEarlierDraw(bits)) return RowFigure::EarlierDraw;
    if (!hasRates_ && v[k_ - 1] <= 31) return RowFigure::Dates;
    return RowFigure::None;
}

double PopularityModel::popularity(const std::uint8_t* mains) const {
    return rateProduct(mains) * figureFactor(figure(mains), game_);
}

}  // namespace zw
