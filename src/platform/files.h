#pragma once
// Whole-file reads and atomic writes. Every file the program writes goes to a temporary file
// in the same directory that is then renamed over the old one, so a crash or a full disk never
// leaves a half-written file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

bool fileExists(const std::string& path);
// -1 when the file does not exist or is no regular file.
std::int64_t fileSize(const std::string& path);
// At most maxBytes bytes; nullopt when the file cannot be read.
std::optional<std::string> readFile(const std::string& path,
                                    std::size_t maxBytes = std::size_t(-1));
bool writeFileAtomic(const std::string& path, std::string_view data);
bool renameFile(const std::string& from, const std::string& to);
bool removeFile(const std::string& path);
bool copyFile(const std::string& from, const std::string& to);
std::string currentDirectory();
bool setCurrentDirectory(const std::string& path);
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace zw
