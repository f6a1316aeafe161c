// Covers invariant under a permutation group, found as an integer program: one binary variable
// per orbit of k-sets (weight: its size), one constraint per orbit of t-sets (some chosen
// k-orbit must cover it). CBC (the COIN-OR solver, `cbc` on the PATH or --cbc PATH; see
// tools/setup-search-deps.sh) solves it within the time limit; the chosen orbits, expanded,
// are checked by brute force and written as a table file. The result is a good start for
// `zw_cover_search --descend 1 --start FILE`, which then removes rows one at a time.
//
// Generators (--gen, repeatable; points are 0..n-1):
//   mobius:q:a,b,c,d   x -> (ax+b)/(cx+d) on GF(q) + {inf} (points 0..q-1, q = inf), q prime;
//                      the points above q stay fixed
//   affine:m:a,b       x -> ax+b on Z_m, the points from m on fixed
//   gf:q:a,b           x -> ax+b on GF(q), q = 4, 8, 16 (an element is the bit pattern of a
//                      polynomial in w, see gf2Product), the points from q on fixed
//   cycles:L,L,...     cycles on consecutive points, the rest fixed
//   perm:i,i,...       the image of every point
// --random-mobius q [--psl 1] [--order MIN,MAX] [--seed S] adds two random Möbius maps (with
// a square determinant for --psl) and gives up (exit 3) when their group's order is outside
// MIN..MAX, so that a script can sweep subgroups by seed.
//
// zw_orbit_cover n k t --gen SPEC ... [--seconds S] [--out FILE] [--work DIR] [--cbc PATH]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "orbit_cover.h"
#include "table_io.h"

