/*
 * Shows three saved on/off settings as switches and writes the player's changes straight back.
 * Initialize wires both directions: a value from AppData goes through Force to its switch, and a
 * flip goes through its handler to AppData and then to Changed, which saves. The _forcing flag
 * keeps the first direction from setting off the second. The template built at the end fills the
 * references that Initialize reads.
 */
#include "flows/settings/SettingsWindow.h"

#include "core/audio/AudioStateExtensions.h"
#include "core/audio/HapticExtensions.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Veltrane::App {

void SettingsWindow::Initialize() {
    Window::Initialize();
    // The controller is optional; without it the window opens with no dimming of its own and the
    // rest works the same.
    if (Core::SystemPanelsController* system = _systemPanelsController.Get()) {
        _background = system->LoadPanelsBackground(nullptr, true);
    }
    // The saved states first: the switches show them before the player's changes are listened to.
    _appData->Music.Subscribe(*this,
                              [this](Core::AudioState state) { Force(_musicSwitch.Get(), !Core::AudioStateExtensions::IsMuted(state)); });
    _appData->Sounds.Subscribe(*this,
                               [this](Core::AudioState state) { Force(_soundSwitch.Get(), !Core::AudioStateExtensions::IsMuted(state)); });
    _appData->Haptic.Subscribe(
        *this, [this](Core::HapticState state) { Force(_hapticSwitch.Get(), !Core::HapticStateExtensions::IsMuted(state)); });
    if (Core::Switch* music = _musicSwitch.Get()) {
        music->OnSwitchChanged().Subscribe(*this, [this](bool state) {
            if (!_forcing) {
                OnMusicSwitchChanged(state);
            }
        });
    }
    if (Core::Switch* sound = _soundSwitch.Get()) {
        sound->OnSwitchChanged().Subscribe(*this, [this](bool state) {
            if (!_forcing) {
                OnSoundSwitchChanged(state);
            }
        });
    }
    if (Core::Switch* haptic = _hapticSwitch.Get()) {
        haptic->OnSwitchChanged().Subscribe(*this, [this](bool state) {
            if (!_forcing) {
                OnHapticSwitchChanged(state);
            }
        });
    }
    if (Platform::Button* close = _closeButton.Get()) {
        close->OnClick().Subscribe(*this, [this] {
            // A press after the window has its result does nothing, so the result is set and the
            // close event sent once.
            if (HasResult()) {
                return;
            }
            _background.Release();
            StartTask(SetResult(Result::Close));
            _analyticsController->SendSettingsScreenCloseEvent();
        });
    }
}

void SettingsWindow::Force(Core::Switch* target, bool on) {
    if (target == nullptr) {
        return;
    }
    // The switch raises its change for a forced state too; a state that comes from the saved
    // section is no change of the player's.
    _forcing = true;
    // The flag covers changes raised during this call; one raised after it returned would count as
    // the player's.
    target->SetStateForce(on);
    _forcing = false;
}

// Handlers call this after SetValue, so that Save writes the new state. Each flip is saved at
// once, not when the window closes.
void SettingsWindow::Changed() {
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::ButtonClick, Core::MixerGroup::UI);
    }
    _appData->Save();
}

void SettingsWindow::OnMusicSwitchChanged(bool state) {
    // A flip to off passes false, which stores Muted; the subscription in Initialize then forces
    // the switch to !IsMuted, again false, so switch and saved value agree.
    _appData->Music.SetValue(state ? Core::AudioState::Enabled : Core::AudioState::Muted);
    Changed();
    _analyticsController->SendSettingsScreenMusicChangedEvent(state);
}

void SettingsWindow::OnSoundSwitchChanged(bool state) {
    _appData->Sounds.SetValue(state ? Core::AudioState::Enabled : Core::AudioState::Muted);
    Changed();
    _analyticsController->SendSettingsScreenSoundChangedEvent(state);
}

void SettingsWindow::OnHapticSwitchChanged(bool state) {
    _appData->Haptic.SetValue(state ? Core::HapticState::Enabled : Core::HapticState::Muted);
    Changed();
    _analyticsController->SendSettingsScreenHapticChangedEvent(state);
}

void SettingsWindow::Back() {
    // Pressing the button, rather than setting a result here, keeps one way to close, with the
    // same guard, dimming release and event. While the button is missing or not interactable, the
    // back key does nothing.
    if (Platform::Button* live = _closeButton.Get(); live != nullptr && live->IsInteractable()) {
        live->Press();
    }
}

namespace {

void BuildSettingsWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    using Core::Theme;
    using Core::UiKit;
    root.SetName("SettingsWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<SettingsWindow>();
    auto& frame = UiKit::MakeWindowFrame(sprites, root, Theme::WindowSize);
    UiKit::MakeTitle(sprites, frame, "Settings");
    // Room for a row inside the padding on both sides, less 40 more. A window 900 wide with
    // padding 50 would give 900 - 100 - 40 = 760. The rows below sit 160 apart: 230, 70, -90.
    const float width = Theme::WindowSize.x - 2.0f * Theme::WindowPadding - 40.0f;
    window._musicSwitch = &UiKit::MakeSwitch(sprites, frame.GetGameObject(), "Music", 230.0f, width);
    window._soundSwitch = &UiKit::MakeSwitch(sprites, frame.GetGameObject(), "Sounds", 70.0f, width);
    window._hapticSwitch = &UiKit::MakeSwitch(sprites, frame.GetGameObject(), "Vibration", -90.0f, width);
    // Measured from the frame's centre, so that the button's lower edge lies one padding above the
    // frame's bottom. With height 1000, padding 50 and a button 120 high, -500 + 50 + 60 = -390,
    // and the edge is at -450.
    const float backY = -Theme::WindowSize.y * 0.5f + Theme::WindowPadding + Theme::ButtonSizeWide.y * 0.5f;
    window._closeButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "Back", Core::ButtonStyle::Primary, backY);
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

} // namespace

void SettingsWindow::RegisterTemplate(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    if (!prefabs.IsRegistered(TemplateKey)) {
        // The builder keeps the sprites pointer, not the library, so a library passed here must
        // live as long as the template can be built.
        prefabs.Register(std::string(TemplateKey), [sprites](Platform::GameObject& root) { BuildSettingsWindow(sprites, root); });
    }
}

} // namespace Veltrane::App
