/*
 * Connects the debug menu's widgets to the app's services and saved data, and to the objects of a
 * running battle. InitializeAsync waits for the currencies, then subscribes the widgets and lets
 * the input fields follow their values. Battle commands look up their target at each click and do
 * nothing to a battle that is not there. Open, Close and Update share the open and pause flags, so
 * a pause can outlast the menu. Setting a level rewrites the progress, saves it and loads the
 * start scene.
 */
#include "flows/debug/DebugMenu.h"

#include "abilities/experience/InGameExperienceController.h"
#include "battle/health/HealthController.h"
#include "battle/session/SessionManager.h"
#include "battle/stages/SessionController.h"
#include "battle/time/TimeScaleManager.h"
#include "core/startup/Servant.h"
#include "flows/debug/AbilitiesDebugField.h"
#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/di/SceneContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Veltrane::App {

using Scenes::Game::HealthController;
using Scenes::Game::HealthUpdateType;
using Scenes::Game::SessionController;
using Scenes::Game::SessionManager;
using Scenes::Game::TimeScaleManager;

// An absent ad, network or player experience servant becomes null here, and the handlers test for
// that before each call. The container and the engine are kept as plain pointers, so both must
// outlive their use by this menu.
void DebugMenu::Construct(std::optional<std::shared_ptr<Core::AdServant>> adServant,
                          std::optional<std::shared_ptr<Core::InternetConnectionServant>> networkServant,
                          std::shared_ptr<Core::AppData> appData, std::shared_ptr<CurrenciesData> currenciesData,
                          std::shared_ptr<GameData> gameData, std::optional<std::shared_ptr<EnergyServant>> energyServant,
                          Platform::Container& diContainer,
                          std::shared_ptr<Core::LevelsGroupsProgressionServant> levelsGroupsProgressionServant,
                          std::shared_ptr<CurrencyServant> currencyServant,
                          std::optional<std::shared_ptr<PlayerExperienceServant>> playerExperienceServant,
                          std::shared_ptr<PlayerData> playerData, std::shared_ptr<LevelProgressData> levelProgressData,
                          Platform::DevOverlay* devOverlay, Platform::Engine& engine) {
    _adServant = adServant.value_or(nullptr);
    _networkServant = networkServant.value_or(nullptr);
    _appData = std::move(appData);
    _currenciesData = std::move(currenciesData);
    _gameData = std::move(gameData);
    _energyServant = energyServant.value_or(nullptr);
    _diContainer = &diContainer;
    _levelsGroupsProgressionServant = std::move(levelsGroupsProgressionServant);
    _currencyServant = std::move(currencyServant);
    _playerExperienceServant = playerExperienceServant.value_or(nullptr);
    _playerData = std::move(playerData);
    _levelProgressData = std::move(levelProgressData);
    _devOverlay = devOverlay;
    _engine = &engine;
}

// Asks for the binding first, so nothing is resolved for a type the container does not know.
// Callers repeat the look-up for each command and drop the shared pointer afterwards, so it never
// keeps an object of a finished battle alive.
template <class T>
std::shared_ptr<T> DebugMenu::BattleObject() {
    // The battle's objects exist only in the battle scene's container (the design's look-up).
    return _diContainer != nullptr && _diContainer->HasBinding<T>() ? _diContainer->TryResolve<T>() : nullptr;
}

// Gives 0 for text that is not a whole number in the int32 range: "12.5" fails the trunc test and
// "3000000000" the range test. Negative numbers pass, so callers must expect them.
int32_t DebugMenu::ParseField(std::string_view text) {
    const std::optional<double> value = Platform::ParseDouble(text);
    // The range has to be tested before the cast below, because converting a double that does not
    // fit is undefined behaviour. Both limits are exact as doubles, so the comparison loses
    // nothing at the edges.
    if (!value || !std::isfinite(*value) || *value != std::trunc(*value) || *value < -2147483648.0 || *value > 2147483647.0) {
        return 0;
    }
    return static_cast<int32_t>(*value);
}

// Only starts the set-up: the widgets react to nothing until the currencies have loaded.
void DebugMenu::Initialize() { StartTask(InitializeAsync()); }

