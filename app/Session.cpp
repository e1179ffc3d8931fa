#include "Session.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Prefs.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenPoints.hpp"
#include "engine/Template.hpp"
#include "game/GameController/GameController.hpp"
#include "game/Utils/GameTypes.hpp"
#include "game/Utils/RunTrace.hpp"
#include "sdk/BannerNetwork.hpp"
#include "sdk/Sandbox.hpp"

namespace app {

// Collects entries from any thread; the loop prints them after each frame, each with the game
// time it was stamped with when written (never read from the game clock here, which only the
// main thread may touch).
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
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;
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

namespace {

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

std::unique_ptr<Session> Session::Prepare(RunOptions options, const char* argv0, int& rc) {
    std::unique_ptr<Session> s(new Session(std::move(options)));
    const RunOptions& o = s->options_;
    if (!o.scriptFile.empty()) {
        std::string error;
        s->script_ = engine::PointerScript::Load(o.scriptFile, error);
        if (!s->script_) {
            std::fprintf(stderr, "riddles: %s\n", error.c_str());
            rc = kBadCommandLine;
            return nullptr;
        }
    }
    s->content_ = FindContentDir(o.contentDir, argv0);
    std::error_code ec;
    if (!std::filesystem::is_directory(s->content_, ec)) {
        std::fprintf(stderr, "riddles: the content folder '%s' is not a folder\n", s->content_.c_str());
        rc = kBadCommandLine;
        return nullptr;
    }
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "riddles: cannot create data folder '%s': %s\n", o.dataDir.c_str(),
                     ec.message().c_str());
        rc = kBadCommandLine;
        return nullptr;
    }
    rc = kPlayed;
    return s;
}

Session::Session(RunOptions options) : options_(std::move(options)) {}

Session::~Session() {
    if (!ended_) End(kPlayed);
}

void Session::SetScreenSize(int width, int height) {
    options_.width = width;
    options_.height = height;
}

bool Session::Start(const std::function<void(engine::Engine&)>& beforeScene, int& rc) {
    const RunOptions& o = options_;
    engine::Random::InitState(o.seed);
    engine::Screen::SetSize(o.width, o.height);
    engine::Application::persistentDataPath = std::filesystem::absolute(o.dataDir).string();
    // The device clock moves with game frames, so a replay sees the same clock steps.
    clock_ = std::make_shared<engine::ManualClock>(engine::SystemClock().Now());
    engine::Clock::SetCurrent(clock_);

    log_ = std::make_unique<FrameLog>(o.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
    game::RegisterGameTypes(engine::Registry::Instance());
    engine::Resources::SetRoot(content_);
    engine::InstallSceneLoader();
    // Never play as a new player over a saved game: one another game holds, or one that cannot
    // be opened at all, stops the run; one that can only be read is played from (logged).
    engine::PrefsFileState store = engine::PrefsFileState::Opened;
    engine::Prefs::OpenSqlite(engine::Application::persistentDataPath, &store);
    if (store == engine::PrefsFileState::Held || store == engine::PrefsFileState::Unusable) {
        log_->Flush();
        std::fprintf(stderr, "riddles: %s\n",
                     store == engine::PrefsFileState::Held
                         ? ("the saved game in '" + o.dataDir + "' is in use by another running game").c_str()
                         : ("cannot keep a saved game in '" + o.dataDir + "'").c_str());
        rc = kSavedGameUnusable;
        return false;
    }
    // The outside services answer by themselves in the runner: there is no real network here.
    sdk::SandboxSettings sandbox;
    sandbox.contentPath = content_;
    sdk::Sandbox::Enable(o.seed, sandbox);

    engine_ = std::make_unique<engine::Engine>();
    if (beforeScene) beforeScene(*engine_);
    // Without its scene (or with a scene the game cannot start from) the run would play nothing
    // and look like success.
    std::string sceneError;
    if (!engine_->scene().Load("Scenes/Game")) {
        sceneError = "no game scene could be loaded from '" + content_ + "'";
    } else if (size_t n = engine_->scene().FindObjectsOfType<game::GameController>(true).size(); n != 1) {
        sceneError =
            "Scenes/Game.json: the scene must hold one GameController, it holds " + std::to_string(n);
    }
    log_->Flush();
    if (!sceneError.empty()) {
        std::fprintf(stderr, "riddles: %s\n", sceneError.c_str());
        rc = kNoScene;
        return false;
    }
    if (script_) {
        // "@/Path" points: the object's screen position at the time its gesture starts.
        script_->SetResolver([eng = engine_.get()](const std::string& path) {
            return engine::ScreenPositionOf(eng->scene(), path, engine::Camera::main());
        });
    }
    if (o.trace) {
        // Its lines go out after the log lines written before them.
        trace_ = std::make_unique<game::RunTrace>(*engine_, [log = log_.get()](const std::string& line) {
            log->Flush();
            std::printf("%s\n", line.c_str());
        });
    }
    started_ = true;
    rc = kPlayed;
    return true;
}

int Session::Step(float dt) {
    if (script_) {
        std::string error;
        if (!script_->Feed(engine::Time::unscaledTimeAsDouble + dt, error)) {
            log_->Flush();
            std::fprintf(stderr, "riddles: %s: %s\n", options_.scriptFile.c_str(), error.c_str());
            return kScriptMissedObject;
        }
    }
    clock_->AdvanceSeconds(dt);
    engine_->Tick(dt);
    log_->Flush();
    return kPlayed;
}

bool Session::Finished() const {
    return engine::Time::unscaledTimeAsDouble + 1e-9 >= options_.seconds ||
           engine::Application::quitRequested();
}

double Session::Time() const {
    return engine::Time::unscaledTimeAsDouble;
}

void Session::SetFocused(bool focused, double awaySeconds) {
    if (focused == !engine::Application::isPaused()) return;
    if (focused && clock_ && std::isfinite(awaySeconds) && awaySeconds > 0)
        clock_->AdvanceSeconds(awaySeconds);
    engine::Application::SetPaused(!focused);
    sdk::BannerNetwork::Instance().RaiseAppStateChanged(focused ? sdk::BannerNetwork::AppState::Foreground
                                                                : sdk::BannerNetwork::AppState::Background);
    if (log_) log_->Flush();
}

int Session::End(int rc) {
    if (ended_) return rc;
    ended_ = true;
    trace_.reset();
    engine_.reset();
    if (!started_) return rc;
    engine::Prefs::Save();
    log_->Flush();
    if (options_.dumpPrefs) {
        for (const auto& e : engine::Prefs::Entries())
            std::printf("%s=%s\n", e.key.c_str(), e.ValueText().c_str());
    }
    // The run lets go of the saved game, so another run may open it at once.
    engine::Prefs::UseMemory();
    log_.reset();
    return rc;
}

}  // namespace app
