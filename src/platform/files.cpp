/*
 * Reads, writes and replaces files and reports failures as German sentences or plain return
 * values. Reading rests on readFileChunks(), which readFile() and readWholeFile() build on.
 * Writing has two stages: writeTemporary() puts the complete data into a file beside the target,
 * then renameTemporary() moves it over the target, so that a failed write leaves the old file as
 * it was. For a group, all temporaries are written before the first rename. The write fault that
 * tests set is shared state, guarded by a mutex.
 */
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#define ZW_POSIX 1
#endif

namespace fs = std::filesystem;

namespace zw {

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
}

// -1 stands for everything without a usable size: a missing file, a folder, a device or a failed
// query. An empty file gives 0, so callers must not treat the two alike.
std::int64_t fileSize(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::path(path);
    if (!fs::is_regular_file(p, ec)) return -1;
    const auto n = fs::file_size(p, ec);
    return ec ? -1 : std::int64_t(n);
}

namespace {

#ifdef ZW_POSIX
std::string readReasonOf(int err, const std::string& path) {
    switch (err) {
        case ENOENT:
            return "Die Datei " + path + " existiert nicht.";
        case ENOTDIR:
            return "Der Ordner der Datei " + path + " existiert nicht.";
        case EACCES:
        case EPERM: {
            // A refused read is looked into further: if the file can be examined and has another
            // owner, the message says so, since changing the mode is then not up to this user.
            struct stat st {};
            if (::stat(path.c_str(), &st) == 0 && st.st_uid != ::geteuid())
                return "Es fehlen die Leserechte für " + path +
                       " (die Datei gehört einem anderen Benutzer).";
            return "Es fehlen die Leserechte für " + path + ".";
        }
        case EISDIR:
            return path + " ist ein Ordner, keine Datei.";
        case EIO:
            return "Beim Lesen von " + path + " ist ein Ein-/Ausgabefehler aufgetreten.";
        default:
            return "Die Datei " + path + " kann nicht gelesen werden (Fehler " +
                   std::to_string(err) + ").";
    }
}
#endif

}  // namespace

// Groups the digits by thousands and adds the size in MiB with one decimal, in integer arithmetic.
// 1234567 gives "1.234.567 Bytes (1,2 MiB)".
std::string sizeText(std::uint64_t bytes) {
    std::string digits = std::to_string(bytes), grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes where the number of digits still to come is a multiple of three: with 7
        // digits, before the second and the fifth.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
        grouped += digits[i];
    }
    // Tenths of a MiB; adding half of 2^20 before the shift rounds to the nearest. For 1234567
    // this is 12869958 >> 20 = 12, shown as 1,2.
    const std::uint64_t tenths = (bytes * 10 + (1u << 19)) >> 20;
    return grouped + " Bytes (" + std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) +
           " MiB)";
}

// Hands the file over in pieces of at most 64 KiB. Reaching maxBytes or a chunk callback that
// returns false ends the reading early and still counts as success. After a read error the
// callback may already have seen part of the data, so its result must be discarded on failure.
Status readFileChunks(const std::string& path, std::size_t maxBytes,
                      const std::function<bool(std::string_view)>& chunk) {
#ifdef ZW_POSIX
    // Non-blocking, so that a FIFO under the name cannot hold the program; checked before
    // a single byte is read.
    const int fd = ::open(fs::path(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failure(readReasonOf(errno, path));
    struct stat st {};
    // Asked of the open descriptor, not of the name, so the answer holds for the very file that is
    // read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool dir = S_ISDIR(st.st_mode);
        ::close(fd);
        return failure(dir ? readReasonOf(EISDIR, path)
                           : path +
                                 " ist keine gewöhnliche Datei (etwa eine Pipe oder ein "
                                 "Gerät) und wird nicht gelesen.");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return failure(readReasonOf(errno, path));
    }
#else
    std::FILE* f = std::fopen(fs::path(path).c_str(), "rb");
    if (!f) return failure("Die Datei " + path + " kann nicht gelesen werden.");
#endif
    std::vector<char> buf(65536);
    std::size_t total = 0;
    while (total < maxBytes) {
        const std::size_t want = std::min(buf.size(), maxBytes - total);
        const std::size_t got = std::fread(buf.data(), 1, want, f);
        total += got;
        if (got > 0 && !chunk(std::string_view(buf.data(), got))) break;
        // A short read means end of file or an error; ferror() below tells them apart.
        if (got < want) break;
    }
    const bool bad = std::ferror(f);
#ifdef ZW_POSIX
    // Saved at once, because fclose() may overwrite errno.
    const int err = errno;
#endif
    std::fclose(f);
    if (bad) {
#ifdef ZW_POSIX
        return failure(readReasonOf(err ? err : EIO, path));
#else
        return failure("Die Datei " + path + " kann nicht gelesen werden.");
#endif
    }
    return {};
}

// Stops silently after maxBytes, so a longer file comes back cut off; readWholeFile() is the
// variant that refuses it. On an error nothing of the partial text is returned.
Result<std::string> readFile(const std::string& path, std::size_t maxBytes) {
    std::string out;
    const Status read = readFileChunks(path, maxBytes, [&](std::string_view c) {
        out.append(c);
        return true;
    });
    if (!read) return failure(read.why());
    return out;
}

std::string tooLargeReason(const std::string& path, std::uint64_t size, std::size_t maxBytes) {
    return "Die Datei " + path + " ist mit " + sizeText(size) + " zu groß (höchstens " +
           sizeText(maxBytes) + "); sie wird nicht gelesen.";
}

Result<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
    // One byte more than allowed tells a file that is too large from one that fits exactly.
    auto got = readFile(path, maxBytes == std::size_t(-1) ? maxBytes : maxBytes + 1);
    if (got && got->size() > maxBytes) {
        // At most maxBytes + 1 bytes were read, so the true size has to be asked for; the number
        // read stands in if that fails.
        const std::int64_t size = fileSize(path);
        return failure(
            tooLargeReason(path, size > 0 ? std::uint64_t(size) : got->size(), maxBytes));
    }
    return got;
}

