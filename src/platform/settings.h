#pragma once
// The program's open settings (web hosts, broker ids, updater address and digest, help
// directory): built-in defaults, overridden by an optional "Ziehwart.ini" in the working
// directory with lines "Key=Value" (sections, ';' and '#' comments are ignored). Keys match
// without regard to case ("brokerPartnerId" is "BrokerPartnerId").

#include <map>
#include <string>
#include <vector>

namespace zw {

class Settings {
public:
    // A settings file is a few lines; more is no settings file, and a long report helps nobody.
    static constexpr std::size_t kMaxIniBytes = 64 * 1024;
    static constexpr std::size_t kMaxValueBytes = 2000;
    static constexpr std::size_t kListedProblems = 5;
    Settings();  // the built-in defaults
    // Reads the overrides of the file, if it exists; unknown keys are kept too. A file that
    // exists but cannot be read is noted in problems().
    void loadIni(const std::string& path);
    // An empty value keeps the built-in default (an empty archive address switches that source
    // off); a web address that is not http(s), a host that is no plain host name and a number
    // outside its range are refused (the default stays) and noted in problems().
    void parseIni(const std::string& text);
    // What was wrong with the file, as German sentences; reported once at start.
    const std::vector<std::string>& problems() const { return problems_; }
    std::string get(const std::string& key) const;  // empty when unknown
    void set(const std::string& key, const std::string& value) { values_[key] = value; }

private:
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, std::string, NoCase> values_;
    std::vector<std::string> problems_;
};

}  // namespace zw
