#pragma once
// A started program on the fake platform, in a fresh working directory.

#include <gtest/gtest.h>

#include "platform/files.h"
#include "shell/app.h"
#include "shell/startup.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace zw {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = currentDirectory();
        ASSERT_TRUE(setCurrentDirectory(dir.path()));
        app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
    }
    void TearDown() override { setCurrentDirectory(oldDir_); }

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
    std::string oldDir_;
};

}  // namespace zw
