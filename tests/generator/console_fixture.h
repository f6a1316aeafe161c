#pragma once
// The generator console on the fake platform: a game, its draws, and helpers that click the
// console's cells and buttons and answer its forms.

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "generator/console.h"
#include "generator_fixture.h"
#include "support/fake_platform.h"

namespace zw {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.showHelp = [this](const std::string& topic) { helpTopics.push_back(topic); };
        fake.onEvent = [this](const Event& e) { beforeEvent(e); };
        ui.mainWindow();
    }

    void setGame(GameId id) { game = deriveGame(id); }

    // Cell centres of the two grids.
    void clickBank(int value, GridCell::Kind kind = GridCell::Kind::Number) {
        clickCell(consoleBankGrid(game.id), {kind, value});
    }
    void clickTip(int value, GridCell::Kind kind = GridCell::Kind::Number) {
        clickCell(consoleTipGrid(game.id), {kind, value});
    }
    void clickCell(const NumberGrid& grid, GridCell cell) {
        const auto b = grid.cellBox(cell);
        ASSERT_TRUE(b.has_value());
        fake.pushClick((b->x1 + b->x2) / 2, (b->y1 + b->y2) / 2);
    }
    void clickButton(char32_t key) {
        for (const ConsoleButton& b : consoleButtons())
            if (b.key == key) fake.pushClick(b.x + 5, b.y + 5);
    }
    void type(const std::string& text) { fake.pushText(text); }
    void pushKey(int key) { fake.pushKey(key); }

    // A form event that, when handed out, first puts `text` into the control (as the user's
    // typing would).
    void pushTyped(const std::string& form, const std::string& control, const std::string& text,
                   FormEventKind kind = FormEventKind::KeyUp) {
        fake.push(Event::formEvt(form, control, kind));
        typing_.push_back({form, control, text});
    }
    // Called with each form event as it is handed out (for checks of an open form).
    std::function<void(const Event&)> onFormEvent;

    void run() { RunGeneratorConsole(ctx); }
    // What a control shows: its text, or the caption it was made with.
    std::string shown(const std::string& formName, const std::string& control) {
        FakeForm* f = form(formName);
        if (!f || !f->has(control)) return "<none>";
        const std::string t = f->text(control);
        return t.empty() ? f->controls.at(control).spec.caption : t;
    }
    RecordingCanvas& canvas() { return fake.fakeWindow(kMainWindow)->recording(); }
    FakeForm* form(const std::string& name) {
        auto it = fake.forms.find(name);
        return it == fake.forms.end() ? nullptr : it->second;
    }

    FakePlatform fake;
    Ui ui{fake};
    CurrentGame game = deriveGame(GameId::Lotto);
    DrawTable draws;
    StatState stats;
    RowStore rows;
    std::string rowFileName;
    GeneratorState state;
    int mainRedraws = 0;
    GeneratorContext ctx{ui,   game,        draws, stats,
                         rows, rowFileName, state, [this] { ++mainRedraws; }};
    std::vector<std::string> helpTopics;

private:
    struct Typing {
        std::string form, control, text;
    };
    void beforeEvent(const Event& e) {
        if (e.type != EventType::Form) return;
        if (onFormEvent) onFormEvent(e);  // sees the form as it was before this event
        if (!typing_.empty() && typing_.front().form == e.form &&
            typing_.front().control == e.control) {
            if (FakeForm* f = form(e.form)) f->setText(e.control, typing_.front().text);
            typing_.pop_front();
        }
    }
    std::deque<Typing> typing_;
};

}  // namespace zw
