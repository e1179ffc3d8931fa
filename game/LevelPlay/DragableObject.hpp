#pragma once
// A level object the player picks up and drags. The level's touch routing drives it: OnClick
// at the press, Dragging every frame of the hold (after 0.1 s), DragEnd at the release, and
// ReturnPos instead when the level ends or blocks while it is held.
//
// It fires on touching `Target` while dragged, or, with `checkWhenExit`, on the release after
// it has left `Target`. Neither fire is refused while its list runs, so a second list can run
// beside the first. Released, it goes home (the local position of the last grab) 0.2 s later
// in a 0.25 s move, unless its list is running.
#include "engine/Math.hpp"
#include "game/LevelPlay/InteractableObj.hpp"

namespace game {

class DragableObject : public InteractableObj {
public:
    enum class MoveType : int32_t { free = 0, onlyX = 1, onlyY = 2 };

    engine::Ref<engine::SceneObject> Target;
    MoveType moveType = MoveType::free;
    bool checkWhenExit = false;
    bool doActionsWhenDragEnd = false;
    bool clamp = false;
    float minClamp = 0.0f;
    float maxClamp = 0.0f;
    engine::Event<> onDraging;
    engine::Event<> onDragComplete;
    bool returnWhenStopDrag = true;
    float returnDuration = 0.25f;
    float delayReturn = 0.2f;
    engine::Vector3 currentOffset;
    std::vector<InteractAction> actions;
    bool isDragging = false;
    engine::Vector3 lastPos;

    void Start() override;
    virtual void OnClick();
    virtual void Dragging();
    virtual void DragEnd();
    virtual void ReturnPos();

    void SetUp();
    void ResetInitPos();
    void SetInitPosition(engine::Vector3 pos);
    engine::Vector3 initPosition() const { return initPosition_; }
    void SetInitPositionValue(engine::Vector3 pos) { initPosition_ = pos; }

    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    std::vector<InteractAction>& Actions() override { return actions; }
    static void Describe(engine::TypeBuilder<DragableObject>& t);

protected:
    engine::SceneObject* NextStepObject() override { return Target.Get(); }
    void EndSteps() override;

private:
    bool isOnlyX() const { return moveType == MoveType::onlyX; }
    bool isOnlyY() const { return moveType == MoveType::onlyY; }
    void Contact(engine::SceneObject* other);
    void Leave(engine::SceneObject* other);
    // The pointer's screen position through the main camera, at the depth the pointer reports.
    static engine::Vector3 PointerWorld();
    float Clamped(float v) const;

    engine::Vector3 initPosition_;
};

}  // namespace game
