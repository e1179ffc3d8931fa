/*
 * Keeps a level's state in memory in front of the preference store, so later reads return the held
 * value without building the key again.
 */
#include "game/GameController/LevelData.hpp"

#include "engine/Prefs.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

std::string LevelData::Key() const {
    return std::string(LocalStorage::LevelStatusKey) + std::to_string(id);
}

LevelState LevelData::State() {
    if (state != LevelState::Null) return state;
    // A key that was never written gives Lock, which is cached but not stored.
    state = static_cast<LevelState>(engine::Prefs::GetInt(Key(), static_cast<int>(LevelState::Lock)));
    return state;
}

void LevelData::SetState(LevelState value) {
    state = value;
    engine::Prefs::SetInt(Key(), static_cast<int>(value));
}

}  // namespace game
