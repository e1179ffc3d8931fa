/*
 * Owns the running tweens, moves them on once a frame and hands out handles that go stale when a
 * tween is released. A tween sits in active_, or in its sequence, for ownership and in slots_ for
 * lookup; a handle resolves only while its manager serial, slot and generation all match.
 * Releasing a tween only marks it and frees its slot, and Compact deletes it at the end of a frame
 * pass, so callbacks may kill tweens while the pass is running. The Tweens functions forward to
 * the manager of the current engine.
 */
#include "engine/TweenManager.hpp"

#include <algorithm>
#include <atomic>

#include "SequenceCore.hpp"
#include "engine/Component.hpp"
#include "engine/Guard.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace engine {

namespace {
// Counts from 1, so manager 0 in a handle can mean no tween, and a handle from an earlier manager
// does not resolve in a later one.
std::atomic<uint32_t> nextSerial{1};

// A float tween between a getter and a setter.
class GetterSetterTween final : public detail::TweenCore {
public:
    GetterSetterTween(std::function<float()> getter, std::function<void(float)> setter, float end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

protected:
    // The start value is read when the delay has passed, not when the tween is made; without a
    // getter it stays 0.
    void Startup() override {
        if (getter_) Guarded("tween getter", [this] { start_ = getter_(); });
    }
    void Apply(float eased) override {
        if (!setter_) return;
        // From 2 to 10, an eased 0.25 gives 4; nothing is clamped, so an ease that reaches 1.1
        // overshoots to 10.8.
        const float v = start_ + (end_ - start_) * eased;
        Guarded("tween setter", [this, v] { setter_(v); });
    }

private:
    std::function<float()> getter_;
    std::function<void(float)> setter_;
    float start_ = 0;
    float end_;
};

// Nothing to apply: the callback is its OnComplete.
class DelayedCallTween final : public detail::TweenCore {};

float SafeLength(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
}  // NaN and negatives: 0
}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine), serial_(nextSerial++) {
    slots_.emplace_back();  // slot 0 is the null handle
    hook_ = engine_.AddHook(HookSlot::Tweens, "tweens",
                            [this] { Advance(Time::deltaTime, Time::unscaledDeltaTime); });
}

TweenManager::~TweenManager() {
    engine_.RemoveHook(hook_);
}

// ---- handles ---------------------------------------------------------------------------------

