#pragma once
// Builders shared by the UI tests: a canvas with a scaler, and elements placed by centre and size.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Core.hpp"
#include "engine/ScreenProjector.hpp"
#include "engine/Ui.hpp"
#include "engine/testing/TestWorld.hpp"

namespace uitest {

using namespace engine;

inline void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// The object or component a test expects to be there; a missing one fails the test by throwing.
template <class T>
T& Must(T* p) {
    if (!p) throw std::runtime_error("missing " + TypeName(typeid(T)));
    return *p;
}
inline SceneObject& Child(SceneObject* root, std::string_view path) {
    Transform* t = Must(root).transform()->Find(path);
    if (!t) throw std::runtime_error("no object " + std::string(path));
    return *t->gameObject();
}
template <class T>
T& Get(SceneObject* root, std::string_view path = {}) {
    SceneObject& o = path.empty() ? Must(root) : Child(root, path);
    return Must(o.GetComponent<T>());
}

// A sprite with a picture of the given size in pixels.
inline AssetPtr<Sprite> MakeSprite(const std::string& name, int width, int height) {
    auto s = std::make_shared<Sprite>();
    s->SetPath("Sprites/" + name);
    s->file = name + ".png";
    s->width = width;
    s->height = height;
    return s;
}

// An orthographic camera looking along +z from its object's position, `size` world units from
// the centre to the top of the screen.
class OrthoCamera : public Behaviour, public ScreenProjector {
public:
    float size = 9.6f;
    float UnitsPerPixel() const { return 2.0f * size / static_cast<float>(Screen::height); }
    Vector3 WorldToScreenPoint(Vector3 w) const override {
        Vector3 c = transform()->position();
        return {(w.x - c.x) / UnitsPerPixel() + Screen::width * 0.5f,
                (w.y - c.y) / UnitsPerPixel() + Screen::height * 0.5f, w.z - c.z};
    }
    Vector3 ScreenToWorldPoint(Vector3 s) const override {
        Vector3 c = transform()->position();
        return {c.x + (s.x - Screen::width * 0.5f) * UnitsPerPixel(),
                c.y + (s.y - Screen::height * 0.5f) * UnitsPerPixel(), c.z + s.z};
    }
};

struct UiTest : ::testing::Test {
    engine::testing::TestWorld world;

    Canvas* MakeCanvas(const std::string& name, Vector2 reference = {1080, 1920}, float match = 0.0f) {
        SceneObject* o = world.Create(name);
        o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        auto* s = o->AddComponent<CanvasScaler>();
        s->referenceResolution = reference;
        s->matchWidthOrHeight = match;
        return c;
    }
    // An element centred `centre` canvas units from its parent's centre.
    RectTransform* MakeElement(const std::string& name, SceneObject* parent, Vector2 centre, Vector2 size) {
        SceneObject* o = world.Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return rt;
    }
    Image* MakeImage(const std::string& name, SceneObject* parent, Vector2 centre, Vector2 size) {
        return MakeElement(name, parent, centre, size)->gameObject()->AddComponent<Image>();
    }
    template <class B = Button>
    B* MakeButton(const std::string& name, SceneObject* parent, Vector2 centre, Vector2 size) {
        RectTransform* rt = MakeElement(name, parent, centre, size);
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->template AddComponent<B>();
    }
    std::vector<std::string> HitNames(Vector2 p) {
        std::vector<std::string> out;
        for (auto& r : EventSystem::current()->RaycastAll(p)) out.push_back(r.gameObject->name());
        return out;
    }
    void Tap(Vector2 p) {
        Input::QueuePress(p);
        world.Step();
        Input::QueueRelease(p);
        world.Step();
    }
};

}  // namespace uitest
