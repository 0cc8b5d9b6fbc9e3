/*
 * Drives a list that keeps cell objects only for the rows in view and reuses them while scrolling.
 * The fixture registers a prefab that counts its builds, and a Source answers the list's questions
 * about count, size and content, so tests can compare the data indices shown with the number of
 * objects made. Nothing appears until ReloadData is called, and changes to the source are followed
 * by another reload. With the default 20 cells of 100 units in a view of 600, positions run from 0
 * to 1400.
 */
#include "UiTestSupport.h"

#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"

#include <functional>

namespace Platform::UiTests {
namespace {

// Counts the calls to RefreshCellView, so that a test can tell a refresh of the shown cells from a
// reload.
class TestCell : public ListCellView {
public:
    int refreshes = 0;
    void RefreshCellView() override { ++refreshes; }
};

// Cells of 100 units, except where `sizes` says otherwise; every cell shows its data index.
class Source : public IListViewDataSource {
public:
    int count = 20;
    std::function<float(int)> size = [](int) { return 100.0f; };
    std::vector<int> built;

    int GetNumberOfCells(RecyclingListView&) override { return count; }
    float GetCellViewSize(RecyclingListView&, int dataIndex) override { return size(dataIndex); }
    ListCellView& GetCellView(RecyclingListView& list, int dataIndex, int) override {
        // The list hands out a pooled cell or builds a new one. A pooled one still carries the
        // label of its former row, so the text has to be written on each call.
        ListCellView& cell = list.GetCellView("Cell");
        cell.GetGameObject().FindChild("Label")->GetComponent<Text>()->SetText(std::to_string(dataIndex));
        built.push_back(dataIndex);
        return cell;
    }
};

// Scripted drags work in pixels, and the list covers x 170 to 370 and y 330 to 630, so a drag
// starting at 270, 400 begins inside it.
class RecyclingListTest : public UiFixture {
public:
    RecyclingListTest() {
        engine->Prefabs().Register("Cell", [this](GameObject& root) {
            // Runs once for each object built and not when one comes from the pool, which makes
            // this the measure of reuse.
            ++instances;
            root.AddComponent<RectTransform>();
            root.AddComponent<Image>();
            root.AddComponent<TestCell>();
            // The name must match the one that Source::GetCellView looks up; its result is used
            // without a null check.
            GameObject& label = root.CreateChild("Label");
            label.AddComponent<RectTransform>().Stretch();
            label.AddComponent<Text>();
        });
        // 400 x 600 units (200 x 300 pixels) at the screen centre.
        GameObject& o = Element(*canvasObject, "List", {0, 0}, {400, 600});
        o.AddComponent<Image>();
        o.AddComponent<RectMask2D>();
        list = &o.AddComponent<RecyclingListView>();
        // Clamped movement without inertia leaves the position exactly where a call or drag puts
        // it, so tests can compare it with exact values.
        list->Scroller().SetMovementType(ScrollMovement::Clamped);
        list->Scroller().SetInertia(false);
        // The list is given the address, so a test may change count or size on the member and
        // reload without setting the source again.
        list->SetDataSource(&source);
    }
    ~RecyclingListTest() override { list = nullptr; }

    // Keeps the order of ActiveCells, so comparing with Range also checks that the cells are
    // listed from top to bottom.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (ListCellView* c : list->ActiveCells()) {
            out.push_back(c->DataIndex());
        }
        return out;
    }

    Source source;
    RecyclingListView* list = nullptr;
    int instances = 0;
};

// Both ends are included: Range(0, 5) has six entries.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) {
        r.push_back(i);
    }
    return r;
}

