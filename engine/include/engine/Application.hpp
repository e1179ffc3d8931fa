#pragma once
// Application services: frame rate, links, data folder, reachability, identity, pause and quit.
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    static inline int targetFrameRate = -1;
    static inline std::string identifier = "com.torvexa.riddles";
    static inline std::string version = "1.0.0";
    static inline std::string persistentDataPath = ".";
    static inline NetworkReachability internetReachability =
        NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline bool isPlaying = true;

    // Records every link; the desktop opener, when enabled, hands on only http, https and store
    // links, so content can never make the machine run a command or open a local file.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs() { return opened_; }
    static bool IsOpenableLink(const std::string& url);
    static inline bool desktopOpener = false;

    // Pause and resume are raised to live behaviours through the current engine.
    static void SetPaused(bool paused);
    static bool isPaused() { return paused_; }
    static void Quit();
    static bool quitRequested() { return quit_; }

    static void Reset();

private:
    static inline std::vector<std::string> opened_;
    static inline bool paused_ = false;
    static inline bool quit_ = false;
};

}  // namespace engine
