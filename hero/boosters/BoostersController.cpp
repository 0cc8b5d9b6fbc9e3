/*
 * Turns gained abilities into HUD buttons and fires the boosters behind them on their own. Add and
 * remove events from the session reach BoostersController, which has BoosterButtonsController
 * build or forget the button and keeps its own list in the order of gain. On each late update that
 * list is searched for a ready booster, which is used, put on reload with its button as the timer
 * display, and announced through AbilityUsed. Initialize has to follow Construct and come before
 * boosters are added or removed, because it creates the button controller those calls go through.
 */
#include "hero/boosters/BoostersController.h"

#include "abilities/SessionAbilitiesController.h"
#include "battle/time/TimeScaleManager.h"
#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/BoostersButtonsConfig.h"
#include "gamedata/configs/IconsConfig.h"
#include "hero/ranges/DistanceController.h"
#include "platform/async/Waits.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Veltrane::App::Scenes::Game {

// Stores what the button needs later, then paints it from the config. The config is read here and
// not kept, while the time and distance pointers are borrowed and must outlive the button.
void BoosterButton::Initialize(Game::TimeScaleManager* timeScaleManager, const AbilitiesIconConfig* abilitiesIconConfig,
                               App::AbilityType boosterType, DistanceController* distanceController, Platform::AssetLoader* assets) {
    TimeScaleManager = timeScaleManager;
    _distanceController = distanceController;
    _abilityType = boosterType;
    // Without a config the authored look stays, but the fields above are already set, so the timer
    // and the range display still work.
    if (abilitiesIconConfig == nullptr) {
        return;
    }
    if (_iconImage != nullptr) {
        if (auto sprite = abilitiesIconConfig->BaseIcon.Resolve(assets)) {
            // The drawn icon in its own colours, not tinted by the template's stand-in colour.
            _iconImage->SetSprite(std::move(sprite));
            _iconImage->SetColor(Platform::Color::White());
        } else {
            // With no sprite to draw, the authored image stays and takes the ability's colour, so
            // boosters can still be told apart.
            _iconImage->SetColor(abilitiesIconConfig->IconBgLightColor);
        }
    }
    if (_background != nullptr) {
        _background->SetColor(abilitiesIconConfig->BaseColor);
    }
}

// Shows the roots authored for the given state and hides the rest. With one Active and one Empty
// entry, SetState(Active) switches the first on and the second off; with no entries just
// CurrentState changes.
void BoosterButton::SetState(BoosterButtonState state) {
    CurrentState = state;
    for (const BoosterButtonStates& entry : _boosterButtonStates) {
        if (entry.BoosterButtonRoot != nullptr) {
            entry.BoosterButtonRoot->SetActive(entry.State == state);
        }
    }
}

void BoosterButton::OnPointerEnter(Platform::PointerEventData&) {
    // The distance controller is optional, so hovering does nothing when there is none.
    if (DistanceController* distance = _distanceController) {
        distance->ShowPlayerAttackDistance(false);
    }
}

void BoosterButton::OnPointerExit(Platform::PointerEventData&) {
    if (DistanceController* distance = _distanceController) {
        distance->HideDistanceView();
    }
}

void TimerActivatedBoosterButton::Initialize(Game::TimeScaleManager* timeScaleManager, const AbilitiesIconConfig* abilitiesIconConfig,
                                             App::AbilityType boosterType, DistanceController* distanceController,
                                             Platform::AssetLoader* assets) {
    // A new button starts with an empty fill, which is also how it looks between reloads.
    SetFill(0.0f);
    BoosterButton::Initialize(timeScaleManager, abilitiesIconConfig, boosterType, distanceController, assets);
}

void TimerActivatedBoosterButton::SetFill(float value) {
    if (_progressImage != nullptr) {
        _progressImage->SetFillAmount(value);
    }
}

