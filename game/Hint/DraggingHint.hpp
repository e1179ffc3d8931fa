#pragma once
// A hint step whose hand travels along an authored line, over and over while shown: at the
// first point with the tap animation, 0.6 s, along the line at 0.04 s a point with the move
// animation, off, 0.5 s, and again.
#include <vector>

#include "engine/LineRenderer.hpp"
#include "engine/Math.hpp"
#include "game/Hint/Hint.hpp"

namespace game {

class DraggingHint final : public Hint {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    float animationDuration = 0.04f;
    std::vector<engine::Vector3> linePoints;
    int pointsCount = 0;

    void ShowHint() override;
    void HideHint() override;

    static void Describe(engine::TypeBuilder<DraggingHint>& t);

protected:
    void SetUp() override;

private:
    engine::Routine AnimateHand();
    engine::Routine RepeateAnim();
};

}  // namespace game
