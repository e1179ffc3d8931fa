#pragma once
// The small parts of a room: the collectable coin, depth sorting by height, the walkable floor's
// marker and the room's empty controller.
#include "engine/Collider2D.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Renderer.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// On each coin (with a trigger collider): the character's collider ("MC") entering it collects
// the coin through the popup's shown room and removes it.
class RoomCoinCollision final : public engine::Behaviour {
public:
    static constexpr const char* collectorName = "MC";
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    static void Describe(engine::TypeBuilder<RoomCoinCollision>& t);
};

// Objects lower on the screen draw in front: sorting order 5000 - world y + offset, truncated.
// Sorted once when enabled, and every frame with `runOnUpdate` (for what moves).
class Isometric2D final : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> thisRenderer;
    float offset = 0.0f;
    bool runOnUpdate = false;

    void OnEnable() override;
    void Update() override;
    void HandleIsometric2D();

    static int SortingOrderAt(float worldY, float offset);
    static void Describe(engine::TypeBuilder<Isometric2D>& t);
};

// Marks the walkable floor for picking; does nothing by itself.
class MovingZone final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MovingZone>& t);
};

// On the room; does nothing.
class RoomController final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<RoomController>& t);
};

}  // namespace game
