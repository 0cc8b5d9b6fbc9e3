#pragma once

#include "core/panels/Window.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/equipment/EquipmentConfigs.h"
#include "gamedata/vocabularies/BoughtStatusType.h"
#include "gamedata/vocabularies/EquipmentStatusType.h"
#include "gamedata/vocabularies/ParametersType.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/equipment/EquipmentData.h"
#include "meta/upgrade/PriceItem.h"
#include "meta/upgrade/UpgradeGradeItem.h"
#include "meta/upgrade/UpgradeParameterItem.h"
#include "platform/base/Color.h"
#include "platform/base/EnumInfo.h"
#include "platform/io/AssetLoader.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Veltrane::App::Equipment {

// The upgrade window's buy button; its price label is authored and nothing writes it.
class EquipmentInfoBuyButton final : public Platform::Component {
public:
    MG_TYPE_NAME(EquipmentInfoBuyButton, "Veltrane.App.Equipment");

    // Authored.
    Platform::Ref<Platform::Button> Button;
    Platform::Ref<Platform::Text> _priceText;

    void SetPrice(const std::string& priceText) {
        if (Platform::Text* text = _priceText.Get()) {
            text->SetText(priceText);
        }
    }
};

// The colours of the purchase buttons: the face and its light.
struct ButtonColor {
    Platform::Color MainColor;
    Platform::Color LightColor;
};

// What the upgrade windows of every item kind share; EquipmentUpgradeWindow adds the record.
// Holds no logic beyond layout: the upgrade panel controller fills it and answers its buttons.
class EquipmentUpgradeWindowLayout : public Core::Window {
    MG_CLASS(EquipmentUpgradeWindowLayout, "Veltrane.App.Equipment");

    // (icon, background, glow, gradient)
    using IconValues = std::tuple<std::shared_ptr<Platform::Sprite>, Platform::Color, Platform::Color, Platform::Color>;
    // (icon, "balance/price", enough)
    using PriceInfo = std::tuple<std::shared_ptr<Platform::Sprite>, std::string, bool>;
    using Parameters = EquipmentController::ParamsStrings;

