/*
 * Creates a unique directory, points Application::persistentDataPath at it for the object's
 * lifetime, then restores the old value and deletes the tree.
 */
#pragma once
// A fresh folder for one test, set as the persistent data folder and removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Application.hpp"

namespace engine::testing {

class TempFolder {
public:
    TempFolder() : saved_(Application::persistentDataPath) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "riddles-XXXXXX").string();
        // mkdtemp fills in the X's in place. A failure throws before the global path changes, so
        // nothing needs restoring.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
        Application::persistentDataPath = path_.string();
    }
    ~TempFolder() {
        Application::persistentDataPath = saved_;
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::string saved_;
    std::filesystem::path path_;
};

}  // namespace engine::testing