Platform::Task<> DebugMenu::InitializeAsync() {
    co_await _currencyServant->LoadAwaiter();
    if (Platform::Toggle* network = _networkToggle.Get()) {
        // Before its changes are heard: this switches no simulation.
        network->SetIsOnWithoutNotify(false);
    }
    // Skips a button that is not set, so a menu layout may leave out any of those wired through
    // here.
    const auto click = [this](const Platform::Ref<Platform::Button>& button, std::function<void()> action) {
        if (Platform::Button* live = button.Get()) {
            live->OnClick().Subscribe(*this, std::move(action));
        }
    };
    // Takes the flag by reference to a member, so its state flips for the next click even when
    // there is no overlay to tell.
    const auto module = [this](bool& flag, Platform::DevOverlay::MonitorModule which) {
        flag = !flag;
        if (_devOverlay != nullptr) {
            _devOverlay->SetModule(which, flag);
        }
    };
    click(_closeButton, [this] { Close(); });
    // These handlers copy the module lambda, because it is a local of this coroutine and may be
    // gone by the time of a click.
    click(_fpsButton, [this, module] { module(_fpsEnable, Platform::DevOverlay::MonitorModule::Fps); });
    click(_ramButton, [this, module] { module(_ramEnable, Platform::DevOverlay::MonitorModule::Memory); });
    click(_audioButton, [this, module] { module(_audioEnable, Platform::DevOverlay::MonitorModule::Audio); });
    click(_advanceButton, [this, module] { module(_advanceEnable, Platform::DevOverlay::MonitorModule::Advanced); });
    click(_debugServantsButton, [this] { DebugServants(); });
    click(_openDebugConsoleButton, [this] {
        if (_devOverlay != nullptr) {
            _devOverlay->SetShowConsole(!_devOverlay->ShowsConsole());
            // Runs whichever way the console was switched, so hiding the console leaves the
            // overlay itself visible.
            _devOverlay->SetVisible(true);
        }
    });
    if (Platform::Toggle* network = _networkToggle.Get()) {
        // The new value is not passed on: each change, in either direction, flips the servant's
        // simulation once.
        network->OnValueChanged().Subscribe(*this, [this](bool) {
            if (_networkServant) {
                _networkServant->ToggleInternetSimulation();
            }
        });
    }
    if (Platform::Toggle* skip = _skipAdToggle.Get()) {
        skip->OnValueChanged().Subscribe(*this, [this](bool state) {
            if (_adServant) {
                _adServant->SetDebugSkipAd(state);
            }
        });
    }
    if (Platform::Toggle* speedUp = _speedUpBoughtToggle.Get()) {
        speedUp->OnValueChanged().Subscribe(*this, [this](bool state) {
            _gameData->SpeedUpBought.Value(state);
            _gameData->Save();
        });
    }
    // The two live buttons go through the servant's add and subtract calls, one unit at a time,
    // unlike the set buttons below, which write the balance itself.
    click(_addLiveButton, [this] { _currencyServant->AddResource(CurrenciesType::Energy, Platform::Decimal(1)); });
    click(_removeLiveButton, [this] { _currencyServant->TrySubtractCurrency(InGamePrice(CurrenciesType::Energy, 1)); });
    click(_setLevel, [this] { OnSetLevelButtonClick(); });
    click(_setCoins, [this] { SetBalance(CurrenciesType::Coins, _setCoinsText); });
    // The "PlayerExperience" field is the experience currency's, as designed.
    click(_setPlayerExperience, [this] { SetBalance(CurrenciesType::Experience, _setPlayerExperienceText); });
    click(_setDiamonds, [this] { SetBalance(CurrenciesType::Diamonds, _setDiamondsText); });
    click(_setScrolls, [this] { SetBalance(CurrenciesType::Scrolls, _setScrollsText); });
    click(_setDefaultTalentProgressButton, [this] { SetDefaultTalents(); });
    click(_setSpecialTalentProgressButton, [this] { SetSpecialTalents(); });
    click(_win, [this] { FinishLevel(true); });
    click(_lose, [this] { FinishLevel(false); });
    click(_addHealth, [this] { WallHealth(true); });
    click(_removeHealth, [this] { WallHealth(false); });
    click(_completeExpLevelButton, [this] {
        CompleteExpLevel();
        // Closing also drops the menu's pause, unless the pause toggle is on.
        Close();
    });
    click(_addInGameExpLevelButton, [this] { AddInGameExpPoint(); });
    click(_addPlayerExpLevelButton, [this] { PlayerExpLevel(true); });
    click(_removePlayerExpLevelButton, [this] { PlayerExpLevel(false); });
    click(_addPlayerExpButton, [this] {
        if (_playerExperienceServant) {
            _playerExperienceServant->TryAddPlayerExperience(1);
        }
    });
    click(_addAbilityExpLevelButton, [this] { AbilityExpLevel(true); });
    click(_removeAbilityExpLevelButton, [this] { AbilityExpLevel(false); });
    FillAbilityDropdown();

    FollowBalance(CurrenciesType::Coins, _setCoinsText);
    FollowBalance(CurrenciesType::Experience, _setPlayerExperienceText);
    FollowBalance(CurrenciesType::Diamonds, _setDiamondsText);
    FollowBalance(CurrenciesType::Scrolls, _setScrollsText);
    FollowProgress(_playerData->DefaultTalentsProgress, _setDefaultTalentProgressText);
    FollowProgress(_playerData->SpecialTalentsProgress, _setSpecialTalentProgressText);
}