    // Authored.
    Platform::Ref<Platform::Text> Title;
    Platform::Ref<Platform::Text> Description;
    Platform::Ref<Platform::Text> RarelyTypeText;
    Platform::Ref<Platform::Image> Icon;
    Platform::Ref<Platform::Image> Bg;
    Platform::Ref<Platform::Image> Glow;
    Platform::Ref<Platform::Image> Gradient;
    Platform::Ref<Platform::RectTransform> _root;
    Platform::Ref<Platform::RectTransform> _parametersRoot;
    Platform::Ref<Platform::RectTransform> _pricesRoot;
    Platform::Ref<Platform::ScrollRect> _scrollRect;
    Platform::Ref<Platform::RectTransform> _popupRoot;
    float _itemsSpace = 18.0f;
    std::string _gradeItemTemplate;
    std::string _parameterItemTemplate;
    std::string _priceItemTemplate;
    Platform::Ref<Platform::Button> CloseButton;
    Platform::Ref<Platform::Text> CloseText;
    Platform::Ref<EquipmentInfoBuyButton> BuyButton;
    Platform::Ref<Platform::Button> LevelUpButton;
    Platform::Ref<Platform::Button> LevelUpMaxButton;
    Platform::Ref<Platform::Button> ResetButton;
    Platform::Ref<Platform::Image> _buyButtonBackground;
    Platform::Ref<Platform::Image> _levelUpButtonBackground;
    Platform::Ref<Platform::Image> _levelUpMaxButtonBackground;
    Platform::Ref<Platform::Image> _buyButtonLightBackground;
    Platform::Ref<Platform::Image> _levelUpButtonLightBackground;
    Platform::Ref<Platform::Image> _levelUpMaxButtonLightBackground;
    ButtonColor _availableBuyButtonColor;
    ButtonColor _nonAvailableBuyButtonColor;
    Platform::Ref<Platform::GameObject> ButtonsContainer;
    Platform::Ref<Platform::GameObject> MaxLevelBadge;

    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<EquipmentController> equipmentController,
                   Platform::AssetLoader* assets) {
        _iconsConfig = std::move(iconsConfig);
        _assets = assets;
        _equipmentController = std::move(equipmentController);
    }

    // Takes the frame's authored size before any price row changes it.
    void Initialize() override;

    void SetIconConfig(const IconValues& config);
    void UpdateButtons(EquipmentStatusType equipmentStatusType);
    // Rows made anew, so a second fill replaces the first.
    void InstantiateParameters(const Parameters& parameters);
    void UpdateParameters(const Parameters& parameters);
    Upgrade::UpgradeGradeItem* InstantiateGrade(const UpgradeEquipmentConfig& config, Types::BoughtStatusType boughtStatusType);
    void InstantiatePrices(std::span<const PriceInfo> pricesInfo);
    // The frame shrinks by the price row from its authored size, so a second call changes nothing.
    void RemovePrices();
    void ScrollToItemTop(std::span<Upgrade::UpgradeGradeItem* const> rows, int32_t index);

    // The content position that brings a row to the top: 0 for a row above the top, else the row's
    // depth, at most `range` (content height less viewport height, at least 0).
    static float ScrollTopPosition(float rowY, float rowHeight, float itemsSpace, float contentHeight, float viewportHeight);

    size_t PriceItemsCount() const noexcept { return _instantiatedPriceItems.size(); }
    Upgrade::PriceItem* PriceItemAt(size_t index) const { return _instantiatedPriceItems.at(index).Get(); }
    size_t ParameterItemsCount() const noexcept { return _instantiatedParameterItems.size(); }
    glm::vec2 PopupSizeDelta() const noexcept { return _popupSizeDelta; }

protected:
    // Title, description, rarity and the buttons of the item's status.
    void ShowRecord(const IEquipmentData& equipmentData);

private:
    template <class T>
    T& Make(const std::string& key, Platform::RectTransform* parent) {
        return GetGameObject().GetEngine().Prefabs().Instantiate<T>(key, parent != nullptr ? &parent->GetGameObject() : nullptr);
    }
    void ClearParameters();

    std::shared_ptr<IconsConfig> _iconsConfig;
    Platform::AssetLoader* _assets = nullptr;
    std::shared_ptr<EquipmentController> _equipmentController;
    std::vector<std::pair<ParametersType, Platform::Ref<Upgrade::UpgradeParameterItem>>> _instantiatedParameterItems;
    std::vector<Platform::Ref<Upgrade::PriceItem>> _instantiatedPriceItems;
    glm::vec2 _popupSizeDelta{0.0f, 0.0f};
};

// The popup of one gun or skin: icon, title, rarity, description, parameters, the grades, the
// prices of the next step and the buy, level-up, reset and close buttons.
template <class TEquipmentData>
class EquipmentUpgradeWindow : public EquipmentUpgradeWindowLayout {
    MG_CLASS(EquipmentUpgradeWindow, "Veltrane.App.Equipment");

    // The record last shown.
    std::shared_ptr<TEquipmentData> EquipmentData;

    void UpdatePanel(std::shared_ptr<TEquipmentData> equipmentData) {
        EquipmentData = std::move(equipmentData);
        ShowRecord(*EquipmentData);
    }
};

class GunsEquipmentUpgradeWindow final : public EquipmentUpgradeWindow<GunEquipmentData> {
    MG_CLASS(GunsEquipmentUpgradeWindow, "Veltrane.App.Equipment");
};

class CharacterSkinUpgradeWindow final : public EquipmentUpgradeWindow<CharacterEquipmentData> {
    MG_CLASS(CharacterSkinUpgradeWindow, "Veltrane.App.Equipment");
};

} // namespace Veltrane::App::Equipment
