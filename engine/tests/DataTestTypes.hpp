/*
 * Sample records and components carry a static Describe that hands their members to a TypeBuilder
 * under string names, and RegisterTestTypes enters those types in a Registry. From then on a
 * member can be reached by its name as well as directly in C++. Probe also acts as a recorder: its
 * lifecycle overrides append to the shared Journal, while its operations append to its own calls
 * list. The Journal lives as long as the process and nothing here empties it, so a test that
 * compares it whole must clear it first.
 */
#pragma once
// Components and records used by the data-layer tests: between them they hold every kind of
// field the registry supports.
#include <string>
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Template.hpp"
#include "engine/Transform.hpp"

namespace datatest {

using namespace engine;

// Lifecycle calls of every Probe, in order ("Awake Name", "OnEnable Name", ...).
inline std::vector<std::string>& Journal() {
    // Built on the first call and, the function being inline, shared by every source file that
    // includes this header. The reference returned lets a caller clear it.
    static std::vector<std::string> j;
    return j;
}

// The gap before 7 makes the value of Far differ from its position, 2, so code that confuses the
// two gives a visibly wrong result.
enum class Mode { Idle = 0, Move = 1, Far = 7 };

// Probe holds this record both singly and in a vector, so a reference, a list of references and an
// event also occur one level down inside another type.
struct Step {
    Mode mode = Mode::Idle;
    int count = 0;
    // A default other than zero tells a field left alone from one written as zero, and 0.5 is
    // exact in binary, so it compares without a tolerance.
    float weight = 0.5f;
    std::string label;
    Ref<Transform> where;
    std::vector<Ref<SceneObject>> shows;
    Event<> done;

    static void Describe(TypeBuilder<Step>& t) {
        t.Field("mode", &Step::mode);
        t.Field("count", &Step::count);
        t.Field("weight", &Step::weight);
        t.Field("label", &Step::label);
        t.Field("where", &Step::where);
        t.Field("shows", &Step::shows);
        t.Field("done", &Step::done);
    }
};

// A settings-like record with a base record.
struct BaseSettings {
    std::string version = "1.0";
    static void Describe(TypeBuilder<BaseSettings>& t) { t.Field("version", &BaseSettings::version); }
};
// Describe lists just the fields added here. The link to version is the BaseSettings argument
// given when this type is registered.
struct NetSettings : BaseSettings {
    std::string androidKey;
    int retries = 3;
    std::vector<double> weights;
    static void Describe(TypeBuilder<NetSettings>& t) {
        t.Field("androidKey", &NetSettings::androidKey);
        t.Field("retries", &NetSettings::retries);
        t.Field("weights", &NetSettings::weights);
    }
};

class Probe : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Vector2 v2;
    Vector3 v3;
    Color color;
    Mode mode = Mode::Idle;
    std::vector<int> ints;
    std::vector<std::string> names;
    std::vector<Vector3> points;
    // std::vector<bool> packs its bits and hands out proxy objects instead of bool references, so
    // generic code that takes elements by reference doesn't fit it.
    std::vector<bool> toggles;
    std::vector<Mode> modes;
    std::vector<AssetPtr<AudioClip>> clips;
    // The elements are lists themselves, so whatever handles a list has to work recursively.
    std::vector<std::vector<int>> grid;
    std::vector<Step> steps;
    Step single;
    Ref<SceneObject> other;
    Ref<Transform> otherTransform;
    Ref<Probe> otherProbe;
    std::vector<Ref<Transform>> path;
    AssetPtr<Sprite> sprite;
    AssetPtr<AudioClip> clip;
    AssetPtr<SkeletonData> skeleton;
    AssetPtr<RenderTexture> texture;
    AssetPtr<Template> prefab;
    Event<> onFire;
    Event<bool> onToggle;

    float alpha() const { return alpha_; }
    // Counting the writes lets a test tell a value that came through the setter from one that
    // didn't. The initial alpha of 1 isn't counted.
    void SetAlpha(float a) {
        alpha_ = a;
        ++alphaSets;
    }
    int alphaSets = 0;