TEST_F(RecyclingListTest, OnlyTheCellsInViewExistAndScrolledOutOnesAreReused) {
    list->ReloadData();
    // Cell 6 would start at 600, exactly at the view's end, and does not count as in view.
    EXPECT_EQ(Shown(), Range(0, 5));
    EXPECT_EQ(instances, 6);
    Ref<ListCellView> first(list->GetCellViewAtDataIndex(0));
    ASSERT_TRUE(first.IsAlive());
    // The plain pointer is taken while the Ref is still alive, because the Ref can no longer lead
    // to the object once the cell is recycled.
    GameObject* firstObject = &first->GetGameObject();

    list->SetScrollPosition(250);
    // The view covers 250 to 850, which cuts cell 2 (200 to 300) and cell 8 (800 to 900). That
    // makes seven cells, one more than at a position on a cell's edge.
    EXPECT_EQ(Shown(), Range(2, 8));
    // Cells 0 and 1 went to the pool and came back for 6 and 7; only 8 is new.
    EXPECT_EQ(instances, 7);
    EXPECT_FALSE(first.IsAlive()) << "a recycled cell's old Ref reads as gone";
    EXPECT_TRUE(firstObject->ActiveSelf()) << "the object itself is in use again";

    list->SetScrollPosition(1400);
    EXPECT_EQ(Shown(), Range(14, 19));
    EXPECT_EQ(list->PooledCount("Cell"), 1u);
    // Pooled cells are inactive.
    int inactive = 0;
    for (GameObject* c : list->Container().GetGameObject().Children()) {
        inactive += c->ActiveSelf() ? 0 : 1;
    }
    // Seven objects exist and six are shown, so one waits in the pool, still a child of the
    // container.
    EXPECT_EQ(inactive, 1);
    EXPECT_EQ(instances, 7);
    // Positions are clamped to the content.
    list->SetScrollPosition(5000);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 1400);
}

TEST_F(RecyclingListTest, CellsSitWhereTheirSizesPutThem) {
    source.size = [](int i) { return i == 0 ? 250.0f : 100.0f; };
    list->SetSpacing(10);
    list->SetPadding(20, 30);
    list->ReloadData();
    // Starts: 20, 280, 390, 500, 610 (not shown: it starts past 600).
    EXPECT_EQ(Shown(), Range(0, 3));
    const float expected[] = {20, 280, 390, 500};
    for (int i = 0; i < 4; ++i) {
        RectTransform& rect = list->GetCellViewAtDataIndex(i)->Rect();
        // Measured downwards from the top of the content, so a start of 280 reads as -280.
        EXPECT_NEAR(rect.AnchoredPosition().y, -expected[i], 1e-3f) << i;
        EXPECT_NEAR(rect.GetRect().height, i == 0 ? 250.0f : 100.0f, 1e-3f);
        EXPECT_NEAR(rect.GetRect().width, 400.0f, 1e-3f);
    }
    // Padding, cells and the 19 gaps between 20 cells make 2390 units; taking off the view of 600
    // leaves 1790 to scroll.
    EXPECT_NEAR(list->ScrollSize(), 20 + 250 + 19 * 100 + 19 * 10 + 30 - 600, 1e-3f);
    // Puts the middle of cell 3, at 550, on the middle of the view, at 300, which gives 250. The
    // next line asks for the cell's start with the spacing included, 500 - 10.
    EXPECT_NEAR(list->ScrollPositionForDataIndex(3, 0.5f, 0.5f, false), 500 + 50 - 300, 1e-3f);
    EXPECT_NEAR(list->ScrollPositionForDataIndex(3, 0.0f, 0.0f, true), 490, 1e-3f);
}

TEST_F(RecyclingListTest, ReloadAtAPositionAndRefreshTheShownCells) {
    list->ReloadData(1.0f);
    EXPECT_EQ(Shown(), Range(14, 19));
    source.count = 3;
    list->ReloadData(0.5f);
    EXPECT_EQ(Shown(), Range(0, 2));
    // Three cells fill only 300 of the 600 units, so there is nothing to scroll and the requested
    // half way becomes 0.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
    list->RefreshActiveCellViews();
    for (ListCellView* c : list->ActiveCells()) {
        // Exactly one: the reloads before it did not count as refreshes, even for cells that came
        // out of the pool.
        EXPECT_EQ(static_cast<TestCell*>(c)->refreshes, 1);
    }
    list->ClearAll();
    EXPECT_TRUE(list->ActiveCells().empty());
    EXPECT_EQ(list->PooledCount("Cell"), 0u);
    // Nothing comes back until the next reload.
    Frames(2);
    EXPECT_EQ(list->Container().GetGameObject().ChildCount(), 0u);
    // The source still has three cells. The list reports the number from its last load, which
    // ClearAll set to none.
    EXPECT_EQ(list->NumberOfCells(), 0);
    list->ReloadData();
    EXPECT_EQ(Shown(), Range(0, 2));
}

