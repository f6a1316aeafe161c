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
// k numbers each.
RandomnessTest frequencyTest(const std::vector<long>& counts, int k, long draws);

// "Zufallstest: p = 0,43 – die Unterschiede sind so groß, wie sie bei reinem Zufall oft
// vorkommen." Below p = 0.01 it says that the deviation is unusual, and how unusual.
std::string randomnessText(const RandomnessTest& t);

}  // namespace zw
