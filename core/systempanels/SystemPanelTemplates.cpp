/*
 * Builds the system overlays in code: each builder fills an empty root object with its panel
 * component, graphics and animations. Register stores most builders under prefab keys, to run when
 * a panel is instantiated, while BuildSystemCanvas builds the canvas and splash straight away and
 * hands their references to the controller. The sprite library pointer is passed through to every
 * builder that draws sprites and may be null when there is no render system.
 */
#include "core/systempanels/SystemPanelTemplates.h"

#include "core/systempanels/ErrorAdWindow.h"
#include "core/systempanels/NoInternetWindow.h"
#include "core/systempanels/SystemPanels.h"
#include "core/systempanels/SystemPanelsController.h"
#include "core/systempanels/ToastMessage.h"
#include "core/widgets/LoadingDots.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/CanvasGroup.h"

#include <string>

namespace Veltrane::Core {

namespace {

constexpr std::string_view SplashBackgroundSprite = "UI/SplashBackground";

// The full-screen templates call this first, so the root has its RectTransform before the panel
// component and graphics are added.
Platform::RectTransform& StretchedRoot(Platform::GameObject& root, std::string name) {
    root.SetName(std::move(name));
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.Stretch();
    return rect;
}

// Painted on first use: a vertical wash from moss to the dark forest floor.
std::shared_ptr<Platform::Sprite> SplashBackground(Platform::RenderSystem* render) {
    // With no renderer there is nowhere to register a sprite; BuildSplash then keeps its plain
    // colour.
    if (render == nullptr) {
        return nullptr;
    }
    // The library is the cache: a second splash using the same library finds the sprite by its key
    // and paints nothing.
    if (!render->Sprites().Contains(SplashBackgroundSprite)) {
        Platform::SpriteDescription d;
        d.width = 32;
        d.height = 256;
        const auto top = Theme::SplashTop;
        const auto bottom = Theme::SplashBottom;
        // The gradient takes the bottom colour first and the top colour second. Both alphas are
        // forced to 1, so the background is opaque whatever alpha the theme colours carry.
        d.shapes.push_back(
            Platform::Shape::Box({1, 1, 1, 1})
                .WithPaint(Platform::Paint::LinearGradient({bottom.r, bottom.g, bottom.b, 1.0f}, {top.r, top.g, top.b, 1.0f}, 90.0f)));
        render->Sprites().Register(std::string(SplashBackgroundSprite), d);
    }
    return render->Sprites().Find(SplashBackgroundSprite);
}

void BuildSceneTransition(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    StretchedRoot(root, "SceneTransitionPanel");
    auto& panel = root.AddComponent<SceneTransitionPanel>();
    UiKit::MakeCover(root, Theme::ScreenCover);
    UiKit::MakeIcon(sprites, root, Theme::LogoSprite, 200.0f, 60.0f);
    UiKit::MakeLoader(sprites, root, -140.0f, 30.0f, Theme::Accent);
    // Short: every module change waits for it.
    UiKit::AddFade(panel, 0.2f);
}

// Needs no sprite library, which is why Register can pass this function directly while the others
// are wrapped in lambdas.
void BuildPanelsBackground(Platform::GameObject& root) {
    StretchedRoot(root, "PanelsBackground");
    auto& panel = root.AddComponent<PanelsBackground>();
    UiKit::MakeDim(root);
    UiKit::AddFade(panel);
}

void BuildSpinner(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    StretchedRoot(root, "SpinnerPanel");
    auto& panel = root.AddComponent<SpinnerPanel>();
    // A lighter dim of its own at 0.35 alpha, so the spinner needs no separate PanelsBackground
    // behind it.
    UiKit::MakeCover(root, Theme::Dim.WithAlpha(0.35f), "Dim");
    auto& box = UiKit::MakeWindowFrame(sprites, root, {420.0f, 260.0f});
    UiKit::MakeLoader(sprites, box.GetGameObject(), 30.0f);
    // The label is 380 wide in a 420 frame, which leaves 20 on each side.
    UiKit::MakeLabel(box.GetGameObject(), SystemPanelTemplates::LoadingText, Theme::SmallSize, Theme::MutedText, {380.0f, 60.0f},
                     {0.0f, -60.0f});
    UiKit::AddFade(panel, 0.15f);
}

// The shared layout of the two system windows: dim, frame, title, icon, text, try-again
// button with its loader in the same place, close button.
template <class TWindow>
TWindow& BuildSystemWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root, const char* name, const char* title,
                           std::string_view icon, const char* text) {
    // TWindow must have the title, subtitle, button and loader fields of RetryWindow, because they
    // are filled in below. The root is named after the window, and the component is added before
    // its children so that the references can be assigned as each child is made.
    StretchedRoot(root, name);
    auto& window = root.AddComponent<TWindow>();
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(sprites, root, Theme::WindowSize);
    window._title = &UiKit::MakeTitle(sprites, frame, title);
    UiKit::MakeIcon(sprites, frame.GetGameObject(), icon, Theme::IconSize, 170.0f);
    window._subTitle = &UiKit::MakeBodyText(frame, text, -80.0f, 200.0f);
    // Measured from the frame's centre: half the height down to the bottom edge, then up by the
    // padding, half a button and 20 more. With a frame 1000 high, padding 40 and a button 120 high
    // this gives -500 + 40 + 60 + 20 = -380, so the button's lower edge lies 60 above the frame's.
    const float buttonY = -Theme::WindowSize.y * 0.5f + Theme::WindowPadding + Theme::ButtonSizeWide.y * 0.5f + 20.0f;
    window._tryAgainButton =
        &UiKit::MakeButton(sprites, frame.GetGameObject(), SystemPanelTemplates::TryAgainLabel, ButtonStyle::Primary, buttonY);
    auto& loader = UiKit::MakeLoader(sprites, frame.GetGameObject(), buttonY);
    // Starts hidden because the button is showing at the same spot; RetryWindow::ShowRetrying
    // swaps the two.
    loader.GetGameObject().SetActive(false);
    window._loader = &loader.GetGameObject();
    window._closeButton = &UiKit::MakeCloseButton(sprites, frame);
    UiKit::AddFade(window);
    // The pop is given the frame alone, so the dim behind it does not scale along.
    UiKit::AddPop(window, frame);
    return window;
}

void BuildNoInternetWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    BuildSystemWindow<NoInternetWindow>(sprites, root, "NoInternetWindow", SystemPanelTemplates::NoInternetTitle, Theme::NoInternetIcon,
                                        SystemPanelTemplates::NoInternetText);
}

void BuildErrorAdWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    BuildSystemWindow<ErrorAdWindow>(sprites, root, "ErrorAdWindow", SystemPanelTemplates::ErrorAdTitle, Theme::AdErrorIcon,
                                     SystemPanelTemplates::ErrorAdText);
}

// Unlike the full-screen panels, the toast root has a fixed size and is anchored to the bottom
// centre of its parent, 420 above the edge.
void BuildToast(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("ToastMessage");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetSizeDelta(Theme::ToastSize);
    rect.SetAnchoredPosition({0.0f, 420.0f});
    auto& toast = root.AddComponent<ToastMessage>();

    auto& content = UiKit::MakeStretched(root, "Content");
    auto& group = content.GetGameObject().AddComponent<Platform::CanvasGroup>();
    // A toast must not swallow taps meant for the screen below, so neither the group nor the body
    // image takes raycasts.
    group.SetBlocksRaycasts(false);
    auto& body = content.GetGameObject().AddComponent<Platform::Image>();
    body.SetSprite(UiKit::Sprite(sprites, Theme::ToastSprite));
    body.SetType(Platform::ImageType::Sliced);
    // White leaves the sprite's own colours untinted; when no sprite is found, the image is a
    // plain box in the theme's toast colour.
    body.SetColor(body.GetSprite() ? Platform::Color::White() : Theme::ToastBody);
    body.SetRaycastTarget(false);
    // The icon keeps 30 above and below. For a toast of 900 by 160 it is 100 wide and centred at
    // -450 + 30 + 50 = -370. The text is then 900 - 100 - 100 = 700 wide and centred at 450 - 40 -
    // 350 = 60. Across the toast that makes 30 margin, 100 icon, 30 gap, 700 text and 40 margin.
    const float iconSize = Theme::ToastSize.y - 60.0f;
    auto& icon = UiKit::MakeIcon(sprites, content.GetGameObject(), Theme::InfoIcon, iconSize, 0.0f);
    icon.GetRectTransform().SetAnchoredPosition({-Theme::ToastSize.x * 0.5f + 30.0f + iconSize * 0.5f, 0.0f});
    const float textWidth = Theme::ToastSize.x - iconSize - 100.0f;
    // Created empty, since the text arrives with ToastMessage::Initialize. The height leaves the
    // toast's own text margin above and below, so the component must exist before this line.
    auto& message = UiKit::MakeLabel(content.GetGameObject(), "", Theme::SmallSize + 4.0f, Theme::ToastText,
                                     {textWidth, Theme::ToastSize.y - 2.0f * toast._textMargin},
                                     {Theme::ToastSize.x * 0.5f - 40.0f - textWidth * 0.5f, 0.0f});
    message.SetAlignment(Platform::TextAlign::MiddleLeft);
    message.GetGameObject().SetName("Message");

    // The box grows with the message (ToastMessage::Initialize); the icon stays centred.
    toast._toastCanvasGroup = &group;
    toast._messageText = &message;
    toast._image = &icon;
}

