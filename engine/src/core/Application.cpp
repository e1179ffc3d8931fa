#include "engine/Application.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace engine {

bool Application::IsOpenableLink(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    bool scheme = starts("http://") || starts("https://") || starts("market://") || starts("itms-apps://");
    // Nothing that a shell or an argument parser could read as more than one link.
    bool clean = std::none_of(url.begin(), url.end(),
                              [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
    return scheme && clean;
}

void Application::OpenURL(const std::string& url) {
    opened_.push_back(url);
    if (!desktopOpener) return;
    if (!IsOpenableLink(url)) {
        Log::Warning("OpenURL refused: not an http, https or store link");
        return;
    }
    // Hands the link over as one argument, without a shell; the double fork leaves no zombie.
    pid_t pid = fork();
    if (pid == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    if (pid > 0) waitpid(pid, nullptr, 0);
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (Engine* e = Engine::Current()) e->scene().BroadcastApplicationPause(paused);
}

void Application::Quit() {
    quit_ = true;
}

void Application::Reset() {
    targetFrameRate = -1;
    internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    opened_.clear();
    paused_ = false;
    quit_ = false;
    desktopOpener = false;
}

}  // namespace engine