// Runs the reload as a coroutine started on this component and returns a task that completes after
// the callback has run.
Platform::Task<> TimerActivatedBoosterButton::StartTimer(App::AbilityType abilityType, float duration,
                                                         std::function<void(App::AbilityType)> onComplete,
                                                         Platform::CancellationToken cancellationToken) {
    // Owned by the button: the wait ends when the button goes, without the callback.
    Platform::TaskCompletionSource<> done;
    // The lambda captures nothing and takes its state as parameters: those are copied into the
    // coroutine frame, while captures would die with the lambda object when StartTimer returns.
    auto run = [](TimerActivatedBoosterButton* self, App::AbilityType type, float length, std::function<void(App::AbilityType)> complete,
                  Platform::CancellationToken token, Platform::TaskCompletionSource<> finished) -> Platform::Task<> {
        float elapsed = 0.0f;
        // A length of zero or less skips the loop, so the division below never sees a zero length
        // and the callback follows without a wait.
        while (elapsed < length && !token.IsCancellationRequested()) {
            elapsed += self->TimeScaleManager != nullptr ? self->TimeScaleManager->DeltaTime.Value() : 0.0f;
            // The fill is the share of time left: 1 second into a 4 second reload gives 1 - 0.25 =
            // 0.75. The clamp keeps a long last frame from pushing it below zero.
            self->SetFill(1.0f - std::min(std::max(elapsed / length, 0.0f), 1.0f));
            co_await Platform::NextFrame(token);
        }
        self->SetFill(0.0f);
        if (complete) {
            complete(type);
        }
        // The callback may have changed the fill, so it is emptied again before the task is
        // reported finished.
        self->SetFill(0.0f);
        finished.TrySetResult();
    };
    StartTask(run(this, abilityType, duration, std::move(onComplete), std::move(cancellationToken), done));
    return done.GetTask();
}

void BoosterButtonsController::Construct(Platform::Container& container, std::shared_ptr<Game::TimeScaleManager> timeScaleManager,
                                         std::shared_ptr<IconsConfig> iconsConfig, Platform::Ref<BoostersPanel> boostersPanel,
                                         std::shared_ptr<BoostersButtonsConfig> boostersButtonsConfig,
                                         std::optional<std::shared_ptr<DistanceController>> distanceController,
                                         Platform::AssetLoader* assets) {
    _container = &container;
    _assets = assets;
    _timeScaleManager = std::move(timeScaleManager);
    _iconsConfig = std::move(iconsConfig);
    _boostersPanel = std::move(boostersPanel);
    _boostersButtonsConfig = std::move(boostersButtonsConfig);
    // A missing distance controller becomes null, which the buttons check for on hover.
    _distanceController = distanceController.value_or(nullptr);
}

// Measures the live buttons, sizes the box to them and scales the root when the row is too wide.
// The buttons' own sizes are left alone and the scale is worked out afresh, so repeated calls
// don't compound and a shorter row returns to full size.
void BoostersPanel::FitButtons() {
    Platform::Transform* root = Root();
    float width = 0.0f;
    int count = 0;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        Platform::Transform& child = root->GetChild(i);
        // A destroyed button can still be listed among the children, and must not take up room in
        // the row.
        if (auto* rect = dynamic_cast<Platform::RectTransform*>(&child); rect != nullptr && !child.GetGameObject().IsDestroyed()) {
            width += rect->SizeDelta().x;
            ++count;
        }
    }
    // Spacing lies between buttons, so there is one gap fewer than there are buttons: three
    // buttons have two gaps.
    if (const auto* row = root->GetGameObject().GetComponent<Platform::HorizontalLayoutGroup>(); row != nullptr && count > 1) {
        width += row->Spacing() * static_cast<float>(count - 1);
    }
    // The box holds the whole row, so the row stays centred where the box is.
    if (auto* box = dynamic_cast<Platform::RectTransform*>(root); box != nullptr && count > 0) {
        box->SetSizeDelta({width, box->SizeDelta().y});
    }
    // Eight buttons 100 wide with a spacing of 10 make 870; with a limit of 600 the scale is 600 /
    // 870, about 0.69. A row within the limit keeps 1.
    const float scale = _maxWidth > 0.0f && width > _maxWidth ? _maxWidth / width : 1.0f;
    root->SetLocalScale({scale, scale, 1.0f});
}

