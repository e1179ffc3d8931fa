#include "engine/ProcessState.hpp"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/Application.hpp"
#include "engine/Clock.hpp"
#include "engine/Input.hpp"
#include "engine/Prefs.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/Screen.hpp"
#include "engine/Time.hpp"

namespace engine {

namespace {

struct Entry {
    std::string name;
    ProcessState::Reset reset;
};

std::mutex& EntriesMutex() {
    static std::mutex m;
    return m;
}

// The engine's own process-wide state comes first, so that the libraries above find a fresh
// engine state when their resets run.
std::vector<Entry>& Entries() {
    static std::vector<Entry> list{
        {"engine time", [] { Time::Reset(); }},
        {"engine input", [] { Input::Reset(); }},
        {"engine application", [] { Application::Reset(); }},
        {"engine screen",
         [] {
             Screen::SetSize(1080, 1920);
             Screen::dpi = 420.0f;
         }},
        {"engine random", [] { Random::InitState(0x5eedu); }},
        {"engine clock", [] { Clock::SetCurrent(nullptr); }},
        {"engine prefs", [] { Prefs::UseMemory(); }},
        // The root a fresh process reads (RIDDLES_CONTENT, else "content"), with an empty cache.
        {"engine resources",
         [] {
             const char* env = std::getenv("RIDDLES_CONTENT");
             Resources::SetRoot(env && *env ? env : "content");
         }},
    };
    return list;
}

}  // namespace

void ProcessState::Register(const std::string& name, Reset reset) {
    std::lock_guard lock(EntriesMutex());
    auto& list = Entries();
    if (std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; })) return;
    list.push_back({name, reset});
}

void ProcessState::ResetAll() {
    // By index and without the lock while a reset runs: a reset may touch (and so register)
    // another state, which then runs too.
    for (size_t i = 0;; ++i) {
        Reset reset = nullptr;
        {
            std::lock_guard lock(EntriesMutex());
            if (i >= Entries().size()) return;
            reset = Entries()[i].reset;
        }
        reset();
    }
}

std::vector<std::string> ProcessState::Names() {
    std::lock_guard lock(EntriesMutex());
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.push_back(e.name);
    return out;
}

}  // namespace engine
