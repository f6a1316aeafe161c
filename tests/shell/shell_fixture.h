#pragma once
// A started program on the fake platform, in a fresh working directory.

#include <gtest/gtest.h>
#include <optional>

#include "platform/files.h"
#include "shell/app.h"
#include "shell/startup.h"
#include "support/fake_platform.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"

namespace zw {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cwd_.emplace(dir.path()).entered());
        app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
    }
    void TearDown() override { cwd_.reset(); }

    void start() { startUp(app); }
    FakeWindow& main() { return *fake.fakeWindow(0); }
    RecordingCanvas& screen() { return main().recording(); }
    // Runs the event loop over the scripted events; the script may end the loop by quitting.
    void runScript() {
        try {
            runEventLoop(app);
        } catch (const ScriptExhausted&) {
        }
    }

    TempDir dir;
    FakePlatform fake;
    App app{fake};

private:
    std::optional<ScopedWorkingDir> cwd_;
};

}  // namespace zw
