// The game in a window on a real (virtual) display, from a first launch on a fresh data folder:
// the loading bar, level 1 with its hint hand, the scripted win and the win screen, checked on a
// few pixels of screenshots taken at set game times; then the window's own events (the mouse,
// focus, size, close). Run through Smoke.sh, which gives it an Xvfb display of its own.
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HeadlessLoop.hpp"
#include "Session.hpp"
#include "WindowedRun.hpp"
#include "desktop/Placeholder.hpp"
#include "engine/Camera.hpp"
#include "engine/Clock.hpp"
#include "engine/DrawList.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/ProcessState.hpp"
#include "engine/Screen.hpp"
#include "engine/ScreenPoints.hpp"
#include "engine/testing/TestWorld.hpp"
#include "sdk/MediationB.hpp"

namespace {

using engine::DrawItem;
using engine::DrawKind;

// A portrait window that fits the test display (1280x1024) as it is, so nothing is scaled.
constexpr int kWidth = 450;
constexpr int kHeight = 800;
// Game times of the screenshots: the loading bar part filled, level 1 with the hint hand shown
// (the hint comes at 7 s), and the win screen after the scripted tap at 9 s.
constexpr double kLoadingAt = 1.0;
constexpr double kLevelAt = 8.0;
constexpr double kWinAt = 13.0;
constexpr double kSeconds = 14.0;
const char* const kWinLevelOne = "9 tap @/LevelParent/Level_1/AlarmClock\n";

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool Near(Rgb o, int tolerance = 24) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A picture read back from a file, addressed like the engine's screen (origin bottom left).
class Picture {
public:
    explicit Picture(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgb At(int x, int yUp) const {
        const int y = height() - 1 - yUp;
        if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return {-1000, -1000, -1000};
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Distinct colours on a coarse grid: a blank frame has one.
    size_t Colours() const {
        std::set<int> seen;
        for (int y = 0; y < height(); y += 8)
            for (int x = 0; x < width(); x += 8) {
                const Rgb c = At(x, y);
                seen.insert((c.r << 16) | (c.g << 8) | c.b);
            }
        return seen.size();
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// What a frame's draw list says should be seen at one point of one item.
struct Sample {
    std::string what;
    int x = 0, y = 0;
    Rgb colour;
    int tolerance = 24;
};

Rgb Tinted(Rgb base, const engine::Color& tint) {
    auto ch = [](int v, float t) { return static_cast<int>(std::lround(v * std::clamp(t, 0.0f, 1.0f))); };
    return {ch(base.r, tint.r), ch(base.g, tint.g), ch(base.b, tint.b)};
}

// The colour an opaque item is drawn in: its picture's (flat pictures, read at their centre),
// the placeholder's for a sprite without a file, or the plain block's for an image without one.
std::optional<Rgb> DrawnColour(const DrawItem& item) {
    if (!item.file.empty()) {
        Picture picture(item.file);
        if (!picture.ok()) return std::nullopt;
        return Tinted(picture.At(picture.width() / 2, picture.height() / 2), item.color);
    }
    if (item.kind == DrawKind::Image && item.sprite.empty()) return Tinted({255, 255, 255}, item.color);
    const SDL_Color c = desktop::PlaceholderColor(item.sprite.empty() ? item.object : item.sprite);
    // A skeleton's parts are see-through (the hand must not hide what it points at): over the
    // level's dark background they show at about three fifths of their colour.
    if (item.kind == DrawKind::SkeletonPart)
        return Tinted({c.r * 3 / 5, c.g * 3 / 5, c.b * 3 / 5}, item.color);
    return Tinted({c.r, c.g, c.b}, item.color);
}

bool Covers(const DrawItem& item, float x, float y) {
    const auto [minX, maxX] = std::minmax({item.quad[0].x, item.quad[1].x, item.quad[2].x, item.quad[3].x});
    const auto [minY, maxY] = std::minmax({item.quad[0].y, item.quad[1].y, item.quad[2].y, item.quad[3].y});
    // A little margin: edges are blended, and a line's width is not in its quad.
    if (item.kind == DrawKind::Line) return true;
    return x >= minX - 3 && x <= maxX + 3 && y >= minY - 3 && y <= maxY + 3;
}

// Points inside the item where nothing drawn after it lies over it: just inside its corners,
// past a placeholder's 2-pixel border and clear of its name (centred, at least 4 pixels in from
// the sides), inside the part a fill shows; and its centre when it is a picture.
std::vector<Sample> SamplesOf(const std::vector<DrawItem>& items, size_t index, const std::string& what) {
    const DrawItem& item = items[index];
    std::vector<Sample> out;
    const std::optional<Rgb> colour = DrawnColour(item);
    if (!colour || item.color.a < 0.99f || std::abs(item.rotation) > 0.5f) return out;
    float shown = 1.0f;
    if (item.kind == DrawKind::Image && item.fillMethod == engine::FillMethod::Horizontal)
        shown = item.fillAmount;
    const float width = item.rect.width * shown;
    if (width < 8 || item.rect.height < 8) return out;
    constexpr float kInset = 3.5f;
    std::vector<engine::Vector2> points = {
        {item.rect.x + kInset, item.rect.y + kInset},
        {item.rect.x + width - kInset, item.rect.y + kInset},
        {item.rect.x + kInset, item.rect.y + item.rect.height - kInset},
        {item.rect.x + width - kInset, item.rect.y + item.rect.height - kInset}};
    if (!item.file.empty()) points.push_back({item.rect.x + width / 2, item.rect.center().y});
    for (const engine::Vector2& p : points) {
        bool covered = false;
        for (size_t later = index + 1; later < items.size() && !covered; ++later)
            covered = Covers(items[later], p.x, p.y);
        // See-through parts take some colour from the skeleton's faint box beneath them.
        const int tolerance = item.kind == DrawKind::SkeletonPart ? 40 : 24;
        if (!covered) out.push_back({what, static_cast<int>(p.x), static_cast<int>(p.y), *colour, tolerance});
    }
    return out;
}

// Every sample of every item drawn for `object` (of `kind`, when given).
std::vector<Sample> SamplesOfObject(const std::vector<DrawItem>& items, const std::string& object,
                                    std::optional<DrawKind> kind = std::nullopt) {
    std::vector<Sample> out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].object != object || (kind && items[i].kind != *kind)) continue;
        for (Sample& s : SamplesOf(items, i, object + " (" + engine::DrawKindName(items[i].kind) + ")"))
            out.push_back(std::move(s));
    }
    return out;
}

void ExpectSamples(const Picture& shot, const std::vector<Sample>& samples, const std::string& file) {
    for (const Sample& s : samples)
        EXPECT_TRUE(shot.At(s.x, s.y).Near(s.colour, s.tolerance))
            << file << ": " << s.what << " at (" << s.x << ", " << s.y << ") should be " << s.colour
            << ", is " << shot.At(s.x, s.y);
}

struct Frame {
    double time = 0;
    std::string file;
    std::vector<DrawItem> items;
    int width = 0, height = 0;
};

// A process-wide fresh start, as a new process has it: each in-process run its own.
class SmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
        script_ = folder_.Write("win-level-1.txt", kWinLevelOne);
    }
    void TearDown() override {
        IMG_Quit();
        engine::ProcessState::ResetAll();
    }

