// The main of the tests without a Qt application. It takes the locale from the environment,
// as QApplication does in the program, so that a run under LANG=de_DE.UTF-8 shows every
// number that would follow the desktop's decimal comma.

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
