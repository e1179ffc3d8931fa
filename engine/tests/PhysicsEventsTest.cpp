// Trigger and collision events: when they are raised, to whom, and what happens when objects
// go away while they overlap.
#include "PhysicsFixture.hpp"

using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

// None means a collider with no Rigidbody2D at all, which differs from Static, where a body
// component exists.
enum class Kind { None, Static, Kinematic, Dynamic };

// Gives the object the body asked for. A dynamic one gets gravity scale 0, so that only the test's
// own SetPosition calls move it and the number of overlapping steps stays exact.
void AddBody(PhysicsTest& t, SceneObject* o, Kind k) {
    switch (k) {
        case Kind::None:
            break;
        case Kind::Static:
            t.Body(o, RigidbodyType2D::Static);
            break;
        case Kind::Kinematic:
            t.Body(o, RigidbodyType2D::Kinematic);
            break;
        case Kind::Dynamic:
            t.Body(o, RigidbodyType2D::Dynamic, 0.0f);
            break;
    }
}

}  // namespace

// A mover walked by code through a trigger, step by step, for every pairing of body types:
// one enter, a stay at every later step of the overlap, one exit, on both sides.
TEST_F(PhysicsTest, TriggerEnterStayExitWhateverTheBodyTypes) {
    struct Case {
        const char* name;
        Kind trigger, mover;
    };
    // The first trigger and the third mover have no body, so the pairs cover shapes that are moved
    // by their transform alone as well as shapes that belong to a body.
    const Case cases[] = {
        {"static trigger, kinematic mover", Kind::None, Kind::Kinematic},
        {"two kinematic shapes", Kind::Kinematic, Kind::Kinematic},
        {"static body trigger, static collider moved by code", Kind::Static, Kind::None},
        {"kinematic trigger, dynamic mover", Kind::Kinematic, Kind::Dynamic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case compares the whole journal, so lines left by tearing down the previous case
        // must not leak in.
        journal.clear();
        SceneObject* trig = Object("Trigger", {0, 0, 0});
        AddBody(*this, trig, c.trigger);
        Box(trig, {1, 1}, true);
        Record(trig);
        SceneObject* mover = Object("Mover", {-3, 0, 0});
        AddBody(*this, mover, c.mover);
        Box(mover, {0.5f, 0.5f});
        Record(mover);

        // Overlap while |x| <= 0.75: at x = -0.5, 0 and 0.5 of the walk from -3 to 3.
        int overlappingSteps = 0;
        // Multiples of 0.5 are exact in a float, so the walk takes exactly 12 positions and does
        // reach 3.0. The limit of 0.75 is the sum of the half widths, 0.5 + 0.25.
        for (float x = -2.5f; x <= 3.0f; x += 0.5f) {
            mover->transform()->SetPosition({x, 0, 0});
            world.StepPhysics();
            overlappingSteps += std::fabs(x) <= 0.75f;
        }
        // Guards the expected list below: three overlapping steps mean one enter and two stays,
        // and the exit follows at x = 1.0.
        ASSERT_EQ(overlappingSteps, 3);
        // Within a step the collider that was made first hears first, here the trigger.
        Lines expected = {"Trigger TriggerEnter Mover", "Mover TriggerEnter Trigger",
                          "Trigger TriggerStay Mover",  "Mover TriggerStay Trigger",
                          "Trigger TriggerStay Mover",  "Mover TriggerStay Trigger",
                          "Trigger TriggerExit Mover",  "Mover TriggerExit Trigger"};
        EXPECT_EQ(Take(), expected);
        world.scene().DestroyImmediate(trig);
        world.scene().DestroyImmediate(mover);
    }
}

TEST_F(PhysicsTest, KinematicMovePositionSweepsIntoATrigger) {
    SceneObject* trig = Object("Trigger", {2, 0, 0});
    Circle(trig, 0.5f, true);
    Record(trig);
    SceneObject* mover = Object("Mover", {0, 0, 5});
    auto* rb = Body(mover, RigidbodyType2D::Kinematic);
    Box(mover, {0.5f, 0.5f});
    // A first step with the shapes apart, so the enter can only come from the move that follows.
    world.StepPhysics();
    // Covers the 2 units in a single step, a speed of 100 units per second. The body must arrive
    // on the target and then have its velocity back at zero rather than drift on.
    rb->MovePosition({2, 0});
    world.StepPhysics();
    EXPECT_NEAR(mover->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(mover->transform()->position().z, 5.0f) << "z is the object's own";
    EXPECT_EQ(rb->velocity(), Vector2{}) << "the move's velocity lasts one step";
    // The mover has no recorder, so just the trigger's side is journaled.
    EXPECT_EQ(Take(), Lines{"Trigger TriggerEnter Mover"});
}

// The ground's top is at -1 + 0.5 = -0.5, so a ball of radius 0.5 comes to rest at y = 0. Falling
// 1 unit from y = 1 takes about 0.45 s, well inside the 3 s limit.
TEST_F(PhysicsTest, DynamicBodyFallingOnAStaticBoxCollides) {
    SceneObject* ground = Object("Ground", {0, -1, 0});
    Box(ground, {10, 1});
    Record(ground);
    SceneObject* ball = Object("Ball", {0, 1, 0});
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.5f);
    auto* rec = Record(ball);

    ASSERT_TRUE(world.StepUntil([&] { return !journal.empty(); }, 3.0));
    EXPECT_EQ(Take(), (Lines{"Ground CollisionEnter Ball", "Ball CollisionEnter Ground"}));
    ASSERT_EQ(rec->collisions.size(), 1u);
    // Refers into the recorder's vector, which grows again when the exit arrives. Growth can move
    // the elements, so it must not be read after the ball is lifted.
    Collision2D& hit = rec->collisions[0];
    // Seen from the ball's recorder, collider is the partner and otherCollider is the ball's own;
    // the rigidbody fields follow the same rule.
    EXPECT_EQ(hit.collider->name(), "Ground");
    EXPECT_EQ(hit.otherCollider->name(), "Ball");
    EXPECT_FALSE(hit.rigidbody) << "the ground has no body";
    EXPECT_TRUE(hit.otherRigidbody);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
    EXPECT_NEAR(hit.contacts[0].point.y, -0.5f, 0.05f);
    // It rests on the ground: no more events, and the pose was written back.
    world.StepSeconds(0.5);
    // Recorder has no handler for a continuing collision, so a resting contact adds no lines; a
    // line here would mean that the contact broke or began again.
    EXPECT_TRUE(journal.empty());
    EXPECT_NEAR(ball->transform()->position().y, 0.0f, 0.05f);

    // Lifted away by code: the contact ends.
    ball->transform()->SetPosition({0, 5, 0});
    world.StepPhysics();
    EXPECT_EQ(Take(), (Lines{"Ground CollisionExit Ball", "Ball CollisionExit Ground"}));
}

TEST_F(PhysicsTest, SolidsOfNonDynamicBodiesDoNotCollideButTriggersDo) {
    SceneObject* a = Object("A", {0, 0, 0});
    Body(a, RigidbodyType2D::Kinematic);
    Box(a, {1, 1});
    Record(a);
    SceneObject* b = Object("B", {0.5f, 0, 0});
    Box(b, {1, 1});
    Record(b);
    // The boxes overlap by half a unit, and two steps would show a late enter as well as an
    // immediate one.
    world.StepPhysics(2);
    EXPECT_TRUE(journal.empty()) << "kinematic against static solid: nothing, as in Box2D";
    // Becoming a trigger while already overlapping counts as a new meeting: the next step raises
    // an enter on both sides although nothing moved.
    b->GetComponent<BoxCollider2D>()->isTrigger = true;
    world.StepPhysics();
    EXPECT_EQ(Take(), (Lines{"A TriggerEnter B", "B TriggerEnter A"}));
}

TEST_F(PhysicsTest, TwoTriggersReportEachOtherOnceAndShapesOfOneObjectNever) {
    SceneObject* a = Object("A", {0, 0, 0});
    Box(a, {1, 1}, true);
    // Solid, unlike A's box. B therefore meets one trigger and one solid, and both pairs are
    // reported although neither object has a body.
    Circle(a, 2.0f);  // a second shape of the same object
    Record(a);
    SceneObject* b = Object("B", {0.2f, 0, 0});
    Circle(b, 0.5f, true);
    Record(b);
    world.StepPhysics();
    // A's circle and A's box both meet B: still one pair per collider pair.
    Lines lines = Take();
    // Two collider pairs, each told to both sides, make the four lines in all.
    EXPECT_EQ(Count(lines, "A TriggerEnter B"), 2) << "each of A's colliders meets B";
    EXPECT_EQ(Count(lines, "B TriggerEnter A"), 2);
    EXPECT_EQ(lines.size(), 4u) << "A's own two shapes never pair";
    world.StepPhysics();
    EXPECT_EQ(Count(Take(), "A TriggerStay B"), 2);
}

// An event goes first to the collider's own object, then to the object that holds the body. Where
// both are the same object it is told once, as the single lines in the other tests show.
TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToItsBodysObject) {
    SceneObject* root = Object("Root", {0, 0, 0});
    Body(root, RigidbodyType2D::Kinematic);
    Record(root);
    SceneObject* child = Object("Child", {3, 0, 0}, root);
    Box(child, {1, 1});
    Record(child);
    // This second recorder shares the journal, so if it were called the child's line would appear
    // twice.
    Record(child)->SetEnabled(false);  // a disabled behaviour hears nothing
    SceneObject* trig = Object("Trigger", {3, 0, 0});
    Box(trig, {1, 1}, true);
    world.StepPhysics();
    EXPECT_EQ(Take(), (Lines{"Child TriggerEnter Trigger", "Root TriggerEnter Trigger"}));
    // A behaviour added later is heard from the next event on.
    Record(root);
    // The recorder just added to Root missed the enter and joins with a stay, because enter
    // belongs to the pair and is not repeated for each listener. Root therefore appears twice.
    world.StepPhysics();
    EXPECT_EQ(Take(),
              (Lines{"Child TriggerStay Trigger", "Root TriggerStay Trigger", "Root TriggerStay Trigger"}));
    EXPECT_EQ(child->GetComponent<BoxCollider2D>()->attachedRigidbody(), root->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsTest, DestroyingThePartnerInsideAnEnterHandler) {
    SceneObject* trig = Object("Trigger", {0, 0, 0});
    Box(trig, {1, 1}, true);
    auto* rec = Record(trig);
    // Destroy only marks the object and leaves the removal to the end of the frame, so the mover's
    // memory is still valid while this event is being handed out.
    rec->onTriggerEnter = [&](Recorder&, Collider2D* other) { world.scene().Destroy(other->gameObject()); };
    SceneObject* mover = Object("Mover", {0, 0, 0});
    Body(mover, RigidbodyType2D::Kinematic);
    Box(mover, {0.5f, 0.5f});
    // The trigger is told first and destroys the mover there, so this recorder must not journal
    // even its own enter.
    Record(mover);

    // One frame holding a fixed step: the enter, the destroy, then the end-of-frame flush.
    world.StepUntil([&] { return !journal.empty(); }, 1.0);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"Trigger TriggerEnter Mover", "Trigger TriggerExit Mover"}))
        << "the destroyed mover hears nothing more; its partner gets one exit";
    EXPECT_EQ(world.scene().Find("Mover"), nullptr);
    world.StepSeconds(0.2);
    EXPECT_TRUE(journal.empty());
    // No pair may stay on record once one of its colliders is gone.
    EXPECT_EQ(world.engine().Get<PhysicsWorld>().ActivePairCount(), 0u);
}

