#include "draws/calendar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace zw {
namespace {

struct Worked {
    GameId game;
    int n;
    const char* date;
    const char* suffix;
};

TEST(Calendar, WorkedValues) {
    const Worked cases[] = {
        {GameId::LottoSaturday, 1, "09.10.1955", ""},
        {GameId::LottoSaturday, 1887, "07.12.1991", ""},
        {GameId::LottoWednesday, 1, "04.06.1986", "A "},
        {GameId::LottoWednesday, 2, "04.06.1986", "B "},
        {GameId::LottoWednesday, 1515, "06.12.2000", "    "},
        {GameId::Toto, 1, "04.01.1975", ""},
        {GameId::AustrianLotto, 1, "07.09.1986", ""},
        {GameId::AustrianLotto, 574, "03.09.1997", ""},
        {GameId::AustrianLotto, 575, "07.09.1997", ""},
        {GameId::AustrianLotto, 576, "10.09.1997", ""},
        {GameId::Lotto, 2356, "02.12.2000", ""},
        {GameId::Lotto, 2357, "06.12.2000", "    "},
        {GameId::Lotto, 2358, "09.12.2000", "    "},
        {GameId::SwissLotto, 1, "10.01.1970", ""},
        {GameId::EuroMillionen, 1, "13.02.2004", ""},
        {GameId::EuroMillionen, 4, "05.03.2004", ""},
        {GameId::EuroJackpot, 1, "23.03.2012", ""},
        {GameId::EuroJackpot, 523, "25.03.2022", ""},
    };
    for (const Worked& w : cases) {
        const DrawDate d = drawDate(w.game, w.n);
        EXPECT_EQ(d.longDate(), w.date) << "game " << w.game << " draw " << w.n;
        EXPECT_EQ(d.suffix, w.suffix) << "game " << w.game << " draw " << w.n;
    }
    EXPECT_EQ(drawDate(GameId::LottoSaturday, 1).shortDate(), "09.10.55");
}

// Day of the week, 0 = Monday (Zeller-free: days since a known Monday).
int weekday(const DrawDate& d) {
    auto days = [](int y, int m, int day) {
        static const int cum[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        long n = 0;
        for (int yy = 1900; yy < y; ++yy) n += isLeapYear(yy) ? 366 : 365;
        n += cum[m - 1] + (m > 2 && isLeapYear(y) ? 1 : 0) + day - 1;
        return n;  // 01.01.1900 was a Monday
    };
    return int(days(d.year, d.month, d.day) % 7);
}

TEST(Calendar, DrawDaysFollowTheSchedules) {
    enum { Mo, Tu, We, Th, Fr, Sa, Su };
    // Austrian Lotto: Wednesday and Sunday alternate from draw 574 on.
    for (int n = 574; n <= 605; ++n)
        EXPECT_EQ(weekday(drawDate(GameId::AustrianLotto, n)), n % 2 == 0 ? We : Su) << n;
    // Combined Lotto: Wednesday and Saturday alternate from draw 2357 on.
    for (int n = 2357; n < 6000; ++n)
        EXPECT_EQ(weekday(drawDate(GameId::Lotto, n)), n % 2 ? We : Sa) << n;
    // The Saturday draws from September 1965 to the new count of 1974.
    for (int n = 517; n < 1500; ++n)
        EXPECT_EQ(weekday(drawDate(GameId::LottoSaturday, n)), Sa) << n;
    // EuroJackpot: Fridays, from draw 523 on Friday and Tuesday.
    for (int n = 1; n < 523; ++n) EXPECT_EQ(weekday(drawDate(GameId::EuroJackpot, n)), Fr) << n;
    for (int n = 523; n < 2000; ++n)
        EXPECT_EQ(weekday(drawDate(GameId::EuroJackpot, n)), n % 2 ? Fr : Tu) << n;
    // Every draw without a suffix rule has an empty suffix, whatever was computed before.
    drawDate(GameId::LottoWednesday, 3);
    EXPECT_EQ(drawDate(GameId::Toto, 3).suffix, "");
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The published dates of the whole German Lotto history (Saturday, from December 2000
// Wednesday and Saturday: the combined file's numbering). Holiday draws moved off the regular
// day are the only allowed differences.
TEST(Calendar, AgreesWithPublishedLottoDates) {
    const std::string json = slurp(std::string(ZW_SHARED_DIR) +
                                   "/data/draws/JohannesFriedrich_LottoNumberArchive/"
                                   "Lottonumbers_complete.json");
    if (json.empty()) GTEST_SKIP() << "published draw history not available";
    const std::regex re(R"re("id":(\d+),"date":"(\d\d\.\d\d\.\d{4})")re");
    // Draw 12 was drawn on Christmas Day 1955, a Sunday, where the calendar keeps the Monday
    // of its other holiday draws. This archive dates 585 and 586 on the Sundays after Christmas
    // 1966; the lotto.de list has them on the Saturdays, as the calendar does.
    const std::map<int, std::string> allowed = {
        {12, "25.12.1955"}, {585, "25.12.1966"}, {586, "01.01.1967"}};
    int checked = 0;
    std::vector<std::string> differing;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), re); it != std::sregex_iterator();
         ++it) {
        const int id = std::stoi((*it)[1]);
        const std::string date = (*it)[2];
        ++checked;
        if (drawDate(GameId::Lotto, id).longDate() != date &&
            !(allowed.count(id) && allowed.at(id) == date))
            differing.push_back(std::to_string(id) + " " + date + " vs " +
                                drawDate(GameId::Lotto, id).longDate());
    }
    EXPECT_GT(checked, 5000);
    for (const auto& d : differing) ADD_FAILURE() << d;
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// Every published EuroJackpot draw, numbered from the first, falls on its calendar date.
TEST(Calendar, AgreesWithPublishedEuroJackpotDates) {
    std::ifstream in(std::string(ZW_SHARED_DIR) +
                     "/data/draws/dev-baris_lottery-archive/eu/eurojackpot/results.csv");
    if (!in) GTEST_SKIP() << "published draw history not available";
    std::string line;
    std::getline(in, line);  // header
    int n = 0;
    while (std::getline(in, line)) {
        if (line.size() < 10) continue;
        ++n;
        const std::string iso = line.substr(0, 10);  // yyyy-mm-dd
        const std::string expected =
            iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4);
        EXPECT_EQ(drawDate(GameId::EuroJackpot, n).longDate(), expected) << "draw " << n;
    }
    EXPECT_GT(n, 1000);
}

}  // namespace
}  // namespace zw
