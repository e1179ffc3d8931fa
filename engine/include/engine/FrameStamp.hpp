#pragma once
// The current frame's game time and number, readable from any thread. The engine sets them once
// per frame, after time advances; code that may run off the main thread (the simulated SDKs'
// journals and timers, log lines) reads this instead of Time, which is the main thread's alone.
namespace engine {

struct FrameStamp {
    double time = 0;  // scaled game time (Time::timeAsDouble) of the frame
    int frame = 0;    // Time::frameCount of the frame

    static FrameStamp Current();
    // Also the stamp of log lines written from now on.
    static void Set(double time, int frame);
};

}  // namespace engine