// Writes without notifying, so a balance changed by the game is not taken for input by the user.
// The handler holds its own copy of the reference and asks for the widget each time, so a field
// that has gone is skipped. A half-typed number is overwritten when the balance changes.
void DebugMenu::FollowBalance(CurrenciesType currency, const Platform::Ref<Platform::InputField>& field) {
    _currencyServant->GetCurrencyValue(currency).Subscribe(*this, [field](const Platform::Decimal& balance) {
        if (Platform::InputField* live = field.Get()) {
            live->SetTextWithoutNotify(balance.ToString());
        }
    });
}

// The property has to outlive the subscription; both callers pass one that belongs to _playerData,
// which this menu co-owns.
void DebugMenu::FollowProgress(Platform::ReactiveProperty<int32_t>& progress, const Platform::Ref<Platform::InputField>& field) {
    progress.Subscribe(*this, [field](int32_t value) {
        if (Platform::InputField* live = field.Get()) {
            live->SetTextWithoutNotify(std::to_string(value));
        }
    });
}

void DebugMenu::FillAbilityDropdown() {
    Platform::Dropdown* dropdown = _abilityExpDropdown.Get();
    if (dropdown == nullptr) {
        return;
    }
    std::vector<AbilityType> active = AbilityUtils::ActiveAbilities();
    // Sorting by enum value keeps the order of the options fixed, whatever order ActiveAbilities
    // returns.
    std::sort(active.begin(), active.end());
    std::vector<std::string> names;
    for (AbilityType type : active) {
        names.push_back(Platform::Enums::ToString(type));
    }
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
    dropdown->OnValueChanged().Subscribe(*this, [this](int index) {
        Platform::Dropdown* live = _abilityExpDropdown.Get();
        if (live == nullptr || index < 0 || index >= static_cast<int>(live->Options().size())) {
            return;
        }
        // The choice is found by parsing the option's text back, not by index, so the handler
        // needs no copy of the sorted list. This works only while the texts stay the plain names
        // written by Enums::ToString.
        if (const std::optional<AbilityType> type = Platform::Enums::Parse<AbilityType>(live->Options()[static_cast<size_t>(index)].text)) {
            _selectedAbilityExpType = *type;
        }
    });
    if (!active.empty()) {
        // The silent set runs no handler, so the selected type is assigned by hand to match the
        // first option. With no active abilities it keeps its earlier value.
        dropdown->SetValueWithoutNotify(0);
        _selectedAbilityExpType = active.front();
    }
}

void DebugMenu::Open() {
    if (_isOpen) {
        return;
    }
    _isOpen = true;
    if (Platform::GameObject* root = _root.Get()) {
        root->SetActive(true);
    }
    // After a Close with the pause toggle on, the flag is still set, and reopening must not
    // request the pause a second time.
    if (!_isPause) {
        _isPause = true;
        PauseGame(true);
    }
    UpdateCurrentLevelNumber();
}

// With the pause toggle on, the pause outlives the menu and the button in Update takes over ending
// it. With the toggle off or not set, closing resumes the game.
void DebugMenu::Close() {
    const Platform::Toggle* keepPaused = _pauseToggle.Get();
    if (keepPaused == nullptr || !keepPaused->IsOn()) {
        _isPause = false;
        PauseGame(false);
    }
    if (Platform::GameObject* root = _root.Get()) {
        root->SetActive(false);
    }
    _isOpen = false;
}

