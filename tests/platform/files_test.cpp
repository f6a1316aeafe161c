// Atomic writes that respect write protection and keep permissions, the cleanup of stale
// temporary files, and the working-folder lock.

#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <unistd.h>
#include <csignal>

#include <filesystem>

#include "support/temp_dir.h"

namespace zw {
namespace {

namespace fs = std::filesystem;

// Gives the permission bits of a file. The struct starts zeroed, so a path that cannot be read
// should show up as mode 0, which no case expects.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Drops the file type bits but keeps setuid, setgid and sticky beside the nine usual bits.
    return st.st_mode & 07777;
}

TEST(WriteFileAtomic, WriteProtectionIsRespectedAndPermissionsKept) {
    TempDir dir;
    struct Case {
        unsigned mode;
        bool replaced;
    };
    // The first two modes lack the owner's write bit and must block the write. 0664 is the telling
    // one of the others: under the common umask 022 a newly created file would lose its group
    // write bit unless the old mode is carried over.
    for (const Case& c : {Case{0444, false}, Case{0400, false}, Case{0640, true}, Case{0600, true},
                          Case{0664, true}}) {
        SCOPED_TRACE(c.mode);
        const std::string path = dir.file("Lotto.DAT");
        // Each case starts with a newly created file, so no mode is left over from the case
        // before.
        fs::remove(path);
        ASSERT_TRUE(writeFileAtomic(path, "alt"));
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const Status written = writeFileAtomic(path, "neu");
        EXPECT_EQ(written.ok(), c.replaced);
        EXPECT_EQ(readFile(path).value_or(""), c.replaced ? "neu" : "alt");
        EXPECT_EQ(modeOf(path), c.mode);  // a replaced file keeps its permissions
        // The temporary file is the target's name with .zwtmp added. Neither a replaced nor a
        // refused write may leave it behind.
        EXPECT_FALSE(fileExists(path + ".zwtmp"));
        if (c.replaced) {
            EXPECT_EQ(written.why(), "");
        } else {
            EXPECT_NE(written.why().find("schreibgeschützt"), std::string::npos);
        }
        ::chmod(path.c_str(), 0644);
    }
}

// Two failures with different causes: the parent folder is missing, or the target is itself a
// folder. The folder must still be there afterwards, and a successful write has an empty reason.
TEST(WriteFileAtomic, FailuresSayWhyInGerman) {
    TempDir dir;
    fs::create_directory(dir.file("Ordner"));
    struct Case {
        std::string path, reason;
    };
    for (const Case& c :
         {Case{dir.file("fehlt/neu.RHN"), "existiert nicht"}, Case{dir.file("Ordner"), "Ordner"}}) {
        SCOPED_TRACE(c.path);
        const Status written = writeFileAtomic(c.path, "x");
        EXPECT_FALSE(written);
        EXPECT_NE(written.why().find(c.reason), std::string::npos) << written.why();
    }
    EXPECT_TRUE(fs::is_directory(dir.file("Ordner")));
    const Status written = writeFileAtomic(dir.file("neu.txt"), "x");
    ASSERT_TRUE(written);
    EXPECT_EQ(written.why(), "");
}

TEST(StaleTemporaries, OnlyOurOwnTemporaryFilesAreRemoved) {
    TempDir dir;
    // The suffix must stand at the very end, with its dot and in lower case. For .part the ending
    // alone is not enough: druck.pdf.part goes, film.part stays.
    const std::vector<std::string> ours = {"Lotto.DAT.zwtmp", "tipps.RHN.zwtmp", "x.zwtmp",
                                           "druck.pdf.part"};
    const std::vector<std::string> others = {
        "Lotto.DAT", "zwtmp", ".zwtmp.bak", "a.zwtmp.txt", "notiz.ZWTMP", "druck.pdf", "film.part"};
    // Others first: writing "Lotto.DAT" passes through "Lotto.DAT.zwtmp" itself.
    for (const auto& n : others) ASSERT_TRUE(writeFileAtomic(dir.file(n), "bleibt"));
    for (const auto& n : ours) ASSERT_TRUE(writeFileAtomic(dir.file(n), "halb"));
    // Three entries with a matching name that must survive: a folder, a symbolic link and a file
    // one level down. The cleanup takes regular files directly in the given folder and nothing
    // else.
    fs::create_directory(dir.file("Ordner.zwtmp"));
    ASSERT_TRUE(writeFileAtomic(dir.file("ziel.txt"), "bleibt"));
    fs::create_symlink(dir.file("ziel.txt"), dir.file("link.zwtmp"));
    fs::create_directory(dir.file("unter"));
    ASSERT_TRUE(writeFileAtomic(dir.file("unter/tief.zwtmp"), "bleibt"));

    // The result counts removed files only, so the entries passed over must not raise it above 4.
    EXPECT_EQ(removeStaleTemporaries(dir.path()), int(ours.size()));
    for (const auto& n : ours) EXPECT_FALSE(fileExists(dir.file(n))) << n;
    for (const auto& n : others) EXPECT_TRUE(fileExists(dir.file(n))) << n;
    EXPECT_TRUE(fs::is_directory(dir.file("Ordner.zwtmp")));
    // Looks at the link itself, while the next line reads through it to show that the target was
    // not touched.
    EXPECT_TRUE(fs::is_symlink(dir.file("link.zwtmp")));
    EXPECT_EQ(readFile(dir.file("ziel.txt")).value_or(""), "bleibt");
    EXPECT_TRUE(fileExists(dir.file("unter/tief.zwtmp")));
}

// Reading never blocks and never cuts: a FIFO under a file's name is refused at once, a file
// over the limit is refused with its size, and each failure says why.
TEST(ReadFile, OnlyRegularFilesWholeOrWithTheReason) {
    TempDir dir;
    const std::string fifo = dir.file("Ziehwart.ini");
    // Opening a FIFO for reading normally waits for a writer, so a reader that does not guard
    // against this would hang here instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Refused {
        std::string path, reason;
    };
    // The fifo would hang before: no writer ever comes.
    for (const Refused& c :
         {Refused{fifo, "keine gewöhnliche Datei"}, Refused{dir.path(), "ist ein Ordner"},
          Refused{dir.file("fehlt.txt"), "existiert nicht"}}) {
        const Result<std::string> read = readFile(c.path);
        EXPECT_FALSE(read);
        EXPECT_NE(read.why().find(c.reason), std::string::npos) << read.why();
    }

