#pragma once

#include "core/panels/Panel.h"
#include "economy/MenuTabs.h"
#include "meta/equipment/CharactersSkinPanelView.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"

#include <string_view>

namespace Veltrane::App::Scenes {

// The character tab's screen: the hero's preview and, inside it, the skins panel.
class EquipmentScreenPanel final : public Core::Panel, public Menu::ITemporaryHidePanel {
    MG_CLASS(EquipmentScreenPanel, "Veltrane.App.Scenes");

    // Authored.
    Platform::Ref<Platform::RawImage> CharacterRawImage;
    Platform::Ref<Equipment::CharactersSkinPanelView> CharactersSkinPanelView;

    void Initialize() override;
    void Dispose() override {}
    void TemporaryShow() override { GetGameObject().SetActive(true); }
    // The preview wears the skin in use again: one only looked at is not left on show.
    void TemporaryHide() override;

    static constexpr std::string_view TemplateKey = "UI/Equipment/EquipmentScreenPanel";
};

} // namespace Veltrane::App::Scenes