namespace {

using zw::tools::Perm;
using zw::tools::RowMask;

std::vector<long> numbers(const std::string& s) {
    std::vector<long> out;
    std::string w;
    for (char c : s + ",") {
        if (c == ',') {
            if (!w.empty()) out.push_back(std::stol(w));
            w.clear();
        } else {
            w += c;
        }
    }
    return out;
}

std::optional<Perm> parseGenerator(int n, const std::string& spec) {
    const auto colon = spec.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string kind = spec.substr(0, colon), rest = spec.substr(colon + 1);
    try {
        if (kind == "mobius" || kind == "affine" || kind == "gf") {
            const auto c2 = rest.find(':');
            if (c2 == std::string::npos) return std::nullopt;
            const int m = std::stoi(rest.substr(0, c2));
            const auto v = numbers(rest.substr(c2 + 1));
            if (kind == "mobius" && v.size() == 4)
                return zw::tools::mobiusPerm(n, m, v[0], v[1], v[2], v[3]);
            if (kind == "affine" && v.size() == 2) return zw::tools::affinePerm(n, m, v[0], v[1]);
            if (kind == "gf" && v.size() == 2) return zw::tools::fieldAffinePerm(n, m, v[0], v[1]);
            return std::nullopt;
        }
        if (kind == "cycles") {
            std::vector<int> lengths;
            for (long l : numbers(rest)) lengths.push_back(static_cast<int>(l));
            return zw::tools::cyclesPerm(n, lengths);
        }
        if (kind == "perm") {
            Perm p;
            for (long x : numbers(rest)) p.push_back(static_cast<int>(x));
            if (static_cast<int>(p.size()) != n || !zw::tools::isPermutation(p))
                return std::nullopt;
            return p;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The value after "label" in the solver log ("" if absent).
std::string logValue(const std::string& log, const std::string& label) {
    const auto at = log.rfind(label);
    if (at == std::string::npos) return "";
    std::istringstream in(log.substr(at + label.size()));
    std::string v;
    in >> v;
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s n k t --gen SPEC ... [--random-mobius q [--psl 1] "
                     "[--order MIN,MAX] [--seed S]] [--seconds S] [--out FILE] [--work DIR] "
                     "[--cbc PATH]\n",
                     argv[0]);
        return 2;
    }
    const int n = std::atoi(argv[1]), k = std::atoi(argv[2]), t = std::atoi(argv[3]);
    if (!(n >= k && k >= t && t >= 1 && n <= 26 && k <= 8)) return 2;
    std::vector<Perm> gens;
    std::vector<std::string> specs;
    double seconds = 60;
    std::string out, work = "/tmp", cbc = "cbc";
    int randomQ = 0;
    bool psl = false;
    long minOrder = 1, maxOrder = 1000000;
    std::uint64_t seed = 1;
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--gen") {
            auto g = parseGenerator(n, v);
            if (!g) {
                std::fprintf(stderr, "bad generator %s\n", v.c_str());
                return 2;
            }
            gens.push_back(*g);
            specs.push_back(v);
        } else if (a == "--seconds") {
            seconds = std::stod(v);
        } else if (a == "--out") {
            out = v;
        } else if (a == "--work") {
            work = v;
        } else if (a == "--cbc") {
            cbc = v;
        } else if (a == "--random-mobius") {
            randomQ = std::stoi(v);
        } else if (a == "--psl") {
            psl = v == "1";
        } else if (a == "--seed") {
            seed = std::stoull(v);
        } else if (a == "--order") {
            const auto o = numbers(v);
            if (o.size() != 2) return 2;
            minOrder = o[0];
            maxOrder = o[1];
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (randomQ) {
        std::mt19937_64 rng(seed);
        std::uniform_int_distribution<long> el(0, randomQ - 1);
        auto isSquare = [&](long x) {
            for (long y = 1; y < randomQ; ++y)
                if (y * y % randomQ == x) return true;
            return false;
        };
        for (int g = 0; g < 2; ++g) {
            while (true) {
                const long a = el(rng), b = el(rng), c = el(rng), d = el(rng);
                const long det = (((a * d - b * c) % randomQ) + randomQ) % randomQ;
                if (det == 0 || (psl && !isSquare(det))) continue;
                auto p = zw::tools::mobiusPerm(n, randomQ, a, b, c, d);
                if (!p) return 2;
                gens.push_back(*p);
                specs.push_back("mobius:" + std::to_string(randomQ) + ":" + std::to_string(a) +
                                "," + std::to_string(b) + "," + std::to_string(c) + "," +
                                std::to_string(d));
                break;
            }
        }
    }
    if (gens.empty()) {
        std::fprintf(stderr, "no generators\n");
        return 2;
    }
    std::string genText;
    for (const auto& s : specs) genText += (genText.empty() ? "" : " ") + s;
    const auto group = zw::tools::groupElements(gens, n);
    if (!group) {
        std::fprintf(stderr, "group too large\n");
        return 2;
    }
    const long order = static_cast<long>(group->size());
    if (order < minOrder || order > maxOrder) {
        std::printf("group of order %ld outside %ld..%ld: %s\n", order, minOrder, maxOrder,
                    genText.c_str());
        return 3;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto kOrbits = zw::tools::subsetOrbits(gens, n, k);
    const auto tOrbits = zw::tools::subsetOrbits(gens, n, t);
    const auto covers = zw::tools::coverRelation(kOrbits, tOrbits, t);
    std::fprintf(stderr, "group of order %ld (%s): %zu k-orbits, %zu t-orbits\n", order,
                 genText.c_str(), kOrbits.size(), tOrbits.size());

    const std::string base = work + "/orbit_" + std::to_string(getpid());
    const std::string lpPath = base + ".lp", solPath = base + ".sol", logPath = base + ".log";
    std::ofstream(lpPath) << zw::tools::orbitCoverLp(kOrbits, covers, tOrbits.size());
    const int rc = zw::tools::runCbc(cbc, lpPath, solPath, seconds, logPath);
    const double solverSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string log = zw::tools::readAll(logPath);
    const std::string sol = zw::tools::readAll(solPath);
    std::remove(lpPath.c_str());
    std::remove(solPath.c_str());
    std::remove(logPath.c_str());
    if (rc != 0 || sol.empty()) {
        std::fprintf(stderr, "cbc failed (exit %d)\n%s", rc, log.c_str());
        return 1;
    }
    const std::string status = sol.substr(0, sol.find('\n'));
    const auto chosen = zw::tools::chosenFromCbcSolution(sol);
    const auto rows = zw::tools::expandOrbits(kOrbits, chosen);
    const auto uncovered = zw::systems::uncoveredCount(rows, n, t);
    // An optimal solution is its own bound; otherwise the solver logs the best bound it proved.
    std::string bound = status.rfind("Optimal", 0) == 0 ? "optimal" : logValue(log, "Lower bound:");
    std::printf(
        "C(%d,%d,%d): %zu rows from %zu orbits, group of order %ld, %zu k-orbits, %zu "
        "t-orbits, bound %s, %.1f s, %s; %s\n",
        n, k, t, rows.size(), chosen.size(), order, kOrbits.size(), tOrbits.size(),
        bound.empty() ? "?" : bound.c_str(), solverSeconds, status.c_str(), genText.c_str());
    if (rows.empty() || uncovered != 0) {
        std::fprintf(stderr, "no valid cover (%llu t-sets uncovered)\n",
                     static_cast<unsigned long long>(uncovered));
        return 1;
    }
    if (!out.empty()) {
        // The file keeps the smallest cover: a run that does no better leaves it alone.
        if (auto old = zw::tools::readLetterRows(out);
            old && !old->empty() && old->size() <= rows.size())
            return 0;
        std::vector<std::string> letters;
        for (RowMask r : rows) letters.push_back(zw::tools::lettersFromMask(r));
        std::sort(letters.begin(), letters.end());
        char head[512];
        std::snprintf(head, sizeof head,
                      "# C(%d,%d,%d) in %zu rows: union of %zu orbits of the group of order %ld "
                      "generated by %s (0-based points), integer program solved by CBC in %.1f "
                      "s, bound: %s\n",
                      n, k, t, rows.size(), chosen.size(), order, genText.c_str(), solverSeconds,
                      bound.empty() ? "?" : bound.c_str());
        std::string text = head;
        for (const auto& w : letters) text += w + "\n";
        std::ofstream(out + ".tmp") << text;
        std::rename((out + ".tmp").c_str(), out.c_str());
    }
    return 0;
}
