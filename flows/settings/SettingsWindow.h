#pragma once

#include "core/audio/AudioServant.h"
#include "core/data/AppData.h"
#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "core/systempanels/SystemPanelsController.h"
#include "core/widgets/Switch.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App {

// The music, sound and vibration switches, for the menu's top bar and the battle's pause alike.
// A switch writes AppData at once; the window only closes (its result is always Close).
class SettingsWindow final : public Core::Window, public Core::IPrimaryAction {
    MG_CLASS(SettingsWindow, "Veltrane.App");

    void Construct(std::shared_ptr<Core::AppData> appData, std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                   std::shared_ptr<Scenes::AnalyticsController> analyticsController,
                   std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController = std::nullopt) {
        _appData = std::move(appData);
        _audioServant = audioServant.value_or(nullptr);
        _analyticsController = std::move(analyticsController);
        _systemPanelsController = systemPanelsController.value_or(Platform::Ref<Core::SystemPanelsController>());
    }

    // Authored.
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Core::Switch> _musicSwitch;
    Platform::Ref<Core::Switch> _soundSwitch;
    Platform::Ref<Core::Switch> _hapticSwitch;
    // Share, rate and contact have no behaviour; our layout leaves them out.
    Platform::Ref<Platform::Button> _share;
    Platform::Ref<Platform::Button> _rateUs;
    Platform::Ref<Platform::Button> _contactUs;

    Platform::Button* CloseButton() const { return _closeButton.Get(); }

    void Initialize() override;

    void OnMusicSwitchChanged(bool state);
    void OnSoundSwitchChanged(bool state);
    void OnHapticSwitchChanged(bool state);

    // The back key closes it, as its button does.
    void Back();
    Platform::Button* PrimaryAction() override { return _closeButton.Get(); }

    static constexpr std::string_view TemplateKey = "UI/SettingsWindow";
    // Its look, unless the registry has one.
    static void RegisterTemplate(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);

private:
    // Shows a saved state on its switch; the switch's change that this raises is not the
    // player's, so it writes nothing.
    void Force(Core::Switch* target, bool on);
    void Changed();

    std::shared_ptr<Core::AppData> _appData;
    std::shared_ptr<Core::AudioServant> _audioServant;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    Platform::Ref<Core::SystemPanelsController> _systemPanelsController;
    // Its own dimming, from its making until it closes.
    Core::PanelsBackgroundHandle _background;
    bool _forcing = false;
};

} // namespace Veltrane::App