    // Operations for events and Invoke; each call is recorded.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void SetFlag(bool b) { calls.push_back(std::string("SetFlag ") + (b ? "true" : "false")); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    // std::to_string writes six decimals, so Scale(1.5f) is recorded as "Scale 1.500000".
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Touch(SceneObject* o) { calls.push_back("Touch " + (o ? o->name() : std::string("null"))); }
    void Aim(Ref<Transform> t) { calls.push_back("Aim " + (t ? t->name() : std::string("null"))); }
    void Hear(AssetPtr<AudioClip> c) { calls.push_back("Hear " + (c ? c->path() : std::string("null"))); }
    // Throws before anything is recorded, so calls stays as it was.
    void Fail() { throw std::runtime_error("probe failure"); }

    // What Awake saw of the references, to show they are wired before any code runs.
    std::string sawInAwake;

    void Awake() override {
        Journal().push_back("Awake " + name());
        // The dash marks an unset reference and so differs from a referenced Probe whose label is
        // empty.
        sawInAwake = otherProbe ? otherProbe->label : std::string("-");
    }
    void OnEnable() override { Journal().push_back("OnEnable " + name()); }
    void OnDisable() override { Journal().push_back("OnDisable " + name()); }

    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("flag", &Probe::flag);
        t.Field("count", &Probe::count);
        t.Field("speed", &Probe::speed);
        t.Field("precise", &Probe::precise);
        t.Field("label", &Probe::label);
        t.Field("v2", &Probe::v2);
        t.Field("v3", &Probe::v3);
        t.Field("color", &Probe::color);
        t.Field("mode", &Probe::mode);
        t.Field("ints", &Probe::ints);
        t.Field("names", &Probe::names);
        t.Field("points", &Probe::points);
        t.Field("toggles", &Probe::toggles);
        t.Field("modes", &Probe::modes);
        t.Field("clips", &Probe::clips);
        t.Field("grid", &Probe::grid);
        t.Field("steps", &Probe::steps);
        t.Field("single", &Probe::single);
        t.Field("other", &Probe::other);
        t.Field("otherTransform", &Probe::otherTransform);
        t.Field("otherProbe", &Probe::otherProbe);
        t.Field("path", &Probe::path);
        t.Field("sprite", &Probe::sprite);
        t.Field("clip", &Probe::clip);
        t.Field("skeleton", &Probe::skeleton);
        t.Field("texture", &Probe::texture);
        t.Field("prefab", &Probe::prefab);
        t.Field("onFire", &Probe::onFire);
        t.Field("onToggle", &Probe::onToggle);
        // Registered as a getter and setter pair, so a write by name runs SetAlpha and raises
        // alphaSets.
        t.Property("alpha", &Probe::alpha, &Probe::SetAlpha);
        t.Method("Ping", &Probe::Ping);
        t.Method("SetFlag", &Probe::SetFlag);
        t.Method("Add", &Probe::Add);
        t.Method("Scale", &Probe::Scale);
        t.Method("Say", &Probe::Say);
        t.Method("Touch", &Probe::Touch);
        t.Method("Aim", &Probe::Aim);
        t.Method("Hear", &Probe::Hear);
        t.Method("Fail", &Probe::Fail);
    }

private:
    float alpha_ = 1;
};

// Derives from Probe without describing anything new but one field and one override.
class LoudProbe : public Probe {
public:
    int volume = 5;
    // Ping isn't virtual: a direct C++ call to Ping on a LoudProbe still records "Ping", while the
    // operation registered as "Ping" records "Ping2".
    void Ping2() { calls.push_back("Ping2"); }
    static void Describe(TypeBuilder<LoudProbe>& t) {
        t.Field("volume", &LoudProbe::volume);
        t.Method("Ping", &LoudProbe::Ping2);  // replaces the inherited operation of that name
    }
};

// A plain component (not a behaviour).
class Marker : public Component {
public:
    std::string note;
    static void Describe(TypeBuilder<Marker>& t) { t.Field("note", &Marker::note); }
};

// A component the registry does not know.
class Stranger : public Behaviour {};

// The engine's types go in first, and a base declared here goes in ahead of the type that names
// it: BaseSettings before NetSettings, Probe before LoudProbe. Keep that order when adding types.
// Stranger is left out on purpose, so don't add it.
inline void RegisterTestTypes(Registry& r = Registry::Instance()) {
    RegisterEngineTypes(r);
    r.Register<Step>("Step");
    r.Register<BaseSettings>("BaseSettings");
    r.Register<NetSettings, BaseSettings>("NetSettings");
    r.Register<Probe, Behaviour>("Probe");
    r.Register<LoudProbe, Probe>("LoudProbe");
    r.Register<Marker, Component>("Marker");
}

}  // namespace datatest
