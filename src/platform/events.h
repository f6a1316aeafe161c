#pragma once
// Input events as plain values. Every command waits for these in its own loop.

#include <string>

namespace zw {

// Virtual key codes (the usual desktop numbering, so that F1 is 0x70).
namespace vk {
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Escape = 0x1B, Space = 0x20;
constexpr int PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24;
constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E;
constexpr int F1 = 0x70;
}  // namespace vk

// Keys typed while a form has the focus carry this window id.
constexpr int kFormWindow = 100;

enum class EventType {
    None,
    Menu,       // command: the CommandId
    KeyDown,    // key: virtual key code
    Char,       // ch: the typed character
    MouseDown,  // button 1 left, 2 right; x, y in window pixels
    Wheel,      // delta +1 away from the user, -1 towards
    Scroll,     // value: new position of the window's scroll bar
    Form,       // form, control, formEvent, value
    Close,      // the user asks to close window `window`
};

enum class FormEventKind { Click, Change, KeyUp, DoubleClick, Close };

struct Event {
    EventType type = EventType::None;
    int window = 0;  // 0 main window, 1 draw/row dialog window, 2 text window, ...
    int command = 0;
    int key = 0;
    char32_t ch = 0;
    int button = 0;
    int x = 0, y = 0;
    int delta = 0;
    int value = 0;
    std::string form = {}, control = {};
    FormEventKind formEvent = FormEventKind::Click;

    static Event menu(int id) { return {.type = EventType::Menu, .command = id}; }
    static Event keyDown(int k, int win = 0) {
        return {.type = EventType::KeyDown, .window = win, .key = k};
    }
    static Event character(char32_t c, int win = 0) {
        return {.type = EventType::Char, .window = win, .ch = c};
    }
    static Event mouse(int btn, int x, int y, int win = 0) {
        return {.type = EventType::MouseDown, .window = win, .button = btn, .x = x, .y = y};
    }
    static Event wheel(int delta, int win = 0) {
        return {.type = EventType::Wheel, .window = win, .delta = delta};
    }
    static Event scroll(int value, int win = 0) {
        return {.type = EventType::Scroll, .window = win, .value = value};
    }
    static Event formEvt(std::string form, std::string control, FormEventKind kind, int value = 0) {
        return {.type = EventType::Form,
                .value = value,
                .form = std::move(form),
                .control = std::move(control),
                .formEvent = kind};
    }
    static Event close(int win = 0) { return {.type = EventType::Close, .window = win}; }
};

}  // namespace zw