// The pause is a request kept in _pause, so resuming means giving that request back instead of
// setting a time scale here. Releasing needs no look-up of the clock.
void DebugMenu::PauseGame(bool isPause) {
    if (!isPause) {
        _pause.Release();
        return;
    }
    // Only in a battle: the menu has no clock to stop.
    if (const std::shared_ptr<TimeScaleManager> clock = BattleObject<TimeScaleManager>()) {
        _pause = clock->RequestPause();
    }
}

void DebugMenu::Update() {
    // The "||" button: with the pause switch on and the overlay closed, it pauses and resumes.
    const Platform::Toggle* keepPaused = _pauseToggle.Get();
    // An open menu looks after the pause itself, so the overlay button is offered only while it is
    // closed.
    if (_devOverlay == nullptr || keepPaused == nullptr || !keepPaused->IsOn() || _isOpen) {
        return;
    }
    // Read at each update, so the button follows a resized screen. At a width of 1920 it spans x
    // from 1770 to 1920 and y from 0 to 85; the height is not needed, because y counts from the
    // bottom.
    const glm::ivec2 screen = _devOverlay->ScreenSize();
    // The design's corner (x = width - 150, y = height - 85 from the top) in the overlay's
    // bottom-left pixels.
    if (_devOverlay->Button(Platform::Rect(static_cast<float>(screen.x) - 150.0f, 0.0f, 150.0f, 85.0f), "||")) {
        _isPause = !_isPause;
        PauseGame(_isPause);
    }
}

void DebugMenu::UpdateCurrentLevelNumber() {
    Platform::Text* label = _currentLevel.Get();
    if (label == nullptr || !_levelsGroupsProgressionServant) {
        return;
    }
    const auto [pack, index] = _levelsGroupsProgressionServant->GetCurrentGroupInfo();
    // The index counts from zero and is shown from one, so index 4 of a pack reads as the pack's
    // name followed by "--5". Only Open calls this, so the label does not move while the menu
    // stays open.
    label->SetText(pack + "--" + std::to_string(index + 1));
}

// Text that ParseField rejects, or a field that is not set, sets the balance to 0 instead of
// leaving it alone.
void DebugMenu::SetBalance(CurrenciesType currency, const Platform::Ref<Platform::InputField>& field) {
    const Platform::InputField* live = field.Get();
    // ParseField takes a view, and the string made here lives only until the end of this
    // statement. Keep the two in one expression, or store the string first.
    const int32_t value = ParseField(live != nullptr ? live->GetText() : std::string());
    // Written directly: no add or subtract event, so badges follow at the next one (as designed).
    _currencyServant->GetCurrencyValue(currency).Value(Platform::Decimal(value));
    _currenciesData->Save();
}

// Follows the same rule as SetBalance: rejected text stores 0. There is no lower limit either, so
// "-3" is stored as -3.
void DebugMenu::SetDefaultTalents() {
    const Platform::InputField* field = _setDefaultTalentProgressText.Get();
    _playerData->DefaultTalentsProgress.Value(ParseField(field != nullptr ? field->GetText() : std::string()));
    _playerData->Save();
}

void DebugMenu::SetSpecialTalents() {
    const Platform::InputField* field = _setSpecialTalentProgressText.Get();
    _playerData->SpecialTalentsProgress.Value(ParseField(field != nullptr ? field->GetText() : std::string()));
    _playerData->Save();
}

void DebugMenu::PlayerExpLevel(bool isAdd) {
    if (!_playerExperienceServant) {
        return;
    }
    if (isAdd) {
        _playerExperienceServant->ForceAddPlayerExperienceStage();
    } else {
        _playerExperienceServant->ForceRemovePlayerExperienceStage();
    }
}

void DebugMenu::CompleteExpLevel() {
    if (const auto experience = BattleObject<Abilities::InGameExperienceController>()) {
        experience->ForceComplete();
    }
}

void DebugMenu::AddInGameExpPoint() {
    if (const auto experience = BattleObject<Abilities::InGameExperienceController>()) {
        experience->ForceAddExpPoints();
    }
}

// Adding and removing use different calls with different amounts, so one click of each need not
// bring back the old value.
void DebugMenu::WallHealth(bool isAdd) {
    const std::shared_ptr<HealthController> health = BattleObject<HealthController>();
    if (!health) {
        return;
    }
    if (isAdd) {
        health->AddHealth(HealthUpdateType::Healing, 1.0f, false);
    } else {
        health->RemoveLives(20);
    }
}

