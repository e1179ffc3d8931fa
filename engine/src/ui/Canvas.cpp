/*
 * Works out how large a canvas unit is on screen and in the world, and sizes and places the root
 * canvas to cover the screen. The topmost canvas decides: nested canvases take their scale factor
 * and coordinates from it. DriveRoot writes the root's rect, scale and position, and both point
 * conversions call it first so that they use the current screen size. Lookups are cached in
 * parts() until the UI structure or the scene hierarchy changes version.
 */
#include "engine/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "UiLayout.hpp"
#include "engine/Engine.hpp"
#include "engine/EventSystem.hpp"
#include "engine/RectTransform.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ScreenProjector.hpp"
#include "engine/Transform.hpp"

namespace engine {

namespace {
Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}
bool Near(Vector3 a, Vector3 b) {
    // The tolerance grows with the coordinates: 1e-6 near zero, about 0.001 at 1000.
    float scale = std::max({1.0f, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    return (a - b).magnitude() <= 1e-6f * scale;
}
float Divide(float a, float b) {
    return b == 0.0f ? a : a / b;
}
}  // namespace

// The layout passes find root canvases among the live ones.
Canvas::Canvas() {
    UiLayout::LiveCanvases().push_back(this);
    UiLayout::StructureChanged();
}
Canvas::~Canvas() {
    std::erase(UiLayout::LiveCanvases(), this);
    UiLayout::StructureChanged();
}

// parts() holds a plain pointer to the scaler, so a scaler coming or going must force a new
// lookup.
CanvasScaler::CanvasScaler() {
    UiLayout::StructureChanged();
}
CanvasScaler::~CanvasScaler() {
    UiLayout::StructureChanged();
}

const Canvas::Parts& Canvas::parts() const {
    const uint64_t structure = UiLayout::StructureVersion();
    const uint64_t hierarchy = scene()->hierarchyVersion();
    if (parts_.structure != structure || parts_.hierarchy != hierarchy) {
        Transform* p = transform()->parent();
        parts_ = {structure, hierarchy, GetComponent<RectTransform>(), GetComponent<CanvasScaler>(),
                  !p || !p->gameObject()->GetComponentInParent<Canvas>(true)};
    }
    return parts_;
}

void Canvas::Awake() {
    if (Engine* e = Engine::Current()) e->Get<EventSystem>();
}

bool Canvas::isRootCanvas() const {
    return parts().root;
}

Canvas* Canvas::rootCanvas() {
    if (parts().root) return this;
    // The walk goes on to the top, so the last canvas found wins.
    Canvas* root = this;
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    const CanvasScaler* scaler = root->parts().scaler;
    if (!scaler || !scaler->enabled()) return 1.0f;
    float s = scaler->scaleFactor();
    return s > 0.0f ? s : 1.0f;
}

const ScreenProjector* Canvas::projector() const {
    // Null also when the camera is missing or is no projector; the canvas is then placed as an
    // overlay.
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    return dynamic_cast<const ScreenProjector*>(worldCamera.Get());
}

RectTransform* Canvas::DriveRoot() {
    RectTransform* rt = parts().rect;
    if (!rt || !parts().root) return rt;
    // A 1920 by 1080 screen at scale 2 gives a rect of 960 by 540 units, centred on pixel (960,
    // 540).
    float s = scaleFactor();
    Vector2 screen = ScreenSize();
    rt->anchorMin = rt->anchorMax = Vector2{};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = screen / s;
    rt->size_ = rt->sizeDelta;

    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    float worldPerUnit = s;
    if (const ScreenProjector* cam = projector()) {
        Vector3 mid = cam->ScreenToWorldPoint({screen.x * 0.5f, screen.y * 0.5f, planeDistance});
        // Two points one pixel apart at planeDistance show how much world a pixel covers; at 0.01
        // and scale 2 a unit is 0.02.
        Vector3 right = cam->ScreenToWorldPoint({screen.x * 0.5f + 1.0f, screen.y * 0.5f, planeDistance});
        centre = mid;
        worldPerUnit = (right - mid).magnitude() * s;
    }
    Transform* t = transform();
    // Dividing by the parent's scale cancels it: a wanted 2 under a parent of 4 gives a local 0.5.
    // A zero parent scale leaves the value as it is.
    Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3::one();
    Vector3 scale{Divide(worldPerUnit, parentScale.x), Divide(worldPerUnit, parentScale.y),
                  Divide(worldPerUnit, parentScale.z)};
    if (!Near(t->localScale(), scale)) t->SetLocalScale(scale);
    if (!Near(t->position(), centre)) t->SetPosition(centre);
    Vector3 lp = t->localPosition();
    rt->anchoredPosition = rt->lastAnchored_ = rt->written_ = {lp.x, lp.y};
    rt->laidOut_ = true;
    return rt;
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) {
    Canvas* root = rootCanvas();
    root->DriveRoot();
    float s = root->scaleFactor();
    Vector2 half = ScreenSize() * 0.5f;
    return root->transform()->TransformPoint({(screen.x - half.x) / s, (screen.y - half.y) / s, 0.0f});
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) {
    Canvas* root = rootCanvas();
    root->DriveRoot();
    float s = root->scaleFactor();
    Vector2 half = ScreenSize() * 0.5f;
    Vector3 local = root->transform()->InverseTransformPoint(world);
    return {local.x * s + half.x, local.y * s + half.y};
}

float CanvasScaler::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    // Blending logarithms treats doubling and halving alike: ratios 4 and 1 at match 0.5 give 2,
    // where a plain mean would give 2.5.
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

float CanvasScaler::scaleFactor() const {
    return ScaleFactorFor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
