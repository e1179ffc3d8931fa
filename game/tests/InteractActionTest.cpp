// Action lists played by one object, outside any level: timing and effect of each action type
// and the stalls of a list that cannot go on.
#include "engine/Rigidbody2D.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/LevelPlay/DoActions.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// Each test builds a small object tree with Make, fires the list and reads the outcome from the
// tree and from completed. Tests that loop over cases call Make once per case, so they destroy
// root and zero completed at the end of each round.
class InteractActionTest : public GameTest {
protected:
    // A DoActions object "Obj" with `actions`, beside "X" (on), "Y" (scale 2) and points P0, P1.
    DoActions& Make(const std::string& actions) {
        // The action text is pasted in unquoted after the actions key, so it must be a whole JSON
        // array, brackets included. The refs inside it name children of Root.
        root = world->InstantiateJson(R"({"name": "Root", "children": [
          {"name": "Obj", "components": [{"type": "DoActions", "ignoreCheckHint": true, "actions": )" +
                                      actions + R"(}]},
          {"name": "X", "components": [{"type": "SpriteRenderer", "sprite": "X"}, {"type": "Rigidbody2D"}]},
          {"name": "Y", "transform": {"localScale": [2, 2, 2]}},
          {"name": "Glow", "active": false},
          {"name": "P0", "transform": {"localPosition": [1, 0, 0]}},
          {"name": "P1", "transform": {"localPosition": [1, 2, 0]}}]})");
        EXPECT_NE(root, nullptr) << ::testing::PrintToString(world->log().Lines());
        DoActions& d = *Find("Obj")->GetComponent<DoActions>();
        d.actionsCompleted.AddListener([this] { ++completed; });
        world->Step();
        return d;
    }
    // The path starts below root and the result is dereferenced at once, so it must name an object
    // of the newest tree. Inactive ones such as Glow are found too.
    engine::SceneObject* Find(const std::string& path) { return root->transform()->Find(path)->gameObject(); }

    engine::SceneObject* root = nullptr;
    int completed = 0;
};

TEST_F(InteractActionTest, ShowHideReportsAtOnceAndSwitchesLater) {
    DoActions& d = Make(R"([{"type": 0, "hides": [{"ref": "X"}]}, {"type": 0, "shows": [{"ref": "X"}]}])");
    d.DoListActions();
    EXPECT_FALSE(d.isActing) << "both actions completed at once";
    EXPECT_EQ(completed, 0) << "the end steps wait a frame";
    world->Step();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Find("X")->activeSelf()) << "nothing switched yet";
    // Both delayed switches have run by now in list order, X off and then on, which is why it ends
    // as it began.
    world->StepSeconds(0.05);
    EXPECT_TRUE(Find("X")->activeSelf()) << "hidden, then shown by the later switch";

    DoActions& hideOnly = *Find("Obj")->GetComponent<DoActions>();
    // Keeping only the hide makes its delay visible: X is still on 0.03 s after the fire and off
    // by 0.06 s.
    hideOnly.actions = {hideOnly.actions[0]};
    hideOnly.DoListActions();
    world->StepSeconds(0.03);
    EXPECT_TRUE(Find("X")->activeSelf());
    world->StepSeconds(0.03);
    EXPECT_FALSE(Find("X")->activeSelf());
}

