#pragma once
// A started program on the fake platform whose user acts on the ticket forms: every scripted
// event can carry what the user does to the form just before it (ticks a box, types a number).

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

#include "shell/dispatch.h"
#include "shell/shell_fixture.h"

namespace zw {

class TicketUiTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
        fake.onEvent = [this](const Event&) {
            if (actions_.empty()) return;
            auto a = std::move(actions_.front());
            actions_.pop_front();
            if (a) a();
        };
    }
    void push(const Event& e, std::function<void()> action = {}) {
        fake.push(e);
        actions_.push_back(std::move(action));
    }
    FakeForm& form(const std::string& name) {
        auto it = fake.forms.find(name);
        if (it == fake.forms.end()) throw std::runtime_error("form not open: " + name);
        return *it->second;
    }
    // What a control shows: the text set last, else the caption it was made with.
    std::string shown(const std::string& f, const std::string& c) {
        FakeForm& ff = form(f);
        const std::string t = ff.text(c);
        return t.empty() ? ff.controls[c].spec.caption : t;
    }
    void click(const std::string& f, const std::string& c) {
        push(Event::formEvt(f, c, FormEventKind::Click));
    }
    // Ticks or clears a check box, as a click on it does.
    void tick(const std::string& f, const std::string& c, bool on) {
        push(Event::formEvt(f, c, FormEventKind::Click, on),
             [this, f, c, on] { form(f).setValue(c, on); });
    }
    // Chooses an option button: the others of its frame are cleared.
    void choose(const std::string& f, const std::string& c) {
        push(Event::formEvt(f, c, FormEventKind::Click, 1), [this, f, c] {
            FakeForm& ff = form(f);
            const std::string parent = ff.controls[c].spec.parent;
            for (auto& [name, ctl] : ff.controls)
                if (ctl.spec.kind == ControlKind::OptionButton && ctl.spec.parent == parent)
                    ctl.value = name == c;
        });
    }
    void selectItem(const std::string& f, const std::string& c, int index) {
        push(Event::formEvt(f, c, FormEventKind::Change, index),
             [this, f, c, index] { form(f).setValue(c, index); });
    }
    void type(const std::string& f, const std::string& c, const std::string& text) {
        push(Event::formEvt(f, c, FormEventKind::KeyUp),
             [this, f, c, text] { form(f).setText(c, text); });
    }
    void scroll(const std::string& f, const std::string& c, int value) {
        push(Event::formEvt(f, c, FormEventKind::Change, value),
             [this, f, c, value] { form(f).setValue(c, value); });
    }
    void closeBox(const std::string& f) { push(Event::formEvt(f, "", FormEventKind::Close)); }
    void key(int k) { push(Event::keyDown(k)); }
    // Runs a step of the script inside the form's loop (to look at a form while it is open).
    void look(const std::string& f, std::function<void()> check) {
        push(Event::formEvt(f, "lbl-none", FormEventKind::DoubleClick), std::move(check));
    }

    void addRow(std::initializer_list<int> values) {
        const int r = ++app.rows.rowCount;
        int p = 0;
        for (int v : values) app.rows.setValue(r, p++, std::uint8_t(v));
    }
    void addRows(int n) {
        for (int i = 0; i < n; ++i)
            addRow({1 + i % 40, 2 + i % 40, 3 + i % 40, 4 + i % 40, 5 + i % 40, 9 + i % 40});
    }
    void selectGameId(GameId id) {
        static const int commands[] = {7, 9, 10, 11, 8, 12, 13, 14};
        gameCommand(app, commands[gameIndex(id)]);
    }
    std::vector<std::pair<int, int>> marksPrinted() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& c : fake.printed)
            if (c.what == "text") out.push_back({c.x, c.y});
        return out;
    }
    int jobsPrinted() const {
        int n = 0;
        for (const auto& c : fake.printed) n += c.what == "begin";
        return n;
    }

private:
    std::deque<std::function<void()>> actions_;
};

}  // namespace zw
