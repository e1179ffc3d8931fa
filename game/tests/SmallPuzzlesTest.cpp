// Number dials and their judge, the merge counter, swap pieces, live lines, sprite fades and
// the transform steps, built from inline level data and driven as level content drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LineRenderer.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/LevelPlay/DragableObject.hpp"
#include "game/LevelPlay/FadeSprite.hpp"
#include "game/LevelPlay/MergeObjManager.hpp"
#include "game/LevelPlay/SolveMath.hpp"
#include "game/LevelPlay/SolveMathManager.hpp"
#include "game/LevelPlay/SwapableObj.hpp"
#include "game/LevelPlay/TransformUtils.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// Paths in these helpers start at the root built by the latest Make, so Make has to run before
// Obj, Get or Counter. The inline JSON gives each test its own small scene, and references between
// nodes in it are written by name.
class SmallPuzzlesTest : public GameTest {
protected:
    // Throws rather than asserts, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. The exception carries the log lines, so a refused template shows its reason
    // in the test output. The single step gives the new components a first frame before the test
    // touches them.
    engine::SceneObject* Make(const std::string& json) {
        root = world->InstantiateJson(json);
        if (!root) throw std::runtime_error(::testing::PrintToString(world->log().Lines()));
        world->Step();
        return root;
    }
    // An empty path means the root itself, the same convention as an empty "ref" in the JSON; it
    // is handled here and not passed to Find.
    engine::SceneObject* Obj(const char* path) {
        return *path ? Must(root->transform()->Find(path)).gameObject() : root;
    }
    template <class T>
    T& Get(const char* path) {
        return Must(Obj(path)->GetComponent<T>());
    }
    // A MergeObjManager doubles as a call counter: an event under test is bound to its Merge
    // method, and counter then tells how often the event was raised. Such counters get
    // numberOfMerges 99, far above the few calls made here, so they do not complete themselves.
    int Counter(const char* path) { return Get<MergeObjManager>(path).counter; }
    engine::SceneObject* root = nullptr;
};

// A dial node: pictures "D0".."D<count-1>".
std::string Dial(const char* name, int answer, int number, int count) {
    // Builds the inside of the "numbers" array. A count of 3 gives "D0", "D1", "D2", and a count
    // of 0 leaves the array empty, which is how a dial without pictures is made.
    std::string pictures;
    for (int i = 0; i < count; ++i)
        pictures += (i ? ", " : "") + std::string("\"D") + std::to_string(i) + "\"";
    // The "_renderer" reference names the dial's own node, so the SolveMath draws on the
    // SpriteRenderer listed just before it.
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "SpriteRenderer"},
      {"type": "SolveMath", "answer": )" +
           std::to_string(answer) + R"(, "number": )" + std::to_string(number) +
           R"(, "_renderer": {"ref": ")" + name + R"(", "component": "SpriteRenderer"},
       "numbers": [)" +
           pictures + "]}]}";
}

// Gives "none" both for a missing renderer and for a renderer without a sprite, so a test can
// compare text without checking pointers first.
std::string Picture(const SolveMath& dial) {
    const engine::SpriteRenderer* r = dial._renderer.Get();
    return r && r->sprite ? r->sprite->name() : "none";
}

