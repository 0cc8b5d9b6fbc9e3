#pragma once

#include "core/panels/IPrimaryAction.h"
#include "core/panels/Panel.h"
#include "economy/MenuTabs.h"
#include "meta/PlayerExperienceProgressBar.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Veltrane::App::Scenes {

// The home screen (its least form): the game's name, the player level, the next level and PLAY.
class MainScreenPanel final : public Core::Panel, public Core::IPrimaryAction, public Menu::ITemporaryHidePanel {
    MG_CLASS(MainScreenPanel, "Veltrane.App.Scenes");

    // Authored.
    Platform::Ref<Platform::Button> _playButton;
    Platform::Ref<Platform::Text> _levelText;
    Platform::Ref<PlayerExperienceProgressBar> _playerExperienceProgressBar;

    Platform::Button* PlayButton() const { return _playButton.Get(); }
    Platform::Text* LevelText() const { return _levelText.Get(); }
    PlayerExperienceProgressBar* PlayerProgress() const { return _playerExperienceProgressBar.Get(); }

    // PLAY (or the continued level's Return).
    Platform::Button* PrimaryAction() override { return _playButton.Get(); }

    void TemporaryShow() override { GetGameObject().SetActive(true); }
    void TemporaryHide() override { GetGameObject().SetActive(false); }
};

} // namespace Veltrane::App::Scenes
