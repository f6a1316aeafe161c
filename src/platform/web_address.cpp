/*
 * Decides from the text of an address alone, without resolving names, whether it may be fetched.
 * checkAddress isolates the scheme, then the authority, then the host, refusing at the first part
 * that does not fit. Plain http comes last, because isLoopbackHost needs the finished host: lower
 * case, without port, IPv6 brackets kept.
 */
#include "platform/web_address.h"

#include <cctype>

#include "platform/text.h"

namespace zw {

namespace {

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as four decimal parts.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0, digits = 0;
    for (char c : host) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 3) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0;
}

}  // namespace

Status checkAddress(std::string_view url) {
    const std::size_t colon = url.find("://");
    const std::string scheme =
        colon == std::string_view::npos ? "" : toLowerAscii(url.substr(0, colon));
    if (scheme != "https" && scheme != "http")
        return failure("keine gültige http- oder https-Adresse");
    const std::string_view rest = url.substr(colon + 3);
    // Ending the authority here leaves an '@' in the path or query allowed.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return failure("eine Adresse mit Benutzername oder Kennwort wird nicht geladen");
    std::string host;
    // An IPv6 host contains colons itself, so it ends at ']' and not at the first ':'.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return failure("keine gültige http- oder https-Adresse");
        host = toLowerAscii(authority.substr(0, close + 1));
    } else {
        host = toLowerAscii(authority.substr(0, authority.find(':')));
    }
    if (host.empty()) return failure("keine gültige http- oder https-Adresse");
    for (char c : host)
        if (static_cast<unsigned char>(c) <= ' ' || c == '%' || c == '\\')
            return failure("keine gültige http- oder https-Adresse");
    if (scheme == "http" && !isLoopbackHost(host))
        return failure("nur https-Adressen werden geladen");
    return {};
}

}  // namespace zw
