#pragma once
// A dialog built at run time from named controls ("cmd2", "ed76", "scl1", ...). Its behaviour
// lives in the subsystem that owns it; the platform only hosts generic widgets and reports
// clicks, changes, key-ups and the close box as Form events through Platform::waitEvent().

#include <string>

namespace zw {

enum class ControlKind {
    Label,
    Button,
    CheckBox,
    OptionButton,
    ComboBox,
    Edit,
    ScrollBar,
    Frame,
    ProgressBar
};

struct ControlSpec {
    ControlKind kind = ControlKind::Label;
    std::string name;
    std::string caption;  // "&" marks the access key of buttons
    int x = 0, y = 0, w = 0, h = 0;
    std::string parent;       // a frame's name, or empty for the form itself
    bool horizontal = true;   // scroll bars
    bool digitsOnly = false;  // edit fields that take only the digits 0 to 9
};

class Form {
public:
    virtual ~Form() = default;
    virtual const std::string& name() const = 0;
    virtual void add(const ControlSpec& spec) = 0;
    virtual bool has(const std::string& control) const = 0;

    virtual void setText(const std::string& control, const std::string& text) = 0;
    virtual std::string text(const std::string& control) const = 0;
    // Check state of check boxes and option buttons (0/1), position of scroll and progress
    // bars, selected index of combo boxes.
    virtual void setValue(const std::string& control, int value) = 0;
    virtual int value(const std::string& control) const = 0;
    virtual void setRange(const std::string& control, int min, int max, int smallStep = 1,
                          int largeStep = 10) = 0;
    virtual void setEnabled(const std::string& control, bool enabled) = 0;
    virtual void setVisible(const std::string& control, bool visible) = 0;
    virtual void addItem(const std::string& control, const std::string& text) = 0;
    virtual void clearItems(const std::string& control) = 0;
    virtual void setFocus(const std::string& control) = 0;
    // The hint shown while the pointer rests on the control.
    virtual void setToolTip(const std::string& control, const std::string& tip) = 0;
    // Font of one control (or of the whole form with an empty name).
    virtual void setFont(const std::string& control, const std::string& family, int pixelSize,
                         bool bold = false) = 0;

    virtual void setTitle(const std::string& title) = 0;
    virtual void show() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

}  // namespace zw
