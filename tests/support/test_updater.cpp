// Stand-in for the updater tool in tests: writes each file of "zahlbote-plan.txt" ("name size",
// one per line) with `size` bytes of 0x05 (its own header included), slowly if asked ("sleep").

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

int main() {
    std::ifstream plan("zahlbote-plan.txt");
    std::string name;
    long size = 0;
    while (plan >> name >> size) {
        if (name == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(size));
            continue;
        }
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << std::string(std::size_t(size), '\x05');
    }
    return 0;
}
