#pragma once
// Records of a draw file image as "1 2 3 4 5 6 7" lines, for comparing in tests.

#include <cstdint>
#include <string>
#include <vector>

namespace zw {

inline std::vector<std::string> records(const std::string& image, int recordSize) {
    std::vector<std::string> out;
    for (std::size_t at = 4; at + recordSize <= image.size(); at += recordSize) {
        std::string r;
        for (int b = 0; b < recordSize; ++b)
            r += (b ? " " : "") + std::to_string(std::uint8_t(image[at + b]));
        out.push_back(r);
    }
    return out;
}

}  // namespace zw
