// Within the frame's input stage, a click, an outside service's answer and a finished download
// that all land in one frame are handled in one fixed order, whichever of the three subsystems
// the game happened to use first.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "SdkFixture.hpp"
#include "engine/Http.hpp"
#include "engine/Input.hpp"
#include "engine/Ui.hpp"

namespace {

using Lines = std::vector<std::string>;

// The parameter picks one of the six orders in which the three subsystems come to life.
class FrameOrderTest : public SdkTest, public ::testing::WithParamInterface<int> {};

TEST_P(FrameOrderTest, ClickThenServiceAnswerThenDownloadWhateverCameFirst) {
    Lines ran;
    engine::ScriptedHttpTransport* http = nullptr;
    const std::array<std::function<void()>, 3> bringUp = {
        [&] {
            // The UI event system comes with the first canvas.
            engine::SceneObject* canvas = world->Create("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
            engine::SceneObject* play = world->Create("Play", canvas);
            play->AddComponent<engine::RectTransform>()->sizeDelta = {300, 150};
            play->AddComponent<engine::Image>();
            play->AddComponent<engine::Button>()->onClick.AddListener([&] { ran.push_back("click"); });
        },
        [] { sdk::Dispatch::Attach(); },
        [&] {
            http = &world->engine().Get<engine::HttpSystem>().UseScripted();
            http->autoRespond = false;
        },
    };
    std::array<size_t, 3> order = {0, 1, 2};
    for (int i = 0; i < GetParam(); ++i) std::next_permutation(order.begin(), order.end());
    for (size_t i : order) bringUp[i]();

    engine::Http::Download("https://example.com/a.mp4",
                           [&](engine::HttpRequest&) { ran.push_back("download"); });
    engine::Input::QueuePress({540, 960});
    world->Step();
    ASSERT_TRUE(ran.empty());

    // All three land before the same frame.
    engine::Input::QueueRelease({540, 960});
    sdk::Dispatch::Post([&] { ran.push_back("answer"); });
    ASSERT_EQ(engine::testing::Must(http).RespondPending(), 1);
    world->Step();
    EXPECT_EQ(ran, (Lines{"click", "answer", "download"}));
}
INSTANTIATE_TEST_SUITE_P(EveryCreationOrder, FrameOrderTest, ::testing::Range(0, 6));

}  // namespace