namespace {

// The one fault a test asked for: the nth step of its kind fails.
struct WriteFault {
    WriteStep step = WriteStep::Write;
    int remaining = 0;  // 0: no fault
    int error = 0;
};
std::mutex faultMutex;
WriteFault fault;

// The error a step is to fail with, or 0.
int injectedError(WriteStep step) {
    std::lock_guard<std::mutex> lock(faultMutex);
    // The order of the tests matters: the counter goes down only for steps of the wanted kind.
    // With nth = 2 the first such step takes it from 2 to 1 and passes, the second from 1 to 0 and
    // fails; at 0 the fault is spent.
    if (fault.remaining == 0 || fault.step != step || --fault.remaining > 0) return 0;
    return fault.error;
}

#ifdef ZW_POSIX
std::string reasonOf(int err) {
    switch (err) {
        case EACCES:
        case EPERM:
            return "Es fehlen die Schreibrechte im Ordner der Datei.";
        case ENOSPC:
        case EDQUOT:
            return "Der Datenträger ist voll.";
        case EROFS:
            return "Der Datenträger ist schreibgeschützt.";
        case ENOENT:
        case ENOTDIR:
            return "Der Ordner der Datei existiert nicht.";
        case EISDIR:
            return "Unter diesem Namen besteht ein Ordner.";
        case ENAMETOOLONG:
            return "Der Dateiname ist zu lang.";
        case EIO:
            return "Beim Schreiben ist ein Ein-/Ausgabefehler aufgetreten.";
        default:
            return "Die Datei kann nicht geschrieben werden (Fehler " + std::to_string(err) + ").";
    }
}

// Whether the mode bits let this user write the file. Deliberately by the bits, not access():
// a file set to read-only is left alone even for the administrator.
bool inGroup(gid_t gid) {
    // The effective group is checked on its own, as getgroups() need not list it. The first
    // getgroups() call only asks for the number of groups.
    if (gid == ::getegid()) return true;
    const int n = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(std::size_t(std::max(n, 0)));
    if (n <= 0 || ::getgroups(n, groups.data()) < 0) return false;
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// The first class that fits decides alone, as in the system's own permission check: the owner of a
// file with mode 0464 is refused although the group may write.
bool modeAllowsWriting(const struct stat& st) {
    const uid_t uid = ::geteuid();
    if (st.st_uid == uid) return st.st_mode & S_IWUSR;
    if (uid != 0 && inGroup(st.st_gid)) return st.st_mode & S_IWGRP;
    if (uid == 0) return false;  // another user's file: replacing it would take it over
    return st.st_mode & S_IWOTH;
}
#endif

}  // namespace

void injectWriteFault(WriteStep step, int nth, int error) {
    std::lock_guard<std::mutex> lock(faultMutex);
    // At least 1, because a count of 0 would mean no fault at all.
    fault = {step, std::max(nth, 1), error};
}

void clearWriteFault() {
    std::lock_guard<std::mutex> lock(faultMutex);
    fault = {};
}

namespace {

// Writes data completely to the temporary file beside path; on failure the temporary is
// removed and the reason returned.
Status writeTemporary(const std::string& path, std::string_view data) {
    const fs::path target = fs::path(path);
    fs::path tmp = target;
    // The temporary lies in the target's folder, so the later rename stays within one file system
    // and needs no copying.
    tmp += kTempSuffix;
#ifdef ZW_POSIX
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return failure(reasonOf(EISDIR));
    if (replacing && !modeAllowsWriting(old))
        return failure(
            "Die Datei ist schreibgeschützt oder gehört einem anderen Benutzer; sie "
            "wird nicht ersetzt.");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failure(reasonOf(errno));
    if (replacing) {
        // The new file takes the old one's permissions (and, where allowed, its owner).
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)!::fchown(fd, old.st_uid, old.st_gid);
        (void)!::fchmod(fd, old.st_mode & 07777);
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        std::error_code ec;
        fs::remove(tmp, ec);
        return failure(reasonOf(err));
    }
#else
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return failure("Die Datei kann nicht angelegt werden.");
#endif
    // Cleared so that an error left over from an earlier call is not given as the reason for this
    // one.
    errno = 0;
    int err = injectedError(WriteStep::Write);
    // A disk that fills up takes part of the bytes.
    const std::size_t size = err ? data.size() / 2 : data.size();
    bool ok = std::fwrite(data.data(), 1, size, f) == size && !err;
    // The call stands before "&& ok" so that it runs even after a failure. It must come before
    // fsync(), which only reaches data that has left the stdio buffer.
    ok = std::fflush(f) == 0 && ok;
#ifdef ZW_POSIX
    if (ok && (err = injectedError(WriteStep::Sync)) != 0) ok = false;
    // The data must be on the disk before the rename; otherwise a crash could leave the new name
    // with incomplete contents.
    ok = ok && ::fsync(fileno(f)) == 0;
    if (!err) err = errno;
#endif
    // Closes in every case, and a failure to close also counts as a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
#ifdef ZW_POSIX
        return failure(reasonOf(err ? err : EIO));
#else
        return failure("Die Datei kann nicht geschrieben werden.");
#endif
    }
    return {};
}

// Second stage, to be called only after writeTemporary() succeeded for the same path. If the
// rename fails, the temporary is removed and the target stays untouched.
Status renameTemporary(const std::string& path) {
    fs::path tmp = fs::path(path);
    tmp += kTempSuffix;
    std::error_code ec;
    if (const int err = injectedError(WriteStep::Rename))
        ec.assign(err, std::generic_category());
    else
        fs::rename(tmp, fs::path(path), ec);
    if (!ec) return {};
    std::error_code ignored;
    fs::remove(tmp, ignored);
#ifdef ZW_POSIX
    return failure(reasonOf(ec.value()));
#else
    return failure("Die Datei kann nicht geschrieben werden.");
#endif
}

// Covers the half-open range from `from` up to but not including `to`; files already gone are no
// problem.
void removeTemporaries(const std::vector<std::pair<std::string, std::string_view>>& files,
                       std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
        std::error_code ignored;
        fs::remove(fs::path(files[k].first + kTempSuffix), ignored);
    }
}

}  // namespace

Status writeFileAtomic(const std::string& path, std::string_view data) {
    if (Status written = writeTemporary(path, data); !written) return written;
    return renameTemporary(path);
}

Status writeFilesAtomic(const std::vector<std::pair<std::string, std::string_view>>& files) {
    for (std::size_t i = 0; i < files.size(); ++i)
        if (Status written = writeTemporary(files[i].first, files[i].second); !written) {
            // Only those before i: writeTemporary() has removed its own. No target has been
            // changed yet.
            removeTemporaries(files, 0, i);
            return failure(files[i].first + ": " + written.why());
        }
    // A rename that fails after the first one succeeded would leave the group mixed: the old
    // files are kept under a second name (a hard link, no copy) until all are renamed, and
    // put back if one fails. Where no link can be made, the group is renamed without.
    struct Old {
        bool existed = false;
        fs::path kept;  // empty: no link could be made
    };
    std::vector<Old> old(files.size());
    auto dropKept = [&] {
        for (const Old& o : old) {
            std::error_code ignored;
            if (!o.kept.empty()) fs::remove(o.kept, ignored);
        }
    };
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {  // the last one needs none
        const fs::path target(files[i].first);
        fs::path backup = target;
        backup += kKeptSuffix;
        std::error_code ec;
        // A leftover under the second name would make create_hard_link() fail.
        fs::remove(backup, ec);
        old[i].existed = fs::exists(target, ec);
        if (!old[i].existed) continue;
        // The link holds on to the old contents when the rename gives the target's name to the new
        // file.
        fs::create_hard_link(target, backup, ec);
        if (!ec) old[i].kept = backup;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        Status renamed = renameTemporary(files[i].first);
        if (renamed) continue;
        // renameTemporary() has already removed the temporary of file i. With three files and a
        // failure at i = 1, this removes the temporary of file 2, and the loop below puts file 0
        // back.
        removeTemporaries(files, i + 1, files.size());
        for (std::size_t k = 0; k < i; ++k) {
            std::error_code ignored;
            if (!old[k].kept.empty()) {
                fs::rename(old[k].kept, fs::path(files[k].first), ignored);
                // Emptied even if putting back failed, so that dropKept() does not delete what is
                // then the last copy of the old contents.
                old[k].kept.clear();
            } else if (!old[k].existed) {
                // There was no file here before, so undoing means deleting the new one. A file
                // that existed but could not be linked keeps its new contents.
                fs::remove(fs::path(files[k].first), ignored);
            }
        }
        dropKept();
        return failure(files[i].first + ": " + renamed.why());
    }
    dropKept();
    return {};
}