TEST_F(SmallPuzzlesTest, ThreeDialsRaiseOnlyWhenTheLastBecomesRightAndAgainOnEachRightChange) {
    // A starts at 0 and needs 1, B already stands on its answer 2, and C starts at 8 and needs 9.
    // One Up on A and one on C therefore solve the lock, and B is never touched.
    Make(R"({"name": "Lock", "children": [)" + Dial("A", 1, 0, 10) + ", " + Dial("B", 2, 2, 10) + ", " +
         Dial("C", 9, 8, 10) + R"(,
      {"name": "Solved", "components": [{"type": "MergeObjManager", "numberOfMerges": 99}]},
      {"name": "Judge", "components": [{"type": "SolveMathManager",
        "maths": [{"ref": "A"}, {"ref": "B"}, {"ref": "C"}],
        "allMathSolved": [{"target": {"ref": "Solved", "component": "MergeObjManager"}, "method": "Merge"}]}]}]})");
    SolveMath& a = Get<SolveMath>("A");
    SolveMath& c = Get<SolveMath>("C");
    EXPECT_EQ(Picture(a), "D0") << "shows its value before the first frame";
    a.Up();
    EXPECT_EQ(Picture(a), "D1");
    EXPECT_EQ(Counter("Solved"), 0) << "C is still wrong";
    c.Up();
    EXPECT_EQ(Counter("Solved"), 1) << "the last wrong dial became right";
    // Ten pictures make 9 the highest value, so this Up leaves the number at 9. The judge is still
    // told and finds 1, 2, 9 all right, which takes the counter from 1 to 2.
    c.Up();  // held at the top: still a change, still all right
    EXPECT_EQ(c.number, 9);
    EXPECT_EQ(Picture(c), "D9");
    EXPECT_EQ(Counter("Solved"), 2);
    // A goes from 1 to 2 and is wrong, then Down brings it back to 1 and the judge raises again.
    // The event has no memory of having been raised before.
    a.Up();
    EXPECT_EQ(Counter("Solved"), 2) << "a change that makes one wrong raises nothing";
    a.Down();
    EXPECT_EQ(Counter("Solved"), 3) << "right again";
    // The first Down takes A from 1 to 0 and the next two are held there. Held presses report a
    // change too, but A is wrong at 0, so the counter stays at 3.
    a.Down();
    a.Down();
    a.Down();  // held at 0
    EXPECT_EQ(a.number, 0);
    EXPECT_EQ(Counter("Solved"), 3);
    EXPECT_FALSE(Get<SolveMathManager>("Judge").mathDone());

    // Destroyed, the judge leaves nothing on the dials.
    world->scene().Destroy(Obj("Judge"));
    // A frame passes before the check so that the destruction is complete. A then goes from 0 to
    // 1, the combination that raised the event earlier, and must do so with an empty
    // onValueChanged and no error logged.
    world->Step();
    a.Up();
    EXPECT_FALSE(a.onValueChanged);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
}

TEST_F(SmallPuzzlesTest, ADialOutsideItsPicturesIsClampedAndAnEmptyOneShowsNothing) {
    // With three pictures the valid values are 0 to 2, so 12 must show D2 and -4 must show D0.
    // With no pictures there is no valid index at all, and the dial has to cope without reading
    // its list.
    Make(R"({"name": "Lock", "children": [)" + Dial("Over", 0, 12, 3) + ", " + Dial("Under", 0, -4, 3) +
         ", " + Dial("Empty", 0, 0, 0) + "]}");
    EXPECT_EQ(Picture(Get<SolveMath>("Over")), "D2");
    EXPECT_EQ(Picture(Get<SolveMath>("Under")), "D0");
    EXPECT_EQ(Picture(Get<SolveMath>("Empty")), "none");
    // The numbers are compared after a press, the pictures before one. Up on the high dial must
    // end at 2 and not at 13, and Down on the low one at 0 and not at -5.
    Get<SolveMath>("Over").Up();
    EXPECT_EQ(Get<SolveMath>("Over").number, 2);
    Get<SolveMath>("Under").Down();
    EXPECT_EQ(Get<SolveMath>("Under").number, 0);
    Get<SolveMath>("Empty").Up();
    Get<SolveMath>("Empty").Down();
    EXPECT_EQ(Get<SolveMath>("Empty").number, 0);
    EXPECT_EQ(Picture(Get<SolveMath>("Empty")), "none");
}

TEST_F(SmallPuzzlesTest, MergeRaisesExactlyAtItsNumberAndCountsBelowZero) {
    Make(R"({"name": "Pot", "children": [
      {"name": "Done", "components": [{"type": "MergeObjManager", "numberOfMerges": 99}]},
      {"name": "Merges", "components": [{"type": "MergeObjManager", "numberOfMerges": 2,
        "mergeCompleted": [{"target": {"ref": "Done", "component": "MergeObjManager"}, "method": "Merge"}]}]}]})");
    MergeObjManager& m = Get<MergeObjManager>("Merges");
    // The counter runs 1, 2, 3 while numberOfMerges is 2. Completion is raised on reaching 2
    // exactly, so the third merge adds nothing to Done.
    m.Merge();
    m.Merge();
    m.Merge();
    EXPECT_EQ(Counter("Done"), 1) << "once, at the second";
    // From 0 again, two merges reach 2 and raise. Detach drops the counter to 1, and the next
    // merge reaches 2 a second time, so Done goes from 1 to 3.
    m.ResetMerge();
    m.Merge();
    m.Merge();
    m.Detach();
    m.Merge();
    EXPECT_EQ(Counter("Done"), 3) << "at the second merge, and again after the detach";
    // Reset puts the counter at 0, and two detaches take it to -2: there is no floor, so after
    // surplus detaches more merges are needed to complete.
    m.ResetMerge();
    m.Detach();
    m.Detach();
    EXPECT_EQ(m.counter, -2);
}

