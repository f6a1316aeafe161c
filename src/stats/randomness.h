#pragma once
// Whether the differences a chart shows are more than chance. Frequencies: Pearson's X² of the
// counts against their expectation, corrected for numbers drawn without replacement (X² times
// (N-1)/(N-k) follows χ² with N-1 degrees; Genest, Lockhart and Stephens, "χ² and the
// lottery", The Statistician 51 (2002) 243-257).

#include <string>
#include <vector>

namespace zw {

struct RandomnessTest {
    double statistic = 0;  // the (corrected) X²
    int degrees = 0;       // of the χ² law it is compared with; 0: too little data
    double p = 1;          // chance of a deviation at least this large under pure chance
};

// P(χ²(degrees) >= x): the upper tail, through the regularized incomplete gamma function.
double chiSquareTail(double x, int degrees);

// counts[v] for v = 1..N (counts[0] unused): how often each number came in `draws` draws of
// k numbers each. No test (degrees 0) below five expected per number.
RandomnessTest frequencyTest(const std::vector<long>& counts, int k, long draws);

// The number furthest from its expectation. X² spreads one number's excess over N-1 degrees
// and misses a single favoured number in about half of long histories; this test looks at the
// largest deviation alone. Each count is exactly binomial (draws, k/N); p is the chance that
// the largest of the N deviations is at least this unlikely (two-sided exact binomial tail,
// Šidák over the N numbers).
struct LargestDeviation {
    int number = 0;  // 0: too little data
    long count = 0;
    double expected = 0;
    double p = 1;
};
LargestDeviation largestDeviation(const std::vector<long>& counts, int k, long draws);

// The gaps between appearances of one number are geometric with q = k/N, independently of
// each other (every draw holds a number with chance q, whatever came before). gaps[v] lists
// the complete waits of number v in draws (from the start or after an unknown draw to the
// first appearance, and from one appearance to the next). Per number a binned X² against the
// geometric law, summed over the numbers: one number's gaps are independent of each other,
// the gaps of different numbers are not (a draw holds exactly k numbers).
RandomnessTest gapTest(const std::vector<std::vector<int>>& gaps, double q);
// The classes of one number's binned X², as their largest gaps: class i holds the gaps in
// (bounds[i-1], bounds[i]], the last class every longer one. Up to 20 classes of about equal
// chance, each expecting at least 5 gaps; none when fewer than two classes fit.
std::vector<int> gapClassBounds(long gapCount, double q);

// "<subject>: p = 0,43 – die Unterschiede sind so groß, wie sie bei reinem Zufall oft
// vorkommen." Below p = 0.01 it says that the deviation is unusual, and how unusual.
std::string randomnessText(const RandomnessTest& t, const std::string& subject = "Zufallstest");
// "Größte Abweichung: die 26 mit 735 statt 612,2 (p = 0,22)."
std::string deviationText(const LargestDeviation& d, const std::string& label);

// "1 in how many": rounded to two significant figures, thousands apart ("3 300").
std::string oneInText(double p);

}  // namespace zw
