/*
 * Runs registered methods of behaviours after a delay. Behaviour::Invoke looks the method up by
 * name and hands it to the InvokeScheduler, whose hook walks the entries and calls those that are
 * due. An entry holds the target's object id, not a pointer, so a behaviour may be destroyed while
 * its calls are pending. Finished and cancelled entries are only marked done; Compact erases them
 * once no walk is in progress.
 */
#include "engine/Invoke.hpp"

#include <algorithm>

#include "engine/Component.hpp"
#include "engine/Guard.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Time.hpp"

namespace engine {

namespace {
// Tolerance for comparing accumulated frame times against the scheduled time (as routines do).
constexpr double kTimeSlack = 1e-6;

InvokeScheduler* Scheduler() {
    Engine* e = Engine::Current();
    return e ? &e->Get<InvokeScheduler>() : nullptr;
}
// Callers take null as nothing pending: CancelInvoke then does nothing and IsInvoking returns
// false.
InvokeScheduler* ExistingScheduler() {
    Engine* e = Engine::Current();
    return e ? e->Find<InvokeScheduler>() : nullptr;
}
}  // namespace

InvokeScheduler::InvokeScheduler(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(HookSlot::Invokes, "Invoke", [this] { RunDue(); });
}

// The hook's lambda holds this, so it must not outlive the scheduler.
InvokeScheduler::~InvokeScheduler() {
    engine_.RemoveHook(hook_);
}

// A negative delay counts as zero: -1 at time 5.0 is due at 5.0. The entry keeps the address of
// method, which must stay valid until the call has run or been cancelled.
void InvokeScheduler::Schedule(const Behaviour& target, const MethodInfo& method, float seconds) {
    entries_.push_back({target.id(), &method, Time::timeAsDouble + std::max(0.0f, seconds), false});
}

// Marks rather than erases, because an invoked method may cancel from inside RunDue, whose loop
// relies on stable indexes.
void InvokeScheduler::Cancel(const Behaviour& target) {
    for (Entry& e : entries_)
        if (e.target == target.id()) e.done = true;
    Compact();
}

void InvokeScheduler::Cancel(const Behaviour& target, std::string_view method) {
    for (Entry& e : entries_)
        if (e.target == target.id() && e.method->name() == method) e.done = true;
    Compact();
}

bool InvokeScheduler::Live(const Entry& e) const {
    if (e.done) return false;
    auto* b = dynamic_cast<Behaviour*>(Object::Resolve(e.target));
    return b && !b->IsDestroying();
}

bool InvokeScheduler::IsInvoking(const Behaviour& target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.target == target.id() && Live(e); });
}

bool InvokeScheduler::IsInvoking(const Behaviour& target, std::string_view method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.target == target.id() && e.method->name() == method && Live(e);
    });
}

size_t InvokeScheduler::PendingCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return Live(e); }));
}

void InvokeScheduler::RunDue() {
    running_ = true;
    // Calls scheduled while these run are appended and wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].done) continue;
        auto* b = dynamic_cast<Behaviour*>(Object::Resolve(entries_[i].target));
        if (!b || b->IsDestroying()) {
            entries_[i].done = true;  // died with its behaviour
            continue;
        }
        // A call due at 2.0 runs at clock 1.9999995: with the slack that is 2.0000005, no longer
        // below the due time.
        if (Time::timeAsDouble + kTimeSlack < entries_[i].due) continue;
        // Marked before the call, so that IsInvoking inside the method no longer counts this one;
        // a method that invokes itself again adds a fresh entry.
        entries_[i].done = true;
        // Copied out because the method may schedule more calls, and the append can reallocate
        // entries_.
        const MethodInfo* m = entries_[i].method;
        Guarded([&] { return "Invoke " + m->name(); }, [&] { m->Invoke(*b, EventArg{}); });
    }
    running_ = false;
    Compact();
}

void InvokeScheduler::Compact() {
    if (running_) return;  // RunDue compacts when it is done
    std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

// ---- Behaviour ------------------------------------------------------------------------------

void Behaviour::Invoke(const std::string& method, float seconds) {
    const TypeInfo* type = Registry::Instance().FindFor(*this);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    // RunDue passes an empty EventArg, so only methods without an argument qualify.
    if (!m || m->argKind() != ArgKind::None) {
        Log::Error("Trying to Invoke method: " + (type ? type->name() : TypeName(typeid(*this))) + "." +
                   method + " couldn't be called.");
        return;
    }
    InvokeScheduler* s = Scheduler();
    if (!s) {
        Log::Error("Invoke(\"" + method + "\"): no engine is running");
        return;
    }
    s->Schedule(*this, *m, seconds);
}

void Behaviour::CancelInvoke() {
    if (InvokeScheduler* s = ExistingScheduler()) s->Cancel(*this);
}

void Behaviour::CancelInvoke(const std::string& method) {
    if (InvokeScheduler* s = ExistingScheduler()) s->Cancel(*this, method);
}

bool Behaviour::IsInvoking() const {
    InvokeScheduler* s = ExistingScheduler();
    return s && s->IsInvoking(*this);
}

bool Behaviour::IsInvoking(const std::string& method) const {
    InvokeScheduler* s = ExistingScheduler();
    return s && s->IsInvoking(*this, method);
}

}  // namespace engine
