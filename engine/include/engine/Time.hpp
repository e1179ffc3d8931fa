#pragma once
// Game time, advanced once per frame by Engine::Tick. Main thread only.
namespace engine {

struct Time {
    static inline float deltaTime = 0;  // scaled; fixedDeltaTime inside FixedUpdate
    static inline float unscaledDeltaTime = 0;
    static inline float time = 0;  // scaled seconds since start
    static inline float unscaledTime = 0;
    static inline double timeAsDouble = 0;
    static inline double unscaledTimeAsDouble = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // a long stall never turns into a jump
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = 0;
        timeAsDouble = unscaledTimeAsDouble = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
