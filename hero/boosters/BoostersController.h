/*
 * Declares the booster buttons, the panel that holds them and the two controllers that drive them.
 * BoosterButtonsController creates buttons and finds them by ability type, while
 * BoostersController keeps the order they were gained in and decides what fires. Both hold buttons
 * through Ref and not as owners, because the scene objects live on the panel. A reload passes from
 * the booster to the button's StartTimer, which draws it on battle time.
 */
#pragma once

#include "hero/boosters/IBoosterController.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Container.h"
#include "platform/io/AssetLoader.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEvents.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Platform {
class GameObject;
class Image;
class Transform;
} // namespace Platform
namespace Veltrane::App {
// Declarations are enough here, since the members are pointers and shared pointers, and a shared
// pointer learns how to delete its object where that object is made.
class BoostersButtonsConfig;
class IconsConfig;
struct AbilitiesIconConfig;
} // namespace Veltrane::App
namespace Veltrane::App::Abilities {
class SessionAbilitiesController;
}

namespace Veltrane::App::Scenes::Game {

class DistanceController;
class TimeScaleManager;

// Which look of a button is on show; new buttons are set to Active.
enum class BoosterButtonState : int32_t { Active = 0, Empty = 1 };
// The kind a button class reports about itself through the virtual method of the same name.
enum class AbilityButtonsType : int32_t { TimerActivated = 0, PlayerActivatedWithTimer = 1 };

// Ties a state to the object shown in it. A null root is skipped when states switch.
struct BoosterButtonStates {
    BoosterButtonState State = BoosterButtonState::Active;
    Platform::GameObject* BoosterButtonRoot = nullptr;
};

// A booster's button on the HUD: its icon, and the abilities range while the pointer is on it.
class BoosterButton : public Platform::Component,
                      public Platform::IInjectable,
                      public Platform::IPointerEnterHandler,
                      public Platform::IPointerExitHandler {
    MG_CLASS(BoosterButton, "Veltrane.App.Scenes.Game");

    // Called when the booster is removed, just before the button's object is destroyed, so an
    // override can still reach its component.
    virtual void Dispose() {}
    virtual Game::AbilityButtonsType AbilityButtonsType() const = 0;
    // Has to run before the timer is used, as it supplies the battle clock. An override should
    // call this version to keep the shared fields set.
    virtual void Initialize(Game::TimeScaleManager* timeScaleManager, const AbilitiesIconConfig* abilitiesIconConfig,
                            App::AbilityType boosterType, DistanceController* distanceController, Platform::AssetLoader* assets);
    void SetState(BoosterButtonState state);
    App::AbilityType AbilityType() const noexcept { return _abilityType; }
    // Written by SetState. Assigning it directly would leave the shown roots as they were.
    BoosterButtonState CurrentState = BoosterButtonState::Active;

    void OnPointerEnter(Platform::PointerEventData& data) override;
    void OnPointerExit(Platform::PointerEventData& data) override;

    // Authored.
    Platform::Image* _iconImage = nullptr;
    Platform::Image* _background = nullptr;
    // One entry per look; entries whose state differs from the current one are hidden.
    std::vector<BoosterButtonStates> _boosterButtonStates;

protected:
    // None until Initialize has run.
    App::AbilityType _abilityType = App::AbilityType::None;
    // Borrowed, and null where the battle has no range display.
    DistanceController* _distanceController = nullptr;
    // Named like its type, which is why the type is written Game::TimeScaleManager inside these
    // classes.
    Game::TimeScaleManager* TimeScaleManager = nullptr;
};

// The button the boosters get: a fill that drains over the reload, on battle time.
class TimerActivatedBoosterButton final : public BoosterButton, public IButtonWithTimer {
    MG_CLASS(TimerActivatedBoosterButton, "Veltrane.App.Scenes.Game");

    // A name before :: is looked up as a type or namespace, so in the body it finds the enum and
    // not this method.
    Game::AbilityButtonsType AbilityButtonsType() const override { return AbilityButtonsType::TimerActivated; }
    void Initialize(Game::TimeScaleManager* timeScaleManager, const AbilitiesIconConfig* abilitiesIconConfig, App::AbilityType boosterType,
                    DistanceController* distanceController, Platform::AssetLoader* assets) override;
    // Ends with the button: a removed booster's reload never reports.
    Platform::Task<> StartTimer(App::AbilityType abilityType, float duration, std::function<void(App::AbilityType)> onComplete,
                                Platform::CancellationToken cancellationToken) override;

    // Authored.
    Platform::Image* _progressImage = nullptr;

private:
    // Takes 0 for empty to 1 for full, and does nothing without a progress image.
    void SetFill(float value);
};

// The HUD rectangle the booster buttons stand in.
class BoostersPanel final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(BoostersPanel, "Veltrane.App.Scenes.Game");
    Platform::Transform* Root() { return _root != nullptr ? _root : &GetTransform(); }
    // Scales the row down so that every button stays on the screen (eight do not fit at full size).
    void FitButtons();

