/*
 * Hashes a name's bytes and reads hue, saturation and value from the result, then converts them to
 * RGB. Border and label colours are worked out from a fill passed in, so that fill comes first; no
 * state is kept between calls.
 */
#include "desktop/Placeholder.hpp"

#include <cmath>

namespace desktop {

uint32_t PlaceholderHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

SDL_Color PlaceholderColor(std::string_view name) {
    const uint32_t h = PlaceholderHash(name);
    const float hue = static_cast<float>(h % 360u);
    // Bits 9 to 16 put saturation in 0.45..0.75, bits 17 to 24 put value in 0.70..0.95.
    const float sat = 0.45f + 0.30f * static_cast<float>((h >> 9) & 0xFFu) / 255.0f;
    const float val = 0.70f + 0.25f * static_cast<float>((h >> 17) & 0xFFu) / 255.0f;
    // HSV to RGB.
    const float c = val * sat;
    const float hp = hue / 60.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    // Hue 200 gives hp 3.33 and x two thirds of c: case 3, blue strongest, red lowest.
    switch (static_cast<int>(hp)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    const float m = val - c;
    return {Channel(r + m), Channel(g + m), Channel(b + m), 255};
}

SDL_Color PlaceholderBorder(SDL_Color fill) {
    // Uint8 widens to int before the multiply, so 255 * 3 does not wrap: 255 becomes 153.
    return {static_cast<Uint8>(fill.r * 3 / 5), static_cast<Uint8>(fill.g * 3 / 5),
            static_cast<Uint8>(fill.b * 3 / 5), fill.a};
}

SDL_Color PlaceholderLabelColor(SDL_Color fill) {
    // Rec. 601 luma.
    const int luma = (299 * fill.r + 587 * fill.g + 114 * fill.b) / 1000;
    return luma >= 140 ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
}

}  // namespace desktop
