#pragma once
// "Gewinnerwartung": what a set of rows or a system is worth, exactly over all possible draws
// of the game. Expected values follow row by row (the hit law of one row); the chances that
// at least one row wins, of any win and of getting the stake back need all rows together, and
// come from the hit patterns of the system analysis: for every set of winning numbers among
// the rows' numbers, how many rows hold 2, 3, ... of them.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draws/game.h"
#include "present/report_text.h"
#include "rows/row_store.h"
#include "systems/analysis.h"
#include "systems/system_table.h"
#include "winnings/quotas.h"

namespace zw {

struct ClassExpectation {
    std::string label;        // "6+S"
    int counter = 0;          // the class counter of the comparison
    double amount = 0;        // one win, in the currency
    double atLeastOne = 0;    // P(some row wins in this class)
    double expectedRows = 0;  // E(rows winning in this class)
};

struct ThesisExpectation {
    int k = 0;                  // winning numbers among the n numbers
    double probability = 0;     // hypergeometric
    double expectedPayout = 0;  // given k
};

struct Expectation {
    GameId game = GameId::LottoSaturday;
    int numberCount = 0, rowCount = 0, tickets = 0;
    std::vector<ClassExpectation> classes;  // best first
    // Whether the chances of all rows together are known (see `whyNotJoint` otherwise).
    bool joint = false;
    std::string whyNotJoint;
    double anyWin = 0;     // P(at least one row wins)
    double stakeBack = 0;  // P(the payout of the draw is at least the stake)
    double stake = 0;      // rows x price + tickets x charge
    double ticketCharge = 0;
    double expectedPayout = 0;
    double returnPerUnit = 0;               // expectedPayout / stake
    std::vector<ThesisExpectation> theses;  // systems only: k = p down to 0
};

// C(n, k), 0 outside 0 <= k <= n; as a double, for chances.
double combinations(int n, int k);

// One way for one row to win: j main hits under an extra outcome, with its chance and class.
struct WinningWay {
    int hits = 0;
    int outcome = 0;  // 0: the extra hits (German Lotto: the Superzahl), 1.. the others
    double chance = 0;
    int counter = 0;  // the class
    double amount = 0;
    bool shared = true;  // false for a fixed amount
};
std::vector<WinningWay> winningWays(const CurrentGame& g, const QuotaSettings& q);

// The rows as a system over the numbers they use: positions 1..n in ascending order of the
// numbers. Rows of the five-number games keep their five main numbers.
systems::SystemTable systemOfRows(const CurrentGame& g, const RowStore& rows);

// Whether every row reaches its class with the same extra outcome (the German Superzahl of the
// ticket; one Glückszahl for all SwissLotto rows; the same two extra numbers on every row of
// EuroMillionen and EuroJackpot, whose hit patterns then need their single hits): then the
// hit patterns decide everything. Empty when so, otherwise the German reason. `rows` null: a
// system, whose extras are the marked ones.
std::string jointUnknownBecause(const CurrentGame& g, const RowStore* rows);

// The report built thesis by thesis, as the system analysis hands over its patterns.
struct Outcome;
class ExpectationBuilder {
public:
    // `whyNotJoint` empty: the chances of all rows together follow from the theses added.
    ExpectationBuilder(const CurrentGame& g, const QuotaSettings& q, int numberCount, int rowCount,
                       int tickets, const std::string& whyNotJoint, bool system);
    ~ExpectationBuilder();
    void addThesis(int k, const std::vector<systems::HitPattern>& patterns);
    Expectation finish();

private:
    const CurrentGame& g_;
    bool system_;
    std::shared_ptr<const std::array<std::vector<Outcome>, 7>> outcomes_;
    Expectation e_;
    double covered_ = 0;
    bool sawThesis_ = false, sawSingles_ = false;
    std::array<double, 7> payoutGiven_{};
};

// From the hit patterns of the rows (positions 1..n); `patterns` null: expected values only.
// `tickets`: how many tickets the rows fill (for the ticket charge).
Expectation expectationOf(const CurrentGame& g, const QuotaSettings& q, int numberCount,
                          int rowCount, int tickets,
                          const std::vector<systems::HitPatterns>* patterns,
                          const std::string& whyNotJoint = "", bool system = false);

// The plain way: every draw of the game, main numbers and extras, against every row with its
// own extras (the German Superzahl as the ticket's: hit or not). The reference of the above,
// for a few rows.
Expectation expectationPlain(const CurrentGame& g, const QuotaSettings& q,
                             const std::vector<RowValues>& rows, int tickets);

// The report lines (at most 59 characters each).
ReportText expectationReport(const Expectation& e, const std::string& what);

}  // namespace zw

namespace zw {

struct WinningsContext;

// Command 43 ("Gewinnerwartung" in "Analyse"): the report of the rows in memory, worked out
// with a progress window and cancel, shown in the report window (printable).
void ShowExpectedWinnings(const WinningsContext& ctx);

// The section the system analysis appends for a system of the current game (thesis by thesis
// through `builder`); the lines with CR LF ends.
std::string expectationSection(const Expectation& e);

}  // namespace zw
