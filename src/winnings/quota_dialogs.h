#pragma once
// The dialogs of command 41: "Einstellung: Quoten & Gebühren" for the games 0 to 4 (quotas,
// stake per row, charge per ticket; saved to "Ziehwart.Par") and "QUOTEN" for SwissLotto,
// EuroMillionen and EuroJackpot (saved to the game's own file).

#include <string>

#include "winnings/winnings_context.h"

namespace zw {

constexpr const char* kMainQuotaForm = "Dlg_3";
constexpr const char* kGameQuotaForm = "Dlg_4";
// Opens the note on negative amounts read from a file; the fields' labels follow.
constexpr const char* kNegativeStoredNote = "Gespeicherte negative Beträge: ";

// Edit-field names: quota fields "ed100".."ed108" (main dialog, by class index) and
// "ed101".."ed113" (second dialog), the stake "ed130" and the charge "ed140".
std::string quotaField(int number);

// Command 41: the dialog of the current game until "&OK", "&Abbruch" or its close box.
void EditQuotas(WinningsContext& ctx);

}  // namespace zw
