/*
 * Checks how a CrossAdsEvent prepares its container and shows or hides the one cross-ads panel.
 * Each test builds a screen from JSON whose trigger refers to a container object, calls the
 * trigger and then looks at the container's scale and components and at the panel. The manager is
 * a shared instance that comes into being at its first use, but its panel exists only after a
 * world step, so a test must step before it touches the panel. Hiding works through the trigger or
 * straight through the Bridge, with the same result.
 */
#include "BridgeFixture.hpp"
#include "game/Services/CrossAdsEvent.hpp"

using namespace game_test;
using game::Bridge;
using game::CrossAdsEvent;

namespace {

// Until the engine's UI image lands, a stand-in registered under its name; with the real one
// registered by the engine, that one is used.
class StandInImage final : public engine::Behaviour {};

engine::Component* AddImage(engine::SceneObject* object) {
    engine::Registry& registry = engine::Registry::Instance();
    // The registry is shared, so a later call finds the name already taken and does not register
    // it again.
    if (!registry.Find("Image")) registry.Register<StandInImage, engine::Behaviour>("Image");
    return object->AttachComponent(registry.Find("Image")->CreateComponent());
}

bool HasImage(engine::SceneObject* object) {
    const engine::TypeInfo* image = engine::Registry::Instance().Find("Image");
    // With the name unregistered, image is null and the answer is false.
    for (const auto& c : object->components())
        if (image && image->Matches(c.get())) return true;
    return false;
}

class CrossAdsEventTest : public BridgeTest {
protected:
    // The scale argument is a piece of raw JSON that starts with its own comma and follows the
    // container reference. Left empty, the field is absent and the component keeps its default.
    // The container must exist first, since its path is written into the text.
    CrossAdsEvent* Trigger(engine::SceneObject* container, const std::string& scale = "") {
        engine::SceneObject* screen = world->InstantiateJson(
            R"({"name": "Screen", "components": [{"type": "CrossAdsEvent", "container": {"ref": ")" +
            container->transform()->Path() + "\"}" + scale + "}]}");
        EXPECT_TRUE(screen);
        return screen ? screen->GetComponent<CrossAdsEvent>() : nullptr;
    }
};

TEST_F(CrossAdsEventTest, TheDefaultScaleLeavesTheContainerAtOneAndTheImageGoesAtOnce) {
    engine::SceneObject* container = world->Create("Footer");
    // Starting from 2 tells setting from multiplying: a scale of 1 multiplied in would leave 2.
    container->transform()->SetLocalScale({2, 2, 2});
    AddImage(container);
    ASSERT_TRUE(HasImage(container));
    CrossAdsEvent* trigger = Trigger(container);
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->scale, 1.0f);
    trigger->ShowCrossAds();
    EXPECT_EQ(container->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_FALSE(HasImage(container));  // not at the end of the frame
    // The manager was created by that first use; once it has set up its panel, the next show
    // places the panel in the container.
    TORVEXA::CrossAdsManager* cross = TORVEXA::CrossAdsManager::Instance();
    ASSERT_TRUE(cross);
    EXPECT_FALSE(cross->panel());
    world->Step();
    ASSERT_TRUE(cross->panel());
    trigger->ShowCrossAds();
    EXPECT_EQ(cross->panel()->transform()->parent(), container->transform());
    EXPECT_TRUE(engine::testing::Must(cross->panel()->gameObject()).activeSelf());
}

TEST_F(CrossAdsEventTest, AContainerWithoutAnImageIsOnlyScaled) {
    engine::SceneObject* container = world->Create("Panel");
    const size_t components = container->components().size();
    CrossAdsEvent* trigger = Trigger(container, R"(, "scale": 0.8)");
    ASSERT_TRUE(trigger);
    trigger->ShowCrossAds();
    EXPECT_EQ(container->transform()->localScale(), engine::Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(container->components().size(), components);
}

TEST_F(CrossAdsEventTest, HidingIgnoresTheContainer) {
    engine::SceneObject* container = world->Create("Panel");
    CrossAdsEvent* trigger = Trigger(container);
    TORVEXA::CrossAdsManager* cross = TORVEXA::CrossAdsManager::Instance();
    world->Step();
    ASSERT_TRUE(cross->panel());
    // Each pass shows the panel first, then hides it with another argument: the trigger's own
    // container, null, and an unrelated object.
    for (engine::Transform* which : {container->transform(), static_cast<engine::Transform*>(nullptr),
                                     world->Create("Other")->transform()}) {
        trigger->ShowCrossAds();
        ASSERT_TRUE(engine::testing::Must(cross->panel()->gameObject()).activeSelf());
        Bridge::Instance()->HideCrossAds(which);
        EXPECT_FALSE(engine::testing::Must(cross->panel()->gameObject()).activeSelf())
            << "the one panel goes, wherever it is";
    }
    trigger->ShowCrossAds();
    trigger->HideCrossAds();
    EXPECT_FALSE(engine::testing::Must(cross->panel()->gameObject()).activeSelf());
    EXPECT_EQ(container->transform()->localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
