#include "engine/FrameStamp.hpp"

#include <mutex>

#include "engine/Log.hpp"

namespace engine {

namespace {
// Both values under one lock, so a reader never gets one frame's time with another's number.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
FrameStamp& Stored() {
    static FrameStamp s;
    return s;
}
}  // namespace

FrameStamp FrameStamp::Current() {
    std::lock_guard lock(Mutex());
    return Stored();
}

void FrameStamp::Set(double time, int frame) {
    {
        std::lock_guard lock(Mutex());
        Stored() = {time, frame};
    }
    Log::SetTime(time);
}

}  // namespace engine
