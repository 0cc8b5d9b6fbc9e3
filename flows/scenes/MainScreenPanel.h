#pragma once

#include "core/panels/IPrimaryAction.h"
#include "core/panels/Panel.h"
#include "economy/MenuTabs.h"
#include "meta/PlayerExperienceProgressBar.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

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
};

} // namespace Veltrane::App::Scenes
