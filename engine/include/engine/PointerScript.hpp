#pragma once
// A replayable pointer script, one gesture per line:
//   <seconds> press|move|release|tap POINT
//   <seconds> drag POINT POINT DURATION
// A POINT is "X Y" in screen pixels (origin bottom left) or "@/Path/To/Object", resolved when the
// gesture starts through a resolver the front end installs. '#' starts a comment. Times are
// seconds of unscaled frame time since the run began.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

class PointerScript {
public:
    enum class Kind { Press, Move, Release, Tap, Drag };
    struct Point {
        std::optional<Vector2> pixels;
        std::string objectPath;  // set for the "@" form
    };
    struct Gesture {
        double at = 0;
        Kind kind = Kind::Tap;
        Point from, to;
        double duration = 0;
        int line = 0;
    };

    // Parses the whole text; on a bad line returns nullopt with "line N: reason" in `error`.
    static std::optional<PointerScript> Parse(const std::string& text, std::string& error);
    // A regular file of at most kMaxBytes (a folder, a device or a pipe is refused).
    static std::optional<PointerScript> Load(const std::string& file, std::string& error);
    static constexpr size_t kMaxBytes = 64u << 20;

    // Maps "@/Path" to the object's screen position, or nullopt when there is no such object.
    using Resolver = std::function<std::optional<Vector2>(const std::string& path)>;
    void SetResolver(Resolver r) { resolver_ = std::move(r); }

    // Queues this frame's pointer events for a frame ending at `now`. False, with the reason in
    // `error`, when a gesture names an object that cannot be resolved.
    bool Feed(double now, std::string& error);
    bool Finished() const { return next_ >= gestures_.size() && active_.empty(); }
    const std::vector<Gesture>& gestures() const { return gestures_; }

private:
    struct Active {
        Gesture g;
        Vector2 from, to;
        bool pressed = false;
    };
    std::optional<Vector2> Resolve(const Point& p, int line, std::string& error) const;

    std::vector<Gesture> gestures_;
    size_t next_ = 0;
    std::vector<Active> active_;
    Resolver resolver_;
};

}  // namespace engine