// Returns null when the type already has a button, which callers take as nothing to add. A
// template without the right component throws instead.
BoosterButton* BoosterButtonsController::TryAddBoosterButton(App::AbilityType boosterType) {
    if (_currentButtons.contains(boosterType)) {
        return nullptr;
    }
    BoostersPanel* panel = _boostersPanel.Get();
    Platform::Transform* root = panel != nullptr ? panel->Root() : nullptr;
    Platform::GameObject& object = _container->InstantiateTemplate(_boostersButtonsConfig->TimerActivatedBoosterButton.Key(),
                                                                   root != nullptr ? &root->GetGameObject() : nullptr);
    auto* button = object.GetComponent<TimerActivatedBoosterButton>();
    if (button == nullptr) {
        // The instance already exists at this point, so it is destroyed before the throw and no
        // stray object is left on the panel.
        object.Destroy();
        throw Platform::InvalidOperationException("The booster button template has no TimerActivatedBoosterButton");
    }
    // Clears the placement and scale the instance came with; the quaternion takes w first, so this
    // one is no rotation.
    object.GetTransform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    object.GetTransform().SetLocalScale(glm::vec3(1.0f));
    // The button gets raw pointers to the time manager and distance controller, which this
    // controller's shared pointers keep alive.
    button->Initialize(_timeScaleManager.get(), &_iconsConfig->GetAbilityIconConfig(boosterType), boosterType, _distanceController.get(),
                       _assets);
    button->SetState(BoosterButtonState::Active);
    _currentButtons[boosterType] = Platform::Ref<BoosterButton>(*button);
    // Fitting comes after the button has been parented, so that its width is counted.
    if (panel != nullptr) {
        panel->FitButtons();
    }
    return button;
}

// Forgets the button without destroying its object. A caller that still needs the button has to
// fetch it first.
bool BoosterButtonsController::TryRemoveBoosterButton(App::AbilityType boosterType) { return _currentButtons.erase(boosterType) > 0; }

bool BoosterButtonsController::TryGetBoosterButton(App::AbilityType boosterType, BoosterButton*& button) const {
    const auto found = _currentButtons.find(boosterType);
    // The output is written in both cases, and is null for an unknown type as well as for a
    // reference that no longer leads to a button.
    button = found != _currentButtons.end() ? found->second.Get() : nullptr;
    return button != nullptr;
}

void BoostersController::Construct(std::optional<std::shared_ptr<IBoosterStepsView>> droneController, Platform::Container& container,
                                   std::shared_ptr<Abilities::SessionAbilitiesController> sessionAbilitiesController,
                                   std::vector<std::shared_ptr<IBoosterController>> activeBoosterControllerBases,
                                   std::shared_ptr<Game::TimeScaleManager> timeScaleManager) {
    _droneController = droneController.value_or(nullptr);
    _diContainer = &container;
    _sessionAbilitiesController = std::move(sessionAbilitiesController);
    _activeBoosterControllerBases = std::move(activeBoosterControllerBases);
    _timeScaleManager = std::move(timeScaleManager);
}

void BoostersController::Initialize() {
    // Created before the subscriptions, since their handlers call it without a null check.
    _boosterButtonsController = _diContainer->Instantiate<BoosterButtonsController>();
    _sessionAbilitiesController->OnAddBooster().Subscribe(_life, [this](App::AbilityType type) { TryAddBooster(type); });
    _sessionAbilitiesController->OnRemoveBooster().Subscribe(_life, [this](App::AbilityType type) { TryRemoveBooster(type); });
    // At most one booster fires per frame. While the drone shows a booster nothing is tried;
    // without a drone there is nothing to wait for.
    Platform::EveryLateUpdate().Subscribe(_life, [this](std::int64_t) {
        if (!_droneController || !_droneController->IsAnyBoosterVisualizing()) {
            TryActivateAutoUseBooster();
        }
    });
}

// Ends the subscriptions made in Initialize. Their handlers capture this object, so they must not
// outlive it.
void BoostersController::Dispose() { _life.End(); }

// Finds the first controller of the type, passing over null entries, and throws when there is
// none. The readiness search catches that throw for each booster.
IBoosterController& BoostersController::GetBoosterController(App::AbilityType type) const {
    for (const auto& booster : _activeBoosterControllerBases) {
        if (booster && booster->AbilityType() == type) {
            return *booster;
        }
    }
    throw Platform::InvalidOperationException("Sequence contains no matching element");
}

