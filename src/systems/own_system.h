// "Eigenes Garantiesystem…": the player names n, the guarantee "t Richtige, wenn m der gezogenen
// Zahlen unter den n sind", optionally a largest row count and a time limit; the program builds
// the system while the window stays alive, proves it, shows its holes when the row limit was too
// small, and opens it in the system window like a loaded system.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "systems/lotto_design.h"
#include "systems/system_window.h"

namespace zw {

// What the form asks; kept for the next time while the program runs.
struct OwnSystemRequest {
    int n = 12;
    int t = 3;
    int m = 4;
    int maxRows = 0;  // 0: as few as the time allows
    int seconds = 20;
};

// The texts of the form's fields.
struct OwnSystemFields {
    std::string n, t, m, maxRows, seconds;
};

struct OwnSystemCheck {
    std::optional<OwnSystemRequest> request;
    std::string why;    // German, when the input is refused
    std::string field;  // the control to put the focus on
};

// Checks the fields for a game with rows of `rowLength` (6, or 5 in the five-number games).
OwnSystemCheck checkOwnSystemFields(const OwnSystemFields& f, int rowLength);

// The lines of the holes report: how many m-sets stay open, their share, then every open set
// given in `holes` in letter code, as many to a line as 59 characters take.
std::vector<std::string> ownSystemHoleLines(const systems::DesignSpec& d, std::uint64_t open,
                                            const std::vector<systems::DesignMask>& holes);

// The built system in the form the system window takes (positions ascending in every row).
systems::SystemTable ownSystemTable(const systems::DesignSpec& d,
                                    const std::vector<systems::DesignMask>& rows);

void BuildOwnGuaranteeSystem(SystemContext& ctx, OwnSystemRequest& last);

}  // namespace zw
