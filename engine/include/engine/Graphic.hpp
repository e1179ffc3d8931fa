#pragma once
// Base of the visible UI elements (images, texts). Needs a RectTransform on its object; without
// one it is neither laid out nor hit by ray casts. A graphic that is a raycast target is hit by
// the UI ray cast where its rectangle lies, whatever its alpha.
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform;
class Canvas;

class Graphic : public Behaviour {
public:
    static void Describe(TypeBuilder<Graphic>& t);
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas at or above the graphic.
    Canvas* canvas() const;
    // The colour's alpha times the alpha of every enabled canvas group above (and on) the object.
    float EffectiveAlpha() const;

protected:
    Graphic() = default;
};

}  // namespace engine
