#include "platform/files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace zw {

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
}

std::int64_t fileSize(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::path(path);
    if (!fs::is_regular_file(p, ec)) return -1;
    const auto n = fs::file_size(p, ec);
    return ec ? -1 : std::int64_t(n);
}

std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) {
    std::FILE* f = std::fopen(fs::path(path).c_str(), "rb");
    if (!f) return std::nullopt;
    std::string out;
    char buf[65536];
    while (out.size() < maxBytes) {
        const std::size_t want = std::min(sizeof buf, maxBytes - out.size());
        const std::size_t got = std::fread(buf, 1, want, f);
        out.append(buf, got);
        if (got < want) break;
    }
    const bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) return std::nullopt;
    return out;
}

bool writeFileAtomic(const std::string& path, std::string_view data) {
    const fs::path target = fs::path(path);
    fs::path tmp = target;
    tmp += ".zwtmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fflush(f) == 0 && ok;
#if defined(__unix__) || defined(__APPLE__)
    ok = ok && ::fsync(fileno(f)) == 0;
#endif
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(tmp, target, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool renameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(fs::path(from), fs::path(to), ec);
    return !ec;
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(fs::path(path), ec);
}

bool copyFile(const std::string& from, const std::string& to) {
    auto data = readFile(from);
    return data && writeFileAtomic(to, *data);
}

std::string currentDirectory() {
    std::error_code ec;
    return fs::current_path(ec).string();
}

bool setCurrentDirectory(const std::string& path) {
    std::error_code ec;
    fs::current_path(fs::path(path), ec);
    return !ec;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return (fs::path(dir) / fs::path(name)).string();
}

}  // namespace zw
