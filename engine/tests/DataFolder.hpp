#pragma once
// A fresh temporary folder set as the persistent data folder for one test.
#include <filesystem>
#include <string>

#include "engine/Application.hpp"
#include "engine/testing/TestWorld.hpp"

namespace engine::testing {

class DataFolder {
public:
    DataFolder() : saved_(Application::persistentDataPath) { Application::persistentDataPath = temp_.path(); }
    ~DataFolder() { Application::persistentDataPath = saved_; }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::filesystem::path path() const { return temp_.path(); }
    std::string operator/(const std::string& name) const { return (path() / name).string(); }

private:
    std::string saved_;
    TempFolder temp_;
};

}  // namespace engine::testing
