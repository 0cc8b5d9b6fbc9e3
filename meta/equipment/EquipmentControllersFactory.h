#pragma once

#include "core/startup/AddressablePanelData.h"
#include "platform/base/TypeName.h"

#include <memory>

namespace Platform {
class Container;
}

namespace Veltrane::App::Equipment {

class CharacterEquipmentData;
class CharactersSkinPanelController;
class CharactersSkinPanelView;
class CharacterSkinUpgradePanelController;
class GunEquipmentData;
class GunsEquipmentUpgradePanelController;
class GunsEquipmentWindowController;

// Makes the character tab's controllers on demand (the skins panel's at the tab's first show, a
// guns window's per opening, an upgrade popup's per opening), each injected by the menu's
// container; the caller initialises it.
class EquipmentControllersFactory final {
public:
    MG_TYPE_NAME(EquipmentControllersFactory, "Veltrane.App.Equipment");

    void Construct(Platform::Container& container) { _container = &container; }

    std::shared_ptr<CharactersSkinPanelController> CreateCharactersSkinPanel(CharactersSkinPanelView& panel) const;
    std::shared_ptr<GunsEquipmentWindowController> CreateGunsWindow() const;
    std::shared_ptr<GunsEquipmentUpgradePanelController> CreateGunsUpgradePanel(std::shared_ptr<Core::AddressablePanelData> window,
                                                                                std::shared_ptr<GunEquipmentData> record) const;
    std::shared_ptr<CharacterSkinUpgradePanelController>
    CreateCharacterSkinUpgradePanel(std::shared_ptr<Core::AddressablePanelData> window,
                                    std::shared_ptr<CharacterEquipmentData> record) const;

private:
    Platform::Container* _container = nullptr;
};

} // namespace Veltrane::App::Equipment
