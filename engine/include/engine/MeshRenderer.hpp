#pragma once
// Draws the skeleton on its own object (a SkeletonAnimation's posed attachments); it holds the
// sorting of that drawing, as a sprite renderer does for a sprite.
#include "engine/Renderer.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class MeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine
