#pragma once
// One level's record: its zero-based id and its state, read from the store on first access and
// written through at once on every change ("LevelStatusKey" followed by the id).
#include <string>

#include "game/GameController/LevelState.hpp"

namespace game {

class LevelData {
public:
    explicit LevelData(int levelId) : id(levelId) {}

    int id;
    LevelState state = LevelState::Null;

    LevelState State();
    void SetState(LevelState value);

    std::string Key() const;
};

}  // namespace game
