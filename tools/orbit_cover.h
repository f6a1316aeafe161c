// Permutation groups on the n points of a covering design and the orbits they cut the k-sets
// and t-sets into: a cover that is a union of k-orbits is invariant under the group, and it
// covers every t-set once it meets every t-orbit (a k-orbit covers a t-orbit exactly when its
// representative contains some member of it, because both are closed under the group).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "systems/covering.h"

extern char** environ;

namespace zw::tools {

using systems::RowMask;
using Perm = std::vector<int>;  // image of each point 0..n-1

inline bool isPermutation(const Perm& p) {
    std::vector<bool> seen(p.size(), false);
    for (int x : p) {
        if (x < 0 || x >= static_cast<int>(p.size()) || seen[x]) return false;
        seen[x] = true;
    }
    return true;
}

inline RowMask applyPerm(const Perm& p, RowMask m) {
    RowMask out = 0;
    for (; m; m &= m - 1) out |= RowMask{1} << p[std::countr_zero(m)];
    return out;
}

// x -> (a x + b) / (c x + d) on the projective line over GF(q), q prime: points 0..q-1 are the
// field, point q is infinity, points above q (up to n-1) stay fixed. nullopt unless q is prime,
// q + 1 <= n and a d - b c != 0.
inline std::optional<Perm> mobiusPerm(int n, int q, long a, long b, long c, long d) {
    if (q < 2 || q + 1 > n) return std::nullopt;
    for (int f = 2; f * f <= q; ++f)
        if (q % f == 0) return std::nullopt;
    auto mod = [q](long x) { return static_cast<int>(((x % q) + q) % q); };
    auto inv = [&](int x) {
        for (int y = 1; y < q; ++y)
            if (mod(static_cast<long>(x) * y) == 1) return y;
        return 0;
    };
    if (mod(a * d - b * c) == 0) return std::nullopt;
    Perm p(n);
    std::iota(p.begin(), p.end(), 0);
    for (int x = 0; x < q; ++x) {
        const int den = mod(c * x + d);
        p[x] = den == 0 ? q : mod(mod(a * x + b) * static_cast<long>(inv(den)));
    }
    p[q] = mod(c) == 0 ? q : mod(mod(a) * static_cast<long>(inv(mod(c))));
    return p;
}

// x -> a x + b on Z_m (points 0..m-1), the other points fixed; nullopt unless a is a unit.
inline std::optional<Perm> affinePerm(int n, int m, long a, long b) {
    if (m < 1 || m > n || std::gcd(((a % m) + m) % m, static_cast<long>(m)) != 1)
        return std::nullopt;
    Perm p(n);
    std::iota(p.begin(), p.end(), 0);
    for (int x = 0; x < m; ++x) p[x] = static_cast<int>((((a * x + b) % m) + m) % m);
    return p;
}

// Product in GF(q), q = 4, 8 or 16: an element is the bit pattern of a polynomial in w (bit i
// the coefficient of w^i), reduced by w^2+w+1, w^3+w+1 or w^4+w+1 (all primitive, so w
// generates the multiplicative group). 0 if q is none of these.
inline int gf2Product(int q, int a, int b) {
    const int modulus = q == 4 ? 0b111 : q == 8 ? 0b1011 : q == 16 ? 0b10011 : 0;
    if (!modulus) return 0;
    int p = 0;
    for (; b; b >>= 1) {
        if (b & 1) p ^= a;
        a <<= 1;
        if (a & q) a ^= modulus;
    }
    return p;
}

// x -> a x + b on GF(q), q = 4, 8 or 16 (points 0..q-1 as in gf2Product), the other points
// fixed; nullopt unless a != 0 and a, b are elements. On the projective line with point q as
// infinity these are the maps of PGL(2,q) that fix infinity.
inline std::optional<Perm> fieldAffinePerm(int n, int q, long a, long b) {
    if (gf2Product(q, 1, 1) != 1 || q > n || a <= 0 || a >= q || b < 0 || b >= q)
        return std::nullopt;
    Perm p(n);
    std::iota(p.begin(), p.end(), 0);
    for (int x = 0; x < q; ++x) p[x] = gf2Product(q, static_cast<int>(a), x) ^ static_cast<int>(b);
    return p;
}

// One permutation made of cycles on consecutive points (0..L1-1, then the next L2, ...), the
// rest fixed.
inline std::optional<Perm> cyclesPerm(int n, const std::vector<int>& lengths) {
    Perm p(n);
    std::iota(p.begin(), p.end(), 0);
    int at = 0;
    for (int len : lengths) {
        if (len < 1 || at + len > n) return std::nullopt;
        for (int i = 0; i < len; ++i) p[at + i] = at + (i + 1) % len;
        at += len;
    }
    return p;
}

// All elements of the group the generators generate (closure by breadth-first search), or
// nullopt once it exceeds `limit` elements.
inline std::optional<std::vector<Perm>> groupElements(const std::vector<Perm>& gens, int n,
                                                      std::size_t limit = 100000) {
    Perm id(n);
    std::iota(id.begin(), id.end(), 0);
    std::set<Perm> seen{id};
    std::vector<Perm> out{id};
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (const Perm& g : gens) {
            Perm h(n);
            for (int x = 0; x < n; ++x) h[x] = g[out[i][x]];
            if (seen.insert(h).second) {
                out.push_back(h);
                if (out.size() > limit) return std::nullopt;
            }
        }
    }
    return out;
}