    app::RunOptions Options(const std::string& data) const {
        app::RunOptions o;
        o.seconds = kSeconds;
        o.dataDir = data;
        o.width = kWidth;
        o.height = kHeight;
        o.scriptFile = script_;
        return o;
    }

    engine::testing::TempFolder folder_;
    std::string script_;
};

// The three frames of the story, each with the draw list it was drawn from, taken in this process.
std::vector<Frame> PlayInProcess(app::RunOptions options, const std::string& folder, int& rc) {
    std::vector<Frame> frames = {{kLoadingAt, folder + "/loading.png", {}, 0, 0},
                                 {kLevelAt, folder + "/level.png", {}, 0, 0},
                                 {kWinAt, folder + "/win.png", {}, 0, 0}};
    auto session = app::Session::Prepare(std::move(options), "desktop_smoke", rc);
    if (!session) return frames;
    app::WindowOptions window;
    window.paced = false;
    for (const Frame& f : frames) window.screenshots.push_back({f.time, f.file});
    window.afterStep = [&frames](app::Session& s, desktop::Window&) {
        const engine::DrawList& list = s.engine().Get<engine::DrawListStage>().list();
        for (Frame& f : frames)
            if (f.items.empty() && f.time <= s.Time() + 1e-6) {
                f.items.assign(list.items().begin(), list.items().end());
                f.width = list.screenWidth;
                f.height = list.screenHeight;
            }
    };
    rc = app::RunWindowed(*session, window);
    return frames;
}

