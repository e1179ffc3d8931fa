#pragma once
// A line drawn through moving points: late in every frame it follows the world positions of
// `Path` (flattened to z 0), optionally as a smoothed curve, and redraws only when a point moved.
#include <vector>

#include "engine/Component.hpp"
#include "engine/LineRenderer.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DrawLineRealTime final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> Path;
    std::vector<engine::Vector3> linePositions;  // kept by the component, one per path entry
    engine::Ref<engine::LineRenderer> line;
    bool isSmoothLine = false;
    float lineSegmentSize = 0.0f;  // world units between smoothed samples

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<DrawLineRealTime>& t);

private:
    void Draw(bool flatten);
};

}  // namespace game