detail::TweenCore* TweenManager::Resolve(TweenId id) const {
    if (id.manager != serial_ || id.slot == 0 || id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    return s.generation == id.generation ? s.core : nullptr;
}

TweenId TweenManager::IdOf(const detail::TweenCore& core) const {
    return {core.slot, slots_[core.slot].generation, serial_};
}

TweenManager* TweenManager::Of(TweenId id) {
    if (id.manager == 0) return nullptr;
    Engine* e = Engine::Current();
    TweenManager* m = e ? e->Find<TweenManager>() : nullptr;
    return m && m->serial_ == id.manager ? m : nullptr;
}

void TweenManager::Register(detail::TweenCore& core) {
    core.manager = this;
    uint32_t index;
    // Freed slots are reused before the table grows; the generation raised in Release tells the
    // new tween from the old.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].core = &core;
    core.slot = index;
}

void TweenManager::Release(detail::TweenCore& core) {
    // Killed marks a tween as released already, so a second call cannot put its slot on the free
    // list twice.
    if (core.killed) return;
    core.killed = true;
    core.playing = false;
    Slot& s = slots_[core.slot];
    s.core = nullptr;
    ++s.generation;
    freeSlots_.push_back(core.slot);
    dirty_ = true;
    if (core.IsSequence()) {
        // The items belong to the sequence and die with it, so their handles must go stale too.
        for (auto& item : static_cast<detail::SequenceCore&>(core).items)
            if (item.tween) Release(*item.tween);
    }
}

// ---- creating --------------------------------------------------------------------------------

Tween TweenManager::Add(std::unique_ptr<detail::TweenCore> core) {
    if (!core) return {};
    // Zero length, which negatives and NaN also become, finishes at the first step past the delay
    // unless the loop is endless.
    core->duration = SafeLength(core->duration);
    Register(*core);
    // Taken before the move empties core; the object itself stays where it is, so the slot's
    // pointer holds even when active_ grows.
    TweenId id = IdOf(*core);
    active_.push_back(std::move(core));
    return Tween(id);
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                       float duration) {
    auto core = std::make_unique<GetterSetterTween>(std::move(getter), std::move(setter), endValue);
    core->duration = duration;
    core->ease = defaultEase;
    return Add(std::move(core));
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = std::make_unique<DelayedCallTween>();
    core->duration = seconds;
    core->ease = Ease::Linear;
    core->unscaled = ignoreTimeScale;
    core->onComplete = std::move(callback);
    return Add(std::move(core));
}

Sequence TweenManager::NewSequence() {
    auto core = std::make_unique<detail::SequenceCore>();
    core->ease = Ease::Linear;
    Tween t = Add(std::move(core));
    return Sequence(t.handle());
}

std::unique_ptr<detail::TweenCore> TweenManager::TakeForSequence(detail::TweenCore& child,
                                                                 const detail::TweenCore& seq) {
    if (&child == &seq || child.parent || child.started || child.elapsed > 0) {
        Log::Error("Sequence: a tween can join a sequence only once, before it has started");
        return nullptr;
    }
    // Searched from the back, where newly added tweens are. The move leaves a null entry behind,
    // which the loops here skip until Compact erases it; the child keeps its slot, so its handle
    // still resolves.
    for (size_t i = active_.size(); i-- > 0;) {
        if (active_[i].get() == &child) {
            dirty_ = true;
            return std::move(active_[i]);
        }
    }
    return nullptr;
}

// ---- controlling -----------------------------------------------------------------------------

void TweenManager::CompleteCore(detail::TweenCore& core) {
    if (core.killed || core.complete || core.loops < 0) return;
    // With delay 1, duration 2 and 3 loops this is 7, so one step lands on the end and skips the
    // values between.
    core.elapsed = core.TotalDuration();
    core.GotoElapsed(core.elapsed);
    if (core.killed) return;
    if (core.lostTarget || (core.complete && core.autoKill)) Release(core);
}

void TweenManager::KillCore(detail::TweenCore& core, bool complete) {
    if (core.killed) return;
    // Completing may release the tween by itself; Release then returns at once.
    if (complete) CompleteCore(core);
    Release(core);
}

void TweenManager::RestartCore(detail::TweenCore& core) {
    if (core.killed) return;
    // Rewind may call the setter, which may kill the tween, so killed is checked again. Neither it
    // nor this method clears started, so a plain tween that has started keeps the start value it
    // first read and does not fire OnStart again.
    core.Rewind();
    if (core.killed) return;
    core.elapsed = 0;
    core.complete = false;
    core.playing = true;
}

// Tweens that joined a sequence have left active_, so they are not matched here; they end with
// their sequence.
int TweenManager::Kill(const Component* target, bool complete) {
    if (!target) return 0;
    const ObjectId tid = target->id();
    int n = 0;
    // By index: completing may run callbacks that add tweens.
    for (size_t i = 0; i < active_.size(); ++i) {
        detail::TweenCore* c = active_[i].get();
        if (!c || c->killed || !(c->target.id() == tid)) continue;
        KillCore(*c, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillById(std::string_view id, bool complete) {
    int n = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        detail::TweenCore* c = active_[i].get();
        if (!c || c->killed || c->id != id) continue;
        KillCore(*c, complete);
        ++n;
    }
    return n;
}

// Also finds completed tweens that were kept because auto-kill is off; released ones cannot be
// brought back.
int TweenManager::RestartById(std::string_view id) {
    int n = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        detail::TweenCore* c = active_[i].get();
        if (!c || c->killed || c->id != id) continue;
        RestartCore(*c);
        ++n;
    }
    return n;
}

int TweenManager::RestartById(const Component* target, std::string_view id) {
    if (!target) return 0;
    const ObjectId tid = target->id();
    int n = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        detail::TweenCore* c = active_[i].get();
        if (!c || c->killed || c->id != id || !(c->target.id() == tid)) continue;
        RestartCore(*c);
        ++n;
    }
    return n;
}

// ---- the frame stage -------------------------------------------------------------------------

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    // A callback that gets here again must not run Compact, which would delete tweens and shift
    // the indexes under the outer pass.
    if (advancing_) return;
    advancing_ = true;
    // Tweens created by callbacks during this pass are appended past `count` and wait for the
    // next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* c = active_[i].get();
        if (!c || c->killed) continue;
        if (!c->playing || c->complete) {
            // Paused, or kept after completion: still dies with its target.
            if (!c->ResolveTarget()) Release(*c);
            continue;
        }
        c->elapsed += c->unscaled ? unscaledDelta : scaledDelta;
        c->GotoElapsed(c->elapsed);
        // GotoElapsed may have run a callback that released the tween; the object stays in memory
        // until Compact, so reading it is still valid.
        if (c->killed) continue;
        // A lost target ends the tween silently: GotoElapsed fired nothing once it was gone.
        if (c->lostTarget || (c->complete && c->autoKill)) Release(*c);
    }
    advancing_ = false;
    Compact();
}

void TweenManager::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(active_, [](const std::unique_ptr<detail::TweenCore>& c) { return !c || c->killed; });
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(active_.begin(), active_.end(), [](const auto& c) { return c && !c->killed; }));
}

// ---- the current engine's manager ------------------------------------------------------------

namespace Tweens {

TweenManager* Manager() {
    Engine* e = Engine::Current();
    return e ? &e->Get<TweenManager>() : nullptr;
}

namespace {
// The creating functions log when no engine runs and return an empty handle; the functions that
// kill or restart just return 0.
TweenManager* ManagerFor(const char* what) {
    TweenManager* m = Manager();
    if (!m) Log::Error(std::string("Tweens::") + what + ": no engine is running");
    return m;
}
}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    TweenManager* m = ManagerFor("To");
    return m ? m->To(std::move(getter), std::move(setter), endValue, duration) : Tween();
}

Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    TweenManager* m = ManagerFor("DelayedCall");
    return m ? m->DelayedCall(seconds, std::move(callback), ignoreTimeScale) : Tween();
}

engine::Sequence Sequence() {
    TweenManager* m = ManagerFor("Sequence");
    return m ? m->NewSequence() : engine::Sequence();
}

int Kill(const Component* target, bool complete) {
    TweenManager* m = Manager();
    return m ? m->Kill(target, complete) : 0;
}

int KillById(std::string_view id, bool complete) {
    TweenManager* m = Manager();
    return m ? m->KillById(id, complete) : 0;
}

int RestartById(std::string_view id) {
    TweenManager* m = Manager();
    return m ? m->RestartById(id) : 0;
}

int RestartById(const Component* target, std::string_view id) {
    TweenManager* m = Manager();
    return m ? m->RestartById(target, id) : 0;
}

}  // namespace Tweens

}  // namespace engine
