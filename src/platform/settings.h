#pragma once
// The program's open settings (web hosts, broker ids, updater address and digest, help
// directory): built-in defaults, overridden by an optional "Ziehwart.ini" in the working
// directory with lines "Key=Value" (sections, ';' and '#' comments are ignored). Keys match
// without regard to case ("brokerPartnerId" is "BrokerPartnerId").

#include <map>
#include <string>

namespace zw {

class Settings {
public:
    Settings();  // the built-in defaults
    // Reads the overrides of the file, if it exists; unknown keys are kept too.
    void loadIni(const std::string& path);
    void parseIni(const std::string& text);
    std::string get(const std::string& key) const;  // empty when unknown
    void set(const std::string& key, const std::string& value) { values_[key] = value; }

private:
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, std::string, NoCase> values_;
};

}  // namespace zw
