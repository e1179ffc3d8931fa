#pragma once
// The game fixture with helpers for the screens: tapping an interface object through the
// pointer (the UI ray cast and the animated button's 0.1 s press), and a level in play.
#include <string>

#include "engine/RectTransform.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {

class ScreenTest : public GameTest {
protected:
    // An object under the controller, by its path below "UIController".
    engine::SceneObject& UiObject(const std::string& path) {
        return *Must(ui().transform()->Find(path)).gameObject();
    }
    // Taps the centre of the object and runs the button's press out.
    void TapUi(const std::string& path) {
        engine::RectTransform& rect = Must(UiObject(path).GetComponent<engine::RectTransform>());
        const std::optional<engine::Vector2> centre = rect.ScreenCenter();
        ASSERT_TRUE(centre) << path;
        world->Tap(centre->x, centre->y);
        world->StepSeconds(0.12);
    }
    // A tap that reaches the button; the press then runs 0.1 s before the click.
    void TapUiNoWait(const std::string& path) {
        engine::RectTransform& rect = Must(UiObject(path).GetComponent<engine::RectTransform>());
        const std::optional<engine::Vector2> centre = rect.ScreenCenter();
        ASSERT_TRUE(centre) << path;
        world->Tap(centre->x, centre->y);
    }
    // The game launched past loading into level `n` (3 and on are generated levels).
    void PlayLevel(int n) {
        UseAllLevels();
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(n);
        LocalStorage::SetLastLevel(n);
        LaunchPastLoading();
        LeaveMenu();
        gc().LoadLevel(n);
        ui().gamePlay->OnOpen();
        world->Step();
    }
    std::string TextOf(const std::string& path) {
        return Must(UiObject(path).GetComponent<engine::Text>()).text;
    }
    bool On(const std::string& path) { return UiObject(path).activeInHierarchy(); }
};

}  // namespace game::testing