// What each frame must show, from its draw list: the loading bar filled part way (and not past
// its fill), level 1's alarm clock and cat and the hint hand over the clock, the win screen.
std::map<std::string, std::vector<Sample>> Expected(const std::vector<Frame>& frames) {
    std::map<std::string, std::vector<Sample>> expected;
    const Frame& loading = frames[0];
    const Frame& level = frames[1];
    const Frame& win = frames[2];
    expected["loading"] = SamplesOfObject(loading.items, "Slider", DrawKind::Image);
    // Level 1's objects where they show: the clock is under the hand pointing at it, the cat
    // under its Zzz, the character's parts.
    for (const char* object : {"AlarmClock", "Cat", "Zzz"}) {
        auto s = SamplesOfObject(level.items, object, DrawKind::Sprite);
        expected["level"].insert(expected["level"].end(), s.begin(), s.end());
    }
    for (const char* object : {"PoseBe"}) {
        auto s = SamplesOfObject(level.items, object, DrawKind::SkeletonPart);
        expected["character"].insert(expected["character"].end(), s.begin(), s.end());
    }
    expected["hand"] = SamplesOfObject(level.items, "Hand", DrawKind::SkeletonPart);
    for (const char* object : {"BtnNext", "BtnReplay"}) {
        auto s = SamplesOfObject(win.items, object, DrawKind::Image);
        expected["win"].insert(expected["win"].end(), s.begin(), s.end());
    }
    return expected;
}

void CheckFrames(const std::vector<Frame>& frames, const std::map<std::string, std::vector<Sample>>& expected,
                 const std::string& how) {
    SCOPED_TRACE(how);
    const Picture loading(frames[0].file), level(frames[1].file), win(frames[2].file);
    for (const Picture* p : {&loading, &level, &win}) {
        ASSERT_TRUE(p->ok()) << IMG_GetError();
        EXPECT_EQ(p->width(), kWidth);
        EXPECT_EQ(p->height(), kHeight);
        EXPECT_GE(p->Colours(), 2u) << "a blank frame";
    }
    ExpectSamples(loading, expected.at("loading"), frames[0].file);
    ExpectSamples(level, expected.at("level"), frames[1].file);
    ExpectSamples(level, expected.at("hand"), frames[1].file);
    ExpectSamples(level, expected.at("character"), frames[1].file);
    ExpectSamples(win, expected.at("win"), frames[2].file);
}

