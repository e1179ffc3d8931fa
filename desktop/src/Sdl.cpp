#include "desktop/Sdl.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace desktop {

namespace detail {
std::atomic<const SdlApi*> loadedSdl{nullptr};
}  // namespace detail

namespace {

std::mutex loadMutex;

struct Handles {
    void* sdl = nullptr;
    void* ttf = nullptr;
    void* image = nullptr;
    void* mixer = nullptr;

    void CloseAll() {
        // The dependants first: each of them holds SDL2 open too.
        for (void** h : {&mixer, &image, &ttf, &sdl}) {
            if (*h != nullptr) dlclose(*h);
            *h = nullptr;
        }
    }
};

bool Open(const std::string& name, void*& handle, std::string& error) {
    // RTLD_LOCAL: SDL's symbols stay out of the program's global scope, so nothing else binds to
    // them by accident; RTLD_NOW: a library missing a symbol of its own fails here, not mid-frame.
    handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) return true;
    const char* why = dlerror();
    error = "cannot load " + name + " (" + (why ? why : "unknown error") + ")";
    return false;
}

template <class F>
bool Bind(void* handle, const std::string& library, const char* name, F& out, std::string& error) {
    dlerror();
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (out != nullptr) return true;
    const char* why = dlerror();
    error = library + " has no entry point " + name + " (" + (why ? why : "unknown error") + ")";
    return false;
}

}  // namespace

const SdlApi* LoadSdl(const SdlLibraries& libraries, std::string& error) {
    std::lock_guard lock(loadMutex);
    if (const SdlApi* api = detail::loadedSdl.load(std::memory_order_acquire)) return api;

    Handles h;
    if (!Open(libraries.sdl, h.sdl, error) || !Open(libraries.ttf, h.ttf, error) ||
        !Open(libraries.image, h.image, error) || !Open(libraries.mixer, h.mixer, error)) {
        h.CloseAll();
        return nullptr;
    }
    static SdlApi api;
    SdlApi bound;
    const bool ok = true
#define RIDDLES_SDL_BIND(lib, name) &&Bind(h.lib, libraries.lib, #name, bound.name, error)
        RIDDLES_SDL_ENTRY_POINTS(RIDDLES_SDL_BIND)
#undef RIDDLES_SDL_BIND
        ;
    if (!ok) {
        h.CloseAll();
        return nullptr;
    }
    // Kept open for the life of the process: what they made (windows, textures, the audio thread)
    // may outlive any one user of them.
    api = bound;
    detail::loadedSdl.store(&api, std::memory_order_release);
    return &api;
}

namespace detail {

const SdlApi& LoadSdlOrAbort() {
    std::string error;
    if (const SdlApi* api = LoadSdl(SdlLibraries{}, error)) return *api;
    std::fprintf(stderr, "riddles: the desktop front end cannot start: %s\n", error.c_str());
    std::abort();
}

}  // namespace detail

}  // namespace desktop
