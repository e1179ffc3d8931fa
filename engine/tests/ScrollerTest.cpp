// The recycling scroll list with the level grid's shape: 27 rows and a footer, 275 units each.
#include <gtest/gtest.h>

#include <set>

#include "UiFixture.hpp"

using namespace engine;
using namespace uitest;

namespace {

class RowView : public CellView {
public:
    int filledWith = -1;
    Button* button = nullptr;
};

// The grid's delegate: every item is a row of the same template.
class Rows : public Behaviour, public ScrollerDelegate {
public:
    int count = 28;
    float height = 275.0f;
    RowView* rowTemplate = nullptr;
    int fills = 0;

    int GetNumberOfCells(Scroller&) override { return count; }
    float GetCellViewSize(Scroller&, int) override { return height; }
    CellView* GetCellView(Scroller& s, int dataIndex, int cellIndex) override {
        auto* v = static_cast<RowView*>(s.GetCellView(rowTemplate));
        v->gameObject()->SetName("Cell " + std::to_string(cellIndex * 3) + " to " +
                                 std::to_string(cellIndex * 3 + 2));
        v->filledWith = dataIndex;
        ++fills;
        return v;
    }
};

struct ScrollerTest : UiTest {
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        RectTransform* rt = MakeElement("Grid", canvas->gameObject(), {0, 0}, {0, 0});
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->gameObject()->AddComponent<Image>();  // catches drags between the cells
        scroller = rt->gameObject()->AddComponent<Scroller>();
        rows = rt->gameObject()->AddComponent<Rows>();
        SceneObject* t = world.Create("RowTemplate");
        t->SetActive(false);
        rows->rowTemplate = t->AddComponent<RowView>();
        scroller->cellFactory = [this](Scroller&, CellView&) -> CellView* {
            SceneObject* o = world.Create("Row");
            o->AddComponent<RectTransform>();
            auto* v = o->AddComponent<RowView>();
            v->button = MakeButton("Button", o, {0, 0}, {300, 200});
            v->button->onClick.AddListener([this, v] { clicked.push_back(v->dataIndex); });
            return v;
        };
        scroller->SetDelegate(rows);
    }

    // Data indexes in view, checked against what is active under the container.
    std::set<int> Shown() {
        std::set<int> shown;
        for (CellView* v : scroller->ActiveCellViews()) {
            EXPECT_TRUE(v->gameObject()->activeInHierarchy());
            EXPECT_EQ(static_cast<RowView*>(v)->filledWith, v->dataIndex);
            shown.insert(v->dataIndex);
        }
        int activeChildren = 0;
        for (Transform* c : scroller->container->transform()->children())
            activeChildren += c->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(activeChildren, static_cast<int>(shown.size()));
        return shown;
    }
    static std::set<int> Range(int first, int last) {
        std::set<int> out;
        for (int i = first; i <= last; ++i) out.insert(i);
        return out;
    }
    // Screen y of an item's top edge.
    float TopOnScreen(int dataIndex) {
        CellView* v = scroller->GetCellViewAtDataIndex(dataIndex);
        EXPECT_NE(v, nullptr);
        if (!v) return 0;
        return (*v->GetComponent<RectTransform>()->GetScreenCorners())[1].y;
    }

    Canvas* canvas = nullptr;
    Scroller* scroller = nullptr;
    Rows* rows = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollerTest, KeepsOnlyVisibleCellViewsActiveAndReusesThemWhileScrolling) {
    scroller->ReloadData(0);
    EXPECT_FLOAT_EQ(scroller->ScrollRectSize(), 1920.0f);
    EXPECT_FLOAT_EQ(scroller->ScrollSize(), 28 * 275.0f - 1920.0f);
    EXPECT_EQ(Shown(), Range(0, 6));  // row 6 reaches 1925, just past the bottom
    EXPECT_FLOAT_EQ(TopOnScreen(0), 1920.0f);
    EXPECT_FLOAT_EQ(TopOnScreen(6), 1920.0f - 6 * 275.0f);
    EXPECT_EQ(scroller->GetCellViewAtDataIndex(2)->name(), "Cell 6 to 8");

    for (float pos = 0; pos <= scroller->ScrollSize(); pos += 37.0f) {
        scroller->SetScrollPosition(pos);
        int first = static_cast<int>(pos / 275.0f);
        int last = std::min(27, static_cast<int>(std::ceil((pos + 1920.0f) / 275.0f)) - 1);
        ASSERT_EQ(Shown(), Range(first, last)) << "at " << pos;
        ASSERT_LE(scroller->CreatedCellViewCount(), 8);
    }
    scroller->SetScrollPosition(1e6f);  // clamped to the end
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 5780.0f);
    EXPECT_EQ(Shown(), Range(21, 27));
    EXPECT_FLOAT_EQ(TopOnScreen(27) - 275.0f, 0.0f);  // the footer's bottom on the screen's bottom

    // A reload fills the views in sight again from the delegate, without building new ones.
    int built = scroller->CreatedCellViewCount();
    int fills = rows->fills;
    scroller->ReloadData(0);
    EXPECT_EQ(Shown(), Range(0, 6));
    EXPECT_EQ(rows->fills - fills, 7);
    EXPECT_EQ(scroller->CreatedCellViewCount(), built);
    scroller->ReloadData(1);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 5780.0f);
}