TEST_F(SmokeTest, TheWindowShowsTheLoadingBarThenLevelOneWithItsHintThenTheWinScreenAfterTheScriptedWin) {
    int rc = -1;
    const std::vector<Frame> frames = PlayInProcess(Options(folder_.path() + "/save"), folder_.path(), rc);
    ASSERT_EQ(rc, 0);
    for (const Frame& f : frames) {
        ASSERT_FALSE(f.items.empty()) << "no draw list at " << f.time << " s";
        EXPECT_EQ(f.width, kWidth);
        EXPECT_EQ(f.height, kHeight);
    }

    // The story, from the draw lists: the loading bar part filled, the level under its hint, won.
    const DrawItem* bar = nullptr;
    for (const DrawItem& item : frames[0].items)
        if (item.object == "Slider") bar = &item;
    ASSERT_NE(bar, nullptr) << "no loading bar at " << kLoadingAt << " s";
    EXPECT_GT(bar->fillAmount, 0.0f);
    EXPECT_LT(bar->fillAmount, 0.9f);
    const auto hand = std::find_if(frames[1].items.begin(), frames[1].items.end(),
                                   [](const DrawItem& i) { return i.object == "Hand"; });
    const auto clock = std::find_if(frames[1].items.begin(), frames[1].items.end(),
                                    [](const DrawItem& i) { return i.object == "AlarmClock"; });
    ASSERT_NE(hand, frames[1].items.end());
    ASSERT_NE(clock, frames[1].items.end());
    // The hand is placed on the clock it points at.
    EXPECT_LT(std::abs(hand->rect.center().x - clock->rect.center().x), clock->rect.width);
    EXPECT_LT(std::abs(hand->rect.center().y - clock->rect.center().y), clock->rect.height * 2);

    const auto expected = Expected(frames);
    for (const auto& [name, samples] : expected)
        EXPECT_FALSE(samples.empty()) << "nothing to check of " << name;
    // The unfilled end of the loading bar shows no bar.
    {
        const Picture loading(frames[0].file);
        const int x = static_cast<int>(bar->rect.x + bar->rect.width * 0.97f);
        const int y = static_cast<int>(bar->rect.center().y);
        ASSERT_FALSE(expected.at("loading").empty());
        EXPECT_FALSE(loading.At(x, y).Near(expected.at("loading").front().colour, 8))
            << "the loading bar is drawn past its fill at (" << x << ", " << y << ")";
    }
    CheckFrames(frames, expected, "in this process");

    // The `riddles` command does the same from its command line, with the same pixels where
    // this run's draw lists say what is seen.
    const char* runner = std::getenv("RIDDLES_RUNNER");
    ASSERT_NE(runner, nullptr) << "RIDDLES_RUNNER names the riddles program";
    const std::string out = folder_.path() + "/cli";
    std::filesystem::create_directories(out);
    std::vector<Frame> cliFrames = frames;
    std::ostringstream cmd;
    cmd << "'" << runner << "' --data-dir '" << out << "/save' --seconds " << kSeconds << " --screen "
        << kWidth << "x" << kHeight << " --script '" << script_ << "'";
    for (Frame& f : cliFrames) {
        f.file = out + "/" + std::filesystem::path(f.file).filename().string();
        cmd << " --screenshot " << f.time << " '" << f.file << "'";
    }
    cmd << " --dump-prefs > '" << out << "/log.txt' 2>&1";
    const int status = std::system(cmd.str().c_str());
    std::ifstream logFile(out + "/log.txt");
    std::ostringstream logText;
    logText << logFile.rdbuf();
    const std::string log = logText.str();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd.str() << "\n" << log;
    EXPECT_THAT(log, ::testing::HasSubstr("frames in the window"));
    EXPECT_THAT(log, ::testing::HasSubstr("LevelStatusKey0=3"));  // level 1 won and saved
    CheckFrames(cliFrames, expected, "riddles on its command line");
}

// Pushes a window event of `kind` for the game's window.
void PushWindowEvent(desktop::Window& window, uint8_t kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window.sdl());
    e.window.event = kind;
    SDL_PushEvent(&e);
}

// Where an object is, in SDL's window points (top-left origin) of a window not scaled.
SDL_Point WindowPointOf(app::Session& s, const std::string& path) {
    const auto p = engine::ScreenPositionOf(s.engine().scene(), path, engine::Camera::main());
    if (!p) return {-1, -1};
    return {static_cast<int>(p->x), engine::Screen::height - static_cast<int>(p->y)};
}

