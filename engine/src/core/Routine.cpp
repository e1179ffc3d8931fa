/*
 * Runs coroutines step by step over many frames. Awaiting something stores a WaitState in the
 * routine's promise; RunDue and RunEndOfFrame resume the routines whose wait is over, and Finish
 * resumes a parent whose child has ended. Finished entries stay in entries_ while a step is on the
 * stack and are erased by Compact or StopAll at depth zero, so references held by the callers
 * above remain valid.
 */
#include "engine/Routine.hpp"

#include <algorithm>

#include "engine/Component.hpp"
#include "engine/Guard.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

namespace engine {

namespace {
// Tolerance for comparing accumulated frame times against a wait's length.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// One started routine. h is null once the coroutine frame is destroyed, and running covers the
// time inside resume, when the frame must not be destroyed. A routine stopped during its own step
// is stopped first and finished only after the step returns.
struct RoutineScheduler::Entry {
    uint64_t id = 0;
    Routine::Handle h;
    ObjectId owner;
    std::string ownerName;
    // An id rather than a pointer, so a parent already erased is simply not found; 0 means there
    // is none.
    uint64_t parent = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

namespace detail {
WaitState MakeWait(WaitKind kind) {
    WaitState w;
    w.kind = kind;
    // IsDue compares this with the current frame, so a wait cannot end in the frame it began.
    w.frame = Time::frameCount;
    return w;
}

void BeginWait(Routine::Handle h, WaitState w) {
    h.promise().wait = std::move(w);
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    WaitState w = detail::MakeWait(WaitKind::Seconds);
    w.until = Time::timeAsDouble + seconds;
    detail::BeginWait(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    WaitState w = detail::MakeWait(WaitKind::RealtimeSeconds);
    w.until = Time::unscaledTimeAsDouble + seconds;
    detail::BeginWait(h, std::move(w));
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    WaitState w = detail::MakeWait(WaitKind::EndOfFrame);
    w.begunInEndOfFrame = h.promise().scheduler && h.promise().scheduler->InEndOfFrame();
    detail::BeginWait(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    WaitState w = detail::MakeWait(WaitKind::Until);
    w.predicate = predicate;
    detail::BeginWait(h, std::move(w));
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    WaitState w = detail::MakeWait(WaitKind::Until);
    auto p = predicate;
    // There is no separate kind for this wait: it becomes an Until wait on the negated predicate.
    w.predicate = [p] { return !p(); };
    detail::BeginWait(h, std::move(w));
}

// Returning false lets the parent go on without suspending, which happens for an empty routine and
// for a child that ends in its first step. The parent must already belong to a scheduler.
bool Routine::await_suspend(Handle parent) {
    RoutineScheduler* s = parent.promise().scheduler;
    Handle child = Release();
    if (!child) return false;
    return s->StartChild(child, parent);
}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    if (id == 0) return nullptr;
    // Entries are kept in start order, so ids are sorted.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->h = h;
    if (owner) {
        e->owner = owner->id();
        // Stored now because the owner may be gone by the time an error has to name it.
        e->ownerName = owner->name() + " (" + TypeName(typeid(*owner)) + ")";
    }
    // Set before Launch, since the first step may already await something that reads the scheduler
    // or the id.
    h.promise().scheduler = this;
    h.promise().id = e->id;
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    uint64_t id = ref.id;
    // The first step runs before Start returns, up to the first wait, so the returned handle may
    // already belong to a finished routine.
    Launch(ref);
    return {id};
}

bool RoutineScheduler::StartChild(Routine::Handle child, Routine::Handle parent) {
    Entry* p = Find(parent.promise().id);
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->h = child;
    if (p) {
        e->owner = p->owner;
        e->ownerName = p->ownerName;
        e->parent = p->id;
    }
    child.promise().scheduler = this;
    child.promise().id = e->id;
    WaitState w = detail::MakeWait(WaitKind::Child);
    w.child = e->id;
    parent.promise().wait = std::move(w);
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    Launch(ref);
    // A child that ended at once lets the parent go on without suspending.
    if (ref.finished) {
        parent.promise().wait = {};
        return false;
    }
    return true;
}

void RoutineScheduler::Launch(Entry& e) {
    Resume(e);
}

void RoutineScheduler::Resume(Entry& e) {
    if (e.stopped || e.finished || !e.h) return;
    ++depth_;
    e.running = true;
    e.h.promise().wait = {};
    e.h.resume();
    e.running = false;
    --depth_;
    // The error lives in the coroutine frame, so it is copied out and logged before StopEntry
    // destroys that frame.
    if (auto err = e.h.promise().error) {
        e.h.promise().error = nullptr;
        LogCallbackException("Routine of " + e.ownerName, err);
        StopEntry(e);
        return;
    }
    if (e.stopped) {
        StopEntry(e);  // stopped from inside its own step: free the frame now that it is suspended
        return;
    }
    if (e.h.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    e.finished = true;
    // Destroyed before the parent resumes, so the child's locals are gone when the parent goes on.
    if (e.h && !e.running) {
        e.h.destroy();
        e.h = {};
    }
    if (Entry* p = Find(e.parent)) {
        // A parent still inside its own step is left alone: its child ended during StartChild,
        // which lets it continue by returning false. The wait is compared too, so that only a
        // parent waiting for this very child is resumed.
        if (!p->running && !p->stopped && !p->finished && p->h &&
            p->h.promise().wait.kind == WaitKind::Child && p->h.promise().wait.child == e.id) {
            Resume(*p);
        }
    }
}

void RoutineScheduler::StopEntry(Entry& e) {
    if (e.finished) return;
    e.stopped = true;
    // Destroying a coroutine while it runs is undefined, so a running one is only marked here and
    // Resume calls again once it has suspended.
    if (e.h && !e.running) {
        const WaitState& w = e.h.promise().wait;
        // Read before the destroy, because the wait is stored in the frame. Stopping a parent also
        // stops the child it waits for, and so on down the chain.
        uint64_t child = w.kind == WaitKind::Child ? w.child : 0;
        e.h.destroy();
        e.h = {};
        e.finished = true;
        if (Entry* c = Find(child)) StopEntry(*c);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = Find(handle.id)) StopEntry(*e);
}

void RoutineScheduler::StopAllOf(ObjectId owner) {
    // Walked by index because destroying a frame runs the destructors of its locals, and those may
    // start routines and grow the list.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.owner == owner) StopEntry(e);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    Entry* e = Find(handle.id);
    return e && !e->finished && !e->stopped;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return !e->finished && !e->stopped; }));
}

bool RoutineScheduler::IsDue(const Entry& e) const {
    const WaitState& w = e.h.promise().wait;
    if (Time::frameCount <= w.frame) return false;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            // A wait of 0.5 begun at 10.0 is due at 10.5. Summed frame times that only reach
            // 10.4999995 still count, which saves waiting another frame.
            return Time::timeAsDouble + kTimeSlack >= w.until;
        case WaitKind::RealtimeSeconds:
            return Time::unscaledTimeAsDouble + kTimeSlack >= w.until;
        case WaitKind::Until: {
            bool due = false;
            Guarded([&] { return "WaitUntil of " + e.ownerName; },
                    [&] { due = w.predicate && w.predicate(); });
            return due;
        }
        // End-of-frame waits are resumed by RunEndOfFrame and child waits by Finish, so neither is
        // due here.
        default:
            return false;
    }
}

void RoutineScheduler::RunDue() {
    // The size is read again each time, so routines started during the pass are visited too, but
    // IsDue turns them down because their waits began this frame.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.stopped || !e.h) continue;
        if (e.owner) {
            auto* b = dynamic_cast<Behaviour*>(Object::Resolve(e.owner));
            // Disabling a behaviour does not stop its routines; only its destruction or an
            // inactive object does.
            if (!b || b->IsDestroying() || !b->gameObject()->activeInHierarchy()) {
                StopEntry(e);
                continue;
            }
        }
        if (IsDue(e)) Resume(e);
    }
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    inEndOfFrame_ = true;
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.stopped || !e.h) continue;
        const WaitState& w = e.h.promise().wait;
        if (w.kind != WaitKind::EndOfFrame) continue;
        // A wait begun earlier in the frame ends now, but one begun in this stage waits for the
        // next frame. Otherwise a loop awaiting the end of frame could be resumed twice in one
        // frame.
        if (w.frame == Time::frameCount && w.begunInEndOfFrame) continue;
        Resume(e);
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_) {
        if (e->h && !e->running) {
            e->h.destroy();
            e->h = {};
        }
        e->finished = true;
    }
    // While a step is on the stack, Resume still uses its entry after the step returns, so the
    // entries have to stay.
    if (depth_ == 0) entries_.clear();
}

void RoutineScheduler::Compact() {
    if (depth_ != 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

}  // namespace engine