// The s-subsets of n points in colex order (the order of their ranks).
inline std::vector<RowMask> allSubsets(int n, int s) {
    std::vector<RowMask> out;
    if (s == 0 || s > n) return out;
    const RowMask end = RowMask{1} << n;
    for (RowMask m = (RowMask{1} << s) - 1; m < end;) {
        out.push_back(m);
        const RowMask c = m & -m;
        const RowMask r = m + c;
        m = (((r ^ m) >> 2) / c) | r;
    }
    return out;
}

struct Orbit {
    RowMask rep = 0;  // smallest member (as a mask)
    std::vector<RowMask> members;
};

// The orbits of the s-subsets under the group the generators generate; each orbit is found by
// applying the generators to its members until nothing new appears.
inline std::vector<Orbit> subsetOrbits(const std::vector<Perm>& gens, int n, int s) {
    const auto sets = allSubsets(n, s);
    std::map<RowMask, int> index;
    for (std::size_t i = 0; i < sets.size(); ++i) index[sets[i]] = static_cast<int>(i);
    std::vector<int> orbitOf(sets.size(), -1);
    std::vector<Orbit> orbits;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (orbitOf[i] >= 0) continue;
        Orbit o;
        o.rep = sets[i];
        o.members.push_back(sets[i]);
        orbitOf[i] = static_cast<int>(orbits.size());
        for (std::size_t j = 0; j < o.members.size(); ++j) {
            for (const Perm& g : gens) {
                const int img = index.at(applyPerm(g, o.members[j]));
                if (orbitOf[img] < 0) {
                    orbitOf[img] = static_cast<int>(orbits.size());
                    o.members.push_back(sets[img]);
                }
            }
        }
        std::sort(o.members.begin(), o.members.end());
        orbits.push_back(std::move(o));
    }
    return orbits;
}