    const std::string file = dir.file("zehn.txt");
    ASSERT_TRUE(writeFileAtomic(file, "0123456789"));
    // The limit is inclusive: ten bytes pass with 10 and are refused with 9. readWholeFile refuses
    // what is too long, whereas readFile below cuts it to the length asked for.
    EXPECT_EQ(readWholeFile(file, 10), "0123456789");
    const Result<std::string> tooLarge = readWholeFile(file, 9);
    EXPECT_FALSE(tooLarge);
    EXPECT_NE(tooLarge.why().find("ist mit 10 Bytes (0,0 MiB) zu groß"), std::string::npos)
        << tooLarge.why();
    EXPECT_EQ(readFile(file, 4), "0123");  // a prefix, when asked for one
    // 64 MiB are 67,108,864 bytes, so this is two bytes more. The exact count shows the excess
    // that the rounded 64,0 hides.
    EXPECT_EQ(sizeText(67108866), "67.108.866 Bytes (64,0 MiB)");
}

TEST(FolderLock, OneHolderAtATimeAndAStaleLockIsTakenOver) {
    TempDir dir;
    const std::string lockFile = dir.file("Ziehwart.lock");
    // A lock file left by a killed program holds no lock any more.
    ASSERT_TRUE(writeFileAtomic(lockFile, "4711\n"));
    {
        // The inner block ends the life of both locks, which is what frees the file for the third
        // one below.
        FolderLock first(lockFile);
        EXPECT_EQ(first.state(), FolderLock::State::Locked);
        // Both holders are in the same process and must still exclude each other. A lock that
        // belongs to the process as a whole, such as a POSIX fcntl record lock, would not be
        // enough by itself.
        FolderLock second(lockFile);
        EXPECT_EQ(second.state(), FolderLock::State::Busy);
        // The holder's process id has replaced the old 4711, and the failed second attempt has not
        // disturbed it.
        EXPECT_EQ(readFile(lockFile).value_or(""), std::to_string(::getpid()) + "\n");
    }
    FolderLock again(lockFile);
    EXPECT_EQ(again.state(), FolderLock::State::Locked);
}

TEST(FolderLock, TheLockOfAKilledProgramIsTakenOver) {
    TempDir dir;
    const std::string lockFile = dir.file("Ziehwart.lock");
    // The pipe tells the parent when the child has tried the lock. Without it the parent could get
    // there first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block, so it neither runs the rest of the test nor deletes the
    // folder it shares with the parent.
    if (child == 0) {
        FolderLock held(lockFile);
        const char state = held.state() == FolderLock::State::Locked ? 'L' : 'x';
        (void)!::write(ready[1], &state, 1);
        for (;;) ::pause();  // until killed
    }
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 'L');
    EXPECT_EQ(FolderLock(lockFile).state(), FolderLock::State::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // SIGKILL runs no destructor, so the lock can only go with the process. waitpid has to come
    // first, because kill may return before the child has ended.
    EXPECT_EQ(FolderLock(lockFile).state(), FolderLock::State::Locked);
}

}  // namespace
}  // namespace zw
