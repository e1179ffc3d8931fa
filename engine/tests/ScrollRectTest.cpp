// The scroll view: a drag moves authored content within its reach, raises its begin-drag event
// once per drag and takes the press from the button it began on.
#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace engine;
using namespace uitest;

namespace {

struct ScrollRectTest : UiTest {
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        // A 600 x 300 view in the middle of the screen; its content is a 1000-unit row whose
        // left edge starts at the view's left edge, so 400 units of it lie past the right edge.
        view = MakeImage("View", canvas->gameObject(), {0, 0}, {600, 300})->gameObject();
        scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        RectTransform* c = MakeElement("Content", view, {0, 0}, {1000, 300});
        c->anchorMin = c->anchorMax = {0.0f, 0.5f};
        c->pivot = {0.0f, 0.5f};
        scroll->content = c;
        // One button 100 units from the row's left end, in view; one 50 units past the view's right
        // edge.
        first = MakeButton("First", c->gameObject(), {-400, 0}, {150, 150});
        last = MakeButton("Last", c->gameObject(), {150, 0}, {150, 150});
        first->onClick.AddListener([this] { ++firstClicks; });
        scroll->onBeginDrag.AddListener([this] { ++begins; });
    }
    float Offset() { return Must(scroll->content.Get()).anchoredPosition.x; }
    // A press at `from`, moved in `steps` equal steps by `by`, released where it ended.
    void Drag(Vector2 from, Vector2 by, int steps = 4) {
        Input::QueuePress(from);
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            Input::QueueMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            world.Step();
        }
        Input::QueueRelease(from + by);
        world.Step();
    }

    Canvas* canvas = nullptr;
    SceneObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    Button* first = nullptr;
    Button* last = nullptr;
    int firstClicks = 0;
    int begins = 0;
};

const Vector2 kFirst{340, 960};  // the first button before any scrolling

TEST_F(ScrollRectTest, ADragMovesTheContentWithThePointerAndTakesNoClick) {
    Tap(kFirst);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(begins, 0);  // a tap is no drag

    Drag(kFirst, {-150, 40});
    EXPECT_EQ(begins, 1);
    EXPECT_FLOAT_EQ(Offset(), -150.0f);  // along x only: the view scrolls horizontally
    EXPECT_FLOAT_EQ(Must(scroll->content.Get()).anchoredPosition.y, 0.0f);
    EXPECT_EQ(firstClicks, 1);  // the drag took the press from the button
    EXPECT_FALSE(scroll->dragging());
    // The moved content is where the pointer sees it: the first button (now 425 to 275 units left
    // of the view's centre) followed the drag.
    Tap({250, 960});
    EXPECT_EQ(firstClicks, 2);
    // A drag from the view between the buttons scrolls as well.
    Drag({540, 960}, {100, 0});
    EXPECT_FLOAT_EQ(Offset(), -50.0f);
    EXPECT_EQ(begins, 2);
}

TEST_F(ScrollRectTest, TheContentStopsAtItsEndsAndContentThatFitsStaysPut) {
    EXPECT_EQ(HitNames({890, 960}), std::vector<std::string>{});  // the last button lies past the view
    Drag({540, 960}, {-700, 0}, 7);
    EXPECT_FLOAT_EQ(Offset(), -400.0f);  // the row's right end on the view's right edge
    const std::vector<std::string> hits = HitNames({490, 960});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), "Last");
    Drag({540, 960}, {900, 0}, 9);
    EXPECT_FLOAT_EQ(Offset(), 0.0f);  // and back to its left end, no further
    // Content no wider than the view does not move; the drag still begins.
    Must(scroll->content.Get()).sizeDelta = {600, 300};
    Drag({540, 960}, {-200, 0});
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
    EXPECT_EQ(begins, 3);
    // Switched to vertical, a 300-unit-high row in a 300-unit view does not move either way.
    scroll->vertical = true;
    Must(scroll->content.Get()).sizeDelta = {1000, 300};
    Drag({540, 960}, {-100, 80});
    EXPECT_FLOAT_EQ(Offset(), -100.0f);
    EXPECT_FLOAT_EQ(Must(scroll->content.Get()).anchoredPosition.y, 0.0f);
}

TEST_F(ScrollRectTest, ContentThatIsNotAChildOfTheViewIsNotMovedAndIsReported) {
    RectTransform* stray = MakeElement("Stray", canvas->gameObject(), {0, -600}, {2000, 300});
    scroll->content = stray;
    Drag({540, 960}, {-200, 0});
    EXPECT_EQ(begins, 1);
    EXPECT_FLOAT_EQ(stray->anchoredPosition.x, 0.0f);
    EXPECT_TRUE(world.log().Contains("ScrollRect on View: its content must be a child element of the view"));
}

}  // namespace
