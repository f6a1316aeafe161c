#pragma once
// The online tip: the rows of a ticket handed to the online broker's web shop as a link in
// the browser, after the player accepted the warning about the risks of gambling.

#include <optional>
#include <string>

#include "platform/settings.h"
#include "tickets/ticket_context.h"
#include "tickets/ticket_options.h"

namespace zw::tickets {

// Scheme and host of the broker's shop without a trailing slash ("BrokerShopAddress", or
// https:// and "BrokerHost"); none unless it is an https address.
std::optional<std::string> brokerShopAddress(const Settings& settings);

// RFC 3986 percent-encoding of everything but the unreserved characters.
std::string percentEncode(const std::string& text);

// A link or the German reason why there is none.
struct BrokerLink {
    std::string url;
    std::string error;
};
// The shop link for the ticket of a Lotto game (fields 1..12) or EuroJackpot (1..8). Every
// number of the transmitted fields is checked first.
BrokerLink brokerLink(const Settings& settings, GameId game, const TicketOptions& options,
                      const TicketRows& rows);

// The warning form "warn"; true when the player accepted it.
bool runGamblingWarning(TicketContext& ctx);

// Menu command "Online-Tipp".
void onlineTipCommand(TicketContext& ctx);

}  // namespace zw::tickets
