/*
 * Turns the filled-in fields of a ticket into a web shop address and opens it in the browser.
 * onlineTipCommand runs the print set-up in online mode, then hands the ticket window three hooks:
 * the gambling warning, the opening of one ticket's link, and the question asked before many pages
 * are opened. brokerLink checks the shop address and the numbers before it writes the query, and
 * returns either a url or a German error, with the other string empty. It reads ctx.state.options,
 * so the set-up has to run first.
 */
#include "tickets/online_tip.h"

#include <set>

#include "platform/text.h"
#include "present/ask_box.h"
#include "present/form_events.h"
#include "present/open_address.h"
#include "tickets/print_setup.h"
#include "tickets/ticket_constants.h"
#include "tickets/ticket_window.h"

namespace zw::tickets {

namespace {

// Folds only s, so prefix has to be given in lower case. The cast is needed because std::tolower
// must not get a negative value, which a plain char can hold.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Drops the high byte of a stored value: 0x0107 gives 7. Counting, checking and joining go through
// it, so they see the same number.
int low(std::uint16_t v) {
    return v & 0xFF;
}

// Keeps the stored order, as in 3|17|22; param later encodes each bar as %7C.
std::string joined(const TicketField& v, int count) {
    std::string out;
    for (int p = 0; p < count; ++p) {
        if (p) out += '|';
        out += std::to_string(low(v[std::size_t(p)]));
    }
    return out;
}

// Checks the numbers of one field: main numbers 1..highest and distinct, the extra numbers
// 1..extraHighest and distinct. Empty when the field is sound.
std::string fieldError(const TicketField& v, int field, int mainCount, int highest, int extraCount,
                       int extraHighest) {
    // Two sets, because a Eurozahl may equal a main number: 5 among the first five and 5 again
    // among the last two is allowed.
    std::set<int> seen, seenExtra;
    for (int p = 0; p < mainCount + extraCount; ++p) {
        const bool extra = p >= mainCount;
        const int n = low(v[std::size_t(p)]);
        const std::string where = " in Feld " + std::to_string(field);
        // The range is tested before the duplicates, so two empty values are reported as a 0 that
        // cannot be played.
        if (n < 1 || n > (extra ? extraHighest : highest))
            return (extra ? "Die Eurozahl " : "Die Zahl ") + std::to_string(n) + where +
                   " kann nicht getippt werden!";
        if (!(extra ? seenExtra : seen).insert(n).second)
            return (extra ? "Die Eurozahl " : "Die Zahl ") + std::to_string(n) + where +
                   " steht doppelt!";
    }
    return {};
}

}  // namespace

std::optional<std::string> brokerShopAddress(const Settings& settings) {
    // BrokerShopAddress takes precedence; BrokerHost steps in when it is empty.
    std::string address = settings.get("BrokerShopAddress");
    if (address.empty() && !settings.get("BrokerHost").empty())
        address = "https://" + settings.get("BrokerHost");
    while (!address.empty() && address.back() == '/') address.pop_back();
    // The rows and the partner ids travel in the query: never over plain http.
    if (!startsWithNoCase(address, "https://") || address.size() <= 8) return std::nullopt;
    // brokerLink appends a path and a query, which would end up inside a query or fragment begun
    // by ? or #. An @ would turn the text before it into user information and make what follows
    // the host.
    if (address.find_first_of("?#@ \t") != std::string::npos) return std::nullopt;
    return address;
}

std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned, so that c >> 4 stays within 0..15 as an index into hex.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

BrokerLink brokerLink(const Settings& settings, GameId game, const TicketOptions& o,
                      const TicketRows& rows) {
    const auto shop = brokerShopAddress(settings);
    if (!shop)
        return {"",
                "Die Adresse des Online-Maklers (BrokerShopAddress)|muss mit https:// "
                "beginnen."};
    const bool ej = game == GameId::EuroJackpot;
    const int maxFields = ej ? 8 : 12;
    const int last = ej ? 6 : 5;  // the value that completes a field: seventh or sixth
    int blocks = 0;
    // Fields are counted from the front, and the first incomplete one ends the count. Just the
    // first and the completing value are looked at here; a 0 between them is caught by fieldError.
    while (blocks < maxFields && low(rows[std::size_t(blocks)][0]) >= 1 &&
           low(rows[std::size_t(blocks)][std::size_t(last)]) >= 1)
        ++blocks;
    if (blocks == 0) return {"", "Auf diesem Schein steht keine vollständige Reihe."};
    for (int b = 0; b < blocks; ++b) {
        const std::string error = ej ? fieldError(rows[std::size_t(b)], b + 1, 5, 50, 2, 12)
                                     : fieldError(rows[std::size_t(b)], b + 1, 6, 49, 0, 0);
        if (!error.empty()) return {"", error};
    }
    // Stored durations count from 0 and the link carries up to four weeks: 2 becomes 3, and 7
    // becomes 4.
    const int duration = std::min(o.duration + 1, 4);
    std::string q = *shop + "/webshop/quicktipp.htm";
    // Each parameter starts with &, so target, the first one, is written by hand with its question
    // mark. Keys go in unencoded.
    auto param = [&q](const std::string& key, const std::string& value) {
        q += '&';
        q += key;
        q += '=';
        q += percentEncode(value);
    };
    if (ej) {
        q += "?target=ticket";
        param("ejp_numberOfBlocks", std::to_string(blocks));
        param("ejp_numberOfTickets", "1");
        param("ejp_subscription", "false");
        param("ejp_jackpotHunter", "false");
        param("ejp_duration", std::to_string(duration));
        param("ejp_drawCycle", "next");
        // Block names count from 1, rows from 0. The seven values are five main numbers followed
        // by two Eurozahlen.
        for (int b = 1; b <= blocks; ++b)
            param("ejp_block" + std::to_string(b), joined(rows[std::size_t(b - 1)], 7));
    } else {
        q += "?target=basket";
        param("lotto_numberOfBlocks", std::to_string(blocks));
        param("lotto_numberOfTickets", "1");
        param("lotto_super6", o.super6 ? "true" : "false");
        param("lotto_spiel77", o.spiel77 ? "true" : "false");
        param("lotto_subscription", "false");
        param("lotto_jackpotHunter", "false");
        param("lotto_duration", std::to_string(duration));
        static const char* cycles[] = {"saturday", "wednesday", "both"};
        // The test guards the index into cycles; a value outside 0..2 asks for the next draw.
        param("lotto_drawCycle", o.drawDays >= 0 && o.drawDays <= 2 ? cycles[o.drawDays] : "next");
        for (int b = 1; b <= blocks; ++b)
            param("lotto_block" + std::to_string(b), joined(rows[std::size_t(b - 1)], 6));
    }
    param("partnerId", settings.get("BrokerPartnerId"));
    param("affiliateId", settings.get("BrokerAffiliateId"));
    return {q, ""};
}

bool runGamblingWarning(TicketContext& ctx) {
    Window& main = ctx.ui.mainWindow();
    auto form = ctx.ui.platform.createForm("warn", "Bitte beachten", main.x() + 141, main.y() + 66,
                                           520, 250);
    Form& f = *form;
    using K = ControlKind;
    f.add({K::Label, "lbl32", "Glücksspiel kann süchtig machen!", 20, 14, 480, 24, "", true});
    f.add({K::Label, "lbl33",
           "Die Teilnahme ist erst ab 18 Jahren erlaubt. Spielen Sie verantwortungsvoll!", 20, 50,
           480, 24, "", true});
    f.add({K::Label, "lbl34", "Gekauft wird erst beim Online-Makler, im Browser.", 20, 86, 480, 24,
           "", true});
    f.add({K::Label, "lbl35",
           "Hilfe und Informationen zur Glücksspielsucht: " + ctx.settings.get("HealthInfoAddress"),
           20, 122, 480, 24, "", true});
    f.add({K::Button, "cmd42", "&Akzeptieren", 120, 170, 130, 32, "", true});
    f.add({K::Button, "cmd43", "A&blehnen", 270, 170, 130, 32, "", true});
    // Focus starts on the refusing button, so a hasty key press does not accept.
    f.setFocus("cmd43");
    f.show();
    bool accepted = false;  // cleared each time the warning is shown
    while (const auto e = nextFormClick(ctx.ui, "warn")) {  // ends also on warn_Close
        if (e->control == "cmd42") {
            accepted = true;
            break;
        }
        if (e->control == "cmd43") break;
        // A click on the help line leaves the warning open; an address that is not https is
        // ignored.
        if (e->control == "lbl35") {
            const std::string address = ctx.settings.get("HealthInfoAddress");
            if (startsWithNoCase(address, "https://")) openAddress(ctx.ui, address);
        }
    }
    f.close();
    return accepted;
}

void onlineTipCommand(TicketContext& ctx) {
    // Set before runPrintSetup, which takes its title, controls and layout from it.
    ctx.onlineMode = true;
    if (ctx.rows.rowCount == 0) {
        AskBox(ctx.ui, ctx.ui.mainWindow(), 300, 180,
               "Es sind noch keine Reihen zum ONLINE-Tippen vorhanden!", "_OK");
        return;
    }
    if (!runPrintSetup(ctx)) return;
    const GameId game = ctx.game.id;
    // brokerLink treats every game but EuroJackpot as Lotto with six numbers up to 49, so other
    // games are turned away here.
    if (!isLotto(game) && game != GameId::EuroJackpot) return;
    OnlineHooks hooks;
    hooks.warn = [&ctx] { return runGamblingWarning(ctx); };
    hooks.open = [&ctx, game](const TicketRows& rows, int) {
        const BrokerLink link = brokerLink(ctx.settings, game, ctx.state.options, rows);
        if (link.url.empty()) {
            AskBox(ctx.ui, ctx.ui.mainWindow(), 300, 180, link.error, "_OK");
            return;
        }
        openAddress(ctx.ui, link.url);
    };
    // Only the result 1, the button _JA, counts as consent.
    hooks.confirmMany = [&ctx](int tickets) {
        return AskBox(ctx.ui, ctx.ui.mainWindow(), 300, 180,
                      "Für " + std::to_string(tickets) +
                          " Scheine werden jetzt|ebenso viele Browser-Seiten geöffnet.|Fortfahren?",
                      "_JA|_NEIN", 2) == 1;
    };
    // Online tickets group the rows by 12 (EuroJackpot 8), not by the layout's fields: the
    // printed ticket left over names other rows. The online tip starts at its first ticket,
    // and printing goes on where it was.
    const int printTicket = ctx.state.currentTicket;
    ctx.state.currentTicket = 1;
    runTicketWindow(ctx, &hooks);
    ctx.state.currentTicket = printTicket;
}

}  // namespace zw::tickets
