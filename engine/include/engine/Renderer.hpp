#pragma once
// Base of what draws in the world (sprites, lines): sorting and world bounds. Within a sorting
// layer, a higher `sortingOrder` draws on top.
#include "engine/Bounds.hpp"
#include "engine/Component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class Renderer : public Behaviour {
public:
    static void Describe(TypeBuilder<Renderer>& t);
    int sortingLayerID = 0;
    int sortingOrder = 0;

    // World-space box of what is drawn; a zero box at the object's position by default.
    virtual Bounds bounds() const;

protected:
    Renderer() = default;
};

}  // namespace engine
