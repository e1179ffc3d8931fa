/*
 * Reads a text script of timed pointer gestures and plays it into Input. Parse makes one gesture
 * from each line and sorts them by time. Feed takes the current time, queues the events of
 * gestures that have come due, and keeps taps and drags in active_ until their release. A point is
 * either pixels or an object path, and a path is looked up only when its gesture starts.
 */
#include "engine/PointerScript.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Input.hpp"
#include "engine/TextFile.hpp"

namespace engine {

namespace {
// Accepts a token only as a whole: stod alone would read "1.5abc" as 1.5, which the length test
// refuses. Infinity and NaN parse but are refused too, and stod's exceptions for text or overflow
// become false.
bool ReadDouble(std::istringstream& in, double& out) {
    std::string tok;
    if (!(in >> tok)) return false;
    try {
        size_t used = 0;
        out = std::stod(tok, &used);
        return used == tok.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// False with `outOfRange` set when the point is numbers a float cannot hold.
bool ReadPoint(std::istringstream& in, PointerScript::Point& p, bool& outOfRange) {
    outOfRange = false;
    std::string first;
    if (!(in >> first)) return false;
    // The path ends at the first white space, so an object with a space in its path cannot be
    // named here.
    if (first[0] == '@') {
        p.objectPath = first.substr(1);
        return !p.objectPath.empty();
    }
    // x is in the token already taken from the line, while y is still to be read from the line
    // itself.
    std::istringstream one(first);
    double x, y;
    if (!ReadDouble(one, x) || !ReadDouble(in, y)) return false;
    p.pixels = Vector2{static_cast<float>(x), static_cast<float>(y)};
    // A coordinate past the float range would become infinity on the way to the pointer.
    outOfRange = !std::isfinite(p.pixels->x) || !std::isfinite(p.pixels->y);
    return !outOfRange;
}
}  // namespace

std::optional<PointerScript> PointerScript::Parse(const std::string& text, std::string& error) {
    PointerScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment-only lines are skipped, so the number in an error
        // matches the file.
        ++lineNo;
        auto hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string first;
        if (!(in >> first)) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        // As an example, "0.5 drag 100 200 @/Panel 0.3" gives at 0.5, from (100, 200), a to with
        // the path "/Panel" and duration 0.3. Whatever follows the last expected token is an
        // error.
        Gesture g;
        g.line = lineNo;
        std::istringstream t(first);
        if (!ReadDouble(t, g.at) || g.at < 0) return fail("expected a time in seconds, got '" + first + "'");
        std::string verb;
        if (!(in >> verb)) return fail("missing gesture");
        if (verb == "press")
            g.kind = Kind::Press;
        else if (verb == "move")
            g.kind = Kind::Move;
        else if (verb == "release")
            g.kind = Kind::Release;
        else if (verb == "tap")
            g.kind = Kind::Tap;
        else if (verb == "drag")
            g.kind = Kind::Drag;
        else
            return fail("unknown gesture '" + verb + "'");
        bool outOfRange = false;
        const char* range = "a coordinate is beyond the range of screen positions";
        if (!ReadPoint(in, g.from, outOfRange))
            return fail(outOfRange ? range : "expected a point (X Y or @/Path)");
        if (g.kind == Kind::Drag) {
            if (!ReadPoint(in, g.to, outOfRange))
                return fail(outOfRange ? range : "expected the drag's end point");
            if (!ReadDouble(in, g.duration) || g.duration < 0) return fail("expected the drag's duration");
        }
        std::string extra;
        if (in >> extra) return fail("unexpected '" + extra + "'");
        script.gestures_.push_back(std::move(g));
    }
    // Feed stops at the first gesture still in the future, so it needs them in time order. The
    // sort is stable so that a press and a release written for the same time keep their order in
    // the file.
    std::stable_sort(script.gestures_.begin(), script.gestures_.end(),
                     [](const Gesture& a, const Gesture& b) { return a.at < b.at; });
    return script;
}

std::optional<PointerScript> PointerScript::Load(const std::string& file, std::string& error) {
    std::string text, why;
    if (!ReadTextFile(file, kMaxBytes, text, why)) {
        error = "cannot read script '" + file + "': " + why;
        return std::nullopt;
    }
    auto s = Parse(text, error);
    if (!s) error = file + ": " + error;
    return s;
}

std::optional<Vector2> PointerScript::Resolve(const Point& p, int line, std::string& error) const {
    // Pixel points need no resolver, so a script without object paths runs even when none is set.
    if (p.pixels) return p.pixels;
    if (!resolver_) {
        error = "line " + std::to_string(line) + ": '@" + p.objectPath +
                "' needs object positions on screen, which this build cannot compute yet";
        return std::nullopt;
    }
    auto pos = resolver_(p.objectPath);
    if (!pos)
        error = "line " + std::to_string(line) + ": no object '" + p.objectPath + "' on screen at this time";
    return pos;
}

// Expects times that do not go backwards. On false, error names the script line, and next_ has
// already moved past the failing gesture.
bool PointerScript::Feed(double now, std::string& error) {
    // Gestures already under way: taps release one frame after their press; drags move along
    // their line each frame and release at the end. Finished ones are dropped in one pass, so
    // that many gestures in one frame cost time linear in their number.
    auto finished = [now](const Active& a) {
        const Gesture& g = a.g;
        if (g.kind == Kind::Tap) {
            Input::QueueRelease(a.from);
            return true;
        }
        // A drag from (100, 0) to (300, 0) at 2.0 lasting 0.5 is at t 0.5 and x 200 when now is
        // 2.25. At 2.7 the clamp gives 1, so the last move and the release land on the end point.
        // A zero duration counts as complete, which also avoids dividing by it.
        double t = g.duration <= 0 ? 1.0 : std::clamp((now - g.at) / g.duration, 0.0, 1.0);
        Vector2 p = Vector2::Lerp(a.from, a.to, static_cast<float>(t));
        Input::QueueMove(p);
        if (t < 1.0) return false;
        Input::QueueRelease(p);
        return true;
    };
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i)
        if (!finished(active_[i])) active_[kept++] = std::move(active_[i]);
    active_.resize(kept);
    // Runs after the pass above, so a tap or drag started here is first advanced by the next Feed
    // and its press and release fall in different calls. The small margin lets a time that is a
    // rounding error short still count.
    while (next_ < gestures_.size() && gestures_[next_].at <= now + 1e-9) {
        const Gesture& g = gestures_[next_++];
        auto from = Resolve(g.from, g.line, error);
        if (!from) return false;
        switch (g.kind) {
            case Kind::Press:
                Input::QueuePress(*from);
                break;
            case Kind::Move:
                Input::QueueMove(*from);
                break;
            case Kind::Release:
                Input::QueueRelease(*from);
                break;
            case Kind::Tap:
                Input::QueuePress(*from);
                active_.push_back({g, *from, *from, true});
                break;
            case Kind::Drag: {
                // Both ends are resolved before the press is queued, so a drag with a missing end
                // leaves no button held. They stay fixed from here on, even if the objects move.
                auto to = Resolve(g.to, g.line, error);
                if (!to) return false;
                Input::QueuePress(*from);
                active_.push_back({g, *from, *to, true});
                break;
            }
        }
    }
    return true;
}

}  // namespace engine
