// Steiner systems for the guarantee tables and selection systems, built from their classical
// algebraic descriptions and checked by brute force:
//   s5612  S(5,6,12)  orbit of a block under PSL(2,11) on the projective line over GF(11)
//   s4511  S(4,5,11)  the blocks of S(5,6,12) through one point, that point removed
//   s3517  S(3,5,17)  images of the subline GF(4) + {inf} under PGL(2,16)
//   s3626  S(3,6,26)  images of the subline GF(5) + {inf} under PGL(2,25)
//   s3622  S(3,6,22)  PG(2,4) plus one point: the lines with the new point, and one of the
//                     three classes of 56 hyperovals
// With --fixed "ROWS" the points are renamed so that the given rows are blocks (the first
// ones at the front of the output, --fixed-last ones at the end). NAME file:PATH:v:t does the
// same for a cover read from a table file (v points, level t). --rows M fills a smaller cover up
// to M rows: a printed row that no renaming makes a block is then added as one of the extra
// rows (as few as possible), the rest are the first unused k-sets.
//
// zw_steiner NAME [--fixed "ROWS"] [--fixed-last "ROWS"] [--rows M] [--out FILE]
#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "table_io.h"

namespace {

using zw::systems::RowMask;

// Closure of a base block under the maps (each a permutation of 0..v-1).
std::vector<RowMask> orbit(RowMask base, const std::vector<std::vector<int>>& gens) {
    std::set<RowMask> seen{base};
    std::vector<RowMask> todo{base};
    while (!todo.empty()) {
        const RowMask b = todo.back();
        todo.pop_back();
        for (const auto& g : gens) {
            RowMask img = 0;
            for (RowMask m = b; m; m &= m - 1) img |= RowMask{1} << g[std::countr_zero(m)];
            if (seen.insert(img).second) todo.push_back(img);
        }
    }
    return {seen.begin(), seen.end()};
}

// Prime field GF(p) or GF(p^2) / GF(2^4) given by multiplication and addition tables over
// element indices 0..q-1, with 0 the zero and 1 the one.
struct Field {
    int q = 0;
    std::vector<std::vector<int>> add, mul;
    int inv(int a) const {
        for (int b = 1; b < q; ++b)
            if (mul[a][b] == 1) return b;
        return -1;
    }
    int primitive() const {
        for (int g = 2; g < q; ++g) {
            int x = 1, order = 0;
            do {
                x = mul[x][g];
                ++order;
            } while (x != 1);
            if (order == q - 1) return g;
        }
        return 1;
    }
};

Field primeField(int p) {
    Field f;
    f.q = p;
    f.add.assign(p, std::vector<int>(p));
    f.mul = f.add;
    for (int a = 0; a < p; ++a)
        for (int b = 0; b < p; ++b) {
            f.add[a][b] = (a + b) % p;
            f.mul[a][b] = (a * b) % p;
        }
    return f;
}

// GF(p^2) as a + b*w with w^2 = r (r a non-square mod p); element index a + p*b.
Field quadraticField(int p, int r) {
    Field f;
    f.q = p * p;
    f.add.assign(f.q, std::vector<int>(f.q));
    f.mul = f.add;
    for (int x = 0; x < f.q; ++x)
        for (int y = 0; y < f.q; ++y) {
            const int a = x % p, b = x / p, c = y % p, d = y / p;
            f.add[x][y] = (a + c) % p + p * ((b + d) % p);
            f.mul[x][y] = (a * c + b * d * r) % p + p * ((a * d + b * c) % p);
        }
    return f;
}

// GF(16) as polynomials over GF(2) modulo x^4 + x + 1, element index = bit pattern.
Field binaryField16() {
    Field f;
    f.q = 16;
    f.add.assign(16, std::vector<int>(16));
    f.mul = f.add;
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b) {
            f.add[a][b] = a ^ b;
            int prod = 0;
            for (int i = 0; i < 4; ++i)
                if (b >> i & 1) prod ^= a << i;
            for (int i = 7; i >= 4; --i)
                if (prod >> i & 1) prod ^= 0b10011 << (i - 4);
            f.mul[a][b] = prod;
        }
    return f;
}

// The projective line over the field: points 0..q-1 and infinity = q. Generators of PGL(2,q)
// (or of PSL(2,q) when the multiplier is a square): translation, multiplication, inversion.
std::vector<std::vector<int>> lineGroup(const Field& f, int multiplier) {
    const int inf = f.q;
    std::vector<int> shift(f.q + 1), scale(f.q + 1), flip(f.q + 1);
    for (int x = 0; x < f.q; ++x) {
        shift[x] = f.add[x][1];
        scale[x] = f.mul[x][multiplier];
        // x -> -1/x
        const int neg1 = [&] {
            for (int y = 0; y < f.q; ++y)
                if (f.add[y][1] == 0) return y;
            return 0;
        }();
        flip[x] = x == 0 ? inf : f.mul[neg1][f.inv(x)];
    }
    shift[inf] = inf;
    scale[inf] = inf;
    flip[inf] = 0;
    return {shift, scale, flip};
}

