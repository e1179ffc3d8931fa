#pragma once
// What stands in for a picture that has no file: a block in a colour of its own, derived from the
// sprite's name so that the same thing looks the same on every run and every machine, with the
// name written on it. Every level stays readable without art.
#include <SDL.h>

#include <cstdint>
#include <string_view>

namespace desktop {

// FNV-1a over the name's bytes: fixed by definition, unlike std::hash.
uint32_t PlaceholderHash(std::string_view name);

// An opaque, mid-bright colour from the name's hash: the hue spreads names apart, saturation and
// value stay in a band where dark and light text both read.
SDL_Color PlaceholderColor(std::string_view name);

// The border drawn round a placeholder: the fill darkened, so neighbouring blocks of similar hue
// still part.
SDL_Color PlaceholderBorder(SDL_Color fill);

// Black or white, whichever reads better on `fill`.
SDL_Color PlaceholderLabelColor(SDL_Color fill);

}  // namespace desktop
