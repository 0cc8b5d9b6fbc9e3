// Every window title the game builds fits its band: a long one steps its size down, and one that
// still does not fit wraps to two lines in a taller band.
#include "tests/core/support/RunWorld.h"

#include "core/systempanels/SystemPanelTemplates.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/EconomyTemplates.h"
#include "economy/shop/ShopTemplates.h"
#include "economy/shop/ShopWindowController.h"
#include "flows/level/FailWindow.h"
#include "flows/level/LevelFlowTemplates.h"
#include "flows/pause/PauseFlowTemplates.h"
#include "flows/scenes/MenuTemplates.h"
#include "flows/settings/SettingsWindow.h"
#include "flows/tutorial/TapDamageTutorialWindow.h"
#include "meta/upgrade/UpgradeRowTemplates.h"
#include "platform/scene/PrefabRegistry.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veltrane;
using Core::Theme;
using Core::UiKit;

namespace {

// The titles of a built template: the texts named "Title" in a "TitleBand".
std::vector<Platform::Text*> Titles(Platform::GameObject& root) {
    // A text counts only when its own name and its direct parent's name both match, so a title
    // nested one level deeper in the band would be missed. A window without such a text gives an
    // empty list.
    std::vector<Platform::Text*> titles;
    for (Platform::Text* text : root.GetComponentsInChildren<Platform::Text>(true)) {
        // A text on an object without a parent has no band, hence the null check before the name
        // is read.
        const Platform::Transform* band = text->GetGameObject().GetTransform().Parent();
        if (text->GetGameObject().Name() == "Title" && band != nullptr && band->GetGameObject().Name() == "TitleBand") {
            titles.push_back(text);
        }
    }
    return titles;
}

// Each window is built from its registered template and measured as it comes, without a call to
// FitTitle here, so the check covers the size the template itself gave its title.
TEST(WindowTitles, EveryTitleOfTheGamesWindowTemplatesFitsItsBand) {
    CoreUiTests::RunWorld world;
    Platform::PrefabRegistry& prefabs = world.Engine().Prefabs();
    // Registration comes before the lookups below, and one call can supply several windows:
    // LevelFlowTemplates provides both the fail window and the extra reward window.
    Core::SystemPanelTemplates::Register(prefabs, Platform::Testing::RunSprites());
    App::Scenes::Game::LevelFlowTemplates::Register(prefabs, Platform::Testing::RunSprites());
    App::Scenes::Game::PauseFlowTemplates::Register(prefabs, Platform::Testing::RunSprites());
    App::Scenes::MenuTemplates::Register(prefabs, Platform::Testing::RunSprites());
    App::EconomyTemplates::Register(prefabs, Platform::Testing::RunSprites());
    App::ShopTemplates::Register(prefabs, Platform::Testing::RunSprites());
    App::ShopWindow::RegisterTemplate(prefabs, Platform::Testing::RunSprites());
    App::Upgrade::UpgradeRowTemplates::Register(prefabs, Platform::Testing::RunSprites());
    App::SettingsWindow::RegisterTemplate(prefabs, Platform::Testing::RunSprites());
    App::Scenes::TapDamageTutorialWindow::RegisterTemplate(prefabs, Platform::Testing::RunSprites());
    namespace Game = App::Scenes::Game;
    // The list is kept by hand: a window template that is registered but not named here is not
    // measured. The views own no text, so the keys must outlive the loop.
    const std::vector<std::string_view> windows{
        "UI/System/ErrorAdWindow",
        "UI/System/NoInternetWindow",
        Game::LevelFlowTemplates::FailWindowKey,
        Game::LevelFlowTemplates::ExtraRewardWindowKey,
        Game::PauseFlowTemplates::PauseWindowKey,
        Game::PauseFlowTemplates::LoseLiveWindowKey,
        App::SettingsWindow::TemplateKey,
        App::EconomyTemplates::GetEnergyWindowKey,
        App::EconomyTemplates::RefillWindowKey,
        App::ShopWindow::TemplateKey,
        App::Scenes::TapDamageTutorialWindow::TemplateKey,
    };
    // Counts the titles over all windows, since a renamed title or band would leave the inner loop
    // empty and let each window pass unmeasured.
    int titles = 0;
    for (const std::string_view key : windows) {
        // Stops the test with the key's name before Instantiate is asked for a template that was
        // not registered.
        ASSERT_TRUE(prefabs.IsRegistered(key)) << key;
        Platform::GameObject& root = prefabs.Instantiate(key, &world.Canvas());
        for (Platform::Text* title : Titles(root)) {
            ++titles;
            EXPECT_TRUE(UiKit::TitleFits(*title)) << key << ": \"" << title->GetText() << "\" at " << title->FontSize();
        }
        // Each window is dropped before the next one is built on the same canvas.
        root.Destroy();
    }
    EXPECT_GT(titles, 0) << "no title was found: the check would say nothing";
}

// The fail window picks its title by reason, so the text in the template says nothing about the
// others; each one is put through the same label in turn.
TEST(WindowTitles, TheFailWindowsTitlesForEachReasonFitTheirBand) {
    CoreUiTests::RunWorld world;
    App::Scenes::Game::LevelFlowTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
    auto& window = world.Engine().Prefabs().Instantiate<App::Scenes::Game::FailWindow>(App::Scenes::Game::LevelFlowTemplates::FailWindowKey,
                                                                                       &world.Canvas());
    // With no reasons listed the loop would run zero times and the test would pass without
    // measuring a title.
    ASSERT_FALSE(window._failWindowInfos.empty());
    for (const auto& info : window._failWindowInfos) {
        window._titleText->SetText(info.TitleKey());
        // Fitting follows the text change because the size depends on the text. The label is
        // reused, so each reason is fitted from whatever size the previous one left.
        UiKit::FitTitle(*window._titleText);
        EXPECT_TRUE(UiKit::TitleFits(*window._titleText)) << info.TitleKey();
    }
}

TEST(WindowTitles, ALongTitleStepsDownThenWrapsInATallerBand) {
    CoreUiTests::RunWorld world;
    auto& frame = UiKit::MakeWindowFrame(Platform::Testing::RunSprites(), world.Canvas());
    Platform::Text& title = UiKit::MakeTitle(Platform::Testing::RunSprites(), frame, "Pause");
    EXPECT_EQ(title.FontSize(), Theme::TitleSize) << "a short title keeps its size";
    // The band is reached as the title's parent; the cast gives null if that parent is not a
    // RectTransform, and the assertion catches this before the band is used.
    auto* band = dynamic_cast<Platform::RectTransform*>(title.GetGameObject().GetTransform().Parent());
    ASSERT_NE(band, nullptr);
    // The band's top edge is its centre plus half its height. If a band at y = -50 with height 100
    // grew to 160, its centre would have to move to -80 to keep the top at 0.
    const float top = band->AnchoredPosition().y + band->SizeDelta().y * 0.5f;

    // A title of middle length: it must shrink, but stay at or above the smallest size.
    title.SetText("The wall has fallen down at last");
    UiKit::FitTitle(title);
    EXPECT_LT(title.FontSize(), Theme::TitleSize);
    EXPECT_GE(title.FontSize(), Theme::TitleMinSize);
    EXPECT_TRUE(UiKit::TitleFits(title));

    // Here shrinking is not enough, so the size must stand exactly at the minimum and the band
    // must have its tall height. The same title is fitted a second time, starting from the reduced
    // size.
    title.SetText("A title far too long to stand on one line of the band at any size");
    UiKit::FitTitle(title);
    EXPECT_EQ(title.FontSize(), Theme::TitleMinSize);
    EXPECT_EQ(band->SizeDelta().y, Theme::TitleBandTallHeight);
    EXPECT_FLOAT_EQ(band->AnchoredPosition().y + band->SizeDelta().y * 0.5f, top) << "the band grows downwards";
    EXPECT_TRUE(UiKit::TitleFits(title));
}

} // namespace