TEST_F(PhysicsTest, DestroyedInAHandlerBeforeItsOwnEnterRunsWithTwoStepsInAFrame) {
    // A slow frame holds two fixed steps before the flush: the second step already treats the
    // destroyed object as gone.
    SceneObject* trig = Object("Trigger", {0, 0, 0});
    Box(trig, {1, 1}, true);
    SceneObject* mover = Object("Mover", {0, 0, 0});
    Box(mover, {0.5f, 0.5f});
    auto* rec = Record(mover);
    rec->onTriggerEnter = [&](Recorder& self, Collider2D*) { world.scene().Destroy(self.gameObject()); };
    // Added after the mover's recorder, yet the trigger's line comes first: the order follows the
    // colliders, not the recorders.
    Record(trig);
    world.SetFps(25);  // 0.04 s: two fixed steps per frame
    world.Step();
    // The first step gives both enters. The second finds the mover marked for destruction and
    // gives the trigger an exit instead of a stay; the mover itself hears no exit.
    EXPECT_EQ(Take(), (Lines{"Trigger TriggerEnter Mover", "Mover TriggerEnter Trigger",
                             "Trigger TriggerExit Mover"}));
}

TEST_F(PhysicsTest, LeavingWhileOverlappingGivesThePartnerAnExit) {
    struct Case {
        const char* name;
        // A way to stop taking part and its exact reverse, both called with the mover.
        std::function<void(SceneObject*)> leave, back;
    };
    const Case cases[] = {
        {"object deactivated", [](SceneObject* o) { o->SetActive(false); },
         [](SceneObject* o) { o->SetActive(true); }},
        {"parent deactivated",
         [](SceneObject* o) { o->transform()->parent()->gameObject()->SetActive(false); },
         [](SceneObject* o) { o->transform()->parent()->gameObject()->SetActive(true); }},
        {"collider disabled", [](SceneObject* o) { o->GetComponent<Collider2D>()->SetEnabled(false); },
         [](SceneObject* o) { o->GetComponent<Collider2D>()->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* trig = Object("Trigger", {0, 0, 0});
        Box(trig, {1, 1}, true);
        Record(trig);
        // Used by the case that deactivates the parent, and kept in the others so that all share
        // one setup.
        SceneObject* holder = Object("Holder", {0, 0, 0});
        SceneObject* mover = Object("Mover", {0, 0, 0}, holder);
        Box(mover, {0.5f, 0.5f});
        world.StepPhysics(2);
        ASSERT_EQ(Take(), (Lines{"Trigger TriggerEnter Mover", "Trigger TriggerStay Mover"}));
        c.leave(mover);
        // Unlike an exit caused by moving, this one is raised inside the call itself, with no step
        // in between.
        EXPECT_EQ(Take(), Lines{"Trigger TriggerExit Mover"}) << "at once, while the mover still exists";
        // The exit has already gone out, so the step must neither repeat it nor report a stay.
        world.StepPhysics();
        EXPECT_TRUE(Take().empty());
        // Coming back is not immediate: the enter waits for the next step to find the overlap.
        c.back(mover);
        world.StepPhysics();
        EXPECT_EQ(Take(), Lines{"Trigger TriggerEnter Mover"});
        world.scene().DestroyImmediate(trig);
        world.scene().DestroyImmediate(holder);
        EXPECT_TRUE(Take().empty()) << "a partner being destroyed with it hears nothing";
    }
}

TEST_F(PhysicsTest, ChangingBodyTypeWhileOverlappingRaisesNothing) {
    // Box2D tracks the pair while the mover is dynamic, our own test while it is kinematic;
    // the hand-over must not look like leaving and coming back.
    SceneObject* zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2}, true);
    Record(zone);
    SceneObject* mover = Object("Mover", {0, 0, 0});
    auto* rb = Body(mover, RigidbodyType2D::Dynamic, 0.0f);
    Box(mover, {0.5f, 0.5f});
    world.StepPhysics(2);
    ASSERT_EQ(Take(), (Lines{"Zone TriggerEnter Mover", "Zone TriggerStay Mover"}));
    // The mover starts dynamic, so this order takes it out of Box2D's tracking, through both other
    // types, back in, and out once more.
    for (auto type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static, RigidbodyType2D::Dynamic,
                      RigidbodyType2D::Kinematic}) {
        rb->bodyType = type;
        world.StepPhysics();
        EXPECT_EQ(Take(), Lines{"Zone TriggerStay Mover"}) << static_cast<int>(type);
    }
    // Shows that the pair survived the changes as one: leaving gives a single exit.
    mover->transform()->SetPosition({5, 0, 0});
    world.StepPhysics();
    EXPECT_EQ(Take(), Lines{"Zone TriggerExit Mover"});
}

