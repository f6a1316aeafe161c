#include "platform/settings.h"

#include <algorithm>
#include <cctype>

#include "platform/files.h"

namespace zw {

Settings::Settings() {
    values_ = {
        {"BrokerHost", "www.lotto24.de"},
        {"BrokerPartnerId", "ziehwart"},
        {"BrokerAffiliateId", "ziehwart"},
        // Empty: https:// and BrokerHost.
        {"BrokerShopAddress", ""},
        {"HealthInfoAddress", "https://www.check-dein-spiel.de"},
        {"MakerUrl", "https://www.ziehwart.de"},
        {"MakerMail", "info@ziehwart.de"},
        {"HelpDir", "Hilfe"},
        {"ResultHostLotto", "https://www.sachsenlotto.de"},
        {"ResultHostToto", "https://www.sachsenlotto.de"},
        {"ResultHostEuroJackpot", "https://www.sachsenlotto.de"},
        {"ResultHostAustria", "https://www.win2day.at"},
        {"ResultHostSwiss", "https://www.swisslos.ch"},
        {"ResultHostEuroMillions", "https://www.euro-millions.com"},
        {"UpdaterToolUrl", "https://www.ziehwart.de/update/zahlbote"},
        {"UpdaterToolSha256", ""},
    };
}

bool Settings::NoCase::operator()(const std::string& a, const std::string& b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

static std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

void Settings::parseIni(const std::string& text) {
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq));
        if (!key.empty()) values_[key] = trim(line.substr(eq + 1));
    }
}

void Settings::loadIni(const std::string& path) {
    if (auto text = readFile(path, 1 << 20)) parseIni(*text);
}

std::string Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace zw
