/*
 * Holds the references set up in the scene for the character tab and passes them on to the shared
 * EquipmentParameterRows helpers. It makes no decisions about skins: the caller supplies the
 * parameter strings and the cells, and the view adds its own roots, scroll area and row template.
 * The rows made for the parameters are the one piece of state it keeps from call to call.
 */
#pragma once

#include "gamedata/configs/IconsConfig.h"
#include "meta/equipment/EquipmentButtons.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/equipment/EquipmentParameterRows.h"
#include "meta/equipment/EquipmentSelectorItem.h"
#include "meta/equipment/EquipmentTabsBar.h"
#include "meta/equipment/UI3DObjectRotationController.h"
#include "meta/upgrade/UpgradeParameterItem.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace Veltrane::App::Equipment {

// The content of the character tab: the skin cells, the looked-at skin's parameters, its select,
// enhance and claim buttons, and the sub-tab bar whose guns tab opens the guns window.
class CharactersSkinPanelView final : public Platform::Component {
public:
    MG_TYPE_NAME(CharactersSkinPanelView, "Veltrane.App.Equipment");

    // Authored.
    Platform::Ref<Veltrane::UI3DObjectRotationController> UI3DObjectRotationController;
    Platform::Ref<Platform::RectTransform> SelectorRoot;
    Platform::Ref<Platform::ScrollRect> ScrollRect;
    // This field and the buttons below bear the names of their own types, so the types are written
    // qualified. An unqualified name would change its meaning inside the class once the member is
    // declared, which C++ does not allow.
    Platform::Ref<App::EquipmentTabsBar> EquipmentTabsBar;
    Platform::Ref<Equipment::EquipmentSelectButton> EquipmentSelectButton;
    Platform::Ref<Equipment::EquipmentEnhanceButton> EquipmentEnhanceButton;
    Platform::Ref<Equipment::EquipmentClaimButton> EquipmentClaimButton;
    Platform::Ref<Platform::RectTransform> ParametersRoot;
    std::string _parameterItemTemplate;
    float _itemsSpace = 18.0f;

    // The stored row list goes in with each call, so Fill is given the rows left by the previous
    // one.
    void InstantiateParameters(const IconsConfig& iconsConfig, Platform::AssetLoader* assets,
                               const EquipmentController::ParamsStrings& parameters) {
        EquipmentParameterRows::Fill(_instantiatedPriceItems, ParametersRoot.Get(), _parameterItemTemplate, iconsConfig, assets,
                                     parameters);
    }
    template <class TItem>
    void ScrollToItemRight(const std::vector<TItem*>& items, size_t index) {
        // The index is passed on unchecked; it counts within the given items, from zero.
        EquipmentParameterRows::ScrollToItemRight(items, index, SelectorRoot.Get(), ScrollRect.Get());
    }
    // Refers to the stored list itself, so a later InstantiateParameters may change what the
    // caller sees.
    const std::vector<Platform::Ref<Upgrade::UpgradeParameterItem>>& ParameterRows() const noexcept { return _instantiatedPriceItems; }

private:
    // Holds the parameter rows: InstantiateParameters hands it to Fill and ParameterRows returns
    // it.
    std::vector<Platform::Ref<Upgrade::UpgradeParameterItem>> _instantiatedPriceItems;
};

} // namespace Veltrane::App::Equipment