std::vector<RowMask> s5612() {
    const Field f = primeField(11);
    // The quadratic residues with infinity; multiplying by a square keeps us in PSL(2,11).
    RowMask base = RowMask{1} << 11;
    for (int x : {1, 3, 4, 5, 9}) base |= RowMask{1} << x;
    return orbit(base, lineGroup(f, 3));
}

std::vector<RowMask> s4511() {
    std::vector<RowMask> out;
    for (RowMask b : s5612())
        if (b >> 11 & 1) out.push_back(b & ~(RowMask{1} << 11));
    return out;
}

// Images of the subfield (as element indices) plus infinity under PGL(2,q).
std::vector<RowMask> sublineDesign(const Field& f, const std::vector<int>& subfield) {
    RowMask base = RowMask{1} << f.q;
    for (int x : subfield) base |= RowMask{1} << x;
    return orbit(base, lineGroup(f, f.primitive()));
}

std::vector<RowMask> s3517() {
    const Field f = binaryField16();
    // GF(4) inside GF(16): 0, 1 and the elements of order 3.
    std::vector<int> sub{0, 1};
    for (int a = 2; a < 16; ++a)
        if (f.mul[f.mul[a][a]][a] == 1) sub.push_back(a);
    return sublineDesign(f, sub);
}

std::vector<RowMask> s3626() {
    const Field f = quadraticField(5, 2);
    return sublineDesign(f, {0, 1, 2, 3, 4});
}

std::vector<RowMask> s3622() {
    // GF(4) = {0, 1, a, a+1} as bit patterns, a^2 = a + 1.
    auto mul4 = [](int x, int y) {
        int p = 0;
        for (int i = 0; i < 2; ++i)
            if (y >> i & 1) p ^= x << i;
        if (p & 4) p ^= 0b111;
        return p;
    };
    // Points of PG(2,4): normalised nonzero vectors (first nonzero coordinate 1).
    std::vector<std::array<int, 3>> pts;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            for (int z = 0; z < 4; ++z) {
                std::array<int, 3> v{x, y, z};
                const int lead = x ? x : y ? y : z;
                if (lead == 1) pts.push_back(v);
            }
    // Lines: the point sets orthogonal to a normalised vector.
    std::vector<RowMask> lines;
    for (const auto& l : pts) {
        RowMask m = 0;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            int s = 0;
            for (int c = 0; c < 3; ++c) s ^= mul4(l[c], pts[i][c]);
            if (s == 0) m |= RowMask{1} << i;
        }
        lines.push_back(m);
    }
    // Hyperovals: 6 points, no three on a line.
    std::vector<RowMask> ovals;
    const RowMask end = RowMask{1} << 21;
    for (RowMask s = 0b111111; s < end;) {
        bool ok = true;
        for (RowMask l : lines)
            if (std::popcount(s & l) > 2) {
                ok = false;
                break;
            }
        if (ok) ovals.push_back(s);
        const RowMask c = s & -s;
        const RowMask r = s + c;
        s = (((r ^ s) >> 2) / c) | r;
    }
    // One class: the hyperovals meeting the first one in an even number of points.
    std::vector<RowMask> blocks;
    for (RowMask l : lines) blocks.push_back(l | RowMask{1} << 21);
    for (RowMask o : ovals)
        if (std::popcount(o & ovals.front()) % 2 == 0) blocks.push_back(o);
    return blocks;
}