TEST_F(ScrollerTest, JumpsOfTheLevelGridLandWhereTheySay) {
    scroller->ReloadData(0);
    // Level 1: row 0, middle to middle, which the top of the list clamps.
    scroller->JumpToDataIndex(0, 0.5f, 0.5f, true, true);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0.0f);
    // Level 72: row 23 with its middle at the viewport's middle.
    scroller->JumpToDataIndex(23, 0.5f, 0.5f, true, true);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 23 * 275.0f + 137.5f - 960.0f);
    EXPECT_FLOAT_EQ(TopOnScreen(23) - 137.5f, 960.0f);
    // Level 73 and up: the last row, 26, with its bottom edge on the viewport's bottom edge.
    scroller->JumpToDataIndex(26, 1.0f, 1.0f, true, true);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 27 * 275.0f - 1920.0f);
    EXPECT_FLOAT_EQ(TopOnScreen(26) - 275.0f, 0.0f);
    EXPECT_EQ(Shown(), Range(20, 26));

    // Spacing and padding move the items; with useSpacing the gap after an item counts as its own.
    scroller->spacing = 10.0f;
    scroller->padding.top = 20.0f;
    scroller->ReloadData(0);
    EXPECT_FLOAT_EQ(scroller->GetCellStart(10), 20.0f + 10 * 285.0f);
    scroller->JumpToDataIndex(10, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(TopOnScreen(10), 1920.0f);
    scroller->JumpToDataIndex(10, 1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 2870.0f + 275.0f - 1920.0f);
    scroller->JumpToDataIndex(10, 1.0f, 1.0f, true);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 2870.0f + 285.0f - 1920.0f);

    // A jump that is not immediate glides there over its duration.
    scroller->JumpToDataIndex(0, 0.0f, 0.0f, true, false);
    world.StepSeconds(0.15);
    EXPECT_GT(scroller->ScrollPosition(), 0.0f);
    EXPECT_LT(scroller->ScrollPosition(), 1235.0f);
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 20.0f);  // item 0's top, below the padding

    scroller->JumpToDataIndex(28, 0.5f, 0.5f);
    EXPECT_TRUE(world.log().Contains("Scroller on Grid: no item 28 to jump to (the list has 28)"));
}

TEST_F(ScrollerTest, DraggingScrollsRaisesBeginDragAndCancelsTheCellClick) {
    int begins = 0;
    scroller->onBeginDrag.AddListener([&] { ++begins; });
    scroller->ReloadData(0);
    // Row 1's button: its centre is 275 + 137.5 below the top.
    const Vector2 onRow1{540, 1920 - 412.5f};
    Tap(onRow1);
    EXPECT_EQ(clicked, std::vector<int>{1});

    Input::QueuePress(onRow1);
    world.Step();
    for (int i = 1; i <= 6; ++i) {
        Input::QueueMove(onRow1 + Vector2{0, 50.0f * i});
        world.Step();
    }
    Input::QueueRelease(onRow1 + Vector2{0, 300});
    world.Step();
    EXPECT_EQ(begins, 1);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 300.0f);
    EXPECT_EQ(clicked, std::vector<int>{1});  // the drag took the press from the button
    // A drag from an empty spot between the buttons scrolls as well.
    Input::QueuePress({100, 1000});
    world.Step();
    Input::QueueMove({100, 900});
    world.Step();
    Input::QueueRelease({100, 900});
    world.Step();
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 200.0f);
    EXPECT_EQ(begins, 2);
}

TEST_F(ScrollerTest, CellsOutsideTheViewportAreNotHit) {
    auto* rt = scroller->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = {1080, 1000};  // from y 460 to 1460 on screen
    scroller->ReloadData(0);
    EXPECT_EQ(Shown(), Range(0, 3));  // row 3 hangs out of the bottom
    // Row 3's button spans y 397.5 to 597.5; the part below the viewport is not hit.
    const Vector2 below{540, 420};
    EXPECT_EQ(HitNames({540, 480}), (std::vector<std::string>{"Button", "Grid"}));
    EXPECT_EQ(HitNames(below), std::vector<std::string>{});
    Tap(below);
    EXPECT_TRUE(clicked.empty());
    // Without a delegate a reload is an error, not a crash.
    scroller->SetDelegate(nullptr);
    scroller->ReloadData(0);
    EXPECT_TRUE(world.log().Contains("Scroller on Grid: ReloadData without a delegate"));
}

}  // namespace
