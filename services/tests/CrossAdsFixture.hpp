/*
 * Gives a test a running CrossAdsManager and lets it judge the results from outside, through the
 * video files in the data folder and the records in Prefs. SetUp points the process-wide
 * persistentDataPath at the test's own folder before the manager is created, and TearDown puts the
 * old path back. With the scripted transport, a test first registers answers with Route, then
 * Process sends a list through the manager and steps the frames it needs. The remaining helpers
 * read what was left behind.
 */
#pragma once
// The cross-promotion manager, set up, with a fresh data folder as the persistent data folder.
// The HTTP transport is the test's choice: scripted by default, libcurl for loopback tests.
#include <filesystem>
#include <string>
#include <vector>

#include "ServicesFixture.hpp"
#include "engine/Application.hpp"
#include "engine/Files.hpp"
#include "engine/Http.hpp"
#include "engine/Prefs.hpp"

namespace services_test {

class CrossAdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        savedDataPath_ = engine::Application::persistentDataPath;
        engine::Application::persistentDataPath = folder.path();
        http = &world->engine().Get<engine::HttpSystem>();
        // Without the scripted transport net stays null, so Route must not be called in such a
        // test.
        if (scripted) net = &http->UseScripted();
        engine::SceneObject* object = world->InstantiateJson(
            R"({"name": "CrossAdsManager", "components": [{"type": "CrossAdsManager"}]})");
        manager = object ? object->GetComponent<TORVEXA::CrossAdsManager>() : nullptr;
        ASSERT_TRUE(manager);
        world->Step();  // the set-up before the first frame
        ASSERT_TRUE(manager->panel()) << ::testing::PrintToString(Lines());
    }
    // GoogleTest runs this even after a failed assertion in SetUp, so the shared path is restored
    // then too.
    void TearDown() override {
        ServicesTest::TearDown();
        engine::Application::persistentDataPath = savedDataPath_;
    }

    static std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
    void Route(const std::string& url, const std::string& body, long status = 200) {
        net->Route(url, engine::HttpResponse{
                            status == 200 ? engine::HttpResult::Success : engine::HttpResult::ProtocolError,
                            status, status == 200 ? "" : "HTTP/1.1 404 Not Found", Bytes(body)});
    }
    // The list goes through its pass and every download it starts completes.
    void Process(const std::string& list) {
        manager->InitCrossAds(list);
        world->Step(3);
    }

    std::string Cache(int id) const { return folder / ("cache" + std::to_string(id) + ".mp4"); }
    bool Cached(int id) const { return std::filesystem::exists(Cache(id)); }
    // A missing file and an empty one both give an empty string; Cached tells them apart.
    std::string CachedText(int id) const {
        auto bytes = engine::Files::ReadAllBytes(Cache(id));
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    static std::string Stored(int index) {
        return engine::Prefs::GetString("CROSS_ADS_INFO" + std::to_string(index), "");
    }
    // The default of -1 tells a count that was not written from a stored zero.
    static int Total() { return engine::Prefs::GetInt("CROSS_ADS_TOTAL", -1); }
    // Every file of the data folder, by name, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            names.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before tests compare
        // them.
        std::sort(names.begin(), names.end());
        return names;
    }

    struct DataFolder {
        engine::testing::TempFolder temp;
        std::string path() const { return temp.path(); }
        std::string operator/(const std::string& name) const { return temp.path() + "/" + name; }
    } folder;
    bool scripted = true;
    engine::HttpSystem* http = nullptr;
    engine::ScriptedHttpTransport* net = nullptr;
    TORVEXA::CrossAdsManager* manager = nullptr;

private:
    std::string savedDataPath_;
};

}  // namespace services_test
