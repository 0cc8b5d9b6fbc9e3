// Loading by asset reference: sprites for images, held while the image lives.
#include "core/panels/AssetReferenceExtensions.h"
#include "core/widgets/UiKit.h"
#include "tests/core/support/UiTestSupport.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

using namespace CoreUiTests;

namespace {

// Each test runs SetSpriteReference on a fresh image in a headless world, steps frames until its
// task ends, and compares the loader's live handle count with a baseline. A sprite key must set
// the sprite and keep one handle until the image is destroyed. A key of another kind must log and
// keep nothing, and an unknown key must fault the task.
TEST(AssetReferences, AnImageGetsItsSpriteAndHoldsItsLoadWhileItLives) {
    RunWorld world;
    RegisterTestTemplates(world.Engine().Prefabs());
    auto dot = UiKit::Sprite(Platform::Testing::RunSprites(), Theme::DotSprite);
    ASSERT_NE(dot, nullptr);
    auto& image = UiKit::MakeRect(world.Canvas(), "Icon").GetGameObject().AddComponent<Platform::Image>();
    // Taken after the dot sprite was fetched, so only the load under test can move the count.
    const size_t before = world.Assets().LiveHandleCount();

    Platform::Task<> set =
        AssetReferenceExtensions::SetSpriteReference(image, world.Assets(), Platform::AssetReference(std::string(Theme::DotSprite)));
    ASSERT_TRUE(world.FramesUntil([&] { return set.IsCompleted(); }, 5));
    EXPECT_EQ(image.GetSprite(), dot);
    EXPECT_EQ(world.Assets().LiveHandleCount(), before + 1);
    image.GetGameObject().Destroy();
    // No frame is stepped after Destroy, so the handle has to be given back inside that call.
    EXPECT_EQ(world.Assets().LiveHandleCount(), before);
}

TEST(AssetReferences, SomethingElseThanASpriteLeavesTheImageAsItWasAndSaysSo) {
    RunWorld world;
    RegisterTestTemplates(world.Engine().Prefabs());
    auto& image = UiKit::MakeRect(world.Canvas(), "Icon").GetGameObject().AddComponent<Platform::Image>();
    const size_t before = world.Assets().LiveHandleCount();
    Platform::Task<> set =
        AssetReferenceExtensions::SetSpriteReference(image, world.Assets(), Platform::AssetReference("Tests/TestWindow"));
    ASSERT_TRUE(world.FramesUntil([&] { return set.IsCompleted(); }, 5));
    EXPECT_EQ(image.GetSprite(), nullptr);
    EXPECT_TRUE(world.run.LogRecord()->Contains(" is not valid Sprite"));
    // The load itself worked, so its handle must be released once the asset proves to be no
    // sprite.
    EXPECT_EQ(world.Assets().LiveHandleCount(), before);

    Platform::Task<> missing = AssetReferenceExtensions::SetSpriteReference(image, world.Assets(), Platform::AssetReference("UI/Nowhere"));
    world.Frames(3);
    EXPECT_TRUE(missing.IsFaulted()) << "the loader's failure is passed on";
}

} // namespace
