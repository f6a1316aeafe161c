#include "shell/working_dir.h"

#include <filesystem>

#include "platform/files.h"

namespace zw {

namespace fs = std::filesystem;

std::string defaultWorkingDirectory(const char* home) {
    if (!home || !*home) return {};
    return (fs::path(home) / "Ziehwart").string();
}

namespace {

// Copies the regular files of `from` (not its folders) that `to` lacks; `suffix` limits them.
void copyMissing(const fs::path& from, const fs::path& to, const std::string& suffix,
                 std::vector<std::string>& failed) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    bool made = fs::is_directory(to, ec);
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || name.empty() || name[0] == '.') continue;
        if (!suffix.empty() &&
            (name.size() < suffix.size() ||
             name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0))
            continue;
        const fs::path target = to / name;
        // Whatever stands there (a file, a folder, a link) is the user's.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        if (!made) {
            made = fs::create_directories(to, ec) || fs::is_directory(to, ec);
            if (!made) {
                failed.push_back(to.string());
                return;
            }
        }
        if (!copyFile(entry.path().string(), target.string())) failed.push_back(target.string());
    }
}

// A draw file new to the folder feeds its tickets right-aligned: with the centred feed most
// German tickets reach beyond an A4 sheet, right-aligned every ticket fits. Only a header
// that carries no setting (word 0) is changed.
void feedRightAligned(const fs::path& drawFile) {
    auto data = readFile(drawFile.string());
    if (!data || data->size() < 4 || (*data)[2] != 0 || (*data)[3] != 0) return;
    (*data)[3] = char(0x80);
    writeFileAtomic(drawFile.string(), *data);
}

}  // namespace

std::vector<std::string> seedWorkingDirectory(const std::string& dataDir,
                                              const std::string& workDir) {
    std::vector<std::string> failed;
    std::error_code ec;
    if (!fs::is_directory(workDir, ec) && !fs::create_directories(workDir, ec)) {
        failed.push_back(workDir);
        return failed;
    }
    if (dataDir.empty()) return failed;
    const fs::path data(dataDir), work(workDir);
    copyMissing(data, work, "", failed);
    copyMissing(data / "help", work / "Hilfe", "", failed);
    std::vector<fs::path> newDraws;
    std::error_code ec2;
    for (const auto& entry : fs::directory_iterator(data / "draws", ec2)) {
        const fs::path target = work / entry.path().filename();
        if (entry.path().extension() == ".DAT" && !fs::exists(fs::symlink_status(target, ec2)))
            newDraws.push_back(target);
    }
    copyMissing(data / "draws", work, ".DAT", failed);
    for (const fs::path& p : newDraws)
        if (fs::is_regular_file(p, ec2)) feedRightAligned(p);
    return failed;
}

}  // namespace zw
