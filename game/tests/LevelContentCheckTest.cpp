// Level templates carry no content that stalls a level for good.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Resources.hpp"
#include "game/LevelPlay/LevelContentCheck.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// Runs LevelContentCheck::Check over two kinds of input: the level templates in the resource
// folder, which must give no problems, and small levels built in the code, which must give an
// exact number of them. Check takes the JSON text and a file name and hands back a list of problem
// texts, so an empty list means the level passed. The tests share no state and can run in any
// order.
TEST(LevelContentCheckTest, EveryLevelTemplateIsClean) {
    namespace fs = std::filesystem;
    const fs::path levels = fs::path(engine::Resources::Root()) / "Levels";
    // Counts the templates that were read, because a loop over an empty folder would otherwise
    // pass without checking anything.
    int checked = 0;
    // The iterator does not go into subfolders, so a template has to lie directly in the folder to
    // be checked. A missing folder throws, which fails the test.
    for (const fs::directory_entry& e : fs::directory_iterator(levels)) {
        if (e.path().extension() != ".json") continue;
        ++checked;
        // ADD_FAILURE does not stop the test, so one run lists the problems of all templates, not
        // just the first.
        for (const std::string& p :
             LevelContentCheck::Check(ReadText(e.path().string()), e.path().filename().string()))
            ADD_FAILURE() << p;
    }
    EXPECT_GE(checked, 5);
}

