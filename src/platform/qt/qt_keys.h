#pragma once
// Qt's keys as the Windows virtual key codes that the program's events carry.

namespace zw {

// Windows virtual key code of a Qt key, 0 when it has none.
int virtualKey(int qtKey);

}  // namespace zw
