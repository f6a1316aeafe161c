#pragma once
// The eight games and their fixed description. Nothing here is read from a file.

#include <array>
#include <string>
#include <vector>

namespace zw {

using GameId = int;  // 0..7
constexpr int kGameCount = 8;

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
std::string drawFileName(GameId id);  // baseName + ".DAT"

// The current game: its id with the values and flags derived from the game table. Set only by
// game selection; everything else reads it.
struct CurrentGame {
    GameId id = 4;
    int highestNumber = 49;
    std::string numberWord = "zahlen ";
    bool isGermanLotto = true;
    bool isSwiss = false;
    bool isEuroMillionen = false;
    bool isEuroJackpot = false;
    int isFiveNumberGame = 0;  // 0 or 1: the last main position is 5 - isFiveNumberGame
    int extraColumn = 0;       // 1 for SwissLotto: the highest row position is 5 + five + extra
    int superzahlFromDraw = 1887;
    double rowsPerWin = 31;
    int gridOffset = 0;
    std::string title = "Lotto Samstag & Mittwoch";

    const GameSpec& spec() const { return gameSpec(id); }
    int mainCount() const { return 6 - isFiveNumberGame; }
    int recordSize() const { return spec().recordSize; }
};

// The values a game command sets before selecting (highestNumber, numberWord) and the flags
// that selection derives; used by game selection and by tests.
CurrentGame deriveGame(GameId id);

}  // namespace zw
