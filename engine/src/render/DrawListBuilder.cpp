// Builds the draw list in one walk down the hierarchy. Transforms are composed on the way down
// (one matrix per visited object) instead of asking each object for its world position, which
// walks up to the root every time; inactive subtrees and faded-out canvas groups are never
// entered, so hidden screens cost nothing.
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Canvas.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/DrawList.hpp"
#include "engine/EventSystem.hpp"
#include "engine/Image.hpp"
#include "engine/LineRenderer.hpp"
#include "engine/MeshRenderer.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "engine/ScrollRect.hpp"
#include "engine/Scroller.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Text.hpp"
#include "engine/Time.hpp"

namespace engine {

namespace {

// Sizes for what has no picture to give one: a sprite without a PNG, a skeleton (no geometry is
// kept), a particle. In sprite pixels (kPixelsPerUnit to the world unit) or canvas units.
constexpr float kPicturelessSpritePixels = 100.0f;
// In the world this size gives a centred square; on a canvas it serves where the element has no
// usable rectangle.
constexpr float kSkeletonPixels = 150.0f;
// Eight particles sit 45 degrees apart on a ring, the first at 22.5 degrees.
constexpr int kParticlesPerSystem = 8;
// Distance from the centre that the faster particles reach at the end of a cycle. Canvas systems
// use twice this, 300 canvas units.
constexpr float kParticleSpreadPixels = 150.0f;
// Edge of a particle's square; canvas systems use one and a half times this, 24 units.
constexpr float kParticlePixels = 16.0f;
// A text authored without a size fills this much of its rectangle's height, up to a cap.
constexpr float kAutoFontShare = 0.6f;
// The cap takes over above a height of 80 units, since 80 * 0.6 = 48.
constexpr float kAutoFontMaxUnits = 48.0f;

// p' = m p + t.
struct Affine {
    // Starts as the identity. ScaleThenMove writes just the diagonal and relies on the zeros
    // around it.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    Vector3 operator()(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    // The same composition Transform::TransformPoint makes: position + rotation * (scale * p).
    static Affine Local(const Transform& tr) {
        // The formula below gives a pure rotation for a unit quaternion; nothing here normalises
        // it.
        const Quaternion q = tr.localRotation();
        const Vector3 s = tr.localScale();
        // The products are formed in double and narrowed to float once, when they are stored.
        const double x = q.x, y = q.y, z = q.z, w = q.w;
        const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                                {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                                {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
        Affine a;
        const float sc[3] = {s.x, s.y, s.z};
        // Scale acts before rotation, so it multiplies columns, not rows. With 90 degrees about z
        // and scale (2, 1, 1), m[1][0] is 1 * 2, and the point (1, 0, 0) goes to (0, 2, 0).
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a.m[i][j] = static_cast<float>(r[i][j]) * sc[j];
        a.t = tr.localPosition();
        return a;
    }
    // The right side applies first: (a * b)(p) equals a(b(p)). The walks therefore write parent *
    // local, and swapping the two would move children wrongly as soon as a parent is rotated or
    // scaled.
    Affine operator*(const Affine& o) const {
        Affine a;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                a.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        // The inner origin is a point in the outer space, so it takes the outer rotation and scale
        // as well as its offset.
        a.t = (*this)(o.t);
        return a;
    }
    // The local origin lands on `move`. With s = 2 and move = (960, 540, 0), the point (10, 0, 0)
    // goes to (980, 540, 0).
    static Affine ScaleThenMove(float s, Vector3 move) {
        Affine a;
        for (int i = 0; i < 3; ++i) a.m[i][i] = s;
        a.t = move;
        return a;
    }
};

// What a component means to the draw list. Looked up by its exact type: every type here is
// final, so a pointer comparison of type_info settles it once the type has been seen.
enum class Role : uint8_t {
    None,
    Sprite,
    Line,
    Mesh,
    WorldSkeleton,
    UiSkeleton,
    Particles,
    Image,
    Text,
    Canvas,
    Group,
    Viewport,  // a scroll list or scroll view: its rectangle clips what lies below
    Rect,
};

// Scans a short list of types already met, comparing type_info addresses, and falls back to the
// chain of full comparisons for a new one. Should one type have two type_info objects, it just
// gets two entries with the same role.
Role RoleOf(const Component* c) {
    struct Seen {
        const std::type_info* type;
        Role role;
    };
    // One list per thread, so lookups need no lock.
    thread_local std::vector<Seen> seen;
    const std::type_info& type = typeid(*c);
    for (const Seen& s : seen)
        if (s.type == &type) return s.role;
    Role role = Role::None;
    if (type == typeid(SpriteRenderer))
        role = Role::Sprite;
    else if (type == typeid(LineRenderer))
        role = Role::Line;
    else if (type == typeid(MeshRenderer))
        role = Role::Mesh;
    else if (type == typeid(SkeletonAnimation))
        role = Role::WorldSkeleton;
    else if (type == typeid(SkeletonGraphic))
        role = Role::UiSkeleton;
    else if (type == typeid(ParticleSystem))
        role = Role::Particles;
    else if (type == typeid(Image))
        role = Role::Image;
    else if (type == typeid(Text))
        role = Role::Text;
    else if (type == typeid(Canvas))
        role = Role::Canvas;
    else if (type == typeid(CanvasGroup))
        role = Role::Group;
    else if (type == typeid(Scroller) || type == typeid(ScrollRect))
        role = Role::Viewport;
    else if (type == typeid(RectTransform))
        role = Role::Rect;
    // None is remembered too; otherwise every component with nothing to draw would run the whole
    // chain on each visit.
    seen.push_back({&type, role});
    return role;
}

// The cast is unchecked, so the component must be a Behaviour. Callers look at the role first and
// do not ask this of a None or a Rect.
bool Enabled(const Component* c) {
    return static_cast<const Behaviour*>(c)->enabled();
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The upright box round the corners. For a turned quad it is larger than the quad itself: a square
// of side 100 at 45 degrees gives a box about 141 on a side.
Rect Bounding(const std::array<Vector2, 4>& q) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vector2& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and a width of max(0, -10) = 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The rect, rotation and flips that the quad (bottom left, top left, top right, bottom right)
// stands for.
void SetQuad(DrawItem& item, const std::array<Vector2, 4>& q) {
    // The corners are kept as given, even when the rect, rotation and flip below describe a
    // mirrored shape.
    item.quad = q;
    Vector2 across = q[3] - q[0];
    Vector2 up = q[1] - q[0];
    // A mirrored transform turns the corners round: draw it as a flip, not upside down.
    if (across.x * up.y - across.y * up.x < 0.0f) {
        // Toggled, not set, so a mirrored transform cancels a flip the sprite already had; callers
        // must store flipX before calling. A vertical mirror also ends here: across (1, 0) and up
        // (0, -1) become a horizontal flip plus a turn of 180 degrees, which looks the same.
        item.flipX = !item.flipX;
        across = -across;
    }
    Vector2 centre = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
    float w = across.magnitude(), h = up.magnitude();
    // The rect is the box before rotation, placed about the centre of the corners; it is not their
    // bounding box.
    item.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    item.rotation = w > 0.0f ? std::atan2(across.y, across.x) * Mathf::Rad2Deg : 0.0f;
}

// Without a sprite the item is left as it is, so an image with no picture still reaches the list
// with its colour and rectangle.
void SetSprite(DrawItem& item, const AssetPtr<Sprite>& sprite) {
    if (!sprite) return;
    item.sprite = sprite->name();
    item.file = sprite->file;
}

// Collects first and emits afterwards: the walk fills world_ and canvases_, which are then sorted
// and turned into items. Both lists are static per thread and emptied by the constructor alone, so
// use one Builder at a time on a thread and call Run once on it.
class Builder {
public:
    // The scratch lists are kept between frames so that a steady scene allocates nothing.
    Builder(Scene& scene, DrawList& out) : scene_(scene), out_(out) {
        // The entries hold raw pointers from the previous build, whose objects may be gone. They
        // must be dropped before anything reads them; clear() does so and keeps the capacity.
        world_.clear();
        canvases_.clear();
    }

    // The order matters: layout must settle the rectangles and camera_ must be set before the
    // walk, which skips world renderers when there is no camera.
    void Run() {
        out_.Clear();
        out_.screenWidth = Screen::width;
        out_.screenHeight = Screen::height;
        out_.frame = Time::frameCount;
        // The screen's centre in pixels, (960, 540, 0) for 1920 by 1080; every root canvas is
        // placed about it.
        half_ = {static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f, 0.0f};
        // Rectangles moved or resized since the frame's first layout show where they are now.
        if (Engine* e = Engine::Current(); e && &e->scene() == &scene_)
            if (EventSystem* ui = e->Find<EventSystem>()) ui->LayOut();
        camera_ = Camera::main();

        for (SceneObject* root : scene_.roots()) WalkWorld(root, Affine{});
        // EmitWorld dereferences the camera. Canvases go through a scale and offset instead, so
        // they are drawn even without one.
        if (camera_) EmitWorld();
        EmitCanvases();
    }

private:
    // ---- world ------------------------------------------------------------------------------

    struct WorldEntry {
        Component* c;
        Role role;
        // From the object's local space to the world, kept so that emitting need not walk up the
        // hierarchy.
        Affine m;
        int sortingLayer, sortingOrder;
        // World z of the object's origin; a renderer is sorted as a whole by this one value.
        float z;
        // Creation order, the last tie-break, which keeps overlapping equals from swapping between
        // frames.
        uint64_t seq;
    };
    struct CanvasEntry {
        Canvas* canvas;
        // True when the canvas has a projector; such canvases are drawn below the overlays.
        bool camera;
        int order;
        size_t seen;  // hierarchy order
    };

    // The object's own flag is enough: the walks stop at an inactive parent, so its children are
    // not asked.
    static bool Visible(const SceneObject* o) { return o->activeSelf() && !o->IsDestroying(); }

    // Gathers entries in hierarchy order without drawing, because the draw order depends on
    // sorting values from the whole scene.
    void WalkWorld(SceneObject* o, const Affine& parent) {
        if (!Visible(o)) return;
        const Affine m = parent * Affine::Local(*o->transform());
        // Remembered until all components are seen, as the mesh renderer may come before or after
        // the skeleton in the list.
        const MeshRenderer* mesh = nullptr;
        // Entries from here on belong to this object until the children are walked, so the fix-up
        // below must stay ahead of that recursion.
        size_t firstSkeleton = world_.size();
        for (const auto& owned : o->components()) {
            Component* c = owned.get();
            switch (RoleOf(c)) {
                case Role::Canvas:
                    // A root canvas: drawn after the world, with everything under it.
                    if (Enabled(c)) {
                        auto* canvas = static_cast<Canvas*>(c);
                        // The list's size before the push serves as the canvas's place in the
                        // hierarchy.
                        canvases_.push_back(
                            {canvas, canvas->projector() != nullptr, canvas->sortingOrder, canvases_.size()});
                    }
                    // Leaves in both cases: the children of an enabled canvas are walked by the
                    // canvas pass, and a disabled one hides all below it.
                    return;
                case Role::Sprite:
                case Role::Line: {
                    auto* r = static_cast<Renderer*>(c);
                    if (r->enabled() && camera_)
                        AddWorld(c, RoleOf(c), m, r->sortingLayerID, r->sortingOrder);
                    break;
                }
                case Role::Mesh:
                    mesh = static_cast<const MeshRenderer*>(c);
                    break;
                case Role::WorldSkeleton:
                case Role::Particles:
                    // Zeros are a default. A skeleton takes its mesh renderer's sorting below if
                    // the object has one; particles stay at layer 0, order 0.
                    if (Enabled(c) && camera_) AddWorld(c, RoleOf(c), m, 0, 0);
                    break;
                default:
                    break;
            }
        }
        // A skeleton is drawn by its object's mesh renderer, which holds its sorting.
        if (mesh) {
            for (size_t i = firstSkeleton; i < world_.size(); ++i) {
                if (world_[i].role != Role::WorldSkeleton) continue;
                // A disabled mesh renderer hides the skeleton even though the skeleton component
                // is enabled.
                if (!mesh->enabled()) {
                    // The step back makes the loop's ++i land on the entry that moved into the
                    // gap. At i = 0 the unsigned index wraps round and the increment brings it
                    // back to 0.
                    world_.erase(world_.begin() + static_cast<std::ptrdiff_t>(i--));
                    continue;
                }
                world_[i].sortingLayer = mesh->sortingLayerID;
                world_[i].sortingOrder = mesh->sortingOrder;
            }
        }
        for (Transform* child : o->transform()->children()) WalkWorld(child->gameObject(), m);
    }

    void AddWorld(Component* c, Role role, const Affine& m, int layer, int order) {
        world_.push_back({c, role, m, layer, order, m.t.z, static_cast<Behaviour*>(c)->creationSequence()});
    }

    // Depth is dropped; what covers what was already decided by the sort.
    Vector2 Project(Vector3 world) const {
        Vector3 s = camera_->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Screen pixels per world unit at a point, along the camera's up axis.
    float PixelsPerUnit(Vector3 at) const {
        // Measured by projecting two points one unit apart, so it follows whatever projection the
        // camera has. If they land at (960, 540) and (960, 648), the scale is 108.
        return Vector2::Distance(Project(at), Project(at + camera_->transform()->up()));
    }

    void EmitWorld() {
        // Below first: the lower sorting layer, the lower order, the farther z, the older object.
        std::stable_sort(world_.begin(), world_.end(), [](const WorldEntry& a, const WorldEntry& b) {
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.z != b.z) return a.z > b.z;
            return a.seq < b.seq;
        });
        // All world items share this one layer; their order inside it is the order in which they
        // are added.
        const int layer = out_.AddLayer(DrawSpace::World, camera_->gameObject()->name(), 0,
                                        PixelsPerUnit(camera_->transform()->position()));
        for (const WorldEntry& e : world_) {
            // An entry may add no item, one or many, so the loop after the switch stamps the
            // sorting on everything added from this index.
            const size_t before = out_.size();
            switch (e.role) {
                case Role::Sprite:
                    EmitSprite(static_cast<SpriteRenderer*>(e.c), e.m, layer);
                    break;
                case Role::Line:
                    EmitLine(static_cast<LineRenderer*>(e.c), e.m, layer);
                    break;
                case Role::WorldSkeleton: {
                    // Half the edge in world units, as the box is centred on the origin: at 100
                    // pixels to the unit it would be 150 / 100 * 0.5 = 0.75.
                    const float half = kSkeletonPixels / SpriteRenderer::kPixelsPerUnit * 0.5f;
                    EmitSkeleton(static_cast<SkeletonComponent*>(e.c),
                                 WorldBox(e.m, {-half, -half}, {half, half}), 1.0f, layer);
                    break;
                }
                case Role::Particles: {
                    const float perUnit = 1.0f / SpriteRenderer::kPixelsPerUnit;
                    // Spread and size are passed in local units, so the object's own scale and
                    // rotation act on them through e.m. Alpha is 1 because canvas groups are not
                    // read in the world walk.
                    EmitParticles(
                        static_cast<ParticleSystem*>(e.c), [&](Vector2 local) { return Project(e.m(local)); },
                        kParticleSpreadPixels * perUnit, kParticlePixels * perUnit, 1.0f, layer);
                    break;
                }
                default:
                    break;
            }
            for (DrawItem& item : out_.MutableItems(before)) {
                item.sortingLayer = e.sortingLayer;
                item.sortingOrder = e.sortingOrder;
            }
        }
    }

    // Corners come out bottom left, top left, top right, bottom right, the order SetQuad needs to
    // tell a mirrored box from a turned one.
    std::array<Vector2, 4> WorldBox(const Affine& m, Vector2 lo, Vector2 hi) const {
        return {Project(m({lo.x, lo.y, 0})), Project(m({lo.x, hi.y, 0})), Project(m({hi.x, hi.y, 0})),
                Project(m({hi.x, lo.y, 0}))};
    }

    void EmitSprite(SpriteRenderer* r, const Affine& m, int layer) {
        if (!r->sprite || r->color.a <= 0.0f) return;
        const Sprite& s = *r->sprite;
        Vector2 size = s.width > 0 && s.height > 0
                           ? Vector2{static_cast<float>(s.width), static_cast<float>(s.height)}
                           : Vector2{kPicturelessSpritePixels, kPicturelessSpritePixels};
        // Half extents, since the sprite is centred on its origin: 200 by 100 pixels at 100 to the
        // unit gives (1, 0.5).
        Vector2 h = size / SpriteRenderer::kPixelsPerUnit * 0.5f;
        DrawItem& item = out_.Add(DrawKind::Sprite, layer);
        item.object = r->gameObject()->name();
        SetSprite(item, r->sprite);
        // Both flips go in before SetQuad, which may toggle flipX.
        item.flipX = r->flipX;
        item.flipY = r->flipY;
        SetQuad(item, WorldBox(m, {-h.x, -h.y}, {h.x, h.y}));
        item.color = r->color;
    }

    void EmitLine(LineRenderer* r, const Affine& m, int layer) {
        // One visible end is enough, as the colour may fade to nothing along the line; fewer than
        // two points make no segment.
        if (r->positions.size() < 2 || (r->startColor.a <= 0.0f && r->endColor.a <= 0.0f)) return;
        DrawItem& item = out_.Add(DrawKind::Line, layer);
        item.object = r->gameObject()->name();
        for (const Vector3& p : r->positions) item.points.push_back(Project(r->useWorldSpace ? p : m(p)));
        // One scale, taken at the first point, serves both widths. The object's own scale does not
        // thicken the line: a width of 0.1 at 108 pixels per unit is 10.8 pixels.
        const float perUnit =
            PixelsPerUnit(r->useWorldSpace ? r->positions.front() : m(r->positions.front()));
        item.startWidth = r->startWidth * perUnit;
        item.endWidth = r->endWidth * perUnit;
        item.color = r->startColor;
        item.endColor = r->endColor;
        // The box encloses the points alone; the line's width is not added.
        float x0 = item.points.front().x, x1 = x0, y0 = item.points.front().y, y1 = y0;
        for (const Vector2& p : item.points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        item.quad = {Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}};
        item.rect = {x0, y0, x1 - x0, y1 - y0};
    }

    // ---- skeletons and particles, world or canvas --------------------------------------------

    void EmitSkeleton(SkeletonComponent* sk, const std::array<Vector2, 4>& box, float alpha, int layer) {
        // Adds one item for the whole skeleton, then one for each visible slot, so the parts
        // follow the whole in the list. The caller supplies the box on screen, which lets world
        // and canvas skeletons share this code.
        Skeleton* skeleton = sk->skeleton();
        if (!skeleton) return;
        const Color tint{skeleton->color.r, skeleton->color.g, skeleton->color.b, skeleton->color.a * alpha};
        if (tint.a <= 0.0f) return;
        const std::string& name = sk->gameObject()->name();
        // Static, so that `animation` has a string to point at when track 0 plays nothing.
        static const std::string kNone;
        const std::string* animation = &kNone;
        if (AnimationState* state = sk->state())
            if (auto entry = state->GetCurrent(0); entry && entry->animation)
                animation = &entry->animation->name;
        DrawItem& whole = out_.Add(DrawKind::Skeleton, layer);
        whole.object = name;
        if (const SkeletonData* data = skeleton->Data()) whole.sprite = data->name();
        whole.animation = *animation;
        whole.skin = skeleton->skinName();
        SetQuad(whole, box);
        whole.color = tint;

        // Each slot that shows an attachment gets a band of the bounds, the first slot lowest
        // (slots are in draw order, so later ones sit over earlier ones).
        int shown = 0;
        for (const Slot& slot : skeleton->slots())
            if (slot.HasAttachment()) ++shown;
        int at = 0;
        for (const Slot& slot : skeleton->slots()) {
            if (!slot.HasAttachment()) continue;
            const Color c = Times(tint, slot.color);
            // With four slots shown, the second (at = 1) takes the band from 0.25 to 0.5 of the
            // height. An empty division cannot occur: reaching this line means shown is at least
            // 1.
            const float lo = static_cast<float>(at) / static_cast<float>(shown);
            const float hi = static_cast<float>(at + 1) / static_cast<float>(shown);
            // Counted before the alpha test, so a fully transparent slot keeps its band and the
            // others do not shift as it fades.
            ++at;
            if (c.a <= 0.0f) continue;
            // Interpolates along the bottom and top edges and then between them, so the bands
            // follow a box that is rotated or mirrored.
            auto along = [&](float u, float v) {
                Vector2 bottom = Vector2::Lerp(box[0], box[3], u);
                Vector2 top = Vector2::Lerp(box[1], box[2], u);
                return Vector2::Lerp(bottom, top, v);
            };
            DrawItem& part = out_.Add(DrawKind::SkeletonPart, layer);
            part.object = name;
            part.sprite = slot.attachmentName;
            part.slot = slot.name();
            part.animation = *animation;
            part.skin = skeleton->skinName();
            // Parts span the middle 80 percent of the width, leaving a tenth of the box free on
            // each side.
            SetQuad(part, {along(0.1f, lo), along(0.1f, hi), along(0.9f, hi), along(0.9f, lo)});
            part.color = c;
        }
    }

    // `place` maps a point in the system's local space (its units) to the screen.
    template <class Place>
    void EmitParticles(ParticleSystem* ps, Place&& place, float spread, float size, float alpha, int layer) {
        if (!ps->isPlaying() || alpha <= 0.0f) return;
        // Guards the division when no positive duration is set.
        const float cycle = ps->duration > 0.0f ? ps->duration : 1.0f;
        // Progress through the cycle: 0.5 seconds into a duration of 2 gives f = 0.25, and so an
        // opacity of 0.75 before the caller's alpha.
        const float f = Mathf::Clamp01(ps->time() / cycle);
        const float a = (1.0f - f) * alpha;
        if (a <= 0.0f) return;
        for (int i = 0; i < kParticlesPerSystem; ++i) {
            // A burst outwards, fading over the cycle; even and odd particles at two speeds.
            const float angle = (static_cast<float>(i) + 0.5f) * (2.0f * Mathf::PI / kParticlesPerSystem);
            // With a spread of 300 and f = 0.5, even particles are 150 from the centre and odd
            // ones 90.
            const float reach = spread * f * (i % 2 ? 0.6f : 1.0f);
            const Vector2 c{std::cos(angle) * reach, std::sin(angle) * reach};
            const float h = size * 0.5f;
            DrawItem& item = out_.Add(DrawKind::Particle, layer);
            item.object = ps->gameObject()->name();
            // Each corner is mapped on its own, so the squares turn and stretch with the system's
            // transform.
            SetQuad(item, {place({c.x - h, c.y - h}), place({c.x - h, c.y + h}), place({c.x + h, c.y + h}),
                           place({c.x + h, c.y - h})});
            item.color = {1.0f, 1.0f, 1.0f, a};
        }
    }

    // ---- canvases -----------------------------------------------------------------------------

    struct UiFrame {
        Affine toScreen;  // the element's local space to screen pixels
        Vector2 size;     // its rectangle (zero without one)
        Vector2 pivot;
        // Tells a missing rectangle from one of zero size; images and text are skipped without it.
        bool hasRect = false;
        float alpha = 1.0f;
        // A separate flag, because an empty clip rectangle is a valid state that hides everything.
        bool clipped = false;
        // In screen pixels and upright; meaningful while `clipped` is set.
        Rect clip;
    };

    void EmitCanvases() {
        // Camera canvases under overlays; then by sorting order; the scene's order breaks ties.
        std::stable_sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
            if (a.camera != b.camera) return a.camera;
            if (a.order != b.order) return a.order < b.order;
            return a.seen < b.seen;
        });
        for (const CanvasEntry& e : canvases_) {
            Canvas* canvas = e.canvas;
            // Pixels per canvas unit. It divides the screen size below, so it must not be zero.
            const float s = canvas->scaleFactor();
            layer_ = out_.AddLayer(e.camera ? DrawSpace::CameraCanvas : DrawSpace::OverlayCanvas,
                                   canvas->gameObject()->name(), e.order, s);
            // A root canvas's own space is canvas units about the screen's centre, for either
            // mode (Canvas::WorldToScreenPoint).
            UiFrame root;
            root.toScreen = Affine::ScaleThenMove(s, half_);
            // The rectangle covers the screen in canvas units: 1920 by 1080 at a scale of 2 is 960
            // by 540.
            root.size = {half_.x * 2.0f / s, half_.y * 2.0f / s};
            root.pivot = {0.5f, 0.5f};
            root.hasRect = canvas->GetComponent<RectTransform>() != nullptr;
            // Enters past WalkUi on purpose: that would multiply in the canvas object's own
            // transform, which root.toScreen already replaces.
            WalkUiObject(canvas->gameObject(), root);
        }
    }

    void WalkUi(SceneObject* o, const UiFrame& parent) {
        if (!Visible(o)) return;
        // The copy hands down alpha and clip; the rectangle is cleared just below because it
        // belongs to each element alone.
        UiFrame f = parent;
        f.toScreen = parent.toScreen * Affine::Local(*o->transform());
        f.hasRect = false;
        f.size = {};
        f.pivot = {};
        if (const RectTransform* rt = o->GetComponent<RectTransform>()) {
            // What the layout pass computes, read without running it again.
            const Vector2 p = parent.hasRect ? parent.size : Vector2{};
            // Anchors take a share of the parent and sizeDelta adds to it: in a parent 960 wide,
            // anchors 0 and 1 with a delta of -40 give 920, while equal anchors give the delta
            // itself. The position is not derived here; it is part of the local transform.
            f.size = {p.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
                      p.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
            f.pivot = rt->pivot;
            f.hasRect = true;
        }
        WalkUiObject(o, f);
    }

    // Changes the frame it is given, so callers pass one made for this object. Its own graphics
    // are added before its children, which puts the children on top.
    void WalkUiObject(SceneObject* o, UiFrame& f) {
        // Groups first: they fade the graphics of their own object too.
        for (const auto& owned : o->components()) {
            const Component* c = owned.get();
            const Role role = RoleOf(c);
            // Opacity multiplies down the tree: a group at 0.5 inside another at 0.5 leaves 0.25.
            if (role == Role::Group && Enabled(c)) f.alpha *= static_cast<const CanvasGroup*>(c)->alpha;
            if (role == Role::Canvas && !Enabled(c)) return;  // a disabled canvas shows nothing below
        }
        // Opacity is a product, so no group further down could bring the subtree back.
        if (f.alpha <= 0.0f) return;
        bool clipsChildren = false;
        for (const auto& owned : o->components()) {
            Component* c = owned.get();
            const Role role = RoleOf(c);
            // These were dealt with above or draw nothing. They must be passed over before
            // Enabled, whose cast needs a Behaviour.
            if (role == Role::Rect || role == Role::None || role == Role::Group || role == Role::Canvas)
                continue;
            if (!Enabled(c)) continue;
            switch (role) {
                case Role::Image:
                    EmitImage(static_cast<Image*>(c), f);
                    break;
                case Role::Text:
                    EmitText(static_cast<Text*>(c), f);
                    break;
                case Role::UiSkeleton: {
                    // EmitSkeleton knows nothing of the frame, so the box and alpha go in as
                    // arguments and the clip is stamped on its items afterwards.
                    Vector2 lo = RectMin(f), hi = lo + f.size;
                    if (!f.hasRect || f.size.x <= 0.0f || f.size.y <= 0.0f) {
                        lo = {-kSkeletonPixels * 0.5f, -kSkeletonPixels * 0.5f};
                        hi = -lo;
                    }
                    const size_t before = out_.size();
                    EmitSkeleton(static_cast<SkeletonComponent*>(c), UiBox(f, lo, hi), f.alpha, layer_);
                    Clip(before, f);
                    break;
                }
                case Role::Particles: {
                    const size_t before = out_.size();
                    // The frame's matrix leads straight to pixels, so no camera is involved;
                    // spread and size are in canvas units.
                    EmitParticles(
                        static_cast<ParticleSystem*>(c),
                        [&](Vector2 local) {
                            return Flat(f.toScreen({local.x, local.y, 0}));
                        },
                        kParticleSpreadPixels * 2.0f, kParticlePixels * 1.5f, f.alpha, layer_);
                    Clip(before, f);
                    break;
                }
                case Role::Viewport:
                    // Just noted here and applied after the loop, so the viewport's own graphics
                    // stay unclipped by it whatever the order of the components. Without a
                    // rectangle there is nothing to clip to.
                    clipsChildren = f.hasRect;
                    break;
                default:
                    break;
            }
        }
        if (clipsChildren) {
            // A scroll list or view shows what it holds only inside its own rectangle.
            const Vector2 lo = RectMin(f);
            const Rect view = Bounding(UiBox(f, lo, lo + f.size));
            // A list inside another list shows what both allow, so the clip can shrink on the way
            // down but not grow.
            f.clip = f.clipped ? Intersect(f.clip, view) : view;
            f.clipped = true;
        }
        for (Transform* child : o->transform()->children()) WalkUi(child->gameObject(), f);
    }

    static Vector2 Flat(Vector3 p) { return {p.x, p.y}; }
    // The local origin sits at the pivot, so the lower corner lies pivot * size before it: a pivot
    // of (0.5, 0.5) and size (200, 100) give (-100, -50).
    static Vector2 RectMin(const UiFrame& f) { return {-f.pivot.x * f.size.x, -f.pivot.y * f.size.y}; }
    // Same corner order as WorldBox, for SetQuad's sake.
    static std::array<Vector2, 4> UiBox(const UiFrame& f, Vector2 lo, Vector2 hi) {
        return {Flat(f.toScreen({lo.x, lo.y, 0})), Flat(f.toScreen({lo.x, hi.y, 0})),
                Flat(f.toScreen({hi.x, hi.y, 0})), Flat(f.toScreen({hi.x, lo.y, 0}))};
    }
    // For emitters that do not see the frame: stamps the items added since index `from`. Images
    // and text copy the clip themselves.
    void Clip(size_t from, const UiFrame& f) {
        if (!f.clipped) return;
        for (DrawItem& item : out_.MutableItems(from)) {
            item.clipped = true;
            item.clip = f.clip;
        }
    }

    void EmitImage(Image* img, const UiFrame& f) {
        if (!f.hasRect) return;  // a graphic without a rectangle is not laid out, nor drawn
        const float a = img->color.a * f.alpha;
        if (a <= 0.0f || img->fillAmount <= 0.0f) return;
        DrawItem& item = out_.Add(DrawKind::Image, layer_);
        item.object = img->gameObject()->name();
        SetSprite(item, img->sprite);
        const Vector2 lo = RectMin(f);
        SetQuad(item, UiBox(f, lo, lo + f.size));
        item.color = {img->color.r, img->color.g, img->color.b, a};
        // Zero and below returned earlier, so the stored amount is above 0 and at most 1.
        item.fillAmount = std::min(img->fillAmount, 1.0f);
        item.fillMethod = img->fillMethod;
        item.clipped = f.clipped;
        item.clip = f.clip;
    }

    void EmitText(Text* text, const UiFrame& f) {
        if (!f.hasRect || text->text.empty()) return;
        const float a = text->color.a * f.alpha;
        if (a <= 0.0f) return;
        DrawItem& item = out_.Add(DrawKind::Text, layer_);
        item.object = text->gameObject()->name();
        const Vector2 lo = RectMin(f);
        // Must come before the font size is worked out, which reads the height that SetQuad puts
        // into item.rect.
        SetQuad(item, UiBox(f, lo, lo + f.size));
        item.color = {text->color.r, text->color.g, text->color.b, a};
        item.text = text->text;
        // Pixels per canvas unit of this element, scales on the way included.
        const float unit = f.size.y > 0.0f
                               ? item.rect.height / f.size.y
                               : Vector2::Distance(Flat(f.toScreen({0, 0, 0})), Flat(f.toScreen({0, 1, 0})));
        // An unsized text in a rectangle 50 units high gets min(30, 48) = 30 units, and 60 pixels
        // at 2 pixels per unit; at a height of 100 the cap of 48 applies.
        const float units = text->fontSize > 0 ? static_cast<float>(text->fontSize)
                                               : std::min(f.size.y * kAutoFontShare, kAutoFontMaxUnits);
        item.fontSize = units * unit;
        item.alignment = text->alignment;
        item.clipped = f.clipped;
        item.clip = f.clip;
    }

    Scene& scene_;
    DrawList& out_;
    // Null means that no world renderer is collected or drawn.
    Camera* camera_ = nullptr;
    Vector3 half_;
    // The layer of the canvas being walked, set by EmitCanvases before each walk; nested canvases
    // add to it as well.
    int layer_ = 0;
    static thread_local std::vector<WorldEntry> world_;
    static thread_local std::vector<CanvasEntry> canvases_;
};

thread_local std::vector<Builder::WorldEntry> Builder::world_;
thread_local std::vector<Builder::CanvasEntry> Builder::canvases_;

}  // namespace

// A fresh Builder for each call empties the scratch lists; whatever `out` held is replaced.
void BuildDrawList(Scene& scene, DrawList& out) {
    Builder(scene, out).Run();
}

}  // namespace engine
