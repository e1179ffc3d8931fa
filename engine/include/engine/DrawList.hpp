#pragma once
// What the render stage draws this frame, in draw order: a flat list of items in screen pixels
// (origin at the bottom left, as engine::Screen and the pointer have it), built from the
// scene's logical state. A front end turns it into pixels; tests read it. Nothing here knows
// about a window.
//
//   auto& stage = engine.Get<engine::DrawListStage>();
//   stage.SetEnabled(true);        // from now on every Tick builds the list at its render stage
//   engine.Tick(dt);
//   for (const engine::DrawItem& item : stage.list().items()) ...
//
// Order: first the world through the main camera (sorting layer, then sorting order, then the
// farther z first, then the older object first), then the camera canvases, then the overlay
// canvases (each group by canvas sorting order, then hierarchy order); inside a canvas, its
// elements in hierarchy order (a parent under its children). Left out: inactive objects,
// disabled components, an effective alpha of 0, an image filled to 0, empty texts, lines of
// fewer than two points, particle systems that are not playing, and anything with no main
// camera to be seen through (world) or no canvas (UI).
//
// The list keeps its storage from frame to frame (strings and point lists are reassigned, not
// rebuilt), so a steady scene builds it without allocating.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Image.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"
#include "engine/Text.hpp"

namespace engine {

class Scene;

enum class DrawKind : uint8_t {
    Sprite,        // a world sprite (SpriteRenderer)
    Image,         // a UI image; without a sprite, a plain block of `color`
    Text,          // a UI text: `text`, `fontSize`, `alignment` inside `rect`
    Line,          // a line renderer: `points`, `startWidth` to `endWidth`, `color` to `endColor`
    Particle,      // one particle of a playing particle system: a small square sprite
    Skeleton,      // a skeleton's bounds, labelled with its `animation` and `skin`
    SkeletonPart,  // one slot's attachment inside its skeleton's bounds: `slot`, `sprite`
};

const char* DrawKindName(DrawKind kind);

enum class DrawSpace : uint8_t { World, CameraCanvas, OverlayCanvas };

// Where items belong: the world seen through a camera, or one root canvas.
struct DrawLayer {
    DrawSpace space = DrawSpace::World;
    std::string name;          // the camera's or the root canvas's object name
    int sortingOrder = 0;      // the canvas's; 0 for the world
    float scaleFactor = 1.0f;  // canvas units to pixels; for the world, pixels per world unit
};

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    int layer = 0;       // index into DrawList::layers()
    std::string object;  // the drawn object's name
    // The sprite's name (for a skeleton part, the attachment's; for a skeleton, its data's).
    // Empty for none. A placeholder takes its colour and label from `sprite`, else `object`.
    std::string sprite;
    std::string file;  // the sprite's picture on disk; empty when there is none (placeholder)

    // Corners in screen pixels: bottom left, top left, top right, bottom right of the unrotated
    // picture (a flip does not reorder them).
    std::array<Vector2, 4> quad{};
    // The same picture unrotated: centred on the quad's centre, with its side lengths; and the
    // rotation about that centre, degrees counterclockwise on the screen.
    Rect rect;
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;

    // Tint; `a` is the effective alpha (colour alpha times the canvas groups' and the skeleton's).
    Color color = Color::white();

    // Images: shown from the fill origin up to this fraction (1 whole).
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;

    // Texts: pixels (the canvas scale applied), and where the text sits in `rect`.
    std::string text;
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    // Lines: the points in screen pixels; widths in pixels; `color` is the start colour.
    std::vector<Vector2> points;
    float startWidth = 0.0f;
    float endWidth = 0.0f;
    Color endColor = Color::white();

    // Skeletons and their parts: what plays, in which skin; the part's slot.
    std::string animation;
    std::string skin;
    std::string slot;

    // When set, only the part inside `clip` (screen pixels) shows: a scroll list's viewport.
    bool clipped = false;
    Rect clip;

    // World items: their sorting (informative; the list is already in order).
    int sortingLayer = 0;
    int sortingOrder = 0;
};

class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // The screen the list was built for, and the engine frame it was built in.
    int screenWidth = 0;
    int screenHeight = 0;
    int frame = 0;

    std::span<const DrawItem> items() const { return {items_.data(), count_}; }
    std::span<const DrawLayer> layers() const { return {layers_.data(), layerCount_}; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The first item drawn for an object of that name (and kind), or null.
    const DrawItem* Find(std::string_view object) const;
    const DrawItem* Find(std::string_view object, DrawKind kind) const;
    // How many items come from objects of that name.
    size_t Count(std::string_view object) const;
    // Draw position of an object's first item, or -1: lets a test say what is drawn over what.
    int IndexOf(std::string_view object) const;

    // For the builder: empties the list, keeping the storage.
    void Clear();
    // A cleared item of that kind at the end (its strings keep their storage).
    DrawItem& Add(DrawKind kind, int layer);
    // Drops the items after the first `count` (a builder that changed its mind).
    void Truncate(size_t count);
    int AddLayer(DrawSpace space, std::string_view name, int sortingOrder, float scaleFactor);
    // Gives direct access to reorder the items between `from` and the end (the world's sort).
    std::span<DrawItem> MutableItems(size_t from) { return {items_.data() + from, count_ - from}; }

private:
    std::vector<DrawItem> items_;
    size_t count_ = 0;
    std::vector<DrawLayer> layers_;
    size_t layerCount_ = 0;
};

// Builds the list for the scene as it stands, at the present Screen size.
void BuildDrawList(Scene& scene, DrawList& out);

// Builds the draw list at the frame's render stage, but only while enabled: the headless runner
// and the tests that do not ask pay nothing for it.
class DrawListStage final : public Subsystem {
public:
    explicit DrawListStage(Engine& engine);
    ~DrawListStage() override;
    DrawListStage(const DrawListStage&) = delete;
    DrawListStage& operator=(const DrawListStage&) = delete;

    void SetEnabled(bool enabled);
    bool enabled() const { return hook_ != 0; }
    // What the last render stage built (empty before the first one while enabled).
    const DrawList& list() const { return list_; }
    // Builds it now, outside the frame (a front end's first picture, a test).
    const DrawList& Rebuild();

private:
    Engine& engine_;
    DrawList list_;
    int hook_ = 0;
};

}  // namespace engine
