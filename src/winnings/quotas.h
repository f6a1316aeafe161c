#pragma once
// Quotas, stakes and ticket charges, the prize classes of every game, and the two quota files.
//
// Money is held in integers: quotas in tenths of the currency unit (int32 in the files), stakes
// and charges in cents (int16). The currency is CHF for SwissLotto, EUR otherwise.
//
// "Ziehwart.Par" (264 bytes, little-endian, no header): 54 int32 quotas game-major (class c of
// game g at offset 4 x (9g + c), g = 0..5, c = 0..8), then stakePerRow, reservedA, reservedB
// and chargePerTicket, six int16 each. The per-game files hold quota2 as int32 tenths:
// "SwissLotto.Par" 11 values, "EuroLotto.Par" 13, "EuroJack.Par" 12.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draws/game.h"
#include "platform/result.h"

namespace zw {

struct QuotaSettings {
    // The main block, games 0 to 5 (game 5's column is carried along unused).
    std::array<std::array<std::int32_t, 6>, 9> quota{};  // quota[class index][game], tenths
    std::array<std::int16_t, 6> stakePerRow{};           // cents
    std::array<std::int16_t, 6> reservedA{}, reservedB{};
    std::array<std::int16_t, 6> chargePerTicket{};  // cents
    // The extra block of the selected game among SwissLotto, EuroMillionen, EuroJackpot.
    std::array<std::int32_t, 13> quota2{};  // tenths
};

constexpr std::size_t kQuotaFileBytes = 264;
constexpr const char* kQuotaFileName = "Ziehwart.Par";

// The largest amounts the file fields can hold.
constexpr std::int64_t kMaxQuotaTenths = 2147483647;  // 214 748 364,7
constexpr std::int64_t kMaxStakeCents = 32767;        // 327,67

// Where the payout of a class comes from.
enum class PayoutSource { Quota, Quota2, StakeOfRow };

// One winning class of a game, best first in prizeClasses(game).
struct PrizeClass {
    const char* label;        // "6+S", "5+", "3**", ...
    const char* dialogLabel;  // "1.RANG:", "II. RANG:", or "" when the dialogs do not show it
    int counter;              // 1..13: the entry of classCount that the comparison increments
    PayoutSource source;
    int index;  // the class index into quota[·][g] or quota2[·]
};

const std::vector<PrizeClass>& prizeClasses(GameId game);
// The class of a game with this counter, or nullptr.
const PrizeClass* prizeClassOf(GameId game, int counter);

// Payout of one win in the class with this counter, in tenths (0 for a counter the game lacks).
std::int64_t classPayout(const QuotaSettings& q, GameId game, int counter);
// Stake per row and charge per ticket in cents: the settings for games 0 to 4, the fixed
// prices otherwise.
int stakeOf(const QuotaSettings& q, GameId game);
int chargeOf(const QuotaSettings& q, GameId game);

// The currency text of a game: "EUR", or "CHF" for SwissLotto.
const char* currencyOf(GameId game);
// Games 0 to 4 (the German and Austrian ones) keep their quotas, stakes and charges in the main
// quota file, in the column of their number; the others have files of their own.
constexpr bool inMainQuotaFile(GameId g) {
    return gameIndex(g) <= gameIndex(GameId::Lotto);
}

// --- files

std::string encodeQuotaFile(const QuotaSettings& q);
// Reads the main block from a file image; false (and q unchanged) when it is too short.
bool decodeQuotaFile(std::string_view bytes, QuotaSettings& q);
// The per-game file of a game ("" for games 0 to 4) and the number of quota2 values it holds.
const char* gameQuotaFile(GameId game);
int gameQuotaCount(GameId game);
std::string encodeGameQuotas(const QuotaSettings& q, GameId game);
bool decodeGameQuotas(std::string_view bytes, GameId game, QuotaSettings& q);

// How a load went; the message is empty when there is nothing to tell the user.
struct QuotaLoad {
    bool fromShipped = false;  // the shipped defaults were used
    std::string message;
};

// Reads "Ziehwart.Par" from the working directory. A missing or damaged file is replaced by
// the copy shipped in dataDir (zero values when that is missing too).
QuotaLoad LoadQuotaSettings(QuotaSettings& q, const std::string& dataDir);
Status SaveQuotaSettings(const QuotaSettings& q);
// Reads the current game's per-game file. A missing or damaged file loads the shipped defaults
// of that game (zeros when those are missing too), never the previous game's values.
QuotaLoad LoadGameQuotas(QuotaSettings& q, GameId game, const std::string& dataDir);
Status SaveGameQuotas(const QuotaSettings& q, GameId game);

// --- amounts as text

enum class AmountKind { Quota, Stake };

struct AmountParse {
    std::optional<std::int64_t> units;  // tenths or cents; empty when refused
    std::string message;                // German, for the user, when refused
};

// Reads an amount typed by the user: "1234,56", "1.234,56", "1234.56", "1.234.567" (points
// as thousands separators only in groups of three), rounded half away from zero to the unit of
// the kind. Anything else, a negative amount or one that the file cannot hold is refused.
AmountParse parseAmount(std::string_view text, AmountKind kind);

// units / scale with exactly `decimals` decimals and a point ("1234.60" for 12346 tenths).
std::string formatUnits(std::int64_t units, int scale, int decimals = 2);
// The display forms of the dialogs: a quota right-aligned in `width`, a stake in 4.
std::string quotaText(std::int64_t tenths, int width);
std::string stakeText(std::int64_t cents);

}  // namespace zw