TEST_F(InteractActionTest, ScaleAppliesTheStartValueOnlyWithATarget) {
    struct Case {
        const char* action;
        const char* object;
        // afterOneFrame is compared straight after DoListActions. Y starts at scale 2 and must
        // jump to 0.5; Obj is given no target, so it scales itself from its own 1 and ignores the
        // 0.5.
        float afterOneFrame, atEnd;
    };
    const Case cases[] = {
        {R"({"type": 3, "targetObj": {"ref": "Y"}, "startValue": 0.5, "endValue": 1.5, "actionDuration": 0.5})",
         "Y", 0.5f, 1.5f},
        {R"({"type": 3, "startValue": 0.5, "endValue": 3, "actionDuration": 0.5})", "Obj", 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        DoActions& d = Make(std::string("[") + c.action + "]");
        d.DoListActions();
        EXPECT_NEAR(Find(c.object)->transform()->localScale().x, c.afterOneFrame, 0.05f);
        world->StepSeconds(0.55);
        EXPECT_NEAR(Find(c.object)->transform()->localScale().z, c.atEnd, 1e-4f);
        EXPECT_EQ(completed, 1);
        world->scene().DestroyImmediate(root);
        completed = 0;
    }
}

TEST_F(InteractActionTest, ScaleTogglesTheBlurObject) {
    DoActions& d = Make(R"([{"type": 3, "blurObj": {"ref": "Glow"}, "endValue": 1, "actionDuration": 0.1}])");
    d.DoListActions();
    EXPECT_TRUE(Find("Glow")->activeSelf());
    // The 0.1 s list must be over before the second fire, because an object that is still acting
    // refuses it. Each accepted fire flips Glow: off to on, then on to off.
    world->StepSeconds(0.2);
    d.DoListActions();
    EXPECT_FALSE(Find("Glow")->activeSelf());
}

TEST_F(InteractActionTest, FadeCompletesAfterItsDurationWithOrWithoutSprites) {
    for (const char* sprites : {R"([{"ref": "X", "component": "SpriteRenderer"}])", "[]"}) {
        SCOPED_TRACE(sprites);
        DoActions& d =
            Make(std::string(
                     R"([{"type": 6, "fadeFrom": 1, "fadeTo": 0, "actionDuration": 0.5, "spritesToFade": )") +
                 sprites + "}]");
        d.DoListActions();
        world->StepSeconds(0.45);
        // With an empty sprite list there is nothing to fade, yet the action still holds the list
        // for its 0.5 s: not done at 0.45 s, done at 0.55 s.
        EXPECT_EQ(completed, 0);
        world->StepSeconds(0.1);
        EXPECT_EQ(completed, 1);
        // The std::string makes this compare text, where two char pointers would compare
        // addresses. X keeps alpha 1 when it is not in the list.
        EXPECT_NEAR(Find("X")->GetComponent<engine::SpriteRenderer>()->color.a,
                    std::string(sprites) == "[]" ? 1.0f : 0.0f, 1e-4f);
        world->scene().DestroyImmediate(root);
        completed = 0;
    }
}

TEST_F(InteractActionTest, MoveRotateWaitAndShakeEndWhereTheySayAndRaiseTheirEvents) {
    DoActions& d = Make(R"([
      {"type": 1, "actionDuration": 0.4, "smoothLineMove": true, "targetTrans": [{"ref": "P0"}, {"ref": "P1"}]},
      {"type": 2, "actionDuration": 0.2, "targetAngle": 90},
      {"type": 4, "actionDuration": 0.3},
      {"type": 5, "actionDuration": 0.3, "shakeStrength": 0.5, "shakeVibrato": 10, "shakeRandomness": 90}])");
    int moved = 0, rotated = 0, waited = 0;
    d.actions[0].moveCompleted.AddListener([&] { ++moved; });
    d.actions[1].rotateCompleted.AddListener([&] { ++rotated; });
    d.actions[2].waitCompleted.AddListener([&] { ++waited; });
    d.DoListActions();
    // The actions run one after another and end at about 0.4, 0.6, 0.9 and 1.2 s. The checks come
    // at 0.42, 0.64, 0.96 and 1.31 s, with growing slack for any frames spent between actions.
    world->StepSeconds(0.42);
    EXPECT_EQ(moved, 1);
    const engine::Vector3 at = d.transform()->position();
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
    world->StepSeconds(0.22);
    EXPECT_EQ(rotated, 1);
    EXPECT_NEAR(d.transform()->eulerAngles().z, 90.0f, 1e-3f);
    world->StepSeconds(0.32);
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(completed, 0);
    world->StepSeconds(0.35);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(d.transform()->position().y, 2.0f, 1e-4f) << "a shake ends where it started";
}

TEST_F(InteractActionTest, ControlRigidbodySwitchesTheBody) {
    DoActions& d = Make(R"([{"type": 7, "rb2d": {"ref": "X", "component": "Rigidbody2D"},
                              "resetVelocity": true, "freeze": true, "rb_simulated": false}])");
    engine::Rigidbody2D& body = *Find("X")->GetComponent<engine::Rigidbody2D>();
    body.SetVelocity({3, 4});
    d.DoListActions();
    EXPECT_FLOAT_EQ(body.velocity().x, 0.0f);
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_FALSE(body.simulated);
    // The body is checked before this step because its switches take effect inside DoListActions;
    // only the completion needs more frames.
    world->Step(2);
    EXPECT_EQ(completed, 1);
}

// A list that cannot go on stays stalled: the object keeps acting and refuses every later fire.
TEST_F(InteractActionTest, StalledListsStayStalled) {
    struct Case {
        const char* name;
        const char* actions;
        int errors;
    };
    const Case cases[] = {
        {"body missing", R"([{"type": 7}, {"type": 0, "hides": [{"ref": "X"}]}])", 1},
        {"unknown type", R"([{"type": 9}, {"type": 0, "hides": [{"ref": "X"}]}])", 0},
        {"empty list", "[]", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->log().Clear();
        DoActions& d = Make(c.actions);
        int started = 0;
        // This event is raised only for an accepted fire, so started tells a refused second fire
        // from one that ran and stalled again.
        d.beforeDoListActions.AddListener([&] { ++started; });
        d.DoListActions();
        world->StepSeconds(1.0);
        d.DoListActions();
        world->StepSeconds(0.1);
        // An empty list has no action whose completion could end the run, so the object stays
        // acting just as in the other two cases.
        EXPECT_TRUE(d.isActing);
        EXPECT_EQ(started, 1) << "the second fire is refused";
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(Find("X")->activeSelf()) << "the actions after the stall never run";
        EXPECT_EQ(world->log().Count("MyDebug: Missing rb2d"), c.errors);
        world->scene().DestroyImmediate(root);
        completed = 0;
    }
}

}  // namespace
}  // namespace game::testing
