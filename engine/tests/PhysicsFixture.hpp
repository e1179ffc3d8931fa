/*
 * Lets a test build a small scene, advance it and compare what the physics callbacks reported as
 * plain text. The builder methods add a component to an object and then set its fields, so the
 * engine has to pick the values up afterwards. Recorders write through a pointer into the one
 * journal of the fixture, which keeps the order of calls across objects. A test steps the world
 * and then takes the journal, which also empties it for the next check.
 */
#pragma once
// Shared pieces of the physics tests: a behaviour that journals its physics callbacks and
// builders for bodies and colliders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Core.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/testing/TestWorld.hpp"

namespace physics_test {

using namespace engine;

// Journals "<self> <Callback> <other object>" into a shared list.
class Recorder : public Behaviour {
public:
    // Not owned; it stays null until Record sets it, and a recorder without it journals nothing.
    std::vector<std::string>* journal = nullptr;
    // Optional hooks, skipped when empty. They run after the line is journaled, so a hook that
    // throws or destroys an object still leaves its line.
    std::function<void(Recorder&, Collider2D*)> onTriggerEnter, onTriggerExit;
    std::function<void(Recorder&, Collision2D&)> onCollisionEnter;
    // Copies from both enters and exits, in order of arrival.
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D* other) override {
        Note("TriggerEnter", other->name());
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Note("TriggerStay", other->name()); }
    void OnTriggerExit2D(Collider2D* other) override {
        Note("TriggerExit", other->name());
        if (onTriggerExit) onTriggerExit(*this, other);
    }
    void OnCollisionEnter2D(Collision2D& c) override {
        // The collision's gameObject is the partner, not this recorder's own object.
        Note("CollisionEnter", c.gameObject()->name());
        collisions.push_back(c);
        if (onCollisionEnter) onCollisionEnter(*this, c);
    }
    void OnCollisionExit2D(Collision2D& c) override {
        Note("CollisionExit", c.gameObject()->name());
        collisions.push_back(c);
    }

private:
    void Note(const char* what, const std::string& other) {
        if (journal) journal->push_back(name() + " " + what + " " + other);
    }
};

// Counts whole lines that match exactly; each comparison adds 0 or 1.
inline int Count(const std::vector<std::string>& j, const std::string& line) {
    int n = 0;
    for (const auto& l : j) n += l == line;
    return n;
}

// Members are public so that free helpers such as AddBody can use the builders. GoogleTest makes a
// new instance for each test, so no scene carries over.
class PhysicsTest : public ::testing::Test {
public:
    std::vector<std::string> journal;  // outlives the world: teardown may still report exits
    // Must stay declared after the journal: members are destroyed in reverse order, so the world's
    // recorders go while the vector they write to still exists.
    engine::testing::TestWorld world;

    // The position is in world space, with or without a parent.
    SceneObject* Object(const std::string& name, Vector3 pos, SceneObject* parent = nullptr) {
        SceneObject* o = world.Create(name, parent);
        o->transform()->SetPosition(pos);
        return o;
    }
    BoxCollider2D* Box(SceneObject* o, Vector2 size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    CircleCollider2D* Circle(SceneObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    Rigidbody2D* Body(SceneObject* o, RigidbodyType2D type, float gravityScale = 1.0f) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = type;
        rb->gravityScale = gravityScale;
        return rb;
    }
    // Each call adds another recorder, so an object with two of them journals every event twice.
    Recorder* Record(SceneObject* o) {
        auto* r = o->AddComponent<Recorder>();
        r->journal = &journal;
        return r;
    }
    // Hands over the lines gathered since the last call and leaves the journal empty.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    // Names of the objects of the colliders, in the order given.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& list) {
        std::vector<std::string> out;
        for (auto* c : list) out.push_back(c->name());
        return out;
    }
    // Each hit must hold a collider, since its name is read without a check.
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& list) {
        std::vector<std::string> out;
        for (auto& h : list) out.push_back(h.collider->name());
        return out;
    }
};

}  // namespace physics_test