void BuildSplash(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, SystemPanelsController& controller,
                 Platform::RenderSystem* render) {
    // The splash is a child of the canvas made on the spot, not a prefab, so it can be shown
    // without any panel being loaded.
    auto& rect = UiKit::MakeStretched(parent, "ApplicationSplashPanel");
    Platform::GameObject& root = rect.GetGameObject();
    auto& splash = root.AddComponent<ApplicationSplashPanel>();
    auto& background = UiKit::MakeCover(root, Theme::SplashBottom, "Background");
    if (auto sprite = SplashBackground(render)) {
        // The cover starts in the bottom colour as a fallback. Once the painted sprite is set the
        // tint must turn white, or it would darken the gradient.
        background.SetSprite(sprite);
        background.SetColor(Platform::Color::White());
    }
    UiKit::MakeIcon(sprites, root, Theme::LogoSprite, 360.0f, 330.0f);
    UiKit::MakeLabel(root, SystemPanelTemplates::SplashTitle, SystemPanelTemplates::SplashTitleSize, Theme::TitleText, {1000.0f, 200.0f},
                     {0.0f, 20.0f}, true);
    UiKit::MakeLabel(root, SystemPanelTemplates::SplashTagline, Theme::BodySize, Theme::Accent, {900.0f, 80.0f}, {0.0f, -110.0f});
    UiKit::MakeLoader(sprites, root, -620.0f, 36.0f, Theme::Accent);
    UiKit::AddFade(splash, 0.3f);
    // Not registered and not initialised by anyone: hidden until the start flow shows it.
    root.SetActive(false);
    // The controller shows and hides the splash through this reference; left unset, both calls
    // would complete without showing anything.
    controller._applicationSplashPanel = &splash;
}

// The first registration of a key wins. Calling Register again changes nothing, and a template
// registered earlier under the same key is kept.
void RegisterOnce(Platform::PrefabRegistry& prefabs, const std::string& key, Platform::PrefabBuilder builder) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(key, std::move(builder));
    }
}

} // namespace

// The lambdas hold the raw library pointer and run later, when a panel is instantiated, so the
// library has to outlive the registry's use of them. The keys must match the names the controller
// loads by.
void SystemPanelTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    RegisterOnce(prefabs, "UI/System/SceneTransitionPanel", [sprites](Platform::GameObject& root) { BuildSceneTransition(sprites, root); });
    RegisterOnce(prefabs, "UI/System/PanelsBackground", BuildPanelsBackground);
    RegisterOnce(prefabs, "UI/System/SpinnerPanel", [sprites](Platform::GameObject& root) { BuildSpinner(sprites, root); });
    RegisterOnce(prefabs, "UI/System/ErrorAdWindow", [sprites](Platform::GameObject& root) { BuildErrorAdWindow(sprites, root); });
    RegisterOnce(prefabs, "UI/System/NoInternetWindow", [sprites](Platform::GameObject& root) { BuildNoInternetWindow(sprites, root); });
    RegisterOnce(prefabs, "UI/System/ToastMessage", [sprites](Platform::GameObject& root) { BuildToast(sprites, root); });
}

void SystemPanelTemplates::BuildSystemCanvas(Platform::GameObject& systemPanelsRoot, SystemPanelsController& controller,
                                             Platform::RenderSystem* render) {
    // Without a render system the builders get a null library, and SplashBackground gets a null
    // renderer.
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;
    Register(systemPanelsRoot.GetEngine().Prefabs(), sprites);
    systemPanelsRoot.AddComponent<Platform::RectTransform>();
    UiKit::MakeCanvas(systemPanelsRoot, Theme::SystemCanvasOrder);
    // First child, so backgrounds lie under every other overlay.
    auto& backgrounds = UiKit::MakeStretched(systemPanelsRoot, "PanelsBackgroundRoot");
    controller._panelsBackgroundRoot = &backgrounds;
    BuildSplash(sprites, systemPanelsRoot, controller, render);
}

} // namespace Veltrane::Core
