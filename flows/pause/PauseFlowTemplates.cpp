/*
 * Builds the pause window and the question about leaving the battle in code, and registers both as
 * prefab builders. A builder gets a root object, stretches it, adds the window component, a dim
 * and a frame, and fills the frame with texts and buttons. It stores the buttons and panels in the
 * window's fields, which is how the window reaches its controls. Register ties the builders to
 * their keys and leaves the settings window to register its own template.
 */
#include "flows/pause/PauseFlowTemplates.h"

#include "abilities/window/SessionSelectedAbilitiesPanel.h"
#include "battle/hud/AbilitiesWindowTemplates.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "flows/level/LevelFlowTemplates.h"
#include "flows/pause/PauseWindows.h"
#include "flows/settings/SettingsWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Veltrane::App::Scenes::Game {

namespace {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

void StretchedRoot(Platform::GameObject& root, std::string name) {
    root.SetName(std::move(name));
    root.AddComponent<Platform::RectTransform>().Stretch();
}

// The vertical centre of a button, measured from the middle of the window. Row 0 stands one
// padding above the bottom edge, and each further row is a button's height plus 30 higher. In a
// window 1440 high, row 0 is at -720 plus the padding plus half a button, and row 2 is two such
// steps above it.
float ButtonY(int fromBottom, float windowHeight = Theme::WindowSize.y) {
    return -windowHeight * 0.5f + Theme::WindowPadding + Theme::ButtonSizeWide.y * 0.5f +
           static_cast<float>(fromBottom) * (Theme::ButtonSizeWide.y + 30.0f);
}

// Taller than the other windows: the owned abilities' rows stand between the rewards and the
// buttons.
constexpr glm::vec2 PauseWindowSize{Theme::WindowSize.x, 1440.0f};

void BuildPauseWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    StretchedRoot(root, "PauseWindow");
    auto& window = root.AddComponent<PauseWindow>();
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(sprites, root, PauseWindowSize);
    UiKit::MakeTitle(sprites, frame, "Pause");
    // What a win would give now.
    UiKit::MakeLabel(frame.GetGameObject(), "A win now gives", Theme::BodySize, Theme::MutedText, {700.0f, 70.0f}, {0.0f, 470.0f});
    InGameRewardsPanel& rewards = LevelFlowTemplates::MakeRewardsPanel(frame.GetGameObject(), {0.0f, 320.0f});
    // Up to four kinds in a row: smaller than the fail window's three.
    rewards.GetGameObject().GetTransform().SetLocalScale({0.85f, 0.85f, 1.0f});
    window._inGameRewardsPanel = &rewards;
    // The abilities owned in this battle, held to read what each does now.
    auto& owned = Abilities::AbilitiesWindowTemplates::BuildOwnedRows(frame.GetGameObject(), 20.0f);
    owned.GetTransform().SetLocalScale({0.8f, 0.8f, 1.0f});
    window._sessionSelectedAbilitiesPanelController = Platform::Ref<Abilities::SessionSelectedAbilitiesPanelController>(owned);
    // ButtonY has to get the height this frame was made with; its default is the ordinary
    // window's, and the buttons would stand at the wrong distance from the bottom edge.
    const float height = PauseWindowSize.y;
    window._continueButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "Continue", ButtonStyle::Primary, ButtonY(2, height));
    window._settingsButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "Settings", ButtonStyle::Secondary, ButtonY(1, height));
    window._mainButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "Home", ButtonStyle::Secondary, ButtonY(0, height));
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

void BuildLoseLiveWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    StretchedRoot(root, "LoseLiveWindow");
    auto& window = root.AddComponent<LoseLiveWindow>();
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(sprites, root, Theme::WindowSize);
    UiKit::MakeTitle(sprites, frame, "Leave the battle?");
    UiKit::MakeBodyText(frame, "The level will be lost.", 120.0f, 200.0f);
    // The frame has the ordinary size here, so ButtonY's default height fits.
    window._closeButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "Stay", ButtonStyle::Primary, ButtonY(1));
    window._loseButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "Leave", ButtonStyle::Secondary, ButtonY(0));
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

// The first registration of a key wins: a later call keeps the existing builder and drops its own.
// Register can therefore run more than once on the same registry.
void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, Platform::PrefabBuilder builder) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), std::move(builder));
    }
}

} // namespace

// The builders keep the sprite library as a plain pointer and use it only when a window is built,
// so the library has to outlive the registrations.
void PauseFlowTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    RegisterOnce(prefabs, PauseWindowKey, [sprites](Platform::GameObject& root) { BuildPauseWindow(sprites, root); });
    RegisterOnce(prefabs, LoseLiveWindowKey, [sprites](Platform::GameObject& root) { BuildLoseLiveWindow(sprites, root); });
    SettingsWindow::RegisterTemplate(prefabs, sprites);
}

} // namespace Veltrane::App::Scenes::Game