TEST_F(PhysicsTest, NotSimulatedLeavesAtTheNextStep) {
    SceneObject* trig = Object("Trigger", {0, 0, 0});
    Box(trig, {1, 1}, true);
    Record(trig);
    SceneObject* mover = Object("Mover", {0, 0, 0});
    auto* rb = Body(mover, RigidbodyType2D::Kinematic);
    Box(mover, {0.5f, 0.5f});
    world.StepPhysics();
    ASSERT_EQ(Take(), Lines{"Trigger TriggerEnter Mover"});
    // Written like a plain field, so nothing can react until the next step reads it; deactivating
    // the object or disabling its collider raises the exit at once.
    rb->simulated = false;
    world.StepPhysics();
    EXPECT_EQ(Take(), Lines{"Trigger TriggerExit Mover"});
    // The mover still sits at the origin, but its shape has left the queries too.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).size() == 1u) << "only the trigger is left to pick";
    rb->simulated = true;
    world.StepPhysics();
    EXPECT_EQ(Take(), Lines{"Trigger TriggerEnter Mover"});
}

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    SceneObject* trig = Object("Trigger", {0, 0, 0});
    Box(trig, {1, 1}, true);
    auto* bad = Record(trig);
    // Recorder journals the line before it calls this hook, so the throwing handler still accounts
    // for one of the two Trigger lines.
    bad->onTriggerEnter = [](Recorder&, Collider2D*) { throw std::runtime_error("boom"); };
    Record(trig);
    SceneObject* mover = Object("Mover", {0, 0, 0});
    Box(mover, {0.5f, 0.5f});
    Record(mover);
    world.StepPhysics();
    EXPECT_EQ(Take(), (Lines{"Trigger TriggerEnter Mover", "Trigger TriggerEnter Mover",
                             "Mover TriggerEnter Trigger"}));
    // The message names the callback, the object, the behaviour's class and the exception's text.
    EXPECT_TRUE(world.log().Contains("OnTriggerEnter2D of Trigger (Recorder): boom"));
}