// Each row of the table is pasted into the same otherwise complete level, so the count can be
// traced to what the row adds or leaves out. Two levels that do not fit this pattern follow after
// the loop.
TEST(LevelContentCheckTest, FindsEachStallingMistake) {
    // A hint step with both targets set, which adds no problem of its own. The row that has only
    // "objShows" lacks both targets and expects 2.
    const char* kStep = R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})";
    struct Case {
        const char* name;
        // One or more JSON objects separated by commas, without the array brackets, which the
        // surrounding level supplies.
        const char* components;  // of the object "A"
        // Must hold at least one field: it is pasted after a comma, and an empty text would leave
        // broken JSON.
        const char* stepFields;  // of the hint step
        // The total for the whole level, not only for "A".
        size_t problems;
    };
    // Many rows differ from a neighbour in one detail that decides the count. With two pictures
    // the valid dial positions are 0 and 1, so number 2 and answer -1 give one problem each and
    // the missing renderer a third. With ignoreCheckHint an empty list is fine on a DragableObject
    // but not on a CountTriggerObject. Hiding "AB" from a list on "A" expects 0, so paths must not
    // be matched by their first letters alone.
    const Case cases[] = {
        {"clean", R"({"type": "TapableObject", "actions": [{"type": 4, "actionDuration": 1}]})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 0},
        {"body missing", R"({"type": "DoActions", "actions": [{"type": 7}]})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 1},
        {"unknown type",
         R"({"type": "TriggerObject", "Target": {"ref": "A"}, "actions": [{"type": 8}, {"type": -1}]})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 2},
        {"empty list that reports", R"({"type": "TapableObject"})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 1},
        {"empty list on a final step",
         R"({"type": "DragableObject", "ignoreCheckHint": true, "isFinalStep": true})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 1},
        {"empty list, no report, not final", R"({"type": "DragableObject", "ignoreCheckHint": true})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 0},
        {"count trigger reports its line anyway",
         R"({"type": "CountTriggerObject", "Target": {"ref": "A"}, "ignoreCheckHint": true})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 1},
        {"step without targets", R"({"type": "TapableObject", "actions": [{"type": 0}]})",
         R"("objShows": [])", 2},
        {"dial set within its pictures",
         R"({"type": "SolveMath", "_renderer": {"ref": "A"}, "numbers": ["D0", "D1"], "number": 1, "answer": 0})",
         kStep, 0},
        {"dial number and answer outside, no renderer",
         R"({"type": "SolveMath", "numbers": ["D0", "D1"], "number": 2, "answer": -1})", kStep, 3},
        {"dial without pictures", R"({"type": "SolveMath", "_renderer": {"ref": "A"}})", kStep, 1},
        {"judge without dials, judge with an unset one",
         R"({"type": "SolveMathManager"}, {"type": "SolveMathManager", "maths": [{"ref": "A"}, null]})",
         kStep, 2},
        {"mover without object or speed", R"({"type": "MoveObjBetween2Point", "moveSpeed": 0})", kStep, 2},
        {"transitor without target, a switch without skeleton or name",
         R"({"type": "AnimationTransitor", "changeToAnim": [{"animName": "idle"}],
             "returntoAnims": [{"animToChange": {"ref": "A"}}]})",
         kStep, 3},
        {"swap piece without target or draggable", R"({"type": "SwapableObj"})", kStep, 2},
        {"swap piece on a draggable",
         R"({"type": "DragableObject", "ignoreCheckHint": true}, {"type": "SwapableObj", "target": {"ref": "A"}})",
         kStep, 0},
        {"merge counter that can never complete", R"({"type": "MergeObjManager"})", kStep, 1},
        {"live line without line or points", R"({"type": "DrawLineRealTime", "Path": [null]})", kStep, 2},
        {"fade without sprite", R"({"type": "FadeSprite"})", kStep, 1},
        {"a value of the wrong kind", R"({"type": "MergeObjManager", "numberOfMerges": "2"})", kStep, 1},
        {"triggers without what fires them",
         R"({"type": "TriggerObject", "actions": [{"type": 4}]},
             {"type": "CountTriggerObject", "actions": [{"type": 4}]},
             {"type": "HoldOverObj", "target": {"ref": "A"}, "actions": [{"type": 4}]},
             {"type": "HoldOverObj", "actions": [{"type": 4}], "holdTimeLimit": 1})",
         kStep, 4},
        {"a draggable that reports but has no Target",
         R"({"type": "DragableObject", "actions": [{"type": 4}]})", kStep, 1},
        {"a draggable with a Target",
         R"({"type": "DragableObject", "Target": {"ref": "A"}, "actions": [{"type": 4}]})", kStep, 0},
        {"a dragging hint whose line is empty and one without a line",
         R"({"type": "LineRenderer"}, {"type": "DraggingHint", "lineRenderer": {"ref": "A"}, "handTutorial": {"ref": "A"},
             "targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"}},
             {"type": "DraggingHint", "handTutorial": {"ref": "A"}, "targetObject": {"ref": "A"},
             "targetDestination": {"ref": "A"}})",
         kStep, 2},
        {"a step without a hand",
         R"({"type": "ClickingHint", "targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"}})",
         kStep, 1},
        {"sprites named and not",
         R"({"type": "SpriteRenderer", "sprite": "Key"}, {"type": "SpriteRenderer"})", kStep, 1},
        {"lists that switch off their own object or the root before a wait",
         R"({"type": "TapableObject", "actions": [{"type": 0, "hides": [{"ref": "A"}]}, {"type": 4}]},
             {"type": "DoActions", "actions": [{"type": 0, "hides": [{"ref": ""}]}, {"type": 7, "rb2d": {"ref": "A"}},
             {"type": 1}]})",
         kStep, 2},
        {"lists that switch off their own object last, or another one before a wait",
         R"({"type": "TapableObject", "actions": [{"type": 4}, {"type": 0, "hides": [{"ref": "A"}]}]},
             {"type": "DoActions", "actions": [{"type": 0, "hides": [{"ref": "Hints"}, {"ref": "AB"}]}, {"type": 4}]})",
         kStep, 0},
        {"alternative orders: of the level's steps, of no step, empty",
         R"({"type": "AlternativeOrder", "steps": [{"ref": "Hints/S"}]},
             {"type": "AlternativeOrder", "steps": [{"ref": "A"}]}, {"type": "AlternativeOrder"})",
         kStep, 2},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, since all rows fail at the same line.
        SCOPED_TRACE(c.name);
        // The root fills six things: the hints, the input manager, three poses and the sound. The
        // bare root at the end of the test leaves out all six and expects 6. Rows refer to the
        // names "A" and "Hints/S", so renaming either here changes their counts. The step already
        // has a hand, which is why the row about a missing hand puts a second ClickingHint on "A".
        const std::string level =
            std::string(R"({"name": "L", "components": [{"type": "Level", "hints": [{"ref": "Hints/S"}],
          "inputManager": {"ref": "/InputManager"}, "PoseBe": {"ref": "A"}, "PoseHappy": {"ref": "A"},
          "PoseSad": {"ref": "A"}, "levelSound": {"ref": "", "component": "LevelSound"}}],
          "children": [{"name": "A", "components": [)") +
            c.components + R"(]},
            {"name": "Hints", "children": [{"name": "S", "components": [{"type": "ClickingHint", "handTutorial": {"ref": "A"}, )" +
            c.stepFields + R"(}]}]}]})";
        // The second call to Check runs only on a failure, to print the problems found. The loop
        // then goes on with the next row.
        EXPECT_EQ(LevelContentCheck::Check(level, "L.json").size(), c.problems)
            << ::testing::PrintToString(LevelContentCheck::Check(level, "L.json"));
    }
    // Valid JSON whose top value is an array instead of an object has to come back as one problem,
    // not as an exception.
    EXPECT_EQ(LevelContentCheck::Check("[1, 2]", "bad.json").size(), 1u);
    // A level root wired to nothing: no touch routing, no poses, no sound, no hint steps.
    EXPECT_EQ(
        LevelContentCheck::Check(R"({"name": "L", "components": [{"type": "Level"}]})", "L.json").size(), 6u)
        << ::testing::PrintToString(
               LevelContentCheck::Check(R"({"name": "L", "components": [{"type": "Level"}]})", "L.json"));
}

}  // namespace
}  // namespace game::testing