TEST_F(SmokeTest, TheMouseTouchesFocusSizeAndCloseOfTheWindowReachTheGame) {
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&lines](const engine::LogEntry& e) { lines.push_back(e.message); },
                                          engine::LogLevel::Info);
    app::RunOptions options = Options(folder_.path() + "/save");
    options.scriptFile.clear();
    options.seconds = 60;
    int rc = -1;
    auto session = app::Session::Prepare(options, "desktop_smoke", rc);
    ASSERT_NE(session, nullptr);

    enum Step { Click, Release, Resize, Resized, Away, Back, Next, NextUp, Close, Done };
    int step = Click;
    double pausedAt = -1, resumedAt = -1;
    engine::DateTime clockBefore, clockAfter;
    int resizedTo = 0;
    float scaleBefore = 0, scaleAfter = 0;
    std::thread returner;
    auto canvasScale = [](app::Session& s) {
        for (const engine::DrawLayer& layer : s.engine().Get<engine::DrawListStage>().list().layers())
            if (layer.space != engine::DrawSpace::World) return layer.scaleFactor;
        return 0.0f;
    };

    app::WindowOptions window;
    window.paced = false;
    window.beforeStep = [&](app::Session& s, desktop::Window& w) {
        const double t = s.Time();
        SDL_Event e{};
        if (step == Click && t >= 9) {
            // Level 1 is won by a click on the alarm clock.
            const SDL_Point p = WindowPointOf(s, "/LevelParent/Level_1/AlarmClock");
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = p.x;
            e.button.y = p.y;
            SDL_PushEvent(&e);
            step = Release;
        } else if (step == Release) {
            e.type = SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = WindowPointOf(s, "/LevelParent/Level_1/AlarmClock").x;
            e.button.y = WindowPointOf(s, "/LevelParent/Level_1/AlarmClock").y;
            SDL_PushEvent(&e);
            step = Resize;
        } else if (step == Resize && t >= 12) {
            scaleBefore = canvasScale(s);
            SDL_SetWindowSize(w.sdl(), 360, 640);
            step = Resized;
        } else if (step == Resized && engine::Screen::width == 360) {
            resizedTo = engine::Screen::height;
            step = Away;
        } else if (step == Away && t >= 25) {
            // Away for half a second of wall time; the focus comes back from another thread
            // while the loop waits for it.
            pausedAt = t;
            clockBefore = engine::Clock::Current().Now();
            PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST);
            returner = std::thread([&w] {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED);
            });
            step = Back;
        } else if (step == Back) {
            resumedAt = t;
            clockAfter = engine::Clock::Current().Now();
            scaleAfter = canvasScale(s);
            step = Next;
        } else if (step == Next && t >= 27) {
            // One finger is the pointer too: it taps the win screen's next-level button.
            const SDL_Point p = WindowPointOf(s, "/UIController/UI/Win/Container/BtnNext");
            e.type = SDL_FINGERDOWN;
            e.tfinger.fingerId = 7;
            e.tfinger.x = static_cast<float>(p.x) / static_cast<float>(engine::Screen::width);
            e.tfinger.y = static_cast<float>(p.y) / static_cast<float>(engine::Screen::height);
            SDL_PushEvent(&e);
            // A second finger at the same time is not a second pointer.
            e.tfinger.fingerId = 8;
            e.tfinger.x = 0.01f;
            e.tfinger.y = 0.01f;
            SDL_PushEvent(&e);
            step = NextUp;
        } else if (step == NextUp) {
            const SDL_Point p = WindowPointOf(s, "/UIController/UI/Win/Container/BtnNext");
            e.type = SDL_FINGERUP;
            e.tfinger.fingerId = 7;
            e.tfinger.x = static_cast<float>(p.x) / static_cast<float>(engine::Screen::width);
            e.tfinger.y = static_cast<float>(p.y) / static_cast<float>(engine::Screen::height);
            SDL_PushEvent(&e);
            step = Close;
        } else if (step == Close && t >= 32) {
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
            step = Done;
        }
    };
    rc = app::RunWindowed(*session, window);
    if (returner.joinable()) returner.join();
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(step, Done);

    // The window's size is the game's screen; the canvas scaler follows it.
    EXPECT_EQ(resizedTo, 640);
    EXPECT_GT(scaleBefore, 0.0f);
    EXPECT_NEAR(scaleAfter, scaleBefore * 360.0f / kWidth, 0.02f);

    // Paused while away: no frame ran, yet the device clock moved by the time away.
    EXPECT_NEAR(resumedAt - pausedAt, session->FrameSeconds(), 1e-4);
    EXPECT_GE((clockAfter - clockBefore).TotalSeconds(), 0.45);
    EXPECT_EQ(sdk::MediationB::Instance().journal().Count("OnApplicationPause", {"true"}), 1);
    EXPECT_EQ(sdk::MediationB::Instance().journal().Count("OnApplicationPause", {"false"}), 1);
    EXPECT_THAT(lines, ::testing::Contains("App State is Background"));
    EXPECT_THAT(lines, ::testing::Contains("App State is Foreground"));
    // Back in the foreground, the app-open advertisement loaded at the start shows.
    EXPECT_THAT(lines, ::testing::Contains("Show AppOpen Ad"));

    // Closing the window ended the run early, the saved game intact: level 1 won by the click,
    // level 2 opened by the finger.
    const char* runner = std::getenv("RIDDLES_RUNNER");
    ASSERT_NE(runner, nullptr);
    const std::string cmd = std::string("'") + runner + "' --headless --seconds 0.1 --data-dir '" +
                            folder_.path() + "/save' --dump-prefs 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string dump;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) dump.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << dump;
    EXPECT_THAT(dump, ::testing::HasSubstr("LevelStatusKey0=3"));
    EXPECT_THAT(dump, ::testing::HasSubstr("LevelStatusKey1=2"));
}

}  // namespace
