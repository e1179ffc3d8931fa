#pragma once
// Starts its object's audio source `_delay` seconds (scaled time) after each switch-on, when
// the sound controller is ready and the sound switch is on; switching off stops the source.
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class PlaySoundOnEnable final : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;
    float _delay = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<PlaySoundOnEnable>& t);
};

}  // namespace game
