// The analysis done the plain way: an incidence byte per (position, row), every case summed
// against every row, the patterns kept as texts in a list searched from the front. Slow, but
// short enough to be checked by eye; the program's method is tested against it.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "systems/analysis.h"

namespace zw::systems {

namespace {

struct PlainPattern {
    std::string text;
    std::vector<int> c;  // c[h], h = 0..p
    std::uint64_t count = 0;
};

}  // namespace

// Steps through every k-set of positions for each thesis, sums its hits over all rows, and looks
// the resulting pattern up by its text. Time grows with cases times rows, and again with the
// patterns found so far.
AnalysisTexts analyseSystemPlain(const SystemTable& s, int maxListed) {
    const int n = s.numberCount;
    const int p = s.rowLength;
    const int rowCount = s.systemRowCount();
    // Positions run from 1 to n, so index 0 is an unused row of zeros and the sets below can index
    // without shifting.
    std::vector<std::vector<std::uint8_t>> incidence(std::size_t(n) + 1,
                                                     std::vector<std::uint8_t>(rowCount, 0));
    for (int r = 0; r < rowCount; ++r)
        for (int i = 0; i < p; ++i) incidence[s.rows[std::size_t(r)][std::size_t(i)]][r] = 1;

    std::string file, summary;
    auto put = [](std::string& f, const std::string& line) { f += line + "\r\n"; };
    put(file, p == 6 ? "These   6er  5er  4er  3er  2er     Anzahl  Prozent       Anzahl  Prozent"
                     : "These   5er  4er  3er  2er     Anzahl  Prozent       Anzahl  Prozent");
    put(file, std::string(73, '-'));

    for (int k = p; k >= 2; --k) {
        std::vector<PlainPattern> list;
        // With fewer than k numbers there is no case: the list stays empty, the total is 0, and
        // neither division by the total further down is reached.
        if (n >= k) {
            std::vector<int> set(static_cast<std::size_t>(k));
            for (int i = 0; i < k; ++i) set[std::size_t(i)] = i + 1;
            while (true) {
                std::vector<int> c(std::size_t(p) + 1, 0);
                for (int r = 0; r < rowCount; ++r) {
                    int hits = 0;
                    for (int x : set) hits += incidence[std::size_t(x)][r];
                    // Rows with no hit or a single hit are left out, so c[0] and c[1] stay 0 and
                    // cases differing only there share a pattern.
                    if (hits >= 2) ++c[std::size_t(hits)];
                }
                // The fixed widths make the text serve as key, output column and sort key at once:
                // blanks sort before digits, so text order is numeric order while the counts fit
                // their columns.
                std::string text = padInt(std::uint64_t(c[std::size_t(p)]), 3);
                for (int h = p - 1; h >= 2; --h)
                    text += padInt(std::uint64_t(c[std::size_t(h)]), 5);
                auto it = std::find_if(list.begin(), list.end(),
                                       [&](const PlainPattern& e) { return e.text == text; });
                if (it != list.end())
                    ++it->count;
                else
                    list.push_back({text, c, 1});
                // Step to the next set in lexicographic order: find the last place not yet at its
                // maximum, raise it and let the rest follow on. For n = 5, k = 3, {1,4,5} has
                // places 2 and 1 at their maxima 5 and 4, so place 0 goes to 2 and the set becomes
                // {2,3,4}.
                int i = k - 1;
                while (i >= 0 && set[std::size_t(i)] == n - k + 1 + i) --i;
                if (i < 0) break;
                ++set[std::size_t(i)];
                for (int j = i + 1; j < k; ++j) set[std::size_t(j)] = set[std::size_t(j) - 1] + 1;
            }
        }
        std::uint64_t total = 0;
        for (const auto& e : list) total += e.count;

        // Too many patterns: the most frequent are listed, the better one first among equals.
        std::vector<PlainPattern> listed = list;
        std::uint64_t leftPatterns = 0, leftCases = 0;
        if (int(listed.size()) > maxListed) {
            std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
                return a.count != b.count ? a.count > b.count : a.text > b.text;
            });
            for (std::size_t i = std::size_t(maxListed); i < listed.size(); ++i) {
                ++leftPatterns;
                leftCases += listed[i].count;
            }
            listed.resize(std::size_t(maxListed));
        }
        std::vector<std::pair<std::string, std::uint64_t>> lines;
        const std::string prefix = std::to_string(k) + "/" + std::to_string(n) + "   ";
        for (const auto& e : listed)
            lines.push_back({prefix + e.text + padInt(e.count, 12) +
                                 padFixed(100.0 * double(e.count) / double(total), 9),
                             e.count});
        // The prefix is the same throughout a thesis, so descending text puts the patterns with
        // the most top hits first. The count travels in the pair because the running sums must
        // follow this order.
        std::sort(lines.begin(), lines.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        std::uint64_t running = 0;
        double runningPercent = 0;
        for (const auto& [text, count] : lines) {
            running += count;
            // Adds unrounded shares, so rounding in the printed column does not pile up. After a
            // cut the running values end below the total by the cases left out.
            runningPercent += 100.0 * double(count) / double(total);
            put(file, text + padInt(running, 13) + padFixed(runningPercent, 9));
        }
        if (leftPatterns)
            put(file, "Weitere " + std::to_string(leftPatterns) + " Trefferbilder mit zusammen " +
                          std::to_string(leftCases) + " Fällen sind nicht aufgeführt.");
        put(file, std::string(51, '-'));
        put(file, std::string(36, ' ') + padInt(total, 6) + "  100.000");
        put(file, std::string(51, '-'));

        put(summary, "");
        put(summary, "Treffer: " + std::to_string(k));
        put(summary, "----------");
        std::uint64_t cumulative = 0;
        // Each case is credited to its best row only. Cases where no row has two hits match no j,
        // so the cumulative count can end below the total.
        for (int j = k; j >= 2; --j) {
            std::uint64_t count = 0;
            for (const auto& e : list) {
                int best = 0;
                for (int h = p; h >= 2 && !best; --h)
                    if (e.c[std::size_t(h)] != 0) best = h;
                if (best == j) count += e.count;
            }
            // Skips empty classes, which also keeps the divisions by count and cumulative away
            // from zero. With 5 of 20 cases in a class the line reads 1 : 4.000 and 25.000%.
            if (count == 0) continue;
            cumulative += count;
            const double t = double(total);
            put(summary, std::to_string(j) + "  =  " + formatGrouped(double(count), 11, 0) + " (" +
                             formatGrouped(double(cumulative), 11, 0) +
                             ") = 1 :" + formatGrouped(t / double(count), 8, 3) + " (" +
                             padFixed(100.0 * double(count) / t, 7) +
                             "%)  1 : " + formatGrouped(t / double(cumulative), 8, 3) + " (" +
                             padFixed(100.0 * double(cumulative) / t, 7) + "%)");
        }
        put(summary, std::string(89, '-'));
    }
    file += summary;
    return {file, summary};
}

}  // namespace zw::systems
