#pragma once
// SHA-256, for checking a downloaded program against its configured digest before it runs.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zw {

std::array<std::uint8_t, 32> sha256(std::string_view data);
// Lower-case hexadecimal.
std::string sha256Hex(std::string_view data);

}  // namespace zw
