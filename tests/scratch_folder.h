// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A folder of its own for one test, removed with everything in it when the
// test ends. Made and removed through std::filesystem alone, so it works
// where no shell exists to run "rm -rf".
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

class ScratchFolder {
public:
    // A new, empty folder under the system's temporary folder, its name
    // starting with `prefix`.
    explicit ScratchFolder(const std::string& prefix = "sky") {
        namespace fs = std::filesystem;
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate = fs::temp_directory_path() / (prefix + "." + std::to_string(random()));
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                path_ = fs::canonical(candidate);
                return;
            }
        }
        throw std::runtime_error("no scratch folder could be made under " + fs::temp_directory_path().string());
    }
    ~ScratchFolder() { Remove(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    // A path inside the folder.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    // A test may have taken the rights away from a folder inside; they are
    // given back first, so that everything can be removed.
    static void Remove(const std::filesystem::path& path) {
        namespace fs = std::filesystem;
        std::error_code error;
        if (fs::is_directory(fs::symlink_status(path, error))) {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
            std::vector<fs::path> inside;
            for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
                inside.push_back(entry->path());
            }
            for (const fs::path& each : inside) Remove(each);
        }
        fs::remove(path, error);
    }

    std::filesystem::path path_;
};
