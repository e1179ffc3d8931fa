#pragma once
// The centre of the game: start-up, the 80 level records, and the life cycle of the live
// level (load, reload, advance, skip, hint, win, loss), the connectivity watchdog and the
// free-item offer. A scene singleton: Instance is set by the first controller created and a
// second one neither replaces it nor removes itself.
//
// It owns the live level instance (`currentLevelPrefab`); `currentLevel` is that instance's
// Level and keeps pointing at it after DestroyLevel (a Ref, so it then reads as gone).
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "game/GameController/LevelData.hpp"
#include "game/LevelPlay/Level.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GameController final : public engine::Behaviour {
public:
    static inline engine::Ref<GameController> Instance;

    engine::Ref<engine::Transform> levelParent;
    engine::Ref<engine::SceneObject> currentLevelPrefab;
    static constexpr const char* LevelPath = "Levels/Level_";
    std::vector<LevelData> levels;
    engine::Ref<engine::ParticleSystem> tapFx;
    std::vector<std::string> levelCaptions;
    bool isUnlockAllLevel = false;
    engine::Ref<engine::SceneObject> screenShot;

    engine::Ref<Level> currentLevel;
    int currentLevelID = 1;
    // Scaled game time from which the advertisement notice's interval is measured.
    float LastTimeShowAlertAdsPopup = 0.0f;

    const int a1 = 3;
    const int d = 5;

    void Awake() override;
    void Start() override;

    void LoadLevel(int id);
    void DestroyLevel();
    void ReloadLevel();
    void NextLevel();
    void NextLevelData();
    void SkipLevel();
    void UseHint();
    void ShowHint();
    void UsePowerUp();
    void DOWin();
    void DOLose();
    void PlayTapFx(engine::Vector3 pos);
    void CheckShowUnlockPopup(int id);

    // The player leaves the live level (back, replay, skip): its ending, if one is on its way,
    // no longer comes. Called when the leaving starts, before the fade covers the screen.
    void LeaveLevel();
    // True while `level` is the live level and the player has not left it: only then do the
    // delayed steps of its ending act.
    bool IsPlaying(const Level* level) const;

    static void Describe(engine::TypeBuilder<GameController>& t);

private:
    bool IsInSequence(int id) const;
    // Whether level n's template loads; logs why not, naming the level the player stays on.
    bool CanMoveOnTo(int n, int stay) const;
    engine::Routine CheckInternetRoutine();
    void CheckInternetConnection();
    // Runs when the loading screen ends: the first screen and its music.
    void OnLoadingScreenComplete();
};

}  // namespace game
