#include "engine/PointerScript.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Input.hpp"

namespace engine {

namespace {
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

bool ReadPoint(std::istringstream& in, PointerScript::Point& p) {
    std::string first;
    if (!(in >> first)) return false;
    if (first[0] == '@') {
        p.objectPath = first.substr(1);
        return !p.objectPath.empty();
    }
    std::istringstream one(first);
    double x, y;
    if (!ReadDouble(one, x) || !ReadDouble(in, y)) return false;
    p.pixels = Vector2{static_cast<float>(x), static_cast<float>(y)};
    return true;
}
}  // namespace

std::optional<PointerScript> PointerScript::Parse(const std::string& text, std::string& error) {
    PointerScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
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
        if (!ReadPoint(in, g.from)) return fail("expected a point (X Y or @/Path)");
        if (g.kind == Kind::Drag) {
            if (!ReadPoint(in, g.to)) return fail("expected the drag's end point");
            if (!ReadDouble(in, g.duration) || g.duration < 0) return fail("expected the drag's duration");
        }
        std::string extra;
        if (in >> extra) return fail("unexpected '" + extra + "'");
        script.gestures_.push_back(std::move(g));
    }
    std::stable_sort(script.gestures_.begin(), script.gestures_.end(),
                     [](const Gesture& a, const Gesture& b) { return a.at < b.at; });
    return script;
}

std::optional<PointerScript> PointerScript::Load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read script '" + file + "'";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto s = Parse(ss.str(), error);
    if (!s) error = file + ": " + error;
    return s;
}

std::optional<Vector2> PointerScript::Resolve(const Point& p, int line, std::string& error) const {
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

bool PointerScript::Feed(double now, std::string& error) {
    // Gestures already under way: taps release one frame after their press; drags move along
    // their line each frame and release at the end.
    for (auto it = active_.begin(); it != active_.end();) {
        const Gesture& g = it->g;
        if (g.kind == Kind::Tap) {
            Input::QueueRelease(it->from);
            it = active_.erase(it);
            continue;
        }
        double t = g.duration <= 0 ? 1.0 : std::clamp((now - g.at) / g.duration, 0.0, 1.0);
        Vector2 p = Vector2::Lerp(it->from, it->to, static_cast<float>(t));
        if (t >= 1.0) {
            Input::QueueMove(p);
            Input::QueueRelease(p);
            it = active_.erase(it);
        } else {
            Input::QueueMove(p);
            ++it;
        }
    }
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