// Lists the controllers in the order of ActiveAbilities and not in the order they were injected,
// with one per listed type. Types without a controller are left out, and the result is true even
// for an empty list.
bool BoostersController::TryGetBoosters(std::vector<IBoosterController*>& boosterControllers) const {
    boosterControllers.clear();
    for (App::AbilityType type : AbilityUtils::ActiveAbilities()) {
        for (const auto& booster : _activeBoosterControllerBases) {
            if (booster && booster->AbilityType() == type) {
                boosterControllers.push_back(booster.get());
                break;
            }
        }
    }
    return true;
}

bool BoostersController::TryGetBoosterVisualizingTask(std::vector<Platform::Task<>>& tasks) const {
    tasks.clear();
    // The lambda returns the vector by value, so the loop itself keeps it alive while it runs.
    for (IBoosterController* booster : [this] {
             std::vector<IBoosterController*> all;
             TryGetBoosters(all);
             return all;
         }()) {
        if (booster->Visualizing()) {
            tasks.push_back(booster->Visualizing()->GetTask());
            // Stops at the first booster being shown, so the list holds one task at most.
            return true;
        }
    }
    return false;
}

void BoostersController::TryAddBooster(App::AbilityType type) {
    // Null means the type already has a button, so the list gains no second entry for it.
    if (BoosterButton* button = _boosterButtonsController->TryAddBoosterButton(type)) {
        _currentButtons.emplace_back(type, Platform::Ref<BoosterButton>(*button));
    }
}

void BoostersController::TryRemoveBooster(App::AbilityType type) {
    BoosterButton* button = nullptr;
    // Fetched before the removal below, which drops the reference the button is found by.
    _boosterButtonsController->TryGetBoosterButton(type, button);
    if (!_boosterButtonsController->TryRemoveBoosterButton(type)) {
        return;
    }
    // The object may already be gone; the list entry is still dropped below.
    if (button != nullptr) {
        button->Dispose();
        // A removed booster takes its button off the panel.
        button->GetGameObject().Destroy();
    }
    std::erase_if(_currentButtons, [type](const auto& entry) { return entry.first == type; });
}

bool BoostersController::IsReadyAnyBoostersToUse(App::AbilityType& ability, float& cooldown) {
    // On pause or with no buttons the outputs stay as the caller set them, so they count only when
    // the result is true.
    if (_currentButtons.empty() || _timeScaleManager->IsPause.Value()) {
        return false;
    }
    for (const auto& [type, button] : _currentButtons) {
        try {
            IBoosterController& booster = GetBoosterController(type);
            // With the first booster reloading and the next two ready, the second is chosen and
            // the third waits for a later frame.
            if (!booster.IsReadyToUse()) {
                continue;
            }
            cooldown = booster.GetCooldownTime();
            ability = type;
            return true;
        } catch (...) {
            // Not ready, and the ones after it still fire.
            if (_failed.insert(type).second) {
                Platform::Log::Error("Booster " + Platform::Enums::ToString(type) +
                                     " can't fire: " + Platform::Describe(std::current_exception()));
            }
        }
    }
    return false;
}

void BoostersController::TryActivateAutoUseBooster() {
    App::AbilityType type = App::AbilityType::None;
    float cooldown = 0.0f;
    // The search is over before the booster fires, so a use that adds or removes boosters can't
    // upset the loop over the buttons.
    if (IsReadyAnyBoostersToUse(type, cooldown)) {
        UseBooster(type, cooldown);
    }
}

void BoostersController::UseBooster(App::AbilityType type, float cooldown) {
    IBoosterController& booster = GetBoosterController(type);
    if (!booster.IsReadyToUse()) {
        return;
    }
    booster.Use(type);
    BoosterButton* button = nullptr;
    // Looked up after Use, so the pointer reflects the list as it stands now and stays null if the
    // type has left it.
    for (const auto& [entry, held] : _currentButtons) {
        if (entry == type) {
            button = held.Get();
        }
    }
    booster.StartReloading(button, cooldown);
    // Sent last, so listeners find the booster already used and its reload started, and the target
    // is read after Use.
    _abilityUsed.OnNext({type, booster.Target()});
}

} // namespace Veltrane::App::Scenes::Game
