#pragma once
// The layout pass over the canvases of a scene (internal to the UI code). One per event system.
//
// What a pass walks is cached: the root canvases in the scene's hierarchy order, and under each
// the rectangles in hierarchy order, parents first. The cache is rebuilt when the user-interface
// structure changes (a rectangle or canvas comes or goes, an object is re-parented or its
// siblings reordered), and such a pass lays out every root canvas and every element, inactive
// ones included, as does a pass after a root canvas changed size. Any other pass lays out only
// the active elements of active root canvases whose layout could come out differently (see
// RectTransform::NeedsLayOut): an inactive screen costs nothing until it is shown again, and
// then what changed while it was hidden is laid out on the next pass. The on-demand queries of
// RectTransform lay out their chain whatever the cache holds.
#include <cstdint>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {

class Canvas;
class RectTransform;
class Scene;
class SceneObject;

class UiLayout {
public:
    explicit UiLayout(Scene& scene) : scene_(scene) {}

    // Root canvases in the scene's hierarchy order, inactive ones included.
    const std::vector<Canvas*>& RootCanvases();
    // One layout pass.
    void LayOut();

    // Called when a rectangle, a canvas or a scaler is created or destroyed.
    static void StructureChanged() { ++structureVersion_; }
    static uint64_t StructureVersion() { return structureVersion_; }
    // Every live canvas of the process, in no order.
    static std::vector<Canvas*>& LiveCanvases();

private:
    struct Element {
        RectTransform* rect;
        RectTransform* parent;  // the direct parent object's rectangle, or null
        uint32_t end;           // one past the last element below this one
    };
    struct CanvasCache {
        Canvas* canvas;
        std::vector<Element> elements;
        Vector2 size;
        Vector2 pivot;
        bool full = true;  // the next pass lays out everything below it
    };

    void Sync();
    static void CollectElements(SceneObject* obj, RectTransform* parent, std::vector<Element>& out);

    Scene& scene_;
    uint64_t seenStructure_ = ~uint64_t{0};
    uint64_t seenHierarchy_ = ~uint64_t{0};
    std::vector<Canvas*> roots_;
    std::vector<CanvasCache> caches_;

    static inline uint64_t structureVersion_ = 0;
};

}  // namespace engine
