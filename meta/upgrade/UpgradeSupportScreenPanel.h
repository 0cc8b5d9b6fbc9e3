/*
 * Carries the support tab's authored references and hands the drone's camera texture to the
 * preview image. Construct has to run before Initialize, because the texture is read from the
 * controller stored there. After that the panel is only switched on and off as a whole object, and
 * the cells are parented to Root by their creator.
 */
#pragma once

#include "core/panels/Panel.h"
#include "economy/MenuTabs.h"
#include "meta/equipment/EquipmentContainerController.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Upgrade {

// The support tab's screen: the drone's preview over a cell per support ability.
class UpgradeSupportScreenPanel final : public Core::Panel, public Scenes::Menu::ITemporaryHidePanel {
    MG_CLASS(UpgradeSupportScreenPanel, "Veltrane.App.Upgrade");

    static constexpr std::string_view TemplateKey = "UI/Upgrade/UpgradeSupportScreenPanel";

    // Authored.
    Platform::Ref<Platform::RectTransform> _root;
    Platform::Ref<Platform::RawImage> CharacterRawImage;

    void Construct(std::optional<std::shared_ptr<Equipment::EquipmentContainerController>> equipmentContainerController) {
        _equipmentContainerController = equipmentContainerController.value_or(nullptr);
    }
    // The preview shows the containers' texture.
    void Initialize() override {
        Panel::Initialize();
        // The image may be unwired and the controller absent; in either case the preview is simply
        // left without a texture.
        if (Platform::RawImage* image = CharacterRawImage.Get(); image != nullptr && _equipmentContainerController) {
            image->SetTexture(_equipmentContainerController->ModelCameraTexture());
        }
    }
    void TemporaryShow() override { GetGameObject().SetActive(true); }
    void TemporaryHide() override { GetGameObject().SetActive(false); }
    Platform::RectTransform* Root() const { return _root.Get(); }

private:
    std::shared_ptr<Equipment::EquipmentContainerController> _equipmentContainerController;
};

} // namespace Veltrane::App::Upgrade
