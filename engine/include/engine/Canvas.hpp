#pragma once
// The root of a user interface. A root canvas (one without a canvas above it) covers the whole
// screen: it is laid out at the screen's size divided by its scale factor, in canvas units.
// An overlay canvas sits in screen pixels (world position = screen pixels, scale = the scale
// factor); a camera canvas sits on its camera's view at `planeDistance`, scaled so that it
// fills that view. A camera canvas without a usable camera lays out as an overlay.
// Raycast and draw order: overlay canvases above camera canvases; then higher `sortingOrder`;
// then the canvas later in the scene's hierarchy order. Nested canvases draw as part of their
// root.
#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class CanvasScaler;
class RectTransform;
class ScreenProjector;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas final : public Behaviour {
public:
    Canvas();
    ~Canvas() override;
    static void Describe(TypeBuilder<Canvas>& t);
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of a camera canvas: a component that implements ScreenProjector.
    Ref<Component> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Canvas units to screen pixels: the root's scaler factor, 1 without an enabled scaler.
    float scaleFactor() const;
    // The projector of a camera canvas, or null when it lays out as an overlay.
    const ScreenProjector* projector() const;

    // Between screen pixels and world points on this canvas's plane.
    Vector3 ScreenToWorldPoint(Vector2 screen);
    Vector2 WorldToScreenPoint(Vector3 world);

    // Makes sure the UI event system runs for this engine.
    void Awake() override;

private:
    friend class RectTransform;
    friend class UiLayout;
    // Places a root canvas over the screen; returns its rectangle (null without one).
    RectTransform* DriveRoot();

    // The canvas's own rectangle and scaler and whether it is a root, found again only when the
    // user-interface structure or the hierarchy changed: every layout pass asks.
    struct Parts {
        uint64_t structure = ~uint64_t{0};
        uint64_t hierarchy = ~uint64_t{0};
        RectTransform* rect = nullptr;
        const CanvasScaler* scaler = nullptr;
        bool root = true;
    };
    const Parts& parts() const;
    mutable Parts parts_;
};

// Scales a root canvas with the screen: log2 of the width ratio and of the height ratio
// (screen over reference), blended by `matchWidthOrHeight` (0 width, 1 height), as a power of 2.
class CanvasScaler final : public Behaviour {
public:
    CanvasScaler();
    ~CanvasScaler() override;
    static void Describe(TypeBuilder<CanvasScaler>& t);
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
    // For the current screen size.
    float scaleFactor() const;
};

}  // namespace engine
