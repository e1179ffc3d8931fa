#pragma once
// The tween manager: the engine subsystem that owns every tween and advances them in frame
// stage 8 (FrameStage::Tweens), in creation order, each on its own clock (scaled game time,
// or unscaled with SetUpdate(true)). Tweens created during that stage (by a callback) first
// advance on the next frame; a tween created earlier in a frame advances by that frame's
// time step. Killed tweens are freed after the stage, so callbacks may kill or create tweens
// freely.
//
// Reach it through Engine::Get<TweenManager>() or the Tweens functions below, which use the
// current engine's manager.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Ref.hpp"
#include "engine/Sequence.hpp"
#include "engine/Tween.hpp"
#include "engine/TweenCore.hpp"

namespace engine {

class Component;

class TweenManager final : public Subsystem {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The ease of tweens created from now on that set none.
    Ease defaultEase = Ease::OutQuad;

    // Takes a configured core (engine code adding a kind of tween) and starts running it.
    Tween Add(std::unique_ptr<detail::TweenCore> core);

    // A float tween from getter() (read when it starts) to endValue, written through setter.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
             float duration);
    // Calls callback once, `seconds` from now on the named clock. Not tied to any object.
    Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale);
    Sequence NewSequence();

    // Top-level tweens (not those inside sequences). Each returns how many it affected.
    int Kill(const Component* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int RestartById(std::string_view id);
    int RestartById(const Component* target, std::string_view id);

    // Stage 8; tests and benchmarks may call it directly.
    void Advance(float scaledDelta, float unscaledDelta);
    // Top-level tweens alive (playing, paused, delayed or kept after completion).
    size_t ActiveCount() const;

private:
    friend class TweenBase;
    friend class Sequence;

    struct Slot {
        detail::TweenCore* core = nullptr;
        uint32_t generation = 1;
    };

    detail::TweenCore* Resolve(TweenId id) const;
    TweenId IdOf(const detail::TweenCore& core) const;
    static TweenManager* Of(TweenId id);
    void Register(detail::TweenCore& core);
    void KillCore(detail::TweenCore& core, bool complete);
    void CompleteCore(detail::TweenCore& core);
    void RestartCore(detail::TweenCore& core);
    void Release(detail::TweenCore& core);
    // Moves a top-level tween that has not started into a sequence; false (logged) otherwise.
    std::unique_ptr<detail::TweenCore> TakeForSequence(detail::TweenCore& child,
                                                       const detail::TweenCore& seq);
    void Compact();

    Engine& engine_;
    int hook_ = 0;
    uint32_t serial_;
    std::vector<std::unique_ptr<detail::TweenCore>> active_;  // creation order; null once moved
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    bool advancing_ = false;
    bool dirty_ = false;
};

// The current engine's manager (created on first use). Without an engine, the creating calls
// log an error and return an inert handle.
namespace Tweens {
TweenManager* Manager();
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale);
engine::Sequence Sequence();
int Kill(const Component* target, bool complete = false);
template <class T>
int Kill(const Ref<T>& target, bool complete = false) {
    return Kill(static_cast<const Component*>(target.Get()), complete);
}
int KillById(std::string_view id, bool complete = false);
int RestartById(std::string_view id);
int RestartById(const Component* target, std::string_view id);
}  // namespace Tweens

}  // namespace engine
