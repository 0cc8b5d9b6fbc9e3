// The scroll-synced pattern: what a scroll view's movement does to the offsets of its materials.
#include "core/widgets/ScrollSyncController.h"
#include "core/widgets/UiKit.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "tests/core/support/RunWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::Core;

namespace ScrollSyncTests {

struct ScrollSyncTest : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    Platform::ScrollRect* scroll = nullptr;
    Platform::GameObject* background = nullptr;

    // A 1000 x 1000 viewport over 2000 x 3000 of content, scrollable both ways, and a background
    // beside it with a pattern image whose material is `shader`.
    ScrollSyncTest() {
        auto& viewport = UiKit::MakeRect(canvas, "Viewport", {1000.0f, 1000.0f});
        scroll = &viewport.GetGameObject().AddComponent<Platform::ScrollRect>();
        scroll->SetMovementType(Platform::ScrollMovement::Clamped);
        auto& content = UiKit::MakeRect(viewport.GetGameObject(), "Content", {2000.0f, 3000.0f});
        scroll->SetContent(&content);
        background = &UiKit::MakeStretched(canvas, "Background").GetGameObject();
    }

    // Hands back the material as the image holds it, so the tests read and compare what the image
    // really uses. An inactive pattern is switched off only after its material is set.
    std::shared_ptr<Platform::Material> Pattern(Platform::GameObject& parent, std::string shader, bool active = true) {
        auto& rect = UiKit::MakeStretched(parent, "Pattern");
        auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
        image.SetMaterial(Platform::Material::Create(std::move(shader)));
        rect.GetGameObject().SetActive(active);
        return image.GetMaterial();
    }
    // The scroll view is assigned before any frame runs, so the controller has no need to look for
    // one among its parents.
    ScrollSyncController& Sync() {
        auto& sync = background->AddComponent<ScrollSyncController>();
        sync.scrollRect = scroll;
        return sync;
    }
    // Runs one frame after the move so the controller can react to it. A y of 1 is the top of the
    // content and 0 the bottom.
    void ScrollTo(glm::vec2 position) {
        scroll->SetNormalizedPosition(position);
        world.Frames(1);
    }
    static glm::vec2 Offset(const Platform::Material& material) {
        const glm::vec4 v = material.GetVector("_ScrollOffset");
        return {v.x, v.y};
    }
};

TEST_F(ScrollSyncTest, TheOffsetFollowsTheScrollsMovesYInvertedAndXNot) {
    const auto material = Pattern(*background, "UI/ScrollSyncTiled");
    ScrollSyncController& sync = Sync();
    ScrollTo({0.2f, 0.8f});
    world.Frames(1);
    // Expected values are counted from here, so whatever the first scroll left in the material
    // does not matter.
    const glm::vec2 start = Offset(*material);

    struct Step {
        const char* what;
        glm::vec2 to;
        glm::vec2 offset; // from the start
    };
    // Offsets are totals from the start at {0.2, 0.8}, not from the step before: "further down" is
    // 0.8 - 0.1 = 0.7 in y, and "up and left" is 0.1 - 0.2 = -0.1 in x and 0.8 - 1.0 = -0.2 in y.
    const Step steps[] = {
        {"still", {0.2f, 0.8f}, {0.0f, 0.0f}},        {"down", {0.2f, 0.3f}, {0.0f, 0.5f}},
        {"further down", {0.2f, 0.1f}, {0.0f, 0.7f}}, {"back to the start", {0.2f, 0.8f}, {0.0f, 0.0f}},
        {"right", {0.6f, 0.8f}, {0.4f, 0.0f}},        {"up and left", {0.1f, 1.0f}, {-0.1f, -0.2f}},
    };
    for (const Step& step : steps) {
        ScrollTo(step.to);
        world.Frames(2);
        EXPECT_NEAR(Offset(*material).x - start.x, step.offset.x, 1e-4f) << step.what;
        EXPECT_NEAR(Offset(*material).y - start.y, step.offset.y, 1e-4f) << step.what;
        // The controller's own sum has to agree with what it wrote to the material.
        EXPECT_NEAR(sync.AccumulatedOffset().y - start.y, step.offset.y, 1e-4f) << step.what;
    }
    EXPECT_FLOAT_EQ(material->GetFloat("_ScrollMultiplier"), 1.0f);
}

