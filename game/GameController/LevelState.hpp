#pragma once
// The progress state of one level, stored as its int value.
namespace game {

enum class LevelState : int {
    Null = 0,         // not read from the store yet
    Lock = 1,         // locked (the stored default)
    Processing = 2,   // unlocked by progress, playable
    Pass = 3,         // won or skipped
    UnlockByAds = 4,  // unlocked by a rewarded advertisement in the level grid
};

}  // namespace game
