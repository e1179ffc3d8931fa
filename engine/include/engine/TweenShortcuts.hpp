#pragma once
// Shortcuts that start a tween on a transform or on a component's value, through the current
// engine's tween manager. Each returns a handle to configure with the chained setters.
//
// Targets are passed as a pointer, a reference or a Ref; a null or dead one throws
// MissingReference at the call, like dereferencing it would. The tween holds a handle to its
// target and dies silently when the target is destroyed (or marked for destruction).
// Start values are read when the tween starts, after its delay.
#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Sequence.hpp"
#include "engine/Transform.hpp"
#include "engine/Tween.hpp"
#include "engine/TweenManager.hpp"

namespace engine {

// A component given as T*, T& or Ref<T> (or of a derived type).
template <class T>
class TargetArg {
public:
    template <class U>
    requires std::derived_from<U, T> TargetArg(U& target) : p_(&target) {}  // NOLINT: implicit by design
    template <class U>
    requires std::derived_from<U, T> TargetArg(U* target) : p_(target) {  // NOLINT
        if (!p_) ThrowMissingReference(typeid(T), {});
    }
    template <class U>
    requires std::derived_from<U, T> TargetArg(const Ref<U>& target) : p_(&*target) {}  // NOLINT

    T& operator*() const { return *p_; }
    T* operator->() const { return p_; }

private:
    T* p_;
};

// ---- transforms --------------------------------------------------------------------------------

// The world position to `to`; with snapping every coordinate is rounded to a whole unit.
Tween DOMove(TargetArg<Transform> target, Vector3 to, float duration, bool snapping = false);
Tween DOLocalMove(TargetArg<Transform> target, Vector3 to, float duration, bool snapping = false);

// The world position from where it stands at the start through `waypoints` in straight segments,
// at an even speed along the whole path (all three axes follow it). `resolution` is the number
// of samples per segment for curved paths; straight segments are exact, so it does not change
// a linear path. Eases beyond [0, 1] stop at the path's ends.
Tween DOPath(TargetArg<Transform> target, std::vector<Vector3> waypoints, float duration,
             int resolution = 10);

enum class RotateMode {
    // Per axis: an end angle above 360 is taken modulo 360, then a change of more than 180
    // degrees is moved once by 360 towards zero (the short way for targets within a turn).
    Fast,
    // The change is end minus start as given: turns as many times as the numbers say.
    FastBeyond360,
};
// The world (or local) rotation to the Euler angles `euler`, in degrees, starting from the Euler
// angles it has at the start.
Tween DORotate(TargetArg<Transform> target, Vector3 euler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(TargetArg<Transform> target, Vector3 euler, float duration,
                    RotateMode mode = RotateMode::Fast);

// The local scale.
Tween DOScale(TargetArg<Transform> target, Vector3 to, float duration);
Tween DOScale(TargetArg<Transform> target, float to, float duration);

// Random numbers in [min, max] for shakes; default: engine::Random::Range.
using ShakeRandom = std::function<float(float min, float max)>;
// Shakes the world position around where it stands at the start and ends exactly there.
// `vibrato` shakes per second (at least 2 in all); each shake turns the direction back by 180
// degrees give or take up to `randomness` degrees (0..180); `strength` bounds the offset per
// axis; fadeOut shrinks the shakes to nothing by the end. Random numbers are drawn when the
// tween starts.
Tween DOShakePosition(TargetArg<Transform> target, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true,
                      ShakeRandom random = {});

// ---- values on components ---------------------------------------------------------------------
// Written for any component with the named public fields, so that the renderer, UI and audio
// components work as they are.

template <class T>
concept ColorTarget = std::derived_from<T, Component> && requires(T& t) {
    { t.color } -> std::same_as<Color&>;
};
template <class T>
concept AlphaTarget = std::derived_from<T, Component> && requires(T& t) {
    { t.alpha } -> std::same_as<float&>;
};
template <class T>
concept LineColorsTarget = std::derived_from<T, Component> && requires(T& t) {
    { t.startColor } -> std::same_as<Color&>;
    { t.endColor } -> std::same_as<Color&>;
};
template <class T>
concept VolumeTarget = std::derived_from<T, Component> && requires(T& t) {
    { t.volume } -> std::same_as<float&>;
};
template <class T>
concept FillTarget = std::derived_from<T, Component> && requires(T& t) {
    { t.fillAmount } -> std::same_as<float&>;
};
template <class T>
concept FadeTarget = ColorTarget<T> || AlphaTarget<T> || LineColorsTarget<T> || VolumeTarget<T>;

namespace detail {

template <class P>
struct TargetOfImpl {
    using type = std::remove_cvref_t<P>;
};
template <class P>
struct TargetOfImpl<P*> {
    using type = std::remove_cv_t<P>;
};
template <class P>
struct TargetOfImpl<Ref<P>> {
    using type = P;
};
// The component type of a T*, T& or Ref<T> argument.
template <class P>
using TargetOf = typename TargetOfImpl<std::remove_cvref_t<P>>::type;

inline float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color LerpValue(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A tween of one value of a component, read by `get` at the start and written by `set`.
template <class T, class V, class Get, class Set>
class PropertyTween final : public TweenCore {
public:
    PropertyTween(V end, Get get, Set set) : end_(end), get_(std::move(get)), set_(std::move(set)) {}

protected:
    void Startup() override { start_ = get_(Target()); }
    void Apply(float eased) override { set_(Target(), LerpValue(start_, end_, eased)); }

private:
    T& Target() const { return *static_cast<T*>(resolved); }
    V start_{};
    V end_;
    Get get_;
    Set set_;
};

// Starts a PropertyTween on the current engine's manager, with its default ease.
template <class T, class V, class Get, class Set>
Tween StartPropertyTween(T& target, V end, float duration, Get get, Set set) {
    TweenManager* m = Tweens::Manager();
    if (!m) return {};
    auto core = std::make_unique<PropertyTween<T, V, Get, Set>>(end, std::move(get), std::move(set));
    core->duration = duration;
    core->ease = m->defaultEase;
    core->target = Ref<Component>(&static_cast<Component&>(target));
    return m->Add(std::move(core));
}

template <class P>
TargetOf<P>& DerefTarget(P&& target) {
    return *TargetArg<TargetOf<P>>(std::forward<P>(target));
}

}  // namespace detail

// Alpha of the colour (sprite renderers, images, texts), of a canvas group, of both colours of
// a line, or the volume of an audio source. Values past 0..1 (Back eases) are stored as
// computed; the renderer clamps.
template <class P>
requires FadeTarget<detail::TargetOf<P>> Tween DOFade(P&& target, float to, float duration) {
    using T = detail::TargetOf<P>;
    T& t = detail::DerefTarget(std::forward<P>(target));
    if constexpr (ColorTarget<T>) {
        return detail::StartPropertyTween(
            t, to, duration, [](T& c) { return c.color.a; }, [](T& c, float v) { c.color.a = v; });
    } else if constexpr (AlphaTarget<T>) {
        return detail::StartPropertyTween(
            t, to, duration, [](T& c) { return c.alpha; }, [](T& c, float v) { c.alpha = v; });
    } else if constexpr (LineColorsTarget<T>) {
        // Each end of the line from its own alpha to `to`.
        return detail::StartPropertyTween(
            t, Vector3{to, to, 0}, duration,
            [](T& c) {
                return Vector3{c.startColor.a, c.endColor.a, 0};
            },
            [](T& c, Vector3 v) {
                c.startColor.a = v.x;
                c.endColor.a = v.y;
            });
    } else {
        return detail::StartPropertyTween(
            t, to, duration, [](T& c) { return c.volume; }, [](T& c, float v) { c.volume = v; });
    }
}

// The whole colour.
template <class P>
requires ColorTarget<detail::TargetOf<P>> Tween DOColor(P&& target, Color to, float duration) {
    using T = detail::TargetOf<P>;
    return detail::StartPropertyTween(
        detail::DerefTarget(std::forward<P>(target)), to, duration, [](T& c) { return c.color; },
        [](T& c, Color v) { c.color = v; });
}

// The fill amount of a filled image.
template <class P>
requires FillTarget<detail::TargetOf<P>> Tween DOFillAmount(P&& target, float to, float duration) {
    using T = detail::TargetOf<P>;
    return detail::StartPropertyTween(
        detail::DerefTarget(std::forward<P>(target)), to, duration, [](T& c) { return c.fillAmount; },
        [](T& c, float v) { c.fillAmount = v; });
}

}  // namespace engine
