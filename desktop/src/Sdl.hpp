#pragma once
// The SDL libraries are opened when the window (or anything else of the desktop front end) is
// first asked for, not linked: linked, SDL2, its ttf, image and mixer libraries and everything they
// pull in are mapped and relocated by every start of the program, the headless runner's too, and
// that costs more than the rest of its start. SDL's headers still give the types and constants;
// every entry point the front end calls goes through the one table below.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <atomic>
#include <string>

namespace desktop {

// The libraries to open, by the sonames of the SDL 2 ABI (the same for every 2.x release).
struct SdlLibraries {
    std::string sdl = "libSDL2-2.0.so.0";
    std::string ttf = "libSDL2_ttf-2.0.so.0";
    std::string image = "libSDL2_image-2.0.so.0";
    std::string mixer = "libSDL2_mixer-2.0.so.0";
};

// Every entry point the front end calls, by the library that holds it. Header macros that expand
// to a call (SDL_BlitSurface, SDL_SaveBMP, TTF_GetError, ...) bind what they expand to; a call
// written `Sdl().SDL_BlitSurface(...)` expands to the bound `SDL_UpperBlit`.
#define RIDDLES_SDL_ENTRY_POINTS(X)        \
    X(sdl, SDL_CreateRGBSurfaceWithFormat) \
    X(sdl, SDL_CreateRenderer)             \
    X(sdl, SDL_CreateTextureFromSurface)   \
    X(sdl, SDL_CreateWindow)               \
    X(sdl, SDL_DestroyRenderer)            \
    X(sdl, SDL_DestroyTexture)             \
    X(sdl, SDL_DestroyWindow)              \
    X(sdl, SDL_FillRect)                   \
    X(sdl, SDL_FreeSurface)                \
    X(sdl, SDL_GetCurrentVideoDriver)      \
    X(sdl, SDL_GetDisplayUsableBounds)     \
    X(sdl, SDL_GetError)                   \
    X(sdl, SDL_GetRenderTarget)            \
    X(sdl, SDL_GetRendererOutputSize)      \
    X(sdl, SDL_GetWindowSize)              \
    X(sdl, SDL_InitSubSystem)              \
    X(sdl, SDL_MapRGBA)                    \
    X(sdl, SDL_PollEvent)                  \
    X(sdl, SDL_QueryTexture)               \
    X(sdl, SDL_Quit)                       \
    X(sdl, SDL_QuitSubSystem)              \
    X(sdl, SDL_RWFromFile)                 \
    X(sdl, SDL_RenderClear)                \
    X(sdl, SDL_RenderGeometry)             \
    X(sdl, SDL_RenderPresent)              \
    X(sdl, SDL_RenderReadPixels)           \
    X(sdl, SDL_RenderSetClipRect)          \
    X(sdl, SDL_SaveBMP_RW)                 \
    X(sdl, SDL_SetRenderDrawBlendMode)     \
    X(sdl, SDL_SetRenderDrawColor)         \
    X(sdl, SDL_SetSurfaceBlendMode)        \
    X(sdl, SDL_SetTextureBlendMode)        \
    X(sdl, SDL_UpperBlit)                  \
    X(sdl, SDL_WaitEventTimeout)           \
    X(sdl, SDL_WasInit)                    \
    X(sdl, SDL_getenv)                     \
    X(ttf, TTF_CloseFont)                  \
    X(ttf, TTF_FontLineSkip)               \
    X(ttf, TTF_Init)                       \
    X(ttf, TTF_OpenFont)                   \
    X(ttf, TTF_Quit)                       \
    X(ttf, TTF_RenderUTF8_Blended)         \
    X(ttf, TTF_SizeUTF8)                   \
    X(image, IMG_Init)                     \
    X(image, IMG_LoadTexture)              \
    X(image, IMG_SavePNG)                  \
    X(mixer, Mix_AllocateChannels)         \
    X(mixer, Mix_CloseAudio)               \
    X(mixer, Mix_FreeChunk)                \
    X(mixer, Mix_HaltChannel)              \
    X(mixer, Mix_LoadWAV_RW)               \
    X(mixer, Mix_OpenAudioDevice)          \
    X(mixer, Mix_Pause)                    \
    X(mixer, Mix_Paused)                   \
    X(mixer, Mix_PlayChannel)              \
    X(mixer, Mix_Playing)                  \
    X(mixer, Mix_QuerySpec)                \
    X(mixer, Mix_QuickLoad_RAW)            \
    X(mixer, Mix_ReserveChannels)          \
    X(mixer, Mix_Resume)                   \
    X(mixer, Mix_Volume)

struct SdlApi {
#define RIDDLES_SDL_MEMBER(lib, name) decltype(&::name) name = nullptr;
    RIDDLES_SDL_ENTRY_POINTS(RIDDLES_SDL_MEMBER)
#undef RIDDLES_SDL_MEMBER
};

// Opens the libraries and binds every entry point, once per process, on the main thread. After a
// success later calls return the same table whatever names they give. nullptr, with `error`
// naming the library that would not open or the entry point it lacks, when one fails; nothing is
// kept open then, and a later call tries again.
const SdlApi* LoadSdl(const SdlLibraries& libraries, std::string& error);

namespace detail {
extern std::atomic<const SdlApi*> loadedSdl;
const SdlApi& LoadSdlOrAbort();
}  // namespace detail

// The table. The window's start loads it first and reports a failure; code reached before that
// (a test drawing offscreen) loads the default libraries here, and stops the program with the
// reason when they are missing.
inline const SdlApi& Sdl() {
    if (const SdlApi* api = detail::loadedSdl.load(std::memory_order_acquire)) [[likely]]
        return *api;
    return detail::LoadSdlOrAbort();
}

}  // namespace desktop
