#pragma once
// Handles to tweens. The tween manager owns every tween; a handle is a small generational id
// that can be kept across frames: once the tween is killed (or completes and is freed), the
// handle is inert: its setters do nothing and IsActive() is false.
//
//   DOMove(transform(), {0, 2, 0}, 0.5f).SetEase(Ease::InOutQuad).OnComplete([] { ... });
//
// Settings belong before the tween starts (they are read from its first frame on); a tween
// placed in a sequence is driven by that sequence and refuses Kill, Complete, Restart, Pause
// and Play of its own.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/AnimationCurve.hpp"
#include "engine/Ease.hpp"
#include "engine/TweenCore.hpp"

namespace engine {

class Component;
class Sequence;

struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint32_t manager = 0;
    bool operator==(const TweenId&) const = default;
};

class TweenBase {
public:
    TweenBase() = default;

    // Alive: not killed, not freed after its completion.
    bool IsActive() const;
    // Alive, not paused and not complete (a tween in its delay is playing).
    bool IsPlaying() const;
    // Removes the tween; with complete, it first jumps to its end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end and fires OnComplete (then is freed unless SetAutoKill(false)). Endless
    // loops have no end: nothing happens.
    void Complete();
    // Back to the start values and plays again from the beginning, delay included.
    void Restart();
    void Pause();
    void Play();

    TweenId handle() const { return id_; }

protected:
    explicit TweenBase(TweenId id) : id_(id) {}
    // The tween, or null once it is gone.
    detail::TweenCore* Core() const;
    void SetDelayImpl(float seconds);
    void SetLoopsImpl(int loops, LoopType type);
    void SetTargetImpl(Component* target);

    TweenId id_;
    friend class TweenManager;
    friend class Sequence;
};

template <class Self>
class TweenSettings : public TweenBase {
public:
    // Default: the manager's defaultEase (OutQuad) when the tween was created.
    Self& SetEase(Ease ease) {
        if (auto* c = Core()) {
            c->ease = ease;
            c->curve.reset();
        }
        return self();
    }
    // An authored curve over [0, its last key's time] replaces the ease.
    Self& SetEase(const AnimationCurve& curve) {
        if (auto* c = Core()) c->curve = std::make_shared<const AnimationCurve>(curve);
        return self();
    }
    Self& SetDelay(float seconds) {
        SetDelayImpl(seconds);
        return self();
    }
    // loops -1 repeats forever; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        SetLoopsImpl(loops, type);
        return self();
    }
    // true: advances on unscaled time, so it runs while the time scale is 0.
    Self& SetUpdate(bool unscaled) {
        if (auto* c = Core()) c->unscaled = unscaled;
        return self();
    }
    Self& SetId(std::string id) {
        if (auto* c = Core()) c->id = std::move(id);
        return self();
    }
    // Ties a getter/setter tween or a sequence to a component: it dies with it and is found by
    // kill-by-target.
    Self& SetTarget(Component* target) {
        SetTargetImpl(target);
        return self();
    }
    // false keeps a completed tween alive (paused at its end) so that it can be restarted.
    Self& SetAutoKill(bool autoKill) {
        if (auto* c = Core()) c->autoKill = autoKill;
        return self();
    }
    // Once, when the tween starts (after its delay, start values captured).
    Self& OnStart(std::function<void()> callback) {
        if (auto* c = Core()) c->onStart = std::move(callback);
        return self();
    }
    // Every frame the tween applies a value, after applying it.
    Self& OnUpdate(std::function<void()> callback) {
        if (auto* c = Core()) c->onUpdate = std::move(callback);
        return self();
    }
    // Once, on the frame the last cycle reaches its end.
    Self& OnComplete(std::function<void()> callback) {
        if (auto* c = Core()) c->onComplete = std::move(callback);
        return self();
    }

protected:
    using TweenBase::TweenBase;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenSettings<Tween>(id) {}
};

}  // namespace engine
