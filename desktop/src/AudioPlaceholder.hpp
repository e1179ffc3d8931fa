#pragma once
// Generated stand-ins for clips that have no sound file, so that every clip the game plays is
// heard for as long as its metadata says, without shipping art.
#include <cstdint>
#include <string_view>
#include <vector>

namespace desktop {

// The loudest a placeholder gets, as a share of full scale: quiet beside real sounds.
inline constexpr float kPlaceholderPeak = 0.2f;
// Longer clip lengths are cut here, so bad metadata cannot ask for gigabytes.
inline constexpr float kPlaceholderMaxSeconds = 600.0f;

// `seconds` of interleaved signed 16-bit samples at `frequency` Hz for `channels` channels (the
// same on each). Clips up to two seconds (effects) are one soft tone burst; longer ones (music) a
// slow run of soft notes, so a piece is told from silence and a fade is heard. The pitch follows
// the clip's name, so two clips sound apart. Both ends are silent, so a loop does not click.
// Empty for a length that is not a positive number.
std::vector<std::int16_t> PlaceholderSamples(std::string_view clipName, float seconds, int frequency,
                                             int channels);

}  // namespace desktop
