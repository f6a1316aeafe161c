#pragma once
// Whole-file reads and atomic writes. Every file the program writes goes to a temporary file
// in the same directory that is then renamed over the old one, so a crash or a full disk never
// leaves a half-written file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace zw {

bool fileExists(const std::string& path);
// -1 when the file does not exist or is no regular file.
std::int64_t fileSize(const std::string& path);
// At most maxBytes bytes, or why the file cannot be read. Only regular files are opened, and
// never so that the call could block (a FIFO or a device under a file's name is refused).
Result<std::string> readFile(const std::string& path, std::size_t maxBytes = std::size_t(-1));
// The file in pieces of up to 64 KiB, at most maxBytes bytes, for as long as `chunk` returns
// true; a failure when it cannot be read, under the same checks as readFile. The pieces stay
// valid only during the call.
Status readFileChunks(const std::string& path, std::size_t maxBytes,
                      const std::function<bool(std::string_view)>& chunk);
// The whole file, or why not: it cannot be read or is larger than maxBytes (the reason then
// names the size). Never a cut file.
Result<std::string> readWholeFile(const std::string& path, std::size_t maxBytes);
// Why a file of `size` bytes is not read when at most maxBytes are: one German sentence.
std::string tooLargeReason(const std::string& path, std::uint64_t size, std::size_t maxBytes);
// A byte count for messages: "67.108.866 Bytes (64,0 MiB)".
std::string sizeText(std::uint64_t bytes);
// A file the user may not write (no write permission for him, or another owner) is never
// replaced; a replaced file keeps its permissions. On failure the old file is untouched, no
// temporary file is left, and the reason is one German sentence.
Status writeFileAtomic(const std::string& path, std::string_view data);
// Files that belong together (an analysis and its summary): every one is written completely
// to its temporary file before the first is renamed, and a rename that fails puts the files
// renamed before it back, so a full disk or a refused file leaves all of them old. The reason
// of a failure starts with the file's name.
Status writeFilesAtomic(const std::vector<std::pair<std::string, std::string_view>>& files);

// For tests: the disk fails as a full or broken one does. From the call on, the nth (1-based)
// step of that kind in any atomic write fails with `error` (ENOSPC, EIO, ...); a failing write
// leaves half of its bytes in the temporary file, as a disk that fills up does. One fault at a
// time; clearWriteFault() ends it.
enum class WriteStep { Write, Sync, Rename };
void injectWriteFault(WriteStep step, int nth, int error);
void clearWriteFault();
// Why a file at `path` could not be written by a writer that does not say (a PDF writer), as
// far as the folder tells: missing rights, a read-only or full disk, no such folder. "" when
// nothing is seen.
std::string writeProblemAt(const std::string& path);
// The ending of the temporary files of writeFileAtomic().
inline constexpr const char* kTempSuffix = ".zwtmp";
// The old file of a group kept while writeFilesAtomic() renames; a temporary file too.
inline constexpr const char* kKeptSuffix = ".zwalt.zwtmp";
// Removes the temporary files a killed save or print job left behind in dir: regular files
// named "<name>.zwtmp" or "<name>.pdf.part" only (never a directory, a link or any other
// name). Returns how many.
int removeStaleTemporaries(const std::string& dir);
// Only the "<name>.pdf.part" files of unfinished PDF print jobs.
int removeStalePdfParts(const std::string& dir);

// The lock file of a working folder, taken by the program and by the importer alike.
inline constexpr const char* kFolderLockName = "Ziehwart.lock";
// One program at a time per working folder: an exclusive lock on a file in it, held while the
// object lives. The operating system drops the lock when its process ends, so the lock of a
// killed program is taken over.
class FolderLock {
public:
    enum class State { Locked, Busy, Unavailable };  // Unavailable: no lock file possible
    explicit FolderLock(const std::string& lockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};
bool renameFile(const std::string& from, const std::string& to);
bool removeFile(const std::string& path);
bool copyFile(const std::string& from, const std::string& to);
std::string currentDirectory();
bool setCurrentDirectory(const std::string& path);
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace zw