// Moves the stored stage of the selected ability by one. An ability with no entry counts as -1, so
// the first add stores 0 and a remove changes nothing. A remove at 0 stores -1 and keeps the
// entry, which later reads the same as having none.
void DebugMenu::AbilityExpLevel(bool isAdd) {
    // Looked up at first use and then kept; while it is still null, each further click tries
    // again.
    if (!_upgradeSupportAbilitiesConfig && _diContainer != nullptr && _diContainer->HasBinding<UpgradeSupportAbilitiesConfig>()) {
        _upgradeSupportAbilitiesConfig = _diContainer->TryResolve<UpgradeSupportAbilitiesConfig>();
    }
    auto& progress = _playerData->SupportAbilityProgress;
    const auto found = progress.find(_selectedAbilityExpType);
    const int32_t p = found != progress.end() ? found->second : -1;
    if (isAdd) {
        // At the last configured stage only the save happens.
        bool atLast = true;
        // The flag starts as true and stays so when the look-up throws, so an ability without
        // grades is logged but not raised. A missing config has the same effect without the
        // warning.
        try {
            // The question is about the next stage, not the present one: from 2 it asks about 3,
            // and a yes leaves 2 in place.
            atLast = !_upgradeSupportAbilitiesConfig || _upgradeSupportAbilitiesConfig->IsMaxStage(_selectedAbilityExpType, p + 1);
        } catch (const Platform::KeyNotFoundException&) {
            Platform::Log::Warning("DebugMenu: " + Platform::Enums::ToString(_selectedAbilityExpType) + " has no support grades");
        }
        if (!atLast) {
            progress[_selectedAbilityExpType] = p + 1;
        }
    } else if (p >= 0) {
        progress[_selectedAbilityExpType] = p - 1;
    }
    _playerData->Save();
}

// A win is reported to the SessionController and a loss to the SessionManager; outside a battle
// neither is found and only the menu closes. Close comes last, so the result is handed over before
// the menu's pause is dropped.
void DebugMenu::FinishLevel(bool isWin) {
    if (isWin) {
        if (const std::shared_ptr<SessionController> session = BattleObject<SessionController>()) {
            session->CompleteSession();
        }
    } else if (const std::shared_ptr<SessionManager> session = BattleObject<SessionManager>()) {
        session->Fail(FailType::Death);
    }
    Close();
}

// Completes whole groups until the current one contains the target, and returns how many it
// completed. With groups of 10 and target 25 the count goes 10, 20, 25: two groups are completed
// and the third is left as the current one. A target of 0 or less completes nothing.
int32_t DebugMenu::WalkToLevel(int32_t target, int32_t groupLimit, const std::function<int32_t()>& groupLevels,
                               const std::function<void()>& completeGroup) {
    int32_t counted = 0;
    int32_t completed = 0;
    while (counted < target) {
        // Asked again in each round, because completeGroup has changed which group is current. An
        // empty group would never move the count, so it has to end the loop.
        const int32_t levels = groupLevels();
        if (levels <= 0) {
            Platform::Log::Warning("DebugMenu: the current group has no levels; the level is set there");
            break;
        }
        // The sum is made in 64 bits and capped at the target, so a target near the int32 limit
        // cannot overflow it.
        counted = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(counted) + levels, target));
        // Tested before the group is completed, so a target on a group's last level stays in that
        // group: with groups of 10, target 10 completes none.
        if (counted >= target) {
            break;
        }
        // Bounds the walk when the groups keep coming. With a limit of 3, groups of 10 and target
        // 50, three groups are completed, the fourth brings the count to 40, and the walk stops
        // there.
        if (completed >= groupLimit) {
            Platform::Log::Warning("DebugMenu: level " + std::to_string(target) + " is past both packs; the level is set after them");
            break;
        }
        completeGroup();
        ++completed;
    }
    return completed;
}

