/*
 * Holds the authored references of the guns window and passes them to the shared row helpers that
 * fill the parameter list and scroll the cells. It decides nothing about guns: its controller
 * creates cells under SelectorRoot, subscribes to the public buttons and hands in the parameter
 * texts to show. Construct has to run before InstantiateParameters, which dereferences the icons
 * configuration stored there.
 */
#pragma once

#include "core/panels/Window.h"
#include "gamedata/configs/IconsConfig.h"
#include "meta/equipment/EquipmentButtons.h"
#include "meta/equipment/EquipmentContainerController.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/equipment/EquipmentParameterRows.h"
#include "meta/equipment/EquipmentSelectorItem.h"
#include "meta/equipment/EquipmentTabsBar.h"
#include "meta/equipment/UI3DObjectRotationController.h"
#include "meta/upgrade/UpgradeParameterItem.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::App::Equipment {

// The guns window: every gun as a cell, the looked-at gun's model and parameters, and its select,
// enhance and claim buttons.
class GunsEquipmentWindow final : public Core::Window {
    MG_CLASS(GunsEquipmentWindow, "Veltrane.App.Equipment");

    // Authored.
    Platform::Ref<Veltrane::UI3DObjectRotationController> UI3DObjectRotationController;
    Platform::Ref<Platform::ScrollRect> ScrollRect;
    Platform::Ref<Platform::RawImage> CharacterImage;
    // Parent of the cells the controller creates; when it is not authored, they are created with a
    // null parent.
    Platform::Ref<Platform::RectTransform> SelectorRoot;
    // On each button update the controller shows select and enhance together for an owned gun, and
    // claim alone for a locked one.
    Platform::Ref<Equipment::EquipmentSelectButton> EquipmentSelectButton;
    Platform::Ref<Equipment::EquipmentEnhanceButton> EquipmentEnhanceButton;
    Platform::Ref<Equipment::EquipmentClaimButton> EquipmentClaimButton;
    Platform::Ref<Platform::Button> BackButton;
    Platform::Ref<App::EquipmentTabsBar> EquipmentTabsBar;
    Platform::Ref<Platform::RectTransform> ParametersRoot;
    std::string _parameterItemTemplate;
    float _itemsSpace = 18.0f;

    // An absent container controller is kept as a null pointer, so any use of that field has to
    // test it first.
    void Construct(std::shared_ptr<IconsConfig> iconsConfig,
                   std::optional<std::shared_ptr<EquipmentContainerController>> equipmentContainerController,
                   Platform::AssetLoader* assets) {
        _iconsConfig = std::move(iconsConfig);
        _assets = assets;
        _equipmentContainerController = equipmentContainerController.value_or(nullptr);
    }

    // Shows the preview texture; a drag turns the gun and stops its idle turn until it has
    // turned back.
    void Initialize() override;
    // The same row vector goes in on each call, so the helper still has the previous gun's rows at
    // hand when the next gun's parameters arrive.
    void InstantiateParameters(const EquipmentController::ParamsStrings& parameters) {
        EquipmentParameterRows::Fill(_instantiatedPriceItems, ParametersRoot.Get(), _parameterItemTemplate, *_iconsConfig, _assets,
                                     parameters);
    }
    // A template, so that pointers to any item type can be passed; index counts into items, not
    // into the children of SelectorRoot.
    template <class TItem>
    void ScrollToItemRight(const std::vector<TItem*>& items, size_t index) {
        EquipmentParameterRows::ScrollToItemRight(items, index, SelectorRoot.Get(), ScrollRect.Get());
    }
    // Leaves by its back button (the controller's Back).
    Platform::Task<> Close() { return SetResult(Result::Close); }

    // A reference to the live vector, which the next InstantiateParameters may change; do not hold
    // it across a change of gun.
    const std::vector<Platform::Ref<Upgrade::UpgradeParameterItem>>& ParameterRows() const noexcept { return _instantiatedPriceItems; }

private:
    std::shared_ptr<EquipmentContainerController> _equipmentContainerController;
    std::shared_ptr<IconsConfig> _iconsConfig;
    Platform::AssetLoader* _assets = nullptr;
    std::vector<Platform::Ref<Upgrade::UpgradeParameterItem>> _instantiatedPriceItems;
};

} // namespace Veltrane::App::Equipment