namespace {

// Returns how many files it removed. A folder that cannot be opened gives 0. A name consisting of
// the suffix alone is left, since it belongs to no file.
int removeBySuffix(const std::string& dir, const std::string& suffix) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(dir.empty() ? "." : dir), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // An error code of its own: trouble with one entry must not end the loop, which stops on
        // ec.
        std::error_code sec;
        // is_regular_file() follows links, so links have to be ruled out separately.
        if (!it->is_regular_file(sec) || it->is_symlink(sec)) continue;
        if (fs::remove(it->path(), sec)) ++removed;
    }
    return removed;
}

}  // namespace

int removeStaleTemporaries(const std::string& dir) {
    return removeBySuffix(dir, kTempSuffix) + removeStalePdfParts(dir);
}

int removeStalePdfParts(const std::string& dir) {
    return removeBySuffix(dir, ".pdf.part");
}

// The lock belongs to the open descriptor, not to the existence of the file: a lock file left
// behind by an ended process blocks nobody. Close-on-exec keeps a started program from inheriting
// the descriptor and holding the lock on.
FolderLock::FolderLock(const std::string& lockFile) {
#ifdef ZW_POSIX
    fd_ = ::open(fs::path(lockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;  // a folder without write permission: nothing can be lost there
    // Does not wait. EWOULDBLOCK means somebody else holds the lock; other errors mean that
    // locking does not work here.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        state_ = errno == EWOULDBLOCK ? State::Busy : State::Unavailable;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Locked;
    // The holder's process id, for a person who looks.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied only once the lock is held, so a process that fails to get it leaves the holder's
    // number alone. Without truncating, a shorter number would leave digits of a longer one
    // behind.
    if (::ftruncate(fd_, 0) == 0) (void)!::write(fd_, pid.data(), pid.size());
#else
    (void)lockFile;
#endif
}

FolderLock::~FolderLock() {
#ifdef ZW_POSIX
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
#endif
}

bool renameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(fs::path(from), fs::path(to), ec);
    return !ec;
}

// False also when there was nothing to remove.
bool removeFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(fs::path(path), ec);
}

// Holds the whole contents in memory and writes through writeFileAtomic(), so a failed copy leaves
// an existing target as it was.
bool copyFile(const std::string& from, const std::string& to) {
    auto data = readFile(from);
    return data && writeFileAtomic(to, *data).ok();
}

// Empty if the folder cannot be determined.
std::string currentDirectory() {
    std::error_code ec;
    return fs::current_path(ec).string();
}

bool setCurrentDirectory(const std::string& path) {
    std::error_code ec;
    fs::current_path(fs::path(path), ec);
    return !ec;
}

// An absolute name wins over the folder: "/b" joined to "a" gives "/b".
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return (fs::path(dir) / fs::path(name)).string();
}

// Looks for a reason why writing would fail, without writing anything; an empty string means none
// was found. The answer holds only for this moment, so the write itself still has to be checked.
std::string writeProblemAt(const std::string& path) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name has no parent part and lies in the current folder.
    if (dir.empty()) dir = ".";
    if (!std::filesystem::is_directory(dir, ec)) return "Der Ordner der Datei existiert nicht.";
#ifdef ZW_POSIX
    if (::access(dir.c_str(), W_OK) != 0) return reasonOf(errno);
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return reasonOf(errno);
#endif
    // Less than a small PDF's worth of room left.
    const auto room = std::filesystem::space(dir, ec);
    // If the free space cannot be determined, this check is passed over.
    if (!ec && room.available < (std::uintmax_t(1) << 20)) return "Der Datenträger ist voll.";
    return {};
}

}  // namespace zw
