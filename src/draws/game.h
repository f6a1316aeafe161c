#pragma once
// The eight games and their fixed description. Nothing here is read from a file.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace zw {

// The eight games. Their numbers are those of the game table, the menu's game commands
// (7 + number) and the files that store a game; their names are the table's titles.
enum class GameId : std::uint8_t {
    LottoSaturday = 0,   // SamstagsLotto 6 aus 49
    LottoWednesday = 1,  // MittwochsLotto 6 aus 49
    Toto = 2,            // AuswahlWette 6 aus 45
    AustrianLotto = 3,   // ÖsterreichLotto 6 aus 45
    Lotto = 4,           // Lotto Samstag & Mittwoch
    SwissLotto = 5,
    EuroMillionen = 6,
    EuroJackpot = 7,
};
constexpr int kGameCount = 8;
inline constexpr std::array<GameId, kGameCount> kAllGames = {
    GameId::LottoSaturday, GameId::LottoWednesday, GameId::Toto,          GameId::AustrianLotto,
    GameId::Lotto,         GameId::SwissLotto,     GameId::EuroMillionen, GameId::EuroJackpot};
// The game's number, for tables indexed by game and for files.
constexpr int gameIndex(GameId g) {
    return static_cast<int>(g);
}
// The game of a number read from outside; nullopt for one that names no game.
constexpr std::optional<GameId> gameFromIndex(int index) {
    if (index < 0 || index >= kGameCount) return std::nullopt;
    return static_cast<GameId>(index);
}

enum class MenuVariant { A, B, C };

struct GameSpec {
    const char* title;     // UTF-8, trailing blanks are part of it
    const char* baseName;  // draw file baseName + ".DAT"
    int highestNumber;
    int mainCount;
    const char* numberWord;  // "zahlen " or "spiele "
    int recordSize;          // 7, or 8 for SwissLotto
    int superzahlFromDraw;   // 0 = never
    double rowsPerWin;
    std::array<int, 7> classShare;  // per 10 000 rows; -1 where the game has no such k
    int gridOffset;
    MenuVariant menuVariant;
    bool onlineTip;
    const char* quotaFile;  // "" when game selection reads none
    int quotaFileBytes;
    int lowLimit;                           // first high number
    std::vector<const char*> prizeClasses;  // best first
};

const GameSpec& gameSpec(GameId id);
// "4 (MS_Lotto)": the number and the file name of the game, for logs and test messages.
std::ostream& operator<<(std::ostream& out, GameId id);
std::string drawFileName(GameId id);  // baseName + ".DAT"

// The current game: its id with the values and flags derived from the game table. Set only by
// game selection; everything else reads it.
struct CurrentGame {
    GameId id = GameId::Lotto;
    int highestNumber = 49;
    std::string numberWord = "zahlen ";
    bool isGermanLotto = true;
    bool isSwiss = false;
    bool isEuroMillionen = false;
    bool isEuroJackpot = false;
    bool isFiveNumberGame = false;  // EuroMillionen and EuroJackpot: five numbers and two extras
    int extraColumn = 0;  // 1 for SwissLotto: the highest row position is 5 + five + extra
    int superzahlFromDraw = 1887;
    double rowsPerWin = 31;
    int gridOffset = 0;
    std::string title = "Lotto Samstag & Mittwoch";

    const GameSpec& spec() const { return gameSpec(id); }
    // 1 in the five-number games, else 0: for the positions that shift by one there.
    int fiveIndex() const { return isFiveNumberGame ? 1 : 0; }
    int mainCount() const { return 6 - fiveIndex(); }
    int recordSize() const { return spec().recordSize; }
};

// The values a game command sets before selecting (highestNumber, numberWord) and the flags
// that selection derives; used by game selection and by tests.
CurrentGame deriveGame(GameId id);

}  // namespace zw
