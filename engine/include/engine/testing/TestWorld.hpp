#pragma once
// A fresh engine for one test: its own scene, a fixed frame time, a settable clock, captured log,
// settable reachability and screen size, and helpers to step frames or seconds. Every registered
// reset of process-wide state (engine/ProcessState.hpp: time, input, application, prefs,
// resources, and what the other libraries register) runs on construction and again on
// destruction, so the preferences store is a fresh in-memory one and the resource cache is
// empty; random is seeded with 0, the engine's types are registered and the scene loader
// installed. Templates can come from inline JSON or a test content folder.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Application.hpp"
#include "engine/Clock.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Math.hpp"
#include "engine/Scene.hpp"
#include "engine/Template.hpp"

namespace engine::testing {

class TestWorld {
public:
    explicit TestWorld(float fps = 60.0f);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    LogCapture& log() { return *log_; }
    ManualClock& clock() { return *clock_; }

    float dt() const { return dt_; }
    void SetFps(float fps) { dt_ = 1.0f / fps; }
    // Each step also moves the wall clock by the frame time, as on a device.
    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of frame time has passed.
    void StepSeconds(double seconds);
    // Steps until the predicate holds; false if it did not within maxSeconds.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 60.0);

    void SetReachable(bool reachable);
    void SetScreenSize(int width, int height);

    SceneObject* Create(const std::string& name, SceneObject* parent = nullptr) {
        return scene().CreateObject(name, parent ? parent->transform() : nullptr);
    }

    // A template compiled from inline JSON; `file` names it in error messages. Null when it is
    // refused (the error is logged, and stored in `error` when given).
    std::shared_ptr<Template> TemplateFromJson(const std::string& json,
                                               const std::string& file = "inline.json",
                                               std::string* error = nullptr);
    // Compiles and instantiates under `parent`; null when refused.
    SceneObject* InstantiateJson(const std::string& json, SceneObject* parent = nullptr,
                                 const std::string& file = "inline.json");
    // Points Resources at a content folder for the life of this world (and empties its cache).
    void UseContent(const std::string& root);

private:
    std::unique_ptr<LogCapture> log_;
    std::shared_ptr<ManualClock> clock_;
    std::unique_ptr<Engine> engine_;
    float dt_;

    // ---- pointer and physics ---------------------------------------------------------------
public:
    // Press, Move and Release queue one pointer event for the next frame (Step samples it), so
    // a test can also report several in one frame. Screen pixels, origin at the bottom left.
    void Press(float x, float y);
    void Move(float x, float y);
    void Release();  // where the pointer was last put
    // A press, one frame, the release, one frame.
    void Tap(float x, float y);
    // A press at the first point and a frame; then frames for `seconds`, moving along the path
    // at an even speed; the last of them also releases at the path's end.
    void Drag(const std::vector<Vector2>& path, float seconds);
    // Fixed physics steps alone (sync, step, events), outside any frame: no FixedUpdate, no
    // flush of destroyed objects.
    void StepPhysics(int steps = 1);

private:
    Vector2 pointer_;
};

// Sets RIDDLES_CONTENT to the repository's content folder (compiled in) unless it is set already,
// so that test programs and benchmarks run by hand from the build folder as they do under CTest.
// The test programs' main calls it; so does every TestWorld.
void DefaultContentToRepository();

// The object a test expects to be there; a missing one fails the test by throwing (and keeps
// optimised builds from warning about a null that cannot come).
template <class T>
T& Must(T* p) {
    if (!p) throw std::runtime_error(std::string("missing ") + typeid(T).name());
    return *p;
}

// A fresh folder under the system's temporary folder, removed with its contents at destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes `contents` to a path relative to the folder, creating folders on the way; returns
    // the file's full path.
    std::string Write(const std::string& relative, const std::string& contents) const;

private:
    std::string path_;
};

}  // namespace engine::testing
