/*
 * Creates a new controller on each call and passes it through one helper that lets the container
 * inject it before the caller gets it. Construct has to run first: until it has stored the
 * container, controllers come back without injection.
 */
#include "meta/equipment/EquipmentControllersFactory.h"

#include "meta/equipment/CharactersSkinPanelController.h"
#include "meta/equipment/EquipmentUpgradePanelControllers.h"
#include "meta/equipment/GunsEquipmentWindowController.h"
#include "platform/di/Container.h"

namespace Veltrane::App::Equipment {

namespace {

// Hands back the same object it was given, so the caller holds the very instance that was
// injected. The container receives it as its concrete type T, not as a base.
template <class T>
std::shared_ptr<T> Injected(Platform::Container* container, std::shared_ptr<T> made) {
    if (container != nullptr) {
        container->Inject(*made);
    }
    return made;
}

} // namespace

std::shared_ptr<CharactersSkinPanelController>
EquipmentControllersFactory::CreateCharactersSkinPanel(CharactersSkinPanelView& panel) const {
    return Injected(_container, std::make_shared<CharactersSkinPanelController>(panel));
}

std::shared_ptr<GunsEquipmentWindowController> EquipmentControllersFactory::CreateGunsWindow() const {
    return Injected(_container, std::make_shared<GunsEquipmentWindowController>());
}

std::shared_ptr<GunsEquipmentUpgradePanelController>
EquipmentControllersFactory::CreateGunsUpgradePanel(std::shared_ptr<Core::AddressablePanelData> window,
                                                    std::shared_ptr<GunEquipmentData> record) const {
    // Both pointers were taken by value, so moving them passes this call's share of ownership on
    // to the controller.
    return Injected(_container, std::make_shared<GunsEquipmentUpgradePanelController>(std::move(window), std::move(record)));
}

std::shared_ptr<CharacterSkinUpgradePanelController>
EquipmentControllersFactory::CreateCharacterSkinUpgradePanel(std::shared_ptr<Core::AddressablePanelData> window,
                                                             std::shared_ptr<CharacterEquipmentData> record) const {
    return Injected(_container, std::make_shared<CharacterSkinUpgradePanelController>(std::move(window), std::move(record)));
}

} // namespace Veltrane::App::Equipment