TEST_F(RecyclingListTest, JumpTweensToTheDataIndexAndCompletesOnce) {
    list->ReloadData();
    int completions = 0;
    // The 0.5 seconds are longer than the 15 frames run first and shorter than the 45 run in
    // total, so the checks see the jump under way and then finished.
    list->JumpToDataIndex(10, 0.0f, 0.0f, false, Ease::Linear, 0.5f, [&] { ++completions; });
    EXPECT_TRUE(list->IsScrolling());
    Frames(15);
    EXPECT_EQ(completions, 0);
    EXPECT_GT(list->ScrollPosition(), 0.0f);
    EXPECT_LT(list->ScrollPosition(), 1000.0f);
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 1000.0f);
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_EQ(Shown(), Range(10, 15));

    // Without a tween time the jump is done within the call.
    list->JumpToDataIndex(2, 0.0f, 0.0f, false, Ease::Linear, 0.0f, [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 200.0f);

    // One past the last cell is the end, whatever the offsets say.
    list->JumpToDataIndex(20, 0.1f, 0.0f);
    // The target would be 2000 less an offset of a tenth of the view, which is still past the end,
    // so the position stops at 1400.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), list->ScrollSize());
    EXPECT_EQ(Shown(), Range(14, 19));
}

// The completion callback must run exactly once however the jump ends, since callers may be
// waiting for it.
TEST_F(RecyclingListTest, AJumpCompletesAlsoWhenInterrupted) {
    struct Case {
        const char* what;
        std::function<void(RecyclingListTest&)> interrupt;
    };
    // Destroying the list has to stay last, because the cases share one list and reload it at the
    // start of each round.
    const std::vector<Case> cases = {
        {"another jump", [](RecyclingListTest& t) { t.list->JumpToDataIndex(3); }},
        {"a drag of the list",
         [](RecyclingListTest& t) {
             t.script.Drag({270, 400}, {270, 500}, 4);
             t.Frames(3);
         }},
        {"ClearAll", [](RecyclingListTest& t) { t.list->ClearAll(); }},
        {"the list destroyed", [](RecyclingListTest& t) { t.list->GetGameObject().Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!list) {
            break;
        }
        list->ReloadData();
        // The callback holds a reference to this local, so the jump has to be over before the
        // round ends.
        int completions = 0;
        list->JumpToDataIndex(15, 0.0f, 0.0f, false, Ease::OutCubic, 1.0f, [&] { ++completions; });
        Frames(2);
        ASSERT_EQ(completions, 0);
        c.interrupt(*this);
        // Checked with no further frame, so the interruption itself must complete the jump. The 80
        // frames after it would reveal a second call from the tween that was cut short.
        EXPECT_EQ(completions, 1);
        Frames(80);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(RecyclingListTest, ScrollingOffStopsDraggingButNotJumps) {
    list->ReloadData();
    list->SetScrollingEnabled(false);
    script.Drag({270, 400}, {270, 500}, 4);
    // Enough frames to play the whole drag, so that none of it is left over when scrolling is
    // turned on again below.
    Frames(7);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
    EXPECT_FALSE(list->IsScrolling());
    list->JumpToDataIndex(4);
    // The position is 400 within the call, with no frames run: a jump without a given time does
    // not tween.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 400.0f);
    list->SetScrollingEnabled(true);
    script.Drag({270, 400}, {270, 500}, 4);
    Frames(7);
    EXPECT_GT(list->ScrollPosition(), 400.0f);
}

TEST_F(RecyclingListTest, ALoopingListWrapsAndJumpsToTheNearestCopy) {
    // The content is laid out as repeated copies, here 10 * 100 = 1000 units each, and the
    // position is kept within the middle one.
    list->SetLoop(true);
    source.count = 10;
    list->ReloadData();
    // The middle copy starts at 1000.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 1000.0f);
    EXPECT_EQ(Shown(), Range(0, 5));
    list->SetScrollPosition(1850);
    // Cells 8, 9, then 0.. of the next copy.
    EXPECT_EQ(Shown(), (std::vector<int>{8, 9, 0, 1, 2, 3, 4}));
    // From 1850, data index 1 is nearest in the next copy (2100), not back at 1100.
    int done = 0;
    list->JumpToDataIndex(
        1, 0.0f, 0.0f, false, Ease::Linear, 0.2f, [&] { ++done; }, LoopJumpDirection::Closest);
    Frames(20);
    EXPECT_EQ(done, 1);
    // Wrapped back into the middle copy afterwards.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 1100.0f);
    // The tween ended at 2100 and was moved back by one copy to 1100. Both places show the same
    // cells, so the wrap cannot be seen.
    EXPECT_EQ(Shown().front(), 1);
    list->JumpToDataIndex(9, 0.0f, 0.0f, false, Ease::Linear, 0.0f, nullptr, LoopJumpDirection::Up);
    // Up from 1100 is the copy at 900, wrapped into the middle copy: 1900.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 1900.0f);
}

} // namespace
} // namespace Platform::UiTests