// Pieces A (home x 0) and B (home x 3), and C (x 6); A's target stands at B's home, B's far away.
const char* kSwapScene = R"({"name": "Board", "children": [
  {"name": "SlotA", "transform": {"localPosition": [3, 0, 0]}, "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
  {"name": "SlotB", "transform": {"localPosition": [0, 8, 0]}, "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
  {"name": "HitsA", "components": [{"type": "MergeObjManager", "numberOfMerges": 99}]},
  {"name": "HitsB", "components": [{"type": "MergeObjManager", "numberOfMerges": 99}]},
  {"name": "A", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
    {"type": "DragableObject", "ignoreCheckHint": true,
     "onDragComplete": [{"target": {"ref": "A", "component": "SwapableObj"}, "method": "SwapPosition"}]},
    {"type": "SwapableObj", "target": {"ref": "SlotA"},
     "hitTrueTarget": [{"target": {"ref": "HitsA", "component": "MergeObjManager"}, "method": "Merge"}]}]},
  {"name": "B", "transform": {"localPosition": [3, 0, 0]},
   "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
    {"type": "DragableObject", "ignoreCheckHint": true},
    {"type": "SwapableObj", "target": {"ref": "SlotB"},
     "hitTrueTarget": [{"target": {"ref": "HitsB", "component": "MergeObjManager"}, "method": "Merge"}]}]},
  {"name": "C", "transform": {"localPosition": [6, 0, 0]},
   "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
    {"type": "DragableObject", "ignoreCheckHint": true}, {"type": "SwapableObj", "target": {"ref": "SlotB"}}]}]})";

