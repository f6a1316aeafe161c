#include "orbit_cover.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <numeric>

namespace zw::tools {
namespace {

// Subsets of size s made of whole cycles of g: the sets g fixes.
std::uint64_t fixedSubsets(const Perm& g, int s) {
    std::vector<int> cycleLengths;
    std::vector<bool> seen(g.size(), false);
    for (std::size_t x = 0; x < g.size(); ++x) {
        if (seen[x]) continue;
        int len = 0;
        // A permutation returns to its starting point, so the walk ends at x with the whole cycle
        // marked; a fixed point gives length 1.
        for (std::size_t y = x; !seen[y]; y = g[y]) seen[y] = true, ++len;
        cycleLengths.push_back(len);
    }
    // ways[size] counts the choices of cycles whose lengths add up to size. Six cycles of 3 and
    // one fixed point give 6 for s=3, 15 for s=6 and 0 for s=5.
    std::vector<std::uint64_t> ways(s + 1, 0);
    ways[0] = 1;
    // Sizes run downwards so that each cycle is used at most once; upwards, a single cycle of 3
    // would also count for size 6.
    for (int len : cycleLengths)
        for (int size = s; size >= len; --size) ways[size] += ways[size - len];
    return ways[s];
}

struct GroupCase {
    const char* name;
    int n;
    std::vector<Perm> gens;
    std::size_t order;
};

std::vector<GroupCase> groupCases() {
    return {
        // The subgroup A5 of PSL(2,19): x -> -1/x and x -> x/(2x+7) on GF(19) + {inf}.
        {"A5 in PSL(2,19)",
         20,
         {*mobiusPerm(20, 19, 0, -1, 1, 0), *mobiusPerm(20, 19, 1, 0, 2, 7)},
         60},
        // The dihedral group of order 36 on Z_18.
        {"D18", 18, {*affinePerm(18, 18, 1, 1), *affinePerm(18, 18, -1, 0)}, 36},
        // PSL(2,7) on the projective line over GF(7), one more point fixed.
        {"PSL(2,7)+1", 9, {*mobiusPerm(9, 7, 1, 1, 0, 1), *mobiusPerm(9, 7, 0, -1, 1, 0)}, 168},
        // The affine group of GF(16), x -> x+1 and x -> wx, with infinity and one more point
        // fixed.
        {"AGL(1,16)+2", 18, {*fieldAffinePerm(18, 16, 1, 1), *fieldAffinePerm(18, 16, 2, 0)}, 240},
        // Cycles 9 + 9 on 18 points, the nineteenth fixed.
        {"9+9", 19, {*cyclesPerm(19, {9, 9})}, 9},
    };
}

TEST(OrbitCover, OrbitsPartitionTheSetsAndAgreeWithBurnside) {
    for (const auto& c : groupCases()) {
        SCOPED_TRACE(c.name);
        const auto group = groupElements(c.gens, c.n);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->size(), c.order);
        for (int s : {3, 5, 6}) {
            const auto orbits = subsetOrbits(c.gens, c.n, s);
            // Burnside: the number of orbits is the average number of fixed sets.
            std::uint64_t fixedTotal = 0;
            // For 9+9 and s=3 the identity fixes all 969 sets, the two elements of order 3 fix 6
            // each and the six of order 9 none: 981 / 9 = 109 orbits.
            for (const Perm& g : *group) fixedTotal += fixedSubsets(g, s);
            EXPECT_EQ(fixedTotal % group->size(), 0u);
            EXPECT_EQ(orbits.size(), fixedTotal / group->size()) << "s=" << s;
            std::size_t total = 0;
            for (const auto& o : orbits) {
                total += o.members.size();
                EXPECT_EQ(group->size() % o.members.size(), 0u);
                EXPECT_EQ(o.rep, o.members.front());
                // Closure under the generators is enough, as every group element is a product of
                // them. The binary search relies on the members being in ascending order.
                for (const Perm& g : c.gens)
                    for (RowMask m : o.members)
                        EXPECT_TRUE(std::binary_search(o.members.begin(), o.members.end(),
                                                       applyPerm(g, m)));
            }
            EXPECT_EQ(total, systems::binomial(c.n, s));
        }
    }
}

TEST(OrbitCover, CoverRelationMatchesMembersDirectly) {
    // Cyclic symmetry on 10 points; the relation from representatives must match the one
    // found by comparing all members.
    const std::vector<Perm> gens = {*cyclesPerm(10, {5, 5})};
    const int n = 10, k = 4, t = 3;
    const auto kOrbits = subsetOrbits(gens, n, k);
    const auto tOrbits = subsetOrbits(gens, n, t);
    const auto rel = coverRelation(kOrbits, tOrbits, t);
    ASSERT_EQ(rel.size(), kOrbits.size());
    for (std::size_t i = 0; i < kOrbits.size(); ++i) {
        for (std::size_t j = 0; j < tOrbits.size(); ++j) {
            // One covering pair decides for the whole orbits: moving it by the group gives every
            // member of the t-orbit a covering member in the k-orbit.
            bool direct = false;
            for (RowMask a : kOrbits[i].members)
                for (RowMask b : tOrbits[j].members) direct |= (a & b) == b;
            const bool listed =
                std::find(rel[i].begin(), rel[i].end(), static_cast<int>(j)) != rel[i].end();
            EXPECT_EQ(listed, direct) << i << " " << j;
        }
    }
}

// Point p is bit p, counted from 0, so {3, 4, 5} gives 8 + 16 + 32 = 56.
RowMask mask(std::initializer_list<int> points) {
    RowMask m = 0;
    for (int p : points) m |= RowMask{1} << p;
    return m;
}

TEST(OrbitCover, ExpandedOrbitsFormAnInvariantCover) {
    // Three orbits under A5 in PSL(2,19) (30 + 20 + 20 rows) cover every triple of 20 points.
    const auto c = groupCases()[0];
    const auto kOrbits = subsetOrbits(c.gens, c.n, 6);
    // A mask may be any member of its orbit, not just the representative, so the index is found by
    // searching the members.
    std::vector<int> chosen;
    for (RowMask rep :
         {mask({3, 4, 5, 8, 10, 12}), mask({3, 5, 7, 9, 11, 13}), mask({6, 8, 9, 10, 11, 13})})
        for (std::size_t i = 0; i < kOrbits.size(); ++i)
            if (std::binary_search(kOrbits[i].members.begin(), kOrbits[i].members.end(), rep))
                chosen.push_back(static_cast<int>(i));
    ASSERT_EQ(chosen.size(), 3u);
    // There are 1140 triples and a row holds 20, so 70 rows have room for 1400. Any two of the
    // three orbits give at most 50 rows and 1000 triples, which cannot be enough.
    const auto rows = expandOrbits(kOrbits, chosen);
    EXPECT_EQ(rows.size(), 70u);
    EXPECT_EQ(systems::uncoveredCount(rows, 20, 3), 0u);
    std::vector<RowMask> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (const Perm& g : c.gens)
        for (RowMask r : rows)
            EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), applyPerm(g, r)));
    // Leaving out the smallest orbit loses triples.
    EXPECT_GT(systems::uncoveredCount(expandOrbits(kOrbits, {chosen[0], chosen[1]}), 20, 3), 0u);
}

