#pragma once
// One level cell of the grid: the level number, a background and an icon by the level's state
// (locked, playable, passed). A tap starts a playable or passed level behind the screen fade; a
// locked one starts after a rewarded advertisement has unlocked it.
#include "engine/Assets.hpp"
#include "engine/Button.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Text.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CellUI final : public engine::Behaviour {
public:
    // The 1-based level number shown.
    int ID = 0;
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::Text> textLevelID;
    engine::Ref<engine::Image> bgImage;
    engine::AssetPtr<engine::Sprite> spritePass;
    engine::AssetPtr<engine::Sprite> spritePlaying;
    engine::AssetPtr<engine::Sprite> spriteLock;
    engine::Ref<engine::SceneObject> ico_Done;
    engine::Ref<engine::SceneObject> ico_Playing;
    engine::Ref<engine::SceneObject> ico_WatchAds;
    engine::Ref<engine::Button> button;

    // Shows level `idCell`; a number past the last level leaves the cell empty.
    void SetData(int idCell);
    void OnClick();

    static void Describe(engine::TypeBuilder<CellUI>& t);
};

}  // namespace game