TEST_F(ScrollSyncTest, TheMultiplierAndTheInversionsScaleAndTurnTheMove) {
    const auto material = Pattern(*background, "UI/ScrollSync");
    ScrollSyncController& sync = Sync();
    sync.scrollMultiplier = 2.0f;
    sync.invertY = false;
    sync.invertX = true;
    ScrollTo({0.5f, 0.5f});
    const glm::vec2 start = Offset(*material);
    ScrollTo({0.75f, 0.25f});
    world.Frames(1);
    // x moves by +0.25, is inverted and doubled to -0.5; y moves by -0.25, is not inverted and
    // doubles to -0.5. The offset already contains the multiplier.
    EXPECT_NEAR(Offset(*material).x - start.x, -0.5f, 1e-4f);
    EXPECT_NEAR(Offset(*material).y - start.y, -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ScrollMultiplier"), 2.0f);

    // No frame runs after the reset, so it must write the zero to the material itself and clear
    // the sum as well.
    sync.ResetScrollOffset();
    EXPECT_EQ(material->GetVector("_ScrollOffset"), glm::vec4(0.0f));
    EXPECT_EQ(sync.AccumulatedOffset(), glm::vec2(0.0f));
}

TEST_F(ScrollSyncTest, TheSearchTakesTheActiveScrollSyncMaterialsBelowItAndLogsTheirCountOnce) {
    const auto first = Pattern(*background, "UI/ScrollSyncTiled");
    const auto plain = Pattern(*background, "UI/Default");
    const auto hidden = Pattern(*background, "UI/ScrollSync", false);
    auto& nested = UiKit::MakeStretched(*background, "Nested").GetGameObject();
    const auto second = Pattern(nested, "Custom/ScrollSync");
    // Beside the controller's object, not below it.
    const auto outside = Pattern(canvas, "UI/ScrollSync");
    ScrollSyncController& sync = Sync();
    world.Frames(2);

    ASSERT_TRUE(sync.materialsToSync.has_value());
    // Pointers are compared, so these must be the very materials of the two images, in hierarchy
    // order. Any shader name with "ScrollSync" in it counts, whatever its prefix or ending.
    EXPECT_EQ(*sync.materialsToSync, (std::vector<std::shared_ptr<Platform::Material>>{first, second}));
    const auto texts = world.run.LogRecord()->Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Found 2 materials with ScrollSync shader"), 1);

    ScrollTo({0.0f, 0.0f});
    for (const auto& untouched : {plain, hidden, outside}) {
        // The vector must be absent, not merely zero: a material outside the list is never written
        // to.
        EXPECT_FALSE(untouched->HasVector("_ScrollOffset"));
    }
}

TEST_F(ScrollSyncTest, GivenMaterialsAreKeptAndAnEmptySlotIsSkipped) {
    const auto found = Pattern(*background, "UI/ScrollSync");
    const auto given = Platform::Material::Create("UI/Anything");
    ScrollSyncController& sync = Sync();
    // A list that is already set replaces the search. The given shader's name does not matter,
    // while the matching pattern below the controller is left alone.
    sync.materialsToSync = std::vector<std::shared_ptr<Platform::Material>>{nullptr, given, nullptr};
    ScrollTo({0.0f, 1.0f});
    ScrollTo({0.0f, 0.0f});
    EXPECT_EQ(sync.materialsToSync->size(), 3u);
    // Going from the top to the bottom with y inverted gives a positive offset.
    EXPECT_GT(Offset(*given).y, 0.0f);
    EXPECT_FALSE(found->HasVector("_ScrollOffset"));
    EXPECT_FALSE(world.LogContains("materials with ScrollSync shader"));
    sync.ResetScrollOffset();
    EXPECT_EQ(given->GetVector("_ScrollOffset"), glm::vec4(0.0f));
}

TEST_F(ScrollSyncTest, WithoutAScrollViewOfItsOwnItTakesTheNearestParentsAndWithNoneItStaysStill) {
    // On the content: the viewport's scroll view is its nearest parent's.
    auto& onContent = scroll->Content()->GetGameObject();
    const auto material = Pattern(onContent, "UI/ScrollSync");
    auto& sync = onContent.AddComponent<ScrollSyncController>();
    world.Frames(1);
    EXPECT_EQ(sync.scrollRect.Get(), scroll);

    // Nowhere near one: nothing moves and nothing fails.
    const auto lone = Pattern(*background, "UI/ScrollSync");
    auto& alone = background->AddComponent<ScrollSyncController>();
    ScrollTo({0.0f, 0.0f});
    EXPECT_EQ(alone.scrollRect.Get(), nullptr);
    EXPECT_FALSE(lone->HasVector("_ScrollOffset"));
    // Shows that the scroll did move something, so the lone material stayed untouched for want of
    // a scroll view.
    EXPECT_TRUE(material->HasVector("_ScrollOffset"));
}

} // namespace ScrollSyncTests
