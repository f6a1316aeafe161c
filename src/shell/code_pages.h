#pragma once
// The two translation tables between the OEM code page of the fixed-pitch screen text and the
// Windows code page. ansiToOem also turns a typed decimal comma into a point.

#include <array>
#include <cstdint>

namespace zw {

struct CodePageTables {
    std::array<std::uint16_t, 256> oemToAnsi{};
    std::array<std::uint16_t, 256> ansiToOem{};
    void build();
};

}  // namespace zw