// Takes the progress back to the start, walks forward to the target, saves and restarts the game.
// The number picks a group, not a place inside it, since WalkToLevel moves by whole groups.
void DebugMenu::OnSetLevelButtonClick() {
    const Platform::InputField* field = _setLevelText.Get();
    const int32_t target = ParseField(field != nullptr ? field->GetText() : std::string());
    int32_t groupLimit = 0;
    for (const std::string_view name : {Core::LevelsGroupsProgressionServant::MainPack, Core::LevelsGroupsProgressionServant::LoopPack}) {
        const auto found = _appData->LevelsGroupsPackDatas.find(std::string(name));
        // A pack without data is skipped and adds nothing to the limit of the walk.
        if (found == _appData->LevelsGroupsPackDatas.end() || !found->second) {
            continue;
        }
        Core::LevelsGroupsPackData& pack = *found->second;
        pack.PassedLevelsGroups.Value(0);
        pack.RandomLevelsGroupsChain.clear();
        pack.CompletedLevelsGroupsCount.Value(0);
        pack.LevelsGroupAttempts.Value(1);
        // The limit is the sum over both packs, so counts of 30 and 10 allow 40 completed groups.
        // A negative count is taken as zero so that it cannot shorten the other pack's share.
        groupLimit += std::max(0, pack.LevelsGroupsCount.Value());
    }
    // Has to be zero before the walk, which raises it by one for each completed group.
    _gameData->MainLevelsCompleted = 0;
    _levelProgressData->Clear();
    WalkToLevel(
        target, groupLimit,
        [this] {
            const auto levels = _levelsGroupsProgressionServant->GetCurrentGroupLevels();
            // A missing list counts as 0 levels, which makes WalkToLevel stop with a warning.
            return levels ? static_cast<int32_t>(levels->size()) : 0;
        },
        [this] {
            // Raised and saved before the group is completed, so CompleteLevelGroup runs with the
            // new count in place.
            ++_gameData->MainLevelsCompleted;
            _gameData->Save();
            _levelsGroupsProgressionServant->CompleteLevelGroup();
        });
    // On disk before the start-up reads them again.
    _gameData->SaveNow();
    _appData->SaveNow();
    _levelProgressData->SaveNow();
    Platform::Log::Info("DebugMenu: level " + std::to_string(target) + " set, the game starts again");
    // Must stay behind the saves above, since the start scene is to begin from the new progress.
    _engine->Scenes().LoadScene("StartScene", Platform::LoadSceneMode::Single);
}

// Logs the name and state of the servants that the active scene's container resolves. It throws
// when that scene has no context, so it needs more than an initialized menu.
void DebugMenu::DebugServants() {
    Platform::SceneContext* context = Platform::SceneContext::FindIn(_engine->Scenes().GetActiveScene());
    if (context == nullptr) {
        throw Platform::InvalidOperationException("DebugMenu: a scene context has to be added to the active scene");
    }
    for (Core::Servant* servant : context->GetContainer().ResolveAllPtr<Core::Servant>()) {
        Platform::Log::Info(std::string(servant->Name()) + "--" + Platform::Enums::ToString(servant->State()));
    }
}

// Adds rows without removing earlier ones, so a second call needs DeInitializeAbilities before it
// to avoid duplicates.
void DebugMenu::InitializeAbilities() {
    Platform::RectTransform* root = _abilitiesRoot.Get();
    if (root == nullptr || _abilityFieldTemplate.empty()) {
        return;
    }
    // Walks the raw enum values from 0 up to Saw, so an ability placed after Saw gets no row until
    // this bound is moved. Values that are neither active nor passive are passed over.
    for (int value = 0; value <= static_cast<int>(AbilityType::Saw); ++value) {
        const auto type = static_cast<AbilityType>(value);
        if (!AbilityUtils::IsActiveAbility(type) && !AbilityUtils::IsPassiveAbility(type)) {
            continue;
        }
        // Created through the container because the row is injectable: its Initialize reads the
        // config and controllers that Construct brings.
        Platform::GameObject& row = _diContainer->InstantiateTemplate(_abilityFieldTemplate, &root->GetGameObject());
        if (auto* field = row.GetComponent<AbilitiesDebugField>()) {
            field->Initialize(type);
        }
    }
}

// Destroys only objects that carry an AbilitiesDebugField, so other children of the root stay.
void DebugMenu::DeInitializeAbilities() {
    Platform::RectTransform* root = _abilitiesRoot.Get();
    if (root == nullptr) {
        return;
    }
    // The rows are collected before the first is destroyed, so the loop does not search a
    // hierarchy that it is changing. Passing true includes inactive rows, which would otherwise be
    // left behind.
    std::vector<AbilitiesDebugField*> rows = root->GetGameObject().GetComponentsInChildren<AbilitiesDebugField>(true);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        (*it)->GetGameObject().Destroy();
    }
}

} // namespace Veltrane::App
