#pragma once
// One row of the dormant daily-quest panel: its target, progress bar and buttons. Nothing in the
// game raises `earned`, so a row shows its reset state until a claim, which grants nothing.
#include <string>

#include "engine/Button.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

enum class DailyQuestType { LoginToTheGame = 0, WinTheGame = 1, UseTheHint = 2, PassTheLevel = 3 };

class DailyQuestItemView final : public engine::Behaviour {
public:
    int ID = 0;
    DailyQuestType Type = DailyQuestType::LoginToTheGame;
    int _amount = 0;
    engine::Ref<engine::Image> _progressImage;
    engine::Ref<engine::SceneObject> _btnClaim;
    engine::Ref<engine::SceneObject> _btnGoto;
    engine::Ref<engine::SceneObject> _btnTick;
    int earned = 0;

    static std::string ClaimKey(int id) { return "DailyQuestID" + std::to_string(id); }
    bool IsClaim() const;
    void SetIsClaim(bool value);
    bool CanClaim() const { return !IsClaim() && earned >= _amount; }

    void UpdateUI();
    void OnClaimButtonClick();
    void ResetQuest() { SetIsClaim(false); }

    static void Describe(engine::TypeBuilder<DailyQuestItemView>& t);
};

class DailyQuestTrophy final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _button;
    int _point = 0;

    static std::string ClaimKey(int point) { return "TrophyID" + std::to_string(point); }
    bool IsClaim() const;
    void SetIsClaim(bool value);

    void UpdateUI();
    void OnTrophyClick() { SetIsClaim(true); }
    void ResetTrophy() { SetIsClaim(false); }

    static void Describe(engine::TypeBuilder<DailyQuestTrophy>& t);
};

}  // namespace game