TEST_F(SmallPuzzlesTest, AfterASwapOnlyPiecesOnTheirOwnTargetReport) {
    Make(kSwapScene);
    EXPECT_EQ(Obj("A")->tag, "SwapbleObj");
    // Dragged over B and dropped: the drop's bound event swaps.
    Obj("A")->transform()->SetLocalPosition({2.8f, 0.0f, 0.0f});
    // Time has to pass for the overlaps to be noticed. At x 2.8 piece A covers 2.3 to 3.3, which
    // meets both B (2.5 to 3.5) and SlotA (2.75 to 3.25), so the partner and the target flag are
    // both set before the drop.
    world->StepSeconds(0.1);
    EXPECT_EQ(Get<SwapableObj>("A").otherSwap.Get(), &Get<SwapableObj>("B"));
    EXPECT_TRUE(Get<SwapableObj>("A").isTarget);
    // Of the three pieces, A alone has SwapPosition bound to its drop. The dragged piece jumps to
    // its partner's home within this call, while the partner travels there over time.
    Get<DragableObject>("A").DragEnd();
    EXPECT_EQ(Obj("A")->transform()->localPosition(), engine::Vector3(3, 0, 0)) << "at B's home at once";
    world->StepSeconds(0.15);
    EXPECT_GT(Obj("B")->transform()->localPosition().x, 0.0f) << "B is still on its way";
    // The swap is logged when B's journey is over, not when it begins: no line at 0.15 s, one line
    // at 0.35 s. The target checks below belong to that same finish.
    EXPECT_EQ(world->log().Count("A SwapPosition"), 0);
    world->StepSeconds(0.2);
    EXPECT_EQ(Obj("B")->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(world->log().Count("A SwapPosition"), 1);
    EXPECT_EQ(world->log().Count("A check next step."), 1);
    EXPECT_EQ(world->log().Count("A hit true target"), 1);
    // B has landed on A's old home at y 0 while SlotB stands at y 8, so neither its check nor its
    // hit is logged.
    EXPECT_EQ(world->log().Count("B check next step."), 0);
    EXPECT_EQ(world->log().Count("B hit true target"), 0);
    EXPECT_EQ(Counter("HitsA"), 1);
    EXPECT_EQ(Counter("HitsB"), 0);
    // Both homes are taken again where the pieces now stand; the release's move home keeps A there.
    EXPECT_EQ(Get<DragableObject>("A").initPosition(), engine::Vector3(3, 0, 0));
    EXPECT_EQ(Get<DragableObject>("B").initPosition(), engine::Vector3(0, 0, 0));
    world->StepSeconds(1.0);
    EXPECT_EQ(Obj("A")->transform()->localPosition(), engine::Vector3(3, 0, 0));
}

TEST_F(SmallPuzzlesTest, APieceLeavingOneOfTwoOverlapsForgetsTheRememberedOne) {
    Make(kSwapScene);
    // B between A and C, overlapping both; A was remembered first, then C.
    Obj("B")->transform()->SetLocalPosition({0.8f, 0.0f, 0.0f});
    // B now covers 0.3 to 1.3 and A covers -0.5 to 0.5, so they overlap and B remembers A. C is
    // still far off at x 6.
    world->StepSeconds(0.1);
    // C covers 1.1 to 2.1, overlapping B but not A. The newest overlap replaces the remembered
    // one.
    Obj("C")->transform()->SetLocalPosition({1.6f, 0.0f, 0.0f});
    world->StepSeconds(0.1);
    EXPECT_EQ(Get<SwapableObj>("B").otherSwap.Get(), &Get<SwapableObj>("C"));
    Obj("A")->transform()->SetLocalPosition({-5.0f, 0.0f, 0.0f});  // A leaves; C still overlaps
    world->StepSeconds(0.1);
    // Leaving clears the memory whichever piece left, and the overlap with C that still exists
    // does not restore it. Swapping works again only after a new overlap is noticed.
    EXPECT_FALSE(Get<SwapableObj>("B").otherSwap);
    const engine::Vector3 c = Obj("C")->transform()->localPosition();
    Get<SwapableObj>("B").SwapPosition();
    // Half a second is longer than the swap in the test above needed, so a move of C would have
    // shown by now.
    world->StepSeconds(0.5);
    EXPECT_EQ(Obj("C")->transform()->localPosition(), c) << "nothing is swapped";
    EXPECT_EQ(world->log().Count("B SwapPosition"), 0);
}

// The empty "ref" points the line at the root's own LineRenderer. P1 is the one point with a
// depth, z 2, which makes the flattening visible.
const char* kLineScene = R"({"name": "Rope", "components": [{"type": "LineRenderer"},
    {"type": "DrawLineRealTime", "line": {"ref": "", "component": "LineRenderer"}, "isSmoothLine": %SMOOTH%,
     "lineSegmentSize": 0.25, "Path": [{"ref": "P0"}, {"ref": "P1"}, {"ref": "P2"}]}],
  "children": [{"name": "P0"}, {"name": "P1", "transform": {"localPosition": [1, 1, 2]}},
               {"name": "P2", "transform": {"localPosition": [2, 0, 0]}}]})";

// The placeholder is eight characters long and stands unquoted in the JSON, so the replacement
// becomes a real boolean. Changing its name means changing the 8 as well.
std::string LineScene(bool smooth) {
    std::string s = kLineScene;
    s.replace(s.find("%SMOOTH%"), 8, smooth ? "true" : "false");
    return s;
}

TEST_F(SmallPuzzlesTest, ALiveLineFollowsItsPointsFlatAndIsNotRedrawnWhileTheyStand) {
    Make(LineScene(false));
    engine::LineRenderer& line = Get<engine::LineRenderer>("");
    EXPECT_EQ(line.GetPositions(), (std::vector<engine::Vector3>{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}))
        << "the first pass flattens the point at z 2";
    // Nothing moves: whatever the line holds stays as it is.
    line.SetPositions({{9, 9, 9}});
    world->Step(5);
    EXPECT_EQ(line.GetPositions(), (std::vector<engine::Vector3>{{9, 9, 9}}));
    // Moving one point is enough to rebuild the whole line: the marker is gone, all three points
    // are back, and the new z of 5 is flattened to 0.
    Obj("P2")->transform()->SetLocalPosition({3, -1, 5});
    world->Step();
    EXPECT_EQ(line.GetPositions(), (std::vector<engine::Vector3>{{0, 0, 0}, {1, 1, 0}, {3, -1, 0}}));
}

