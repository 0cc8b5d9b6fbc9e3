#pragma once

#include "platform/base/Color.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace Veltrane::Core {

// The one look of the game's interface: colours, text sizes, frame sizes and the keys of the
// generated interface sprites. Every screen builds with UiKit, which reads only this.
// Units are those of the 1080 x 1920 reference canvas.
struct Theme {
    // --- colours: moss greens and warm parchment.
    static constexpr Platform::Color Dim{0.02f, 0.05f, 0.03f, 0.62f};
    static constexpr Platform::Color ScreenCover{0.086f, 0.153f, 0.098f, 1.0f};  // #162719
    static constexpr Platform::Color SplashTop{0.184f, 0.337f, 0.196f, 1.0f};    // #2F5632
    static constexpr Platform::Color SplashBottom{0.063f, 0.122f, 0.071f, 1.0f}; // #101F12
    static constexpr Platform::Color WindowBody{0.957f, 0.925f, 0.847f, 1.0f};   // #F4ECD8
    static constexpr Platform::Color WindowEdge{0.157f, 0.259f, 0.161f, 1.0f};   // #284229
    static constexpr Platform::Color TitleBand{0.271f, 0.455f, 0.231f, 1.0f};    // #45743B
    static constexpr Platform::Color TitleText{1.0f, 0.984f, 0.918f, 1.0f};      // #FFFBEA
    static constexpr Platform::Color BodyText{0.239f, 0.196f, 0.149f, 1.0f};     // #3D3226
    static constexpr Platform::Color MutedText{0.42f, 0.37f, 0.31f, 1.0f};
    // Button faces are deep, saturated colours: white labels read on them at 4.5:1 or better
    // (WCAG), in every state (the tints only darken), and no enabled button looks greyed out.
    static constexpr Platform::Color PrimaryButton{0.702f, 0.325f, 0.035f, 1.0f};       // #B35309
    static constexpr Platform::Color PrimaryButtonEdge{0.467f, 0.212f, 0.02f, 1.0f};    // #773605
    static constexpr Platform::Color SecondaryButton{0.176f, 0.431f, 0.557f, 1.0f};     // #2D6E8E
    static constexpr Platform::Color SecondaryButtonEdge{0.098f, 0.259f, 0.341f, 1.0f}; // #194257
    // A face is painted from this share of its colour at the bottom up to the whole at the top.
    static constexpr float ButtonShade = 0.92f;
    static constexpr Platform::Color ButtonText{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Platform::Color CloseButton{0.769f, 0.314f, 0.278f, 1.0f}; // #C45047
    static constexpr Platform::Color Accent{0.549f, 0.784f, 0.314f, 1.0f};      // #8CC850
    static constexpr Platform::Color ToastBody{0.098f, 0.149f, 0.106f, 0.92f};
    static constexpr Platform::Color ToastText{1.0f, 1.0f, 1.0f, 1.0f};

    // --- text sizes.
    static constexpr float TitleSize = 68.0f;
    // A long title steps down to this size before it wraps.
    static constexpr float TitleMinSize = 52.0f;
    static constexpr float BodySize = 46.0f;
    static constexpr float ButtonSize = 52.0f;
    static constexpr float SmallSize = 36.0f;
    static constexpr float LogoSize = 150.0f;

    // --- frames.
    static constexpr glm::vec2 WindowSize{880.0f, 1000.0f};
    static constexpr float WindowPadding = 56.0f;
    static constexpr float TitleBandHeight = 150.0f;
    // The band of a title that wraps to two lines.
    static constexpr float TitleBandTallHeight = 210.0f;
    static constexpr glm::vec2 ButtonSizeWide{600.0f, 150.0f};
    static constexpr float CloseButtonSize = 110.0f;
    static constexpr float IconSize = 240.0f;
    static constexpr glm::vec2 ToastSize{900.0f, 170.0f};

    // --- animation.
    static constexpr float FadeDuration = 0.25f;
    static constexpr float WindowPopScale = 0.85f;

    // --- sorting of the start scene's canvas above the modules' canvases.
    static constexpr int SystemCanvasOrder = 100;

    // --- generated sprites (UiKit::RegisterSprites paints them).
    static constexpr std::string_view WindowFrameSprite = "UI/WindowFrame";
    static constexpr std::string_view TitleBandSprite = "UI/TitleBand";
    static constexpr std::string_view PrimaryButtonSprite = "UI/Button/Primary";
    static constexpr std::string_view SecondaryButtonSprite = "UI/Button/Secondary";
    static constexpr std::string_view CloseButtonSprite = "UI/Button/Close";
    static constexpr std::string_view ToastSprite = "UI/Toast";
    static constexpr std::string_view SpinnerSprite = "UI/Spinner";
    static constexpr std::string_view DotSprite = "UI/Dot";
    static constexpr std::string_view SwitchTrackSprite = "UI/SwitchTrack";
    static constexpr std::string_view LogoSprite = "UI/Logo";
    static constexpr std::string_view NoInternetIcon = "UI/Icons/NoInternet";
    static constexpr std::string_view AdErrorIcon = "UI/Icons/AdError";
    static constexpr std::string_view InfoIcon = "UI/Icons/Info";
    // A faint tile of leaves for backgrounds that scroll with their content.
    static constexpr std::string_view LeafPatternSprite = "UI/Patterns/Leaves";
    // The menu's tabs, their padlock and the settings gear.
    static constexpr std::string_view TabHomeIcon = "UI/Icons/TabHome";
    static constexpr std::string_view TabSupportIcon = "UI/Icons/TabSupport";
    static constexpr std::string_view TabTalentsIcon = "UI/Icons/TabTalents";
    static constexpr std::string_view TabShopIcon = "UI/Icons/TabShop";
    static constexpr std::string_view TabHeroIcon = "UI/Icons/TabHero";
    static constexpr std::string_view PadlockIcon = "UI/Icons/Padlock";
    static constexpr std::string_view SettingsIcon = "UI/Icons/Settings";
};

} // namespace Veltrane::Core
