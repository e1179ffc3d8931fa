// The riddles runner: builds the engine, loads the game scene and ticks it at a fixed rate on
// game time, printing the log with the game time of the frame it was written in.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Core.hpp"
#include "engine/PointerScript.hpp"
#include "engine/Prefs.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenPoints.hpp"
#include "engine/Template.hpp"
#include "game/GameController/GameController.hpp"
#include "game/Utils/GameTypes.hpp"
#include "game/Utils/RunTrace.hpp"
#include "sdk/Sandbox.hpp"

namespace {

// Collects entries from any thread; the main loop prints them after each frame, each with the
// game time it was stamped with when written (never read from the game clock here, which only
// the main thread may touch).
class FrameLog {
public:
    explicit FrameLog(engine::LogLevel lowest) {
        token_ = engine::Log::AddSink(
            [this](const engine::LogEntry& e) {
                std::lock_guard lock(mutex_);
                pending_.push_back(e);
            },
            lowest);
    }
    ~FrameLog() {
        engine::Log::RemoveSink(token_);
        Flush();
    }
    void Flush() {
        std::vector<engine::LogEntry> out;
        {
            std::lock_guard lock(mutex_);
            out.swap(pending_);
        }
        for (auto& e : out) {
            const char* level = "";
            if (e.level == engine::LogLevel::Debug) level = "debug: ";
            if (e.level == engine::LogLevel::Warning) level = "warning: ";
            if (e.level == engine::LogLevel::Error) level = "error: ";
            std::printf("[%9.3f] %s%s\n", e.time, level, e.message.c_str());
        }
        std::fflush(stdout);
    }

private:
    std::mutex mutex_;
    std::vector<engine::LogEntry> pending_;
    int token_;
};

std::string FindContentDir(const std::string& given, const char* argv0) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    if (const char* env = std::getenv("RIDDLES_CONTENT")) return env;
    if (fs::exists("content/Scenes")) return "content";
    fs::path exe = fs::weakly_canonical(fs::path(argv0)).parent_path();
    for (fs::path p = exe; !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::exists(p / "content" / "Scenes")) return (p / "content").string();
    return "content";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"riddles: a one-screen riddle game"};
    bool headless = false;
    double seconds = 20.0;
    int fps = 60;
    uint64_t seed = 0;
    std::string dataDir = "save";
    std::string contentDir;
    std::string screen = "1080x1920";
    std::string scriptFile;
    bool dumpPrefs = false;
    bool verbose = false;
    bool trace = false;
    app.add_flag("--headless", headless, "run without a window, as fast as the machine allows");
    app.add_option("--seconds", seconds, "game seconds to run");
    app.add_option("--fps", fps, "frames per game second (10 to 1000)");
    app.add_option("--seed", seed, "seed of everything left to chance");
    app.add_option("--data-dir", dataDir, "folder of the saved game");
    app.add_option("--content", contentDir, "folder of the authored content");
    app.add_option("--screen", screen, "screen size in pixels, WxH");
    app.add_option("--script", scriptFile, "pointer script to replay");
    app.add_flag("--dump-prefs", dumpPrefs, "print every stored preference after the run");
    app.add_flag("--verbose", verbose, "also print debug traces (stand-ins, the simulated services)");
    app.add_flag("--trace", trace, "also print the run as a story: screens, taps, wallet, levels, ads");
    CLI11_PARSE(app, argc, argv);

    int width = 0, height = 0;
    char x = 0, tail = 0;
    if (std::sscanf(screen.c_str(), "%d%c%d%c", &width, &x, &height, &tail) != 3 || x != 'x' || width <= 0 ||
        height <= 0 || width > 16384 || height > 16384) {
        std::fprintf(stderr, "riddles: --screen must be WIDTHxHEIGHT in pixels, got '%s'\n", screen.c_str());
        return 2;
    }
    // NaN and infinity pass a "positive number" check: the loop would run nothing or forever.
    if (!std::isfinite(seconds) || seconds <= 0) {
        std::fprintf(stderr, "riddles: --seconds must be a positive number of game seconds, got %g\n",
                     seconds);
        return 2;
    }
    // A frame is at most a third of a second of game time, and a scripted tap holds the pointer
    // for one frame where the game counts a press of up to 0.2 s as a tap: below 10 frames a
    // second script times and taps would not mean what they say.
    if (fps < 10 || fps > 1000) {
        std::fprintf(
            stderr,
            "riddles: --fps must be from 10 to 1000, got %d (a longer frame would stretch a scripted "
            "tap past the game's tap time)\n",
            fps);
        return 2;
    }
    if (!headless) {
        std::fprintf(stderr, "riddles: the desktop window is not built yet; run with --headless\n");
        return 2;
    }

    std::optional<engine::PointerScript> script;
    if (!scriptFile.empty()) {
        std::string error;
        script = engine::PointerScript::Load(scriptFile, error);
        if (!script) {
            std::fprintf(stderr, "riddles: %s\n", error.c_str());
            return 2;
        }
    }

    std::string content = FindContentDir(contentDir, argv[0]);
    std::error_code ec;
    if (!std::filesystem::is_directory(content, ec)) {
        std::fprintf(stderr, "riddles: the content folder '%s' is not a folder\n", content.c_str());
        return 2;
    }
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "riddles: cannot create data folder '%s': %s\n", dataDir.c_str(),
                     ec.message().c_str());
        return 2;
    }

    engine::Random::InitState(seed);
    engine::Screen::SetSize(width, height);
    engine::Application::persistentDataPath = std::filesystem::absolute(dataDir).string();
    // The device clock moves with game frames, so a replay sees the same clock steps.
    auto clock = std::make_shared<engine::ManualClock>(engine::SystemClock().Now());
    engine::Clock::SetCurrent(clock);

    FrameLog log(verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
    game::RegisterGameTypes(engine::Registry::Instance());
    engine::Resources::SetRoot(content);
    engine::InstallSceneLoader();
    // Never play as a new player over a saved game: one another game holds, or one that cannot
    // be opened at all, stops the run; one that can only be read is played from (logged).
    engine::PrefsFileState store = engine::PrefsFileState::Opened;
    engine::Prefs::OpenSqlite(engine::Application::persistentDataPath, &store);
    if (store == engine::PrefsFileState::Held || store == engine::PrefsFileState::Unusable) {
        log.Flush();
        std::fprintf(stderr, "riddles: %s\n",
                     store == engine::PrefsFileState::Held
                         ? ("the saved game in '" + dataDir + "' is in use by another running game").c_str()
                         : ("cannot keep a saved game in '" + dataDir + "'").c_str());
        return 5;
    }
    // The outside services answer by themselves in the runner: there is no real network here.
    sdk::SandboxSettings sandbox;
    sandbox.contentPath = content;
    sdk::Sandbox::Enable(seed, sandbox);
    int rc = 0;
    {
        engine::Engine eng;
        // Without its scene (or with a scene the game cannot start from) the run would play
        // nothing and look like success.
        std::string sceneError;
        if (!eng.scene().Load("Scenes/Game")) {
            sceneError = "no game scene could be loaded from '" + content + "'";
        } else if (size_t n = eng.scene().FindObjectsOfType<game::GameController>(true).size(); n != 1) {
            sceneError =
                "Scenes/Game.json: the scene must hold one GameController, it holds " + std::to_string(n);
        }
        log.Flush();
        if (!sceneError.empty()) {
            std::fprintf(stderr, "riddles: %s\n", sceneError.c_str());
            return 4;
        }
        if (script) {
            // "@/Path" points: the object's screen position at the time its gesture starts.
            script->SetResolver([&eng](const std::string& path) {
                return engine::ScreenPositionOf(eng.scene(), path, engine::Camera::main());
            });
        }
        // Its lines go out after the log lines written before them.
        std::optional<game::RunTrace> story;
        if (trace)
            story.emplace(eng, [&log](const std::string& line) {
                log.Flush();
                std::printf("%s\n", line.c_str());
            });
        const float dt = 1.0f / static_cast<float>(fps);
        while (engine::Time::unscaledTimeAsDouble + 1e-9 < seconds && !engine::Application::quitRequested()) {
            if (script) {
                std::string error;
                if (!script->Feed(engine::Time::unscaledTimeAsDouble + dt, error)) {
                    log.Flush();
                    std::fprintf(stderr, "riddles: %s: %s\n", scriptFile.c_str(), error.c_str());
                    rc = 3;
                    break;
                }
            }
            clock->AdvanceSeconds(dt);
            eng.Tick(dt);
            log.Flush();
        }
    }
    engine::Prefs::Save();
    log.Flush();
    if (dumpPrefs) {
        for (const auto& e : engine::Prefs::Entries())
            std::printf("%s=%s\n", e.key.c_str(), e.ValueText().c_str());
    }
    return rc;
}
