#pragma once
// A run told for a person, beside the log: one line for each screen or popup that opens or
// closes, each tap (hold, drag) and what it hit, each change of the coins, hints and skips, each
// level started, won, lost or left, and each full-screen advertisement shown. Lines read
// "[trace 12.345] tap (540,960) -> /UIController/UI/MainMenu/Container/BtnPlay".
//
// It only looks: once per frame, at the render stage (after LateUpdate, before the destroy
// flush), it compares what the screen controller, the pointer, the store and the live level
// show with what it saw the frame before. The advertisements come from the simulated networks'
// one shown-ad event. Nothing of the game changes whether a trace runs or not. Main thread.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "sdk/AdShows.hpp"

namespace engine {
class Engine;
}

namespace game {

class Level;

class RunTrace final {
public:
    // Receives each finished line, in the order the facts were seen.
    using Sink = std::function<void(const std::string& line)>;

    // Attaches to `engine`'s render stage; `engine` must outlive the trace.
    RunTrace(engine::Engine& engine, Sink sink);
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    // The pointer's gesture from press to release: a release that moved no farther than the
    // interface's drag threshold from the press is a tap, or a hold when it came later than a
    // level's tap time; anything else is a drag.
    static std::string DescribeGesture(engine::Vector2 from, engine::Vector2 to, float farthest,
                                       double seconds, const std::string& hit);

private:
    void Observe();
    void ObserveScreens();
    void ObservePointer();
    void ObserveWallet();
    void ObserveLevel();
    void ObserveAds();
    void Write(const std::string& what);

    engine::Engine& engine_;
    Sink sink_;
    int hook_ = 0;
    int adToken_ = 0;

    // Open or not, by the screen's label ("screen MainMenu"), as last seen.
    std::map<std::string, bool> shown_;

    struct Press {
        engine::Vector2 at;
        double time = 0;  // unscaled: a pause does not stretch a gesture
        float farthest = 0;
        std::string hit;
    };
    std::optional<Press> press_;

    struct Wallet {
        int coins = 0, hints = 0, skips = 0;
    };
    std::optional<Wallet> wallet_;

    engine::Ref<Level> level_;
    bool won_ = false, lost_ = false, left_ = false;

    // Shown ads arrive on the thread that plays them; they are written at the next pass.
    std::mutex adsMutex_;
    std::vector<sdk::ShownAd> ads_;
};

}  // namespace game
