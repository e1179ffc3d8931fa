#include "desktop/AudioPlaceholder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {
namespace {

std::uint32_t NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

double Semitones(double base, int steps) {
    return base * std::pow(2.0, steps / 12.0);
}

// A note's loudness over its own time: a quick rise, then an exponential fall.
double Envelope(double t, double length) {
    constexpr double kAttack = 0.005;
    if (t < 0 || t >= length) return 0;
    double rise = std::min(1.0, t / kAttack);
    return rise * std::exp(-4.0 * t / length);
}

}  // namespace

std::vector<std::int16_t> PlaceholderSamples(std::string_view clipName, float seconds, int frequency,
                                             int channels) {
    if (!(seconds > 0) || frequency <= 0 || channels <= 0) return {};
    const double length = std::min(static_cast<double>(seconds), static_cast<double>(kPlaceholderMaxSeconds));
    const auto frames = static_cast<size_t>(std::llround(length * frequency));
    std::vector<std::int16_t> out(frames * static_cast<size_t>(channels));
    const std::uint32_t h = NameHash(clipName);
    const bool music = length > 2.0;
    // Effects sit higher than music; music walks a pentatonic scale in a pattern of its own.
    const double root =
        music ? Semitones(220.0, static_cast<int>(h % 12)) : Semitones(440.0, static_cast<int>(h % 24));
    constexpr int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
    constexpr double kNote = 0.4;  // seconds per note of a music placeholder
    // The last few milliseconds fall to silence so that a loop or a cut end does not click.
    const double tail = std::min(0.02, length / 4);
    const double peak = kPlaceholderPeak * 32767.0;

    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / frequency;
        double pitch = root;
        double local = t;
        double span = length;
        if (music) {
            const auto note = static_cast<std::uint32_t>(t / kNote);
            const std::uint32_t pick = (h >> ((note % 4) * 3)) + note * 5;
            pitch = Semitones(root, kPentatonic[pick % std::size(kPentatonic)]);
            local = t - note * kNote;
            span = kNote;
        }
        const double w = 2.0 * std::numbers::pi * pitch * local;
        double v = (std::sin(w) + 0.3 * std::sin(2.0 * w)) / 1.3 * Envelope(local, span);
        const double fromEnd = length - t;
        if (fromEnd < tail) v *= std::max(0.0, fromEnd / tail);
        const auto sample = static_cast<std::int16_t>(std::lround(v * peak));
        for (int c = 0; c < channels; ++c)
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = sample;
    }
    return out;
}

}  // namespace desktop
