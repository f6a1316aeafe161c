#include "shell/working_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

namespace fs = std::filesystem;

TEST(WorkingDir, DefaultIsZiehwartInTheHome) {
    EXPECT_EQ(defaultWorkingDirectory("/home/anna"), "/home/anna/Ziehwart");
    EXPECT_EQ(defaultWorkingDirectory(""), "");
    EXPECT_EQ(defaultWorkingDirectory(nullptr), "");
}

// A shipped data folder as installed: tables, help pages, draw files and what stays behind.
void makeShipped(const std::string& d) {
    fs::create_directories(d + "/help");
    fs::create_directories(d + "/draws/sources");
    ASSERT_TRUE(writeFileAtomic(d + "/Ziehwart.Asw", "systems"));
    ASSERT_TRUE(writeFileAtomic(d + "/help/Übersicht.htm", "hilfe"));
    ASSERT_TRUE(writeFileAtomic(d + "/draws/Lotto.DAT", "shipped draws"));
    ASSERT_TRUE(writeFileAtomic(d + "/draws/Jack.DAT", "shipped draws"));
    ASSERT_TRUE(writeFileAtomic(d + "/draws/SOURCES.md", "sources"));
    ASSERT_TRUE(writeFileAtomic(d + "/draws/sources/a.csv", "archive"));
}

TEST(WorkingDir, FirstStartFillsTheFolderLaterStartsKeepTheUsersFiles) {
    TempDir tmp;
    const std::string data = tmp.file("share"), work = tmp.file("home/Ziehwart");
    makeShipped(data);

    EXPECT_TRUE(seedWorkingDirectory(data, work).empty());
    struct Expect {
        const char* file;
        const char* content;  // nullptr: must not be there
    };
    const Expect first[] = {
        {"Ziehwart.Asw", "systems"},
        {"Hilfe/Übersicht.htm", "hilfe"},
        {"Lotto.DAT", "shipped draws"},
        {"SOURCES.md", nullptr},
        {"a.csv", nullptr},
        {"draws", nullptr},
        {"help", nullptr},
    };
    for (const Expect& e : first) {
        const std::string path = work + "/" + e.file;
        if (!e.content) {
            EXPECT_FALSE(fs::exists(path)) << e.file;
            continue;
        }
        auto got = readFile(path);
        ASSERT_TRUE(got) << e.file;
        EXPECT_EQ(*got, e.content) << e.file;
    }

    // The user's draws and own help notes stay; a deleted file comes back.
    ASSERT_TRUE(writeFileAtomic(work + "/Lotto.DAT", "mine"));
    ASSERT_TRUE(writeFileAtomic(work + "/Hilfe/Übersicht.htm", "my notes"));
    ASSERT_TRUE(removeFile(work + "/Jack.DAT"));
    EXPECT_TRUE(seedWorkingDirectory(data, work).empty());
    EXPECT_EQ(*readFile(work + "/Lotto.DAT"), "mine");
    EXPECT_EQ(*readFile(work + "/Hilfe/Übersicht.htm"), "my notes");
    EXPECT_EQ(*readFile(work + "/Jack.DAT"), "shipped draws");
}

// Draw files new to the folder feed tickets right-aligned; the user's stored settings stay.
TEST(WorkingDir, NewDrawFilesFeedTicketsRightAligned) {
    TempDir tmp;
    const std::string data = tmp.file("share"), work = tmp.file("home/Ziehwart");
    fs::create_directories(data + "/draws");
    const std::string history("\x7E\x7E\0\0\1\2\3\4\5\6\7", 11);
    ASSERT_TRUE(writeFileAtomic(data + "/draws/Lotto.DAT", history));
    ASSERT_TRUE(writeFileAtomic(data + "/draws/Toto.DAT", history));
    // A header with a layout chosen (Bremen, centred) is a setting and is kept.
    ASSERT_TRUE(writeFileAtomic(data + "/draws/Jack.DAT", std::string("\x7E\x7E\x03\0", 4)));
    fs::create_directories(work);
    ASSERT_TRUE(writeFileAtomic(work + "/Toto.DAT", history));  // the user's, centred

    EXPECT_TRUE(seedWorkingDirectory(data, work).empty());
    EXPECT_EQ(*readFile(work + "/Lotto.DAT"), std::string("\x7E\x7E\0\x80\1\2\3\4\5\6\7", 11));
    EXPECT_EQ(*readFile(work + "/Toto.DAT"), history);
    EXPECT_EQ(*readFile(work + "/Jack.DAT"), std::string("\x7E\x7E\x03\0", 4));
    // Set back to centred by the user, it stays so on the next start.
    ASSERT_TRUE(writeFileAtomic(work + "/Lotto.DAT", history));
    EXPECT_TRUE(seedWorkingDirectory(data, work).empty());
    EXPECT_EQ(*readFile(work + "/Lotto.DAT"), history);
}

TEST(WorkingDir, AFolderThatCannotBeMadeIsReported) {
    TempDir tmp;
    ASSERT_TRUE(writeFileAtomic(tmp.file("datei"), "x"));
    const auto failed = seedWorkingDirectory(tmp.file("share"), tmp.file("datei/Ziehwart"));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], tmp.file("datei/Ziehwart"));
}

}  // namespace
}  // namespace zw