TEST_F(PhysicsTest, EventsOfOneStepGoOutAsExitsThenEnters) {
    // The mover jumps from one trigger to the other between two steps.
    SceneObject* left = Object("Left", {-2, 0, 0});
    Box(left, {1, 1}, true);
    SceneObject* right = Object("Right", {2, 0, 0});
    Box(right, {1, 1}, true);
    SceneObject* mover = Object("Mover", {-2, 0, 0});
    Box(mover, {0.5f, 0.5f});
    Record(mover);
    world.StepPhysics();
    ASSERT_EQ(Take(), Lines{"Mover TriggerEnter Left"});
    // A jump of 4 units puts the exit from Left and the enter into Right in the same step. Exits
    // go first, so a handler has left the old zone before it hears of the new one.
    mover->transform()->SetPosition({2, 0, 0});
    world.StepPhysics();
    EXPECT_EQ(Take(), (Lines{"Mover TriggerExit Left", "Mover TriggerEnter Right"}));
}

TEST_F(PhysicsTest, EventsRunInsideTheFrameAfterFixedUpdateMoves) {
    // The frame loop drives it: a FixedUpdate that moves the object is seen by the same step.
    struct Pusher : Behaviour {
        // Counts the fixed updates. The third one moves the object from x = 5, well outside, onto
        // the trigger.
        int steps = 0;
        void FixedUpdate() override {
            if (++steps == 3) transform()->SetPosition({0, 0, 0});
        }
    };
    SceneObject* trig = Object("Trigger", {0, 0, 0});
    Box(trig, {1, 1}, true);
    auto* rec = Record(trig);
    // No fixed update can leave the count at -1, so this value remains only if the event never
    // came.
    int stepAtEnter = -1;
    SceneObject* mover = Object("Mover", {5, 0, 0});
    Box(mover, {0.5f, 0.5f});
    auto* pusher = mover->AddComponent<Pusher>();
    rec->onTriggerEnter = [&](Recorder&, Collider2D*) { stepAtEnter = pusher->steps; };
    // About ten fixed steps, well past the third. A physics step that used poses taken before
    // FixedUpdate would report the enter with the count already at 4.
    world.StepSeconds(0.2);
    EXPECT_EQ(stepAtEnter, 3);
}
