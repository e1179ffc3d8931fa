// Cost of one fixed physics step of a busy scene: 300 bodies, 100 of them dynamic (boxes and
// circles falling into a walled pit), 150 static (walls, pegs, zones) and 50 kinematic
// stirrers sweeping to and fro; 50 of the static and kinematic ones are triggers (25 zones,
// 25 stirrers). The same scene runs through our layer (sync, step, write-back, events with a
// listener on every trigger) and through a bare b2World (step only), so the two medians of one
// run give the layer's overhead.
//
//   bench_physics --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
//
// Both run a fixed number of steps after the same warm-up, so every repetition covers the same
// stretch of simulated time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Collider2D.hpp"
#include "engine/Core.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/testing/TestWorld.hpp"

namespace {

constexpr float kDt = 0.02f;
constexpr int kWarmUpSteps = 100;  // two seconds: the first bodies have landed
constexpr int kSteps = 2000;       // the same simulated span in every repetition

// The scene, described once for both worlds.
struct BodySpec {
    enum class Type { Static, StaticNoBody, Kinematic, Dynamic } type;
    enum class Shape { Box, Circle } shape;
    float x, y, w, h;  // h unused for circles (w is the radius)
    bool trigger;
    float vx;
};

std::vector<BodySpec> Scene() {
    using T = BodySpec::Type;
    using S = BodySpec::Shape;
    std::vector<BodySpec> out;
    // Walls.
    out.push_back({T::StaticNoBody, S::Box, 0, -20, 42, 1, false, 0});
    out.push_back({T::StaticNoBody, S::Box, -20.5f, 0, 1, 42, false, 0});
    out.push_back({T::StaticNoBody, S::Box, 20.5f, 0, 1, 42, false, 0});
    out.push_back({T::StaticNoBody, S::Box, 0, 20.5f, 42, 1, false, 0});
    // 121 pegs in the middle band, half of them with a static body.
    for (int i = 0; i < 121; ++i) {
        float x = -16.5f + static_cast<float>(i % 11) * 3.3f + (i / 11 % 2 ? 1.6f : 0.0f);
        float y = -2.0f + static_cast<float>(i / 11) * 1.6f;
        out.push_back({i % 2 ? T::Static : T::StaticNoBody, S::Box, x, y, 0.5f, 0.5f, false, 0});
    }
    // 25 zones on the floor.
    for (int i = 0; i < 25; ++i)
        out.push_back({i % 2 ? T::Static : T::StaticNoBody, S::Box, -18.0f + static_cast<float>(i) * 1.5f,
                       -18.5f, 1.2f, 2.0f, true, 0});
    // 50 stirrers in the bottom half, every other one a trigger.
    for (int i = 0; i < 50; ++i) {
        float y = -17.0f + static_cast<float>(i % 25) * 0.55f;
        float x = -14.0f + static_cast<float>(i / 25) * 14.0f + static_cast<float>(i % 5);
        out.push_back({T::Kinematic, S::Box, x, y, 3.0f, 0.3f, i % 2 == 1, i % 2 ? 4.0f : -4.0f});
    }
    // 100 dynamic bodies above the pegs.
    for (int i = 0; i < 100; ++i) {
        float x = -15.0f + static_cast<float>(i % 20) * 1.5f;
        float y = 12.0f + static_cast<float>(i / 20) * 1.5f;
        out.push_back({T::Dynamic, i % 2 ? S::Circle : S::Box, x, y, i % 2 ? 0.4f : 0.8f, 0.8f, false, 0});
    }
    return out;
}

// Stirrers turn round at the edges; the same rule in both worlds.
float Turned(float x, float vx) {
    if (x > 15.0f && vx > 0) return -vx;
    if (x < -15.0f && vx < 0) return -vx;
    return vx;
}

class ZoneListener : public engine::Behaviour {
public:
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter2D(engine::Collider2D*) override { ++enters; }
    void OnTriggerStay2D(engine::Collider2D*) override { ++stays; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++exits; }
};

void BM_LayerStep(benchmark::State& state) {
    engine::Log::SetConsoleFallback(false);
    engine::testing::TestWorld world;
    std::vector<engine::Rigidbody2D*> stirrers;
    std::vector<ZoneListener*> listeners;
    int n = 0;
    for (const BodySpec& s : Scene()) {
        engine::SceneObject* o = world.Create("Body" + std::to_string(n++));
        o->transform()->SetPosition({s.x, s.y, 0});
        engine::Collider2D* c = nullptr;
        if (s.shape == BodySpec::Shape::Box) {
            auto* box = o->AddComponent<engine::BoxCollider2D>();
            box->size = {s.w, s.h};
            c = box;
        } else {
            c = o->AddComponent<engine::CircleCollider2D>();
            static_cast<engine::CircleCollider2D*>(c)->radius = s.w;
        }
        c->isTrigger = s.trigger;
        if (s.trigger) listeners.push_back(o->AddComponent<ZoneListener>());
        if (s.type == BodySpec::Type::StaticNoBody) continue;
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->bodyType = s.type == BodySpec::Type::Static      ? engine::RigidbodyType2D::Static
                       : s.type == BodySpec::Type::Kinematic ? engine::RigidbodyType2D::Kinematic
                                                             : engine::RigidbodyType2D::Dynamic;
        if (s.type == BodySpec::Type::Kinematic) {
            rb->SetVelocity({s.vx, 0});
            stirrers.push_back(rb);
        }
    }
    engine::PhysicsWorld& physics = world.engine().Get<engine::PhysicsWorld>();
    auto step = [&] {
        for (engine::Rigidbody2D* rb : stirrers) {
            float vx = rb->velocity().x;
            float turned = Turned(rb->position().x, vx);
            if (turned != vx) rb->SetVelocity({turned, 0});
        }
        physics.Simulate(kDt);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    for (auto _ : state) step();
    int events = 0;
    for (auto* l : listeners) events += l->enters + l->stays + l->exits;
    state.counters["trigger_events_per_step"] = static_cast<double>(events) / (kWarmUpSteps + kSteps);
}
BENCHMARK(BM_LayerStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

void BM_BareB2WorldStep(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    std::vector<b2Body*> stirrers;
    for (const BodySpec& s : Scene()) {
        b2BodyDef def;
        def.position.Set(s.x, s.y);
        def.type = s.type == BodySpec::Type::Dynamic     ? b2_dynamicBody
                   : s.type == BodySpec::Type::Kinematic ? b2_kinematicBody
                                                         : b2_staticBody;
        def.linearVelocity.Set(s.vx, 0);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (s.shape == BodySpec::Shape::Box) {
            box.SetAsBox(s.w / 2, s.h / 2);
            fd.shape = &box;
        } else {
            circle.m_radius = s.w;
            fd.shape = &circle;
        }
        fd.density = 1.0f;
        fd.friction = 0.4f;
        fd.isSensor = s.trigger;
        body->CreateFixture(&fd);
        if (def.type == b2_dynamicBody) {
            b2MassData md;
            body->GetMassData(&md);
            float scale = 1.0f / md.mass;  // one kilogram, as the layer gives every body
            md.I *= scale;
            md.mass = 1.0f;
            body->SetMassData(&md);
        }
        if (def.type == b2_kinematicBody) stirrers.push_back(body);
    }
    auto step = [&] {
        for (b2Body* b : stirrers) {
            float vx = b->GetLinearVelocity().x;
            float turned = Turned(b->GetPosition().x, vx);
            if (turned != vx) b->SetLinearVelocity({turned, 0});
        }
        world.Step(kDt, 8, 3);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    for (auto _ : state) step();
}
BENCHMARK(BM_BareB2WorldStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

}  // namespace

int main(int argc, char** argv) {
    // The two worlds take turns, repetition by repetition, so that a machine that speeds up or
    // slows down during the run weighs on both figures alike.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string_view(argv[i]).starts_with("--benchmark_enable_random_interleaving");
    std::vector<char*> args;
    args.reserve(static_cast<size_t>(argc) + 2);
    for (int i = 0; i < argc; ++i) {
        args.push_back(argv[i]);
        if (i == 0 && !given) args.push_back(interleave);
    }
    args.push_back(nullptr);
    int n = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