TEST_F(SmallPuzzlesTest, ASmoothLiveLineDrawsTheSmoothedCurveFlat) {
    Make(LineScene(true));
    engine::LineRenderer& line = Get<engine::LineRenderer>("");
    // More than the three path points proves that the curve was subdivided. It has to be an
    // ASSERT, since front and back below are undefined on an empty list.
    ASSERT_GT(line.positionCount(), 3);
    EXPECT_EQ(line.GetPositions().front(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(line.GetPositions().back(), engine::Vector3(2, 0, 0));
    for (const engine::Vector3& p : line.GetPositions()) EXPECT_EQ(p.z, 0.0f);
    // The emptied line serves as the marker here: a redraw would fill it again.
    line.SetPositions({});
    world->Step(3);
    EXPECT_EQ(line.positionCount(), 0) << "not redrawn while the points stand";
}

TEST_F(SmallPuzzlesTest, AFadeStartsAfterItsDelayFromItsStartAlpha) {
    Make(R"({"name": "Ghost", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.3]},
      {"type": "FadeSprite", "sprite": {"ref": "", "component": "SpriteRenderer"}, "from": 0, "to": 1,
       "duration": 1, "startDelay": 0.5}]})");
    engine::SpriteRenderer& sprite = Get<engine::SpriteRenderer>("");
    Get<FadeSprite>("").Fade();
    // The delay is 0.5 s, so at 0.4 s the sprite must still have its own alpha of 0.3, not the
    // fade's start value of 0.
    world->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.3f);
    // At 0.6 s the fade has run for 0.1 s. A fade that rose from the sprite's own 0.3 could not be
    // below it, so a smaller alpha shows that it began from 0.
    world->StepSeconds(0.2);
    EXPECT_GT(sprite.color.a, 0.0f);
    EXPECT_LT(sprite.color.a, 0.3f) << "set to its start and fading up";
    // Delay and duration end at 1.5 s, and the clock now stands at 1.6 s.
    world->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);

    // A fade still waiting for its delay when its object goes does nothing.
    Get<FadeSprite>("").Fade();
    world->scene().Destroy(root);
    // One second is past the 0.5 s delay, so a call still pending would have come due. The sprite
    // reference is not used again because its object is gone.
    world->StepSeconds(1.0);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
}

TEST_F(SmallPuzzlesTest, TransformStepsKeepTheWorldPositionOrTakeTheTargets) {
    Make(R"({"name": "Room", "children": [
      {"name": "Shelf", "transform": {"localPosition": [4, 2, 0], "localScale": [2, 2, 1]}},
      {"name": "Spot", "transform": {"localPosition": [-3, 1, 0]}},
      {"name": "Cup", "transform": {"localPosition": [1, 1, 0]}, "components": [{"type": "TransformUtils"}]}]})");
    TransformUtils& cup = Get<TransformUtils>("Cup");
    // The shelf stands at 4, 2 with scale 2, so keeping the world position 1, 1 means a local
    // position of -1.5, -0.5. Keeping the local position instead would put the cup at 6, 4.
    cup.SetParentTo(Obj("Shelf")->transform());
    EXPECT_EQ(cup.transform()->parent(), Obj("Shelf")->transform());
    EXPECT_EQ(cup.transform()->position(), engine::Vector3(1, 1, 0));
    // The cup still hangs under the scaled shelf, so the target's position has to be applied in
    // world space. Written as a local position, -3, 1 would end up at -2, 4.
    cup.SetPositionEqualTo(Obj("Spot")->transform());
    EXPECT_EQ(cup.transform()->position(), engine::Vector3(-3, 1, 0));
    // A null parent is ignored and does not detach the cup to the top of the scene.
    cup.SetParentTo(nullptr);
    EXPECT_EQ(cup.transform()->parent(), Obj("Shelf")->transform()) << "no parent given: unchanged";
}

}  // namespace
}  // namespace game::testing
