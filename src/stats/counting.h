#pragma once
// Counting, gap scans and ranking over the draws 1..rangeLast. Pure functions of the draw
// table, the current game and the statistics state; numbers outside 1..63 in a damaged or
// foreign draw file are skipped, never used as an index.

#include <vector>

#include "draws/draw_table.h"
#include "draws/game.h"
#include "stats/stat_state.h"

namespace zw {

struct StatInput {
    const DrawTable& draws;
    const CurrentGame& game;
    int rangeLast() const { return draws.rangeLast; }
    int n() const { return game.highestNumber; }
    int mainCount() const { return game.mainCount(); }
    // Byte i of draw d.
    int value(int d, int i) const {
        return draws.records[std::size_t(draws.recordSize) * (d - 1) + i];
    }
    // The reference draw: the one after rangeLast if stored, else rangeLast (0 when empty).
    int referenceDraw() const {
        return draws.rangeLast < draws.drawCount ? draws.rangeLast + 1 : draws.rangeLast;
    }
};

void CountFrequencies(const StatInput& in, StatState& st);
void ScanGaps(const StatInput& in, StatState& st);
// Fills rankIndex[0..N] from the values (entry 0 is set to -1 first); natural order for the
// smallest/largest-number modes 17 and 18.
void RankNumbers(const StatInput& in, StatState& st, std::array<int, kStatSlots>& values);

struct Combination {
    int a = 0, b = 0, c = 0;
    int count = 0;
    int gap = 0;
};

// Pairs a < b of main numbers (counted by stored position), the 50 most frequent with gaps.
void CountPairs(const StatInput& in, StatState& st);
std::vector<Combination> TopPairs(const StatInput& in, StatState& st, int shown = 50);
int PairGap(const StatInput& in, int a, int b);
// Triples a < b < c.
void CountTriples(const StatInput& in, StatState& st);
std::vector<Combination> TopTriples(const StatInput& in, StatState& st, int shown = 50);
int TripleGap(const StatInput& in, int a, int b, int c);
// Pairs of the two extra numbers (byte 5, byte 6), numbers 1..12.
void CountExtraPairs(const StatInput& in, StatState& st);
std::vector<Combination> TopExtraPairs(const StatInput& in, StatState& st, int shown = 50);
int ExtraPairGap(const StatInput& in, int a, int b);
// Border pairs (smallest, largest main number).
void CountBorderPairs(const StatInput& in, StatState& st);
std::vector<Combination> TopBorderPairs(const StatInput& in, StatState& st, int shown = 50);
int BorderPairGap(const StatInput& in, int a, int b);

void CountTwins(const StatInput& in, StatState& st);
void ScanTwinGaps(const StatInput& in, StatState& st);
void CountTriplets(const StatInput& in, StatState& st);
void ScanTripletGaps(const StatInput& in, StatState& st);

void CountSmallest(const StatInput& in, StatState& st);
void CountLargest(const StatInput& in, StatState& st);
void ScanSmallestGaps(const StatInput& in, StatState& st);
void ScanLargestGaps(const StatInput& in, StatState& st);

// Entry k: draws with exactly k even (low) main numbers. False when no known draw was counted.
bool CountEvenOdd(const StatInput& in, std::array<int, 7>& dist);
bool CountLowHigh(const StatInput& in, std::array<int, 7>& dist);

}  // namespace zw
