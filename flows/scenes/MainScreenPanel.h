#pragma once

#include "core/panels/IPrimaryAction.h"
#include "core/panels/Panel.h"
#include "economy/MenuTabs.h"
#include "meta/PlayerExperienceProgressBar.h"
#include "meta/equipment/EquipmentContainerController.h"
#include "meta/equipment/UI3DObjectRotationController.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltrane::App::Scenes {

// The home screen (its least form): the game's name, the player level, the next level and PLAY.
class MainScreenPanel final : public Core::Panel, public Core::IPrimaryAction, public Menu::ITemporaryHidePanel {
    MG_CLASS(MainScreenPanel, "Veltrane.App.Scenes");

    // Authored.
    Platform::Ref<Platform::Button> _playButton;
    Platform::Ref<Platform::Text> _levelText;
    Platform::Ref<PlayerExperienceProgressBar> _playerExperienceProgressBar;
    // The applied character's name.
    Platform::Ref<Platform::Text> _nameText;
    // The 3D character, turned by a drag over it.
    Platform::Ref<Platform::RawImage> CharacterRawImage;
    Platform::Ref<Veltrane::UI3DObjectRotationController> UI3DObjectRotationController;

    // Without the previews (a test's menu) the image stays empty.
    void Construct(std::optional<std::shared_ptr<Equipment::EquipmentContainerController>> equipmentContainerController) {
        _equipmentContainerController = equipmentContainerController.value_or(nullptr);
    }
    // Shows the preview texture and lets the drag turn the character's container.
    void Initialize() override;

    Platform::Button* PlayButton() const { return _playButton.Get(); }
    Platform::Text* LevelText() const { return _levelText.Get(); }
    PlayerExperienceProgressBar* PlayerProgress() const { return _playerExperienceProgressBar.Get(); }
    Platform::Text* NameText() const { return _nameText.Get(); }

    // PLAY, while there is a level to play.
    Platform::Button* PrimaryAction() override { return _nothingLeft.empty() ? _playButton.Get() : nullptr; }
    std::string NothingLeft() const override { return _nothingLeft; }
    void SetNothingLeft(std::string_view why) { _nothingLeft = why; }

    void TemporaryShow() override { GetGameObject().SetActive(true); }
    void TemporaryHide() override { GetGameObject().SetActive(false); }

private:
    std::string _nothingLeft;
    std::shared_ptr<Equipment::EquipmentContainerController> _equipmentContainerController;
};

inline void MainScreenPanel::Initialize() {
    Panel::Initialize();
    if (!_equipmentContainerController) {
        return;
    }
    if (Platform::RawImage* image = CharacterRawImage.Get()) {
        image->SetTexture(_equipmentContainerController->ModelCameraTexture());
    }
    if (Veltrane::UI3DObjectRotationController* rotation = UI3DObjectRotationController.Get()) {
        Equipment::EquipmentContainerView* character = _equipmentContainerController->CharacterView();
        rotation->Initialize(character != nullptr ? character->ModelRotationContainer.Get() : nullptr);
    }
}

} // namespace Veltrane::App::Scenes
