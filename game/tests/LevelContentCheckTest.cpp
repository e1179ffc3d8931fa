// Level templates carry no content that stalls a level for good.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Resources.hpp"
#include "game/LevelPlay/LevelContentCheck.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

TEST(LevelContentCheckTest, EveryLevelTemplateIsClean) {
    namespace fs = std::filesystem;
    const fs::path levels = fs::path(engine::Resources::Root()) / "Levels";
    int checked = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(levels)) {
        if (e.path().extension() != ".json") continue;
        ++checked;
        for (const std::string& p :
             LevelContentCheck::Check(ReadText(e.path().string()), e.path().filename().string()))
            ADD_FAILURE() << p;
    }
    EXPECT_GE(checked, 5);
}

TEST(LevelContentCheckTest, FindsEachStallingMistake) {
    const char* kStep = R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})";
    struct Case {
        const char* name;
        const char* components;  // of the object "A"
        const char* stepFields;  // of the hint step
        size_t problems;
    };
    const Case cases[] = {
        {"clean", R"({"type": "TapableObject", "actions": [{"type": 4, "actionDuration": 1}]})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 0},
        {"body missing", R"({"type": "DoActions", "actions": [{"type": 7}]})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 1},
        {"unknown type", R"({"type": "TriggerObject", "actions": [{"type": 8}, {"type": -1}]})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 2},
        {"empty list that reports", R"({"type": "TapableObject"})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 1},
        {"empty list on a final step",
         R"({"type": "DragableObject", "ignoreCheckHint": true, "isFinalStep": true})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 1},
        {"empty list, no report, not final", R"({"type": "DragableObject", "ignoreCheckHint": true})",
         R"("targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"})", 0},
        {"count trigger reports its line anyway",
         R"({"type": "CountTriggerObject", "ignoreCheckHint": true})",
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string level =
            std::string(R"({"name": "L", "components": [{"type": "Level", "hints": [{"ref": "Hints/S"}]}],
          "children": [{"name": "A", "components": [)") +
            c.components + R"(]},
            {"name": "Hints", "children": [{"name": "S", "components": [{"type": "ClickingHint", )" +
            c.stepFields + R"(}]}]}]})";
        EXPECT_EQ(LevelContentCheck::Check(level, "L.json").size(), c.problems)
            << ::testing::PrintToString(LevelContentCheck::Check(level, "L.json"));
    }
    EXPECT_EQ(LevelContentCheck::Check("[1, 2]", "bad.json").size(), 1u);
}

}  // namespace
}  // namespace game::testing
