/*
 * Declares the view side of the support ability popup: it is handed ready-made texts, prices and
 * flags, and exposes its buttons so that a controller can subscribe to them. An opening runs Show
 * with the ability's data, then one InstantiateGrade call per grade, then ScrollToItemTop and the
 * prices. After a purchase the same window stays up: the parameters and prices are handed over
 * again, while the grade rows are refilled through the pointers InstantiateGrade returned.
 */
#pragma once

#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/vocabularies/ParametersType.h"
#include "meta/upgrade/PriceItem.h"
#include "meta/upgrade/UpgradeGradeItem.h"
#include "meta/upgrade/UpgradeParameterItem.h"
#include "meta/upgrade/UpgradeRowTemplates.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "platform/base/Color.h"
#include "platform/io/AssetLoader.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Veltrane::App::Upgrade {

// The grade window of one support ability: its texts and colours, a line per parameter, the
// grades with their levels and statuses, and the next grade's prices over the buy button.
class UpgradeSupportAbilityWindow final : public Core::Window, public Core::IPrimaryAction {
    MG_CLASS(UpgradeSupportAbilityWindow, "Veltrane.App.Upgrade");

    static constexpr const char* ExpCountPattern = "{0}/{1}";
    // Two shades that belong together, so that the available and non-available looks of the buy
    // button are switched as a pair.
    struct ButtonColor {
        Platform::Color MainColor;
        Platform::Color LightColor;
    };
    using PriceInfo = std::tuple<std::shared_ptr<Platform::Sprite>, std::string, bool>;

    // Authored.
    Platform::Ref<Platform::Text> _title, _description, _rareText;
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::Text> _closeText;
    Platform::Ref<Platform::Button> _buyButton;
    Platform::Ref<Platform::Image> _buyButtonBackground, _buyLightButtonBackground;
    // Components are red, green, blue and alpha in the range 0 to 1; an alpha of 1 is opaque.
    ButtonColor _availableBuyButtonColor{{0.70f, 0.33f, 0.04f, 1.0f}, {0.95f, 0.62f, 0.16f, 1.0f}};
    ButtonColor _nonAvailableBuyButtonColor{{0.45f, 0.43f, 0.40f, 1.0f}, {0.62f, 0.60f, 0.56f, 1.0f}};
    Platform::Ref<Platform::Image> _icon, _iconBg, _iconBgGlow;
    Platform::Ref<Platform::Image> _popupBackground, _popupBackgroundLight;
    Platform::Ref<Platform::RectTransform> _root, _parametersRoot, _pricesRoot;
    Platform::Ref<Platform::ScrollRect> _scrollRect;
    Platform::Ref<Platform::Text> _abilityGrade, _abilityExperienceProgressTMP;
    Platform::Ref<Platform::Slider> _experienceProgressSlider;
    float _itemsSpace = 18.0f;
    // The three template strings start from the keys in UpgradeRowTemplates, so a key changed
    // there changes the default here with it.
    std::string _gradeItemTemplate{UpgradeRowTemplates::GradeItemKey};
    std::string _parameterItemTemplate{UpgradeRowTemplates::ParameterItemKey};
    std::string _priceItemTemplate{UpgradeRowTemplates::PriceItemKey};
    Platform::Ref<Platform::RectTransform> _popupRoot;
    Platform::Ref<Platform::GameObject> ButtonsContainer, MaxLevelBadge;

    // Shares ownership of the icon config but only borrows the asset loader, which therefore has
    // to outlive the window's use of it.
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, Platform::AssetLoader* assets) {
        _iconsConfig = std::move(iconsConfig);
        _assets = assets;
    }

    // Records the frame's size, then the window's own initialisation.
    void Initialize() override;
    // This overload hides the parameterless Show of the base panel, so a caller holding this type
    // has to name Core::Panel::Show explicitly to reach that one. The support ability controller
    // passes 0, 0, {1, 1} and false for the stage and experience arguments.
    void Show(const UpgradeSupportAbilityItemData& data, const SupportParameters& parameters, int32_t stageNumber, int32_t expCount,
              std::pair<int32_t, int32_t> experienceStateRange, bool isMaxStage);
    // Called after a purchase with freshly collected parameters, without a second Show.
    void UpdateParameters(const SupportParameters& parameters);
    // The returned row is still blank: the caller subscribes to its click and fills it with
    // SetInfo. The controller keeps the raw pointer for later redraws.
    UpgradeGradeItem* InstantiateGrade();
    // Takes the whole price list of the next grade, not a difference, both on opening and after a
    // purchase. An entry is the icon, the text and whether the balance suffices, for example
    // {icon, "40/100", false}; the icon may be null.
    void InstantiatePrices(const std::vector<PriceInfo>& pricesInfo, bool isValidPlayerLevel);
    // The controller calls this instead of InstantiatePrices when no further grade is left to buy.
    void RemovePrices();
    // Scrolls the list so that the row's top is at the viewport's top (rows above the content's
    // top stay where they are).
    void ScrollToItemTop(const std::vector<UpgradeGradeItem*>& rows, int32_t index);
    // The content's y for a row at `y` of height `height`, with the content `contentHeight` and the
    // viewport `viewportHeight` high.
    static float ScrollTarget(float y, float height, float itemsSpace, float contentHeight, float viewportHeight);

    Platform::Button* BuyButton() const { return _buyButton.Get(); }
    Platform::Button* CloseButton() const { return _closeButton.Get(); }
    Platform::Text* CloseText() const { return _closeText.Get(); }
    // The primary action is closing, not buying, so triggering it through IPrimaryAction spends
    // nothing.
    Platform::Button* PrimaryAction() override { return _closeButton.Get(); }
    // Keyed by parameter type, so a type has at most one line and can be found again for an
    // update.
    const std::map<ParametersType, Platform::Ref<UpgradeParameterItem>>& ParameterItems() const { return _instantiatedParameterItems; }
    const std::vector<Platform::Ref<PriceItem>>& PriceItems() const { return _instantiatedPriceItems; }
    const ButtonColor& BuyButtonColor() const { return _buyButtonColor; }
    glm::vec2 PopupSize() const;

private:
    void SetupView(const AbilitiesIconConfig& iconConfig);
    void UpdateExperienceUI(int32_t stage, int32_t expCount, int32_t min, int32_t max, bool isMaxStage);

    std::map<ParametersType, Platform::Ref<UpgradeParameterItem>> _instantiatedParameterItems;
    std::vector<Platform::Ref<PriceItem>> _instantiatedPriceItems;
    std::shared_ptr<IconsConfig> _iconsConfig;
    Platform::AssetLoader* _assets = nullptr;
    glm::vec2 _popupSizeDelta{0.0f};
    ButtonColor _buyButtonColor;
};

} // namespace Veltrane::App::Upgrade
