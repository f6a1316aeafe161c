// A full or broken disk, at each step of an atomic write: the old files stay as they were, no
// temporary file is left, and the reason is the player's to read.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"
#include "support/write_fault.h"

namespace zw {
namespace {

namespace fs = std::filesystem;

// Every name in the folder, sorted: a leftover temporary shows here.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteFaults, ASingleFileStaysOldAndNothingIsLeftBehind) {
    const std::string big(200000, 'n');  // more than one buffer: half of it reaches the disk
    for (const DiskFault& f : diskFaults()) {
        SCOPED_TRACE(f.what);
        TempDir dir;
        const std::string path = dir.file("Lotto.DAT");
        ASSERT_TRUE(writeFileAtomic(path, "alt"));
        Status written;
        {
            ScopedWriteFault fault(f.step, 1, f.error);
            written = writeFileAtomic(path, big);
        }
        EXPECT_FALSE(written);
        EXPECT_NE(written.why().find(f.reason), std::string::npos) << written.why();
        EXPECT_EQ(readFile(path).value_or(""), "alt");
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Lotto.DAT"});
        // A new file that fails is not there at all.
        {
            ScopedWriteFault fault(f.step, 1, f.error);
            EXPECT_FALSE(writeFileAtomic(dir.file("neu.RHN"), big));
        }
        EXPECT_FALSE(fileExists(dir.file("neu.RHN")));
        // The fault was one step: the next save goes through.
        ASSERT_TRUE(writeFileAtomic(path, big));
        EXPECT_EQ(readFile(path).value_or(""), big);
    }
}

// The analysis and its summary: whichever file and step fails, both stay old together, also
// when the first rename has already gone through.
TEST(WriteFaults, AGroupOfFilesStaysOldTogether) {
    for (const DiskFault& f : diskFaults()) {
        for (int nth : {1, 2}) {
            SCOPED_TRACE(std::string(f.what) + ", file " + std::to_string(nth));
            TempDir dir;
            const std::string analysis = dir.file("Analyse_19_84.txt"),
                              summary = dir.file("Ablage.txt");
            ASSERT_TRUE(writeFileAtomic(analysis, "alte Analyse"));
            ASSERT_TRUE(writeFileAtomic(summary, "alte Ablage"));
            Status written;
            {
                ScopedWriteFault fault(f.step, nth, f.error);
                written = writeFilesAtomic({{analysis, "neue Analyse"}, {summary, "neue Ablage"}});
            }
            EXPECT_FALSE(written);
            EXPECT_NE(written.why().find(f.reason), std::string::npos) << written.why();
            // The reason names the file that failed.
            EXPECT_EQ(written.why().rfind(nth == 1 ? analysis : summary, 0), 0u) << written.why();
            EXPECT_EQ(readFile(analysis).value_or(""), "alte Analyse");
            EXPECT_EQ(readFile(summary).value_or(""), "alte Ablage");
            EXPECT_EQ(namesIn(dir.path()),
                      (std::vector<std::string>{"Ablage.txt", "Analyse_19_84.txt"}));
        }
    }
    // A group whose first file is new: after a failed second rename it is not there either.
    TempDir dir;
    ASSERT_TRUE(writeFileAtomic(dir.file("b.txt"), "alt"));
    {
        ScopedWriteFault fault(WriteStep::Rename, 2, EIO);
        EXPECT_FALSE(writeFilesAtomic({{dir.file("a.txt"), "neu"}, {dir.file("b.txt"), "neu"}}));
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(readFile(dir.file("b.txt")).value_or(""), "alt");
}

}  // namespace
}  // namespace zw
