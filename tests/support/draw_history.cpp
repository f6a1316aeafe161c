/*
 * Turns CSV draw archives, or a seeded generator, into fixed-size byte records and loads such
 * records into a DrawTable. publishedDraws picks the file and its column layout by game, splits
 * each line into fields and hands the numbers to record, which puts them in stored order.
 * randomDraws builds its records through the same helper, so either result can go to fillTable. A
 * file that cannot be opened yields no lines and so no draws, not an error.
 */
#include "support/draw_history.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace zw {

namespace {

std::string sharedFile(const std::string& rel) {
    return std::string(ZW_SHARED_DIR) + "/data/draws/" + rel;
}

// Binary mode keeps line endings the same on every platform, so the carriage return of a CRLF file
// is cut off here and cannot stick to the last field.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::vector<int> numbersIn(const std::string& s) {
    std::vector<int> out;
    // -1 means that no number is open, which keeps a real 0 apart from nothing read yet. "3 - 17"
    // gives 3 and 17; a minus sign is just another separator.
    int cur = -1;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            cur = (cur < 0 ? 0 : cur * 10) + (c - '0');
        else if (cur >= 0) {
            out.push_back(cur);
            cur = -1;
        }
    }
    // A number that runs to the end of the string has no separator after it to close it.
    if (cur >= 0) out.push_back(cur);
    return out;
}

// Splits a CSV line keeping empty fields.
std::vector<std::string> fields(const std::string& line, char sep = ',') {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : line) {
        // Quotes only switch the separator off and are dropped themselves: 7,"1,2",9 gives the
        // three fields 7 and 1,2 and 9.
        if (c == '"')
            quoted = !quoted;
        else if (c == sep && !quoted) {
            out.push_back(cur);
            cur.clear();
        } else
            cur += c;
    }
    out.push_back(cur);
    return out;
}

// The size must be at least the number of mains, because only the extras are checked against the
// end. Extras keep the order given, those that do not fit are dropped, and unused bytes stay 0.
std::vector<std::uint8_t> record(std::vector<int> mains, std::vector<int> extras, int size) {
    std::sort(mains.begin(), mains.end());
    std::vector<std::uint8_t> r(size, 0);
    std::size_t i = 0;
    for (int v : mains) r[i++] = std::uint8_t(v);
    for (int v : extras)
        if (i < r.size()) r[i++] = std::uint8_t(v);
    return r;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> publishedDraws(GameId game) {
    std::vector<std::vector<std::uint8_t>> out;
    switch (game) {
        case GameId::LottoSaturday:
        case GameId::Lotto: {
            // date,n1..n6,superzahl; Wednesday draws from 2000-12-06 on are skipped for game 0.
            auto lines =
                readLines(sharedFile("daowa89_lottery-archive/de/lotto_6aus49/results.csv"));
            // Starts at 1 to pass over the header line; with no lines at all the loop does not
            // run.
            for (std::size_t k = 1; k < lines.size(); ++k) {
                auto f = fields(lines[k]);
                if (f.size() < 8) continue;
                std::vector<int> mains;
                for (int i = 1; i <= 6; ++i) mains.push_back(std::stoi(f[i]));
                int sz = f[7].empty() ? 0 : std::stoi(f[7]);
                // A drawn 0 is stored as 10, which leaves the byte 0 to mean that the field was
                // empty.
                if (!f[7].empty() && sz == 0) sz = 10;
                // Weekday check by date is not needed for the combined file.
                out.push_back(record(mains, {sz}, 7));
            }
            break;
        }
        case GameId::AustrianLotto: {
            auto lines =
                readLines(sharedFile("daowa89_lottery-archive/at/lotto_6aus45/results.csv"));
            for (std::size_t k = 1; k < lines.size(); ++k) {
                auto f = fields(lines[k]);
                if (f.size() < 8) continue;
                std::vector<int> mains;
                for (int i = 1; i <= 6; ++i) mains.push_back(std::stoi(f[i]));
                out.push_back(record(mains, {std::stoi(f[7])}, 7));
            }
            break;
        }
        case GameId::SwissLotto: {
            // "# Draw,Numbers,Complementary #,Lucky #,Rules"
            auto lines = readLines(sharedFile("damoiser_swisslos/swisslotto_numbers.csv"));
            for (std::size_t k = 1; k < lines.size(); ++k) {
                auto f = fields(lines[k]);
                if (f.size() < 4) continue;
                const std::vector<int> mains = numbersIn(f[1]);
                if (mains.size() != 6) continue;
                // The complementary number wins, the lucky number stands in when that field is
                // empty, and 0 marks a draw with neither.
                const int extra = !f[2].empty()   ? std::stoi(f[2])
                                  : !f[3].empty() ? std::stoi(f[3])
                                                  : 0;
                out.push_back(record(mains, {extra, 0}, 8));
            }
            break;
        }
        case GameId::EuroMillionen:
        case GameId::EuroJackpot: {
            auto lines =
                readLines(sharedFile(game == GameId::EuroMillionen
                                         ? "daowa89_lottery-archive/eu/euromillions/results.csv"
                                         : "dev-baris_lottery-archive/eu/eurojackpot/results.csv"));
            for (std::size_t k = 1; k < lines.size(); ++k) {
                auto f = fields(lines[k]);
                if (f.size() < 8) continue;
                std::vector<int> mains;
                for (int i = 1; i <= 5; ++i) mains.push_back(std::stoi(f[i]));
                out.push_back(record(mains, {std::stoi(f[6]), std::stoi(f[7])}, 7));
            }
            break;
        }
        default:
            break;
    }
    return out;
}

// Each draw must hold at least recordSize bytes for this game. When there are more draws than the
// table has room for, the first ones are kept and the rest are left out.
void fillTable(DrawTable& t, GameId game, const std::vector<std::vector<std::uint8_t>>& draws) {
    t.records.fill(0);
    t.recordSize = gameSpec(game).recordSize;
    t.drawCount = std::min<int>(int(draws.size()), t.capacity());
    for (int d = 0; d < t.drawCount; ++d)
        std::copy(draws[d].begin(), draws[d].begin() + t.recordSize,
                  t.records.begin() + std::size_t(t.recordSize) * d);
    t.drawFileLoaded = true;
    t.resetRange();
}

std::vector<std::vector<std::uint8_t>> randomDraws(GameId game, int count, std::uint32_t seed) {
    const GameSpec& s = gameSpec(game);
    std::mt19937 rng(seed);
    std::vector<std::vector<std::uint8_t>> out;
    for (int d = 0; d < count; ++d) {
        std::vector<int> pool(s.highestNumber);
        for (int i = 0; i < s.highestNumber; ++i) pool[i] = i + 1;
        // Taking the front of a shuffled pool gives distinct numbers without redrawing. The order
        // depends on the standard library as well as the seed, so tests should not expect fixed
        // numbers across toolchains.
        std::shuffle(pool.begin(), pool.end(), rng);
        std::vector<int> mains(pool.begin(), pool.begin() + s.mainCount);
        std::vector<int> extras;
        if (s.mainCount == 5) {
            int a = int(rng() % 12) + 1, b;
            // Draws again until the second extra differs from the first, so the pair in 1..12 has
            // no duplicate.
            do b = int(rng() % 12) + 1;
            while (b == a);
            extras = {std::min(a, b), std::max(a, b)};
        } else {
            // The range 1..10 already uses the stored form, in which 10 stands for 0.
            extras = {int(rng() % 10) + 1};
            if (s.recordSize == 8) extras.push_back(0);
        }
        out.push_back(record(mains, extras, s.recordSize));
    }
    return out;
}

}  // namespace zw
