#pragma once
// The win and lose clips of a level. Placeholder until the sound layer is built: playing does
// nothing yet.
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LevelSound final : public engine::Behaviour {
public:
    void PlayWinSound();
    void PlayLoseSound();

    static void Describe(engine::TypeBuilder<LevelSound>& t);
};

}  // namespace game
