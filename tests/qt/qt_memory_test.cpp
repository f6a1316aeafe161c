// A long evening at the desk: every kind of window opened and closed 200 times on the real
// platform. Closed windows must be gone, and the program must not grow with the hours.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/qt/qt_window.h"
#include "qt_app_fixture.h"
#include "shell/dispatch.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZW_ASAN 1
#endif
#endif

namespace zw {
namespace {

std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

int liveTopLevels() {
    return int(QApplication::topLevelWidgets().size());
}

class QtMemoryTest : public QtAppTest {
protected:
    QtMemoryTest() { seedFolder_ = true; }
    // Runs the command and closes whatever comes up in front as the player would (message
    // boxes with their button, charts on the main window with Escape), until it is over.
    void runAndClose(int command) {
        QWidget* lastFront = nullptr;
        int steady = 0, ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            QWidget* front = frontWindow();
            if (front != lastFront) {
                lastFront = front;
                steady = 0;
                return;
            }
            if (++steady < 2) return;
            steady = 0;
            closeFront(front);
            if (ticks == 20000) ADD_FAILURE() << "command " << command << " did not end";
        });
        timer.start(1);
        Win_0_MenuEvent(*app_, command);
        timer.stop();
    }
};

TEST_F(QtMemoryTest, EveryKindOfWindowOpenedAndClosedTwoHundredTimes) {
    putRows({{1, 2, 3, 4, 5, 6, 0}, {7, 8, 9, 10, 11, 12, 0}});
    app_->rows.markSaved();
    // About box, draw list, draw entry, frequency chart, row editor, generator, ticket set-up,
    // system window, quotas, comparison.
    const int commands[] = {1, 19, 21, 26, 33, 35, 36, 201, 41, 42};
    for (int c : commands) runAndClose(c);  // fonts, caches and first layouts
    for (int c : commands) runAndClose(c);
    p_.pollEvent();
    const int windowsBefore = liveTopLevels();
    const std::int64_t before = residentBytes();
    for (int round = 0; round < 200; ++round) {
        for (int c : commands) runAndClose(c);
        if (HasFailure()) return;
    }
    p_.pollEvent();
    EXPECT_EQ(liveTopLevels(), windowsBefore);
    const double grownMiB = double(residentBytes() - before) / (1 << 20);
    std::printf("Resident memory over 200 rounds: %+.1f MiB\n", grownMiB);
#ifndef ZW_ASAN  // AddressSanitizer holds freed memory back on purpose
    EXPECT_LT(grownMiB, 10.0);
#endif
}

}  // namespace
}  // namespace zw
