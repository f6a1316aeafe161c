/*
 * Translates a Qt key into the code carried by the program's events: single keys through a table,
 * function keys, letters and digits by their distance from the first of their run.
 */
#include "platform/qt/qt_keys.h"

#include <Qt>

#include "platform/events.h"

namespace zw {

int virtualKey(int k) {
    switch (k) {
        case Qt::Key_Backspace:
            return vk::Back;
        case Qt::Key_Tab:
            return vk::Tab;
        case Qt::Key_Return:
        // The keypad's Enter is a key of its own in Qt and shares the code of Return.
        case Qt::Key_Enter:
            return vk::Return;
        case Qt::Key_Escape:
            return vk::Escape;
        case Qt::Key_Space:
            return vk::Space;
        case Qt::Key_PageUp:
            return vk::PageUp;
        case Qt::Key_PageDown:
            return vk::PageDown;
        case Qt::Key_End:
            return vk::End;
        case Qt::Key_Home:
            return vk::Home;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Delete:
            return vk::Delete;
        default:
            break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vk::F1 + (k - Qt::Key_F1);
    // Key_C lies 2 after Key_A and gives 0x43, the ASCII capital, whether or not Shift is held.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 0x41 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 0x30 + (k - Qt::Key_0);
    // Callers test for this 0 before posting a keyDown.
    return 0;
}

}  // namespace zw
