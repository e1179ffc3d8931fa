/*
 * Holds draw items and layers in two pools that are reused from one build to the next, and answers
 * lookups by object name. Clear merely resets the counts, after which Add and AddLayer hand out
 * the old slots again, so strings and point lists keep their storage. DrawListStage owns one such
 * list and, while enabled, refills it from the engine's scene through a render hook; Rebuild can
 * also be called directly.
 */
#include "engine/DrawList.hpp"

namespace engine {

const char* DrawKindName(DrawKind kind) {
    switch (kind) {
        case DrawKind::Sprite:
            return "Sprite";
        case DrawKind::Image:
            return "Image";
        case DrawKind::Text:
            return "Text";
        case DrawKind::Line:
            return "Line";
        case DrawKind::Particle:
            return "Particle";
        case DrawKind::Skeleton:
            return "Skeleton";
        case DrawKind::SkeletonPart:
            return "SkeletonPart";
    }
    // Reached just for a value outside the enum.
    return "?";
}

// Gives the first match in list order, or null. The pointer aims into the pool, so a later Add may
// leave it dangling or reuse its slot.
const DrawItem* DrawList::Find(std::string_view object) const {
    for (const DrawItem& item : items())
        if (item.object == object) return &item;
    return nullptr;
}

const DrawItem* DrawList::Find(std::string_view object, DrawKind kind) const {
    for (const DrawItem& item : items())
        if (item.kind == kind && item.object == object) return &item;
    return nullptr;
}

size_t DrawList::Count(std::string_view object) const {
    size_t n = 0;
    for (const DrawItem& item : items())
        if (item.object == object) ++n;
    return n;
}

int DrawList::IndexOf(std::string_view object) const {
    const DrawItem* item = Find(object);
    return item ? static_cast<int>(item - items_.data()) : -1;
}

void DrawList::Clear() {
    count_ = 0;
    layerCount_ = 0;
}

DrawItem& DrawList::Add(DrawKind kind, int layer) {
    // Growing may move the items, so a reference returned earlier holds only until the next Add.
    if (count_ == items_.size()) items_.emplace_back();
    DrawItem& item = items_[count_++];
    // Reset field by field: assigning a fresh item would throw away the strings' storage.
    item.kind = kind;
    item.layer = layer;
    item.object.clear();
    item.sprite.clear();
    item.file.clear();
    item.quad = {};
    item.rect = {};
    item.rotation = 0.0f;
    item.flipX = item.flipY = false;
    item.color = Color::white();
    item.fillAmount = 1.0f;
    item.fillMethod = FillMethod::Horizontal;
    item.text.clear();
    item.fontSize = 0.0f;
    item.alignment = TextAnchor::MiddleCenter;
    item.points.clear();
    item.startWidth = item.endWidth = 0.0f;
    item.endColor = Color::white();
    item.animation.clear();
    item.skin.clear();
    item.slot.clear();
    item.clipped = false;
    item.clip = {};
    item.sortingLayer = item.sortingOrder = 0;
    return item;
}

void DrawList::Truncate(size_t count) {
    // Can only shrink: slots past the count hold leftovers. Layers stay.
    if (count < count_) count_ = count;
}

int DrawList::AddLayer(DrawSpace space, std::string_view name, int sortingOrder, float scaleFactor) {
    if (layerCount_ == layers_.size()) layers_.emplace_back();
    DrawLayer& layer = layers_[layerCount_];
    layer.space = space;
    layer.name.assign(name);
    layer.sortingOrder = sortingOrder;
    layer.scaleFactor = scaleFactor;
    // The index returned is the one before the count goes up, so the first layer is 0.
    return static_cast<int>(layerCount_++);
}

DrawListStage::DrawListStage(Engine& engine) : engine_(engine) {}

DrawListStage::~DrawListStage() {
    // The hook holds a pointer to this stage and must not outlive it; the engine has to be alive
    // still.
    if (hook_) engine_.RemoveHook(hook_);
}

void DrawListStage::SetEnabled(bool enabled) {
    // Enabling twice would add a second hook and lose the handle of the first.
    if (enabled == this->enabled()) return;
    if (enabled) {
        hook_ = engine_.AddHook(HookSlot::Render, "draw list", [this] { Rebuild(); });
    } else {
        engine_.RemoveHook(hook_);
        // Zero means no hook, so the destructor does not remove it again.
        hook_ = 0;
    }
}

const DrawList& DrawListStage::Rebuild() {
    BuildDrawList(engine_.scene(), list_);
    // This is the stage's own list, so the next rebuild changes what the caller sees.
    return list_;
}

}  // namespace engine