    // Authored.
    Platform::Transform* _root = nullptr;
    // The widest the row may be; 0 is no limit.
    float _maxWidth = 0.0f;
};

// Creates buttons from the template and keeps one per ability type. Destroying a button is left to
// the caller that removes it.
class BoosterButtonsController final {
public:
    MG_TYPE_NAME(BoosterButtonsController, "Veltrane.App.Scenes.Game");

    void Construct(Platform::Container& container, std::shared_ptr<Game::TimeScaleManager> timeScaleManager,
                   std::shared_ptr<IconsConfig> iconsConfig, Platform::Ref<BoostersPanel> boostersPanel,
                   std::shared_ptr<BoostersButtonsConfig> boostersButtonsConfig,
                   std::optional<std::shared_ptr<DistanceController>> distanceController, Platform::AssetLoader* assets);

    // The returned pointer is for immediate use; holders should keep a Ref, as the button can be
    // destroyed later.
    BoosterButton* TryAddBoosterButton(App::AbilityType boosterType);
    bool TryRemoveBoosterButton(App::AbilityType boosterType);
    // False also when the type is known but its button is gone.
    bool TryGetBoosterButton(App::AbilityType boosterType, BoosterButton*& button) const;

private:
    // Sorted by ability type, so it says nothing about the order of gain.
    std::map<App::AbilityType, Platform::Ref<BoosterButton>> _currentButtons;
    Platform::Container* _container = nullptr;
    // May be empty: buttons are then created without a parent and no fitting is done.
    Platform::Ref<BoostersPanel> _boostersPanel;
    std::shared_ptr<BoostersButtonsConfig> _boostersButtonsConfig;
    std::shared_ptr<DistanceController> _distanceController;
    std::shared_ptr<IconsConfig> _iconsConfig;
    // Held here partly for the buttons, which keep a raw pointer to the same manager.
    std::shared_ptr<Game::TimeScaleManager> _timeScaleManager;
    Platform::AssetLoader* _assets = nullptr;
};

// Owns the battle's boosters: a button per gained booster, and every frame the first ready one
// fires, while the drone is not showing another.
class BoostersController final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(BoostersController, "Veltrane.App.Scenes.Game");

    void Construct(std::optional<std::shared_ptr<IBoosterStepsView>> droneController, Platform::Container& container,
                   std::shared_ptr<Abilities::SessionAbilitiesController> sessionAbilitiesController,
                   std::vector<std::shared_ptr<IBoosterController>> activeBoosterControllerBases,
                   std::shared_ptr<Game::TimeScaleManager> timeScaleManager);

    // Subscribes to the session and to the frame loop; call it once, after Construct.
    void Initialize();
    void Dispose() override;

    // Gives the booster's type and target after each use.
    Platform::Observable<std::pair<App::AbilityType, glm::vec3>> AbilityUsed() const { return _abilityUsed.AsObservable(); }
    // In the order added.
    const std::vector<std::pair<App::AbilityType, Platform::Ref<BoosterButton>>>& CurrentButtons() const noexcept {
        return _currentButtons;
    }
    // Throws when no controller handles the type, so it suits types known to have one.
    IBoosterController& GetBoosterController(App::AbilityType type) const;
    bool TryGetBoosters(std::vector<IBoosterController*>& boosterControllers) const;
    // Gives the task of the first booster being shown, or false and an empty list when there is
    // none.
    bool TryGetBoosterVisualizingTask(std::vector<Platform::Task<>>& tasks) const;
    void TryAddBooster(App::AbilityType type);
    // Does nothing for a type without a button, so a repeated removal is harmless.
    void TryRemoveBooster(App::AbilityType type);
    // The first ready booster in button order, with its cooldown.
    bool IsReadyAnyBoostersToUse(App::AbilityType& ability, float& cooldown);

private:
    void TryActivateAutoUseBooster();
    // The cooldown is the one read during the readiness search, before the booster was used.
    void UseBooster(App::AbilityType type, float cooldown);

    Platform::Container* _diContainer = nullptr;
    std::shared_ptr<Game::TimeScaleManager> _timeScaleManager;
    // Null until Initialize.
    std::shared_ptr<BoosterButtonsController> _boosterButtonsController;
    Platform::Subject<std::pair<App::AbilityType, glm::vec3>> _abilityUsed;
    // The order here is the firing priority: an earlier button goes first when several boosters
    // are ready. Its types match those in the button controller, so both are changed together.
    std::vector<std::pair<App::AbilityType, Platform::Ref<BoosterButton>>> _currentButtons;
    std::shared_ptr<Abilities::SessionAbilitiesController> _sessionAbilitiesController;
    // Can hold null entries, which the lookups skip.
    std::vector<std::shared_ptr<IBoosterController>> _activeBoosterControllerBases;
    // Null when the battle has no drone, and firing is then not held back.
    std::shared_ptr<IBoosterStepsView> _droneController;
    // Boosters whose readiness failed: logged once each.
    std::set<App::AbilityType> _failed;
    // Bounds the subscriptions made in Initialize.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
