#pragma once
// The screen in pixels; set by the front end, or by a test to try other shapes.
namespace engine {

struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
    static inline float dpi = 420.0f;
    static void SetSize(int w, int h) {
        width = w;
        height = h;
    }
};

}  // namespace engine