// For each k-orbit, the t-orbits (indices) that its rows cover.
inline std::vector<std::vector<int>> coverRelation(const std::vector<Orbit>& kOrbits,
                                                   const std::vector<Orbit>& tOrbits, int t) {
    std::map<RowMask, int> tOrbitOf;
    for (std::size_t j = 0; j < tOrbits.size(); ++j)
        for (RowMask m : tOrbits[j].members) tOrbitOf[m] = static_cast<int>(j);
    std::vector<std::vector<int>> rel;
    for (const Orbit& o : kOrbits) {
        std::vector<int> hit;
        const int k = std::popcount(o.rep);
        int pos[32], c = 0;
        for (RowMask m = o.rep; m; m &= m - 1) pos[c++] = std::countr_zero(m);
        for (std::uint32_t sel = 0; sel < (1u << k); ++sel) {
            if (std::popcount(sel) != t) continue;
            RowMask s = 0;
            for (std::uint32_t v = sel; v; v &= v - 1) s |= RowMask{1} << pos[std::countr_zero(v)];
            hit.push_back(tOrbitOf.at(s));
        }
        std::sort(hit.begin(), hit.end());
        hit.erase(std::unique(hit.begin(), hit.end()), hit.end());
        rel.push_back(std::move(hit));
    }
    return rel;
}

// The rows of the chosen orbits, in orbit order.
inline std::vector<RowMask> expandOrbits(const std::vector<Orbit>& kOrbits,
                                         const std::vector<int>& chosen) {
    std::vector<RowMask> rows;
    for (int i : chosen)
        rows.insert(rows.end(), kOrbits[i].members.begin(), kOrbits[i].members.end());
    return rows;
}

// The integer program in LP format: one binary per k-orbit weighted by its size, one
// constraint per t-orbit.
inline std::string orbitCoverLp(const std::vector<Orbit>& kOrbits,
                                const std::vector<std::vector<int>>& covers,
                                std::size_t tOrbitCount) {
    std::vector<std::vector<int>> coveredBy(tOrbitCount);
    for (std::size_t i = 0; i < covers.size(); ++i)
        for (int j : covers[i]) coveredBy[j].push_back(static_cast<int>(i));
    std::string lp = "Minimize\n obj:";
    for (std::size_t i = 0; i < kOrbits.size(); ++i) {
        lp += " + " + std::to_string(kOrbits[i].members.size()) + " x" + std::to_string(i);
        if (i % 8 == 7) lp += "\n";
    }
    lp += "\nSubject To\n";
    for (std::size_t j = 0; j < tOrbitCount; ++j) {
        lp += " c" + std::to_string(j) + ":";
        for (std::size_t q = 0; q < coveredBy[j].size(); ++q) {
            lp += " + x" + std::to_string(coveredBy[j][q]);
            if (q % 12 == 11) lp += "\n";
        }
        lp += " >= 1\n";
    }
    lp += "Binary\n";
    for (std::size_t i = 0; i < kOrbits.size(); ++i)
        lp += " x" + std::to_string(i) + (i % 12 == 11 ? "\n" : "");
    lp += "\nEnd\n";
    return lp;
}

// The chosen variables of a CBC solution file ("index name value cost" lines after a status
// line): indices of the x variables with value 1.
inline std::vector<int> chosenFromCbcSolution(const std::string& text) {
    std::vector<int> chosen;
    std::size_t at = text.find('\n');
    while (at != std::string::npos && at + 1 < text.size()) {
        const std::size_t end = text.find('\n', at + 1);
        const std::string line = text.substr(at + 1, end == std::string::npos ? end : end - at - 1);
        at = end;
        char name[64];
        int idx = 0;
        double value = 0;
        // Lines may start with "**" when the value breaks a bound (infeasible solutions).
        const char* s = line.c_str();
        while (*s == ' ' || *s == '*') ++s;
        if (std::sscanf(s, "%d %63s %lf", &idx, name, &value) == 3 && name[0] == 'x' && value > 0.5)
            chosen.push_back(std::stoi(name + 1));
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

inline std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the CBC program on an LP file, without a shell (the arguments are passed as they are);
// its output goes to logPath. Returns its exit status, -1 if it could not be started.
inline int runCbc(const std::string& cbc, const std::string& lp, const std::string& sol,
                  double seconds, const std::string& logPath) {
    const std::string sec = std::to_string(seconds);
    std::vector<std::string> args = {cbc, lp, "-sec", sec, "-solve", "-solu", sol};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid;
    const int rc = posix_spawnp(&pid, cbc.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zw::tools
