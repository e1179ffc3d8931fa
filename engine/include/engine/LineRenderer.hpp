#pragma once
// A polyline through `positions`, in world space or in the object's local space, with a width and
// a colour that run from the start to the end of the line.
#include <vector>

#include "engine/Renderer.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class LineRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<LineRenderer>& t);
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops points from the end; a negative count is 0.
    void SetPositionCount(int count);
    // An index outside the line logs an error and changes nothing (reads answer zero).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    const std::vector<Vector3>& GetPositions() const { return positions; }
    // A point in world space, whichever space the line keeps.
    Vector3 WorldPosition(int index) const;

    Bounds bounds() const override;
};

}  // namespace engine
