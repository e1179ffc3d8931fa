/*
 * Implements the handles through which callers control tweens and build sequences. A handle holds
 * an id, not a pointer, and each call resolves it through the manager; when that yields nothing,
 * the call has no effect. Most controls are refused for a tween inside a sequence. Building a
 * sequence moves child tweens out of the manager into a list of timed items, with duration and
 * lastStart marking where the next one goes.
 */
#include "engine/Tween.hpp"

#include <cmath>

#include "SequenceCore.hpp"
#include "engine/Component.hpp"
#include "engine/Log.hpp"
#include "engine/Sequence.hpp"
#include "engine/TweenManager.hpp"

namespace engine {

namespace {
// Controls that belong to the sequence for a tween placed in one.
bool Controllable(const detail::TweenCore& c, const char* what) {
    if (!c.parent) return true;
    Log::Error(std::string("Tween.") + what + ": a tween inside a sequence is controlled by its sequence");
    return false;
}
}  // namespace

// The result is looked up afresh on each call and should not be kept, since the core may be gone
// by the next one.
detail::TweenCore* TweenBase::Core() const {
    TweenManager* m = TweenManager::Of(id_);
    return m ? m->Resolve(id_) : nullptr;
}

bool TweenBase::IsActive() const {
    return Core() != nullptr;
}

bool TweenBase::IsPlaying() const {
    const detail::TweenCore* c = Core();
    return c && c->playing && !c->complete;
}

void TweenBase::Kill(bool complete) {
    detail::TweenCore* c = Core();
    if (c && Controllable(*c, "Kill")) c->manager->KillCore(*c, complete);
}

void TweenBase::Complete() {
    detail::TweenCore* c = Core();
    if (c && Controllable(*c, "Complete")) c->manager->CompleteCore(*c);
}

void TweenBase::Restart() {
    detail::TweenCore* c = Core();
    if (c && Controllable(*c, "Restart")) c->manager->RestartCore(*c);
}

void TweenBase::Pause() {
    detail::TweenCore* c = Core();
    if (c && Controllable(*c, "Pause")) c->playing = false;
}

void TweenBase::Play() {
    detail::TweenCore* c = Core();
    if (c && Controllable(*c, "Play")) c->playing = true;
}

void TweenBase::SetDelayImpl(float seconds) {
    detail::TweenCore* c = Core();
    if (!c || !Controllable(*c, "SetDelay")) return;
    // Written so that NaN, like a negative delay, becomes 0.
    c->delay = seconds > 0.0f ? seconds : 0.0f;
}

void TweenBase::SetLoopsImpl(int loops, LoopType type) {
    detail::TweenCore* c = Core();
    if (!c || !Controllable(*c, "SetLoops")) return;
    // Any negative count means endless and is stored as -1, while 0 is taken as one play.
    c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    c->loopType = type;
}

// Unlike the other setters, this one also works on a tween inside a sequence.
void TweenBase::SetTargetImpl(Component* target) {
    if (detail::TweenCore* c = Core()) c->target = Ref<Component>(target);
}

// ---- sequences -------------------------------------------------------------------------------

namespace {
detail::SequenceCore* BuildableSequence(detail::TweenCore* c, const char* what) {
    if (!c) return nullptr;
    if (!c->IsSequence()) return nullptr;
    // Items added later would change the duration under a running timeline, or under a parent that
    // has already placed this sequence by its length.
    if (c->started || c->elapsed > 0 || c->parent) {
        Log::Error(std::string("Sequence.") + what + ": a sequence is built before it starts");
        return nullptr;
    }
    return static_cast<detail::SequenceCore*>(c);
}
}  // namespace

void Sequence::Add(Place place, float at, const TweenBase& tween) {
    detail::SequenceCore* seq = BuildableSequence(Core(), "Append");
    detail::TweenCore* child = tween.Core();
    // Both lookups come before ownership moves, so a refused sequence leaves the tween with its
    // manager.
    if (!seq || !child) return;
    std::unique_ptr<detail::TweenCore> owned = seq->manager->TakeForSequence(*child, *seq);
    if (!owned) return;
    // Must come before TotalDuration is read, because the sequence needs a finite length to place
    // what follows.
    if (owned->loops < 0) {
        Log::Error("Sequence: a tween with endless loops plays once inside a sequence");
        owned->loops = 1;
    }
    owned->parent = seq;
    const double length = owned->TotalDuration();
    double start = 0;
    switch (place) {
        case Place::End:
            start = seq->duration;
            break;
        case Place::WithLast:
            // Starts together with the item added last. After appending 2 and 1 second tweens, a
            // joined 3 second tween starts at 2 and extends the sequence to 5.
            start = seq->lastStart;
            break;
        case Place::At:
            start = at > 0.0f ? at : 0.0f;
            break;
    }
    seq->lastStart = start;
    // A joined or inserted tween may end before the current end, which must then stay.
    seq->duration = std::max(seq->duration, static_cast<float>(start + length));
    detail::SequenceCore::Item item;
    item.at = start;
    item.tween = std::move(owned);
    seq->items.push_back(std::move(item));
}

Sequence& Sequence::Append(const TweenBase& tween) {
    Add(Place::End, 0, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenBase& tween) {
    Add(Place::WithLast, 0, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenBase& tween) {
    Add(Place::At, atSeconds, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (detail::SequenceCore* seq = BuildableSequence(Core(), "AppendInterval")) {
        // Set to where the gap begins: after an interval of 1 at duration 2, Join places a tween
        // at 2 and Append at 3.
        seq->lastStart = seq->duration;
        if (seconds > 0.0f) seq->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (detail::SequenceCore* seq = BuildableSequence(Core(), "AppendCallback")) {
        detail::SequenceCore::Item item;
        // A callback takes no time, so a tween appended next starts at the same moment; the
        // callback comes first in the list and fires before it.
        item.at = seq->duration;
        item.callback = std::move(callback);
        seq->lastStart = seq->duration;
        seq->items.push_back(std::move(item));
    }
    return *this;
}

}  // namespace engine
