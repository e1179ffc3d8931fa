#pragma once
// Delayed calls of a behaviour's described no-argument operations by name, on scaled game time
// (Behaviour::Invoke, CancelInvoke, IsInvoking). Due calls run in frame step 7, in the order they
// were scheduled; a call scheduled while they run waits for the next frame. A call is due on the
// first frame whose time has reached the scheduled time. Calls die with their behaviour (they
// also run while it is disabled or its object inactive). Each call runs inside the engine guard.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"

namespace engine {

class Behaviour;
class MethodInfo;

class InvokeScheduler final : public Subsystem {
public:
    explicit InvokeScheduler(Engine& engine);
    ~InvokeScheduler() override;

    void Schedule(const Behaviour& target, const MethodInfo& method, float seconds);
    void Cancel(const Behaviour& target);
    void Cancel(const Behaviour& target, std::string_view method);
    bool IsInvoking(const Behaviour& target) const;
    bool IsInvoking(const Behaviour& target, std::string_view method) const;
    size_t PendingCount() const;

    // Frame step 7.
    void RunDue();

private:
    struct Entry {
        ObjectId target;
        const MethodInfo* method;
        double due;
        bool done;
    };
    bool Live(const Entry& e) const;
    void Compact();

    Engine& engine_;
    int hook_;
    std::vector<Entry> entries_;  // scheduling order
    bool running_ = false;
};

}  // namespace engine
