#pragma once
// A particle effect's play state on scaled game time: it plays from Play until `duration` has
// passed (forever when looping) or until Stop. Playing a system that is already playing changes
// nothing; a system on an inactive object does not play, and deactivation stops it. With
// `playOnAwake` it starts whenever its object becomes active.
#include "engine/Component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class ParticleSystem final : public Behaviour {
public:
    static void Describe(TypeBuilder<ParticleSystem>& t);
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;

    // With children, every particle system in the active objects below plays or stops too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const;
    bool isStopped() const { return !isPlaying(); }
    // Seconds into the present cycle; 0 when not playing.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySelf();
    bool playing_ = false;
    double start_ = 0.0;  // game time of the play
};

}  // namespace engine