// The line over GF(19) uses indices 0 to 18 for the residues and 19 for infinity; points after
// that stay fixed. Multiplying by 2 mod 18 is refused because 0 and 9 would both go to 0.
TEST(OrbitCover, GeneratorsAreCheckedAndMapInfinity) {
    EXPECT_FALSE(mobiusPerm(20, 18, 1, 0, 0, 1));  // 18 is not prime
    EXPECT_FALSE(mobiusPerm(20, 19, 1, 2, 2, 4));  // singular
    EXPECT_FALSE(mobiusPerm(18, 19, 1, 0, 0, 1));  // the line needs 20 points
    EXPECT_FALSE(affinePerm(18, 18, 2, 0));        // 2 is no unit mod 18
    EXPECT_FALSE(cyclesPerm(10, {6, 6}));
    const auto inv = *mobiusPerm(21, 19, 0, -1, 1, 0);  // x -> -1/x
    EXPECT_EQ(inv[0], 19);
    EXPECT_EQ(inv[19], 0);
    EXPECT_EQ(inv[1], 18);
    EXPECT_EQ(inv[20], 20);
    EXPECT_EQ(inv[2], 9);  // -1/2 = 9 in GF(19)
    const auto shift = *mobiusPerm(20, 19, 1, 1, 0, 1);
    EXPECT_EQ(shift[19], 19);
    EXPECT_EQ(shift[18], 0);
}