// A renaming of the design's points under which every fixed row is a block: new[p] for the
// letters used by the fixed rows, found by backtracking; other points keep a free slot.
bool matchFixed(const std::vector<RowMask>& design, int v, const std::vector<RowMask>& fixed,
                std::vector<int>& rename) {
    std::vector<int> letters;  // positions (0-based) in order of first use
    for (RowMask f : fixed)
        for (RowMask m = f; m; m &= m - 1)
            if (std::find(letters.begin(), letters.end(), std::countr_zero(m)) == letters.end())
                letters.push_back(std::countr_zero(m));
    std::vector<int> image(v, -1);  // letter -> design point
    std::vector<bool> used(v, false);
    std::set<RowMask> blockSet(design.begin(), design.end());
    auto partialOk = [&](RowMask f) {
        // The images assigned so far must lie together in some block.
        RowMask img = 0;
        for (RowMask m = f; m; m &= m - 1) {
            const int p = image[std::countr_zero(m)];
            if (p >= 0) img |= RowMask{1} << p;
        }
        if (std::popcount(img) == std::popcount(f)) return blockSet.count(img) > 0;
        for (RowMask b : design)
            if ((b & img) == img) return true;
        return false;
    };
    std::function<bool(std::size_t)> assign = [&](std::size_t i) {
        if (i == letters.size()) return true;
        for (int p = 0; p < v; ++p) {
            if (used[p]) continue;
            image[letters[i]] = p;
            used[p] = true;
            bool ok = true;
            for (RowMask f : fixed)
                if ((f >> letters[i] & 1) && !partialOk(f)) {
                    ok = false;
                    break;
                }
            if (ok && assign(i + 1)) return true;
            used[p] = false;
            image[letters[i]] = -1;
        }
        return false;
    };
    if (!assign(0)) return false;
    // Remaining letters take the remaining points in order.
    int next = 0;
    for (int l = 0; l < v; ++l) {
        if (image[l] >= 0) continue;
        while (used[next]) ++next;
        image[l] = next;
        used[next] = true;
    }
    rename.assign(v, 0);
    for (int l = 0; l < v; ++l) rename[image[l]] = l;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s s5612|s4511|s3517|s3626|s3622 [--fixed ROWS] "
                     "[--fixed-last ROWS] [--out FILE]\n",
                     argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    std::vector<std::string> first, last;
    std::string out;
    std::size_t padTo = 0;
    bool keepCount = false;  // never add a row for a printed row that no renaming places
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--fixed")
            first = zw::tools::splitWords(argv[i + 1]);
        else if (a == "--fixed-last")
            last = zw::tools::splitWords(argv[i + 1]);
        else if (a == "--out")
            out = argv[i + 1];
        else if (a == "--rows")
            padTo = std::stoul(argv[i + 1]);
        else if (a == "--keep-count")
            keepCount = std::string(argv[i + 1]) == "1";
    }
    struct Kind {
        const char* name;
        int v, k, t;
        std::vector<RowMask> (*build)();
        const char* how;
    };
    const Kind kinds[] = {
        {"s5612", 12, 6, 5, s5612, "orbit of {inf,1,3,4,5,9} under PSL(2,11)"},
        {"s4511", 11, 5, 4, s4511, "derived from S(5,6,12) at one point"},
        {"s3517", 17, 5, 3, s3517, "images of GF(4)+inf under PGL(2,16)"},
        {"s3626", 26, 6, 3, s3626, "images of GF(5)+inf under PGL(2,25)"},
        {"s3622", 22, 6, 3, s3622, "PG(2,4)+1: lines through the new point, 56 hyperovals"},
    };
    const Kind* kind = nullptr;
    for (const auto& k : kinds)
        if (name == k.name) kind = &k;
    // "file:PATH:v:t" renames the points of a cover found elsewhere (by the search) so that
    // the fixed rows are among its rows.
    static std::vector<RowMask> fromFile;
    static std::string how;
    Kind fileKind{"file", 0, 0, 0, [] { return fromFile; }, ""};
    if (!kind && name.rfind("file:", 0) == 0) {
        const auto a = name.find(':', 5), b = name.find(':', a + 1);
        const std::string path = name.substr(5, a - 5);
        fileKind.v = std::stoi(name.substr(a + 1, b - a - 1));
        fileKind.t = std::stoi(name.substr(b + 1));
        auto rows = zw::tools::readLetterRows(path);
        if (!rows || rows->empty()) return 2;
        for (const auto& r : *rows) fromFile.push_back(zw::tools::maskFromLetters(r));
        fileKind.k = static_cast<int>((*rows)[0].size());
        std::ifstream in(path);
        std::string head;
        std::getline(in, head);
        const auto colon = head.find(": ");
        how = (head.size() > 2 && head[0] == '#' && colon != std::string::npos
                   ? head.substr(colon + 2) + "; "
                   : "") +
              "points renamed to keep the printed rows";
        fileKind.how = how.c_str();
        kind = &fileKind;
    }
    if (!kind) return 2;
    std::vector<RowMask> design = kind->build();
    const auto expected = kind == &fileKind ? design.size()
                                            : zw::systems::binomial(kind->v, kind->t) /
                                                  zw::systems::binomial(kind->k, kind->t);
    const auto uncovered = zw::systems::uncoveredCount(design, kind->v, kind->t);
    bool sizesOk = true;
    for (RowMask b : design) sizesOk &= std::popcount(b) == kind->k;
    std::fprintf(stderr, "%s: %zu blocks (expected %llu), uncovered %llu%s\n", kind->name,
                 design.size(), static_cast<unsigned long long>(expected),
                 static_cast<unsigned long long>(uncovered), sizesOk ? "" : ", WRONG BLOCK SIZE");
    if (design.size() != expected || uncovered != 0 || !sizesOk) return 1;

    std::vector<RowMask> fixed;
    for (const auto& w : first) fixed.push_back(zw::tools::maskFromLetters(w));
    for (const auto& w : last) fixed.push_back(zw::tools::maskFromLetters(w));
    std::vector<int> rename(kind->v);
    for (int i = 0; i < kind->v; ++i) rename[i] = i;
    std::vector<bool> left(fixed.size(), false);  // printed rows that are not rows
    if (!fixed.empty() && !matchFixed(design, kind->v, fixed, rename)) {
        // With room to spare, leave out as few printed rows as possible from the matching;
        // they join the table as extra rows. With --keep-count 1 they are left out instead,
        // so the cover keeps its size.
        const std::size_t spare = keepCount               ? fixed.size()
                                  : padTo > design.size() ? padTo - design.size()
                                                          : 0;
        bool found = false;
        for (std::size_t drop = 1; drop <= spare && drop < fixed.size() && !found; ++drop) {
            std::vector<bool> leave(fixed.size(), false);
            std::fill(leave.end() - static_cast<long>(drop), leave.end(), true);
            do {
                std::vector<RowMask> kept;
                for (std::size_t i = 0; i < fixed.size(); ++i)
                    if (!leave[i]) kept.push_back(fixed[i]);
                if (matchFixed(design, kind->v, kept, rename)) {
                    found = true;
                    if (keepCount) left = leave;
                    break;
                }
            } while (std::next_permutation(leave.begin(), leave.end()));
        }
        if (!found) {
            std::fprintf(stderr, "no renaming makes the fixed rows blocks\n");
            return 1;
        }
    }
    if (keepCount) {
        // Only the printed rows that the renaming placed keep their printed places.
        std::vector<std::string> keptFirst, keptLast;
        std::vector<RowMask> keptFixed;
        for (std::size_t i = 0; i < fixed.size(); ++i) {
            if (left[i]) continue;
            keptFixed.push_back(fixed[i]);
            (i < first.size() ? keptFirst : keptLast)
                .push_back(i < first.size() ? first[i] : last[i - first.size()]);
        }
        std::fprintf(stderr, "%zu of %zu printed rows are rows\n", keptFixed.size(), fixed.size());
        if (kind == &fileKind && keptFixed.size() < fixed.size()) {
            how += " (" + std::to_string(keptFixed.size()) + " of " + std::to_string(fixed.size()) +
                   ", no row added for the others)";
            fileKind.how = how.c_str();
        }
        first = keptFirst;
        last = keptLast;
        fixed = keptFixed;
        padTo = 0;
    }
    std::vector<RowMask> renamed;
    for (RowMask b : design) {
        RowMask m = 0;
        for (RowMask x = b; x; x &= x - 1) m |= RowMask{1} << rename[std::countr_zero(x)];
        renamed.push_back(m);
    }
    std::vector<std::string> middle;
    for (RowMask b : renamed)
        if (std::find(fixed.begin(), fixed.end(), b) == fixed.end())
            middle.push_back(zw::tools::lettersFromMask(b));
    std::sort(middle.begin(), middle.end());
    // Filling up: the first k-sets (in mask order) that are not rows yet.
    std::set<RowMask> taken(renamed.begin(), renamed.end());
    taken.insert(fixed.begin(), fixed.end());
    for (RowMask s = (RowMask{1} << kind->k) - 1;
         first.size() + middle.size() + last.size() < padTo;) {
        if (taken.insert(s).second) middle.push_back(zw::tools::lettersFromMask(s));
        const RowMask c = s & -s;
        const RowMask r = s + c;
        s = (((r ^ s) >> 2) / c) | r;
    }
    const std::size_t total = first.size() + middle.size() + last.size();
    const std::string fill = total > design.size()
                                 ? ", plus " + std::to_string(total - design.size()) +
                                       (total - design.size() == 1 ? " row" : " rows") +
                                       " to fill the count"
                                 : "";
    std::string text =
        kind == &fileKind ? "# C(" + std::to_string(kind->v) + "," + std::to_string(kind->k) + "," +
                                std::to_string(kind->t) + ") in " + std::to_string(total) +
                                " rows: " + kind->how + fill + "\n"
                          : "# S(" + std::to_string(kind->t) + "," + std::to_string(kind->k) + "," +
                                std::to_string(kind->v) + "), " + std::to_string(design.size()) +
                                " rows: construction, " + kind->how + "\n";
    for (const auto& w : first) text += w + "\n";
    for (const auto& w : middle) text += w + "\n";
    for (const auto& w : last) text += w + "\n";
    if (out.empty())
        std::fputs(text.c_str(), stdout);
    else
        std::ofstream(out) << text;
    return 0;
}
