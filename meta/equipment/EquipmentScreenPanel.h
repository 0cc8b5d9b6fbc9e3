#pragma once

#include "core/panels/Panel.h"
#include "economy/MenuTabs.h"
#include "meta/equipment/CharactersSkinPanelView.h"
#include "meta/equipment/EquipmentContainerController.h"
#include "meta/equipment/InMenuEquipmentsController.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Veltrane::App::Scenes {

// The character tab's screen: the hero's preview and, inside it, the skins panel.
class EquipmentScreenPanel final : public Core::Panel, public Menu::ITemporaryHidePanel {
    MG_CLASS(EquipmentScreenPanel, "Veltrane.App.Scenes");

    // Authored.
    Platform::Ref<Platform::RawImage> CharacterRawImage;
    Platform::Ref<Equipment::CharactersSkinPanelView> CharactersSkinPanelView;

    void Construct(std::optional<std::shared_ptr<Equipment::EquipmentContainerController>> equipmentContainerController,
                   std::optional<std::shared_ptr<Equipment::InMenuEquipmentsController>> inMenuEquipmentsController) {
        _equipmentContainerController = equipmentContainerController.value_or(nullptr);
        _inMenuEquipmentsController = inMenuEquipmentsController.value_or(nullptr);
    }

    // Shows the preview texture and lets a drag over the skins panel's preview turn the hero.
    void Initialize() override;
    void Dispose() override {}
    void TemporaryShow() override { GetGameObject().SetActive(true); }
    // The preview wears the skin in use again: one only looked at is not left on show.
    void TemporaryHide() override;

    static constexpr std::string_view TemplateKey = "UI/Equipment/EquipmentScreenPanel";

private:
    std::shared_ptr<Equipment::EquipmentContainerController> _equipmentContainerController;
    std::shared_ptr<Equipment::InMenuEquipmentsController> _inMenuEquipmentsController;
};

} // namespace Veltrane::App::Scenes