TEST(OrbitCover, FieldMapsMultiplyInGF2m) {
    EXPECT_FALSE(fieldAffinePerm(18, 12, 1, 0));  // no field of 12 elements here
    EXPECT_FALSE(fieldAffinePerm(18, 16, 0, 1));  // not invertible
    EXPECT_FALSE(fieldAffinePerm(18, 16, 16, 0));
    EXPECT_FALSE(fieldAffinePerm(15, 16, 1, 1));  // the field needs 16 points
    // w is primitive: x -> wx cycles the q-1 nonzero elements and fixes 0 and the rest.
    for (int q : {4, 8, 16}) {
        SCOPED_TRACE(q);
        const auto times = fieldAffinePerm(q + 2, q, 2, 0);
        ASSERT_TRUE(times);
        EXPECT_EQ(groupElements({*times}, q + 2)->size(), static_cast<std::size_t>(q - 1));
        EXPECT_EQ((*times)[0], 0);
        EXPECT_EQ((*times)[q + 1], q + 1);
    }
    EXPECT_EQ(gf2Product(16, 8, 2), 0b0011);  // w^3 w = w^4 = w + 1
    EXPECT_EQ(gf2Product(8, 6, 6), 0b0010);   // (w^2+w)^2 = w^4+w^2 = w
    EXPECT_EQ(gf2Product(4, 3, 3), 0b0010);   // (w+1)^2 = w^2+1 = w
    const auto plus = *fieldAffinePerm(18, 16, 1, 5);
    EXPECT_EQ(plus[3], 6);  // addition is the exclusive or of the coefficients
    EXPECT_EQ(plus[16], 16);
}

// Only variables set to 1 count: x0 is 0 and the 1e-09 of x413 is rounding noise. A leading **
// must not shift the columns, or 23 would be lost. The chosen sizes 30 + 20 + 20 give the
// objective 70.
TEST(OrbitCover, ReadsTheChosenOrbitsOfASolution) {
    const std::string sol =
        "Optimal - objective value 70.00000000\n"
        "      0 x0                       0                      30\n"
        "     17 x17                      1                      30\n"
        "**  23 x23                       1                      20\n"
        "    412 x412                     1                      20\n"
        "    413 x413                 1e-09                      20\n";
    EXPECT_EQ(chosenFromCbcSolution(sol), (std::vector<int>{17, 23, 412}));
    EXPECT_TRUE(chosenFromCbcSolution("Infeasible - objective value 0\n").empty());
}

TEST(OrbitCover, SolverFindsTheFanoPlane) {
    // Pairs of 7 points covered by triples, cyclic symmetry: the optimum is the Fano plane.
    if (std::system("command -v cbc >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "cbc is not installed (tools/setup-search-deps.sh)";
    // The 7-cycle splits the 35 triples into 5 orbits of 7 and the 21 pairs into 3 orbits of 7. A
    // triple holds 3 pairs, so 7 rows is the least possible.
    const std::vector<Perm> gens = {*cyclesPerm(7, {7})};
    const auto kOrbits = subsetOrbits(gens, 7, 3);
    const auto tOrbits = subsetOrbits(gens, 7, 2);
    const auto rel = coverRelation(kOrbits, tOrbits, 2);
    const std::string base = testing::TempDir() + "fano_" + std::to_string(getpid());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before cbc reads it.
    std::ofstream(base + ".lp") << orbitCoverLp(kOrbits, rel, tOrbits.size());
    ASSERT_EQ(runCbc("cbc", base + ".lp", base + ".sol", 30, base + ".log"), 0);
    const auto chosen = chosenFromCbcSolution(readAll(base + ".sol"));
    const auto rows = expandOrbits(kOrbits, chosen);
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_EQ(systems::uncoveredCount(rows, 7, 2), 0u);
    // A failed ASSERT above returns before this loop, so the files then stay in the temporary
    // directory.
    for (const char* ext : {".lp", ".sol", ".log"}) std::remove((base + ext).c_str());
}

}  // namespace
}  // namespace zw::tools
