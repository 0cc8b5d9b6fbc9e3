#pragma once

#include "battle/time/TimeScaleManager.h"
#include "core/data/AppData.h"
#include "economy/CurrencyServant.h"
#include "economy/EnergyServant.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "meta/PlayerExperienceServant.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Injector.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/ads/AdServant.h"
#include "services/connectivity/InternetConnectionServant.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltrane::App {

class AbilitiesDebugField;
class UpgradeSupportAbilitiesConfig;

// The developer overlay of the menu and the battle: it sets balances, energy, the level, talent,
// support and player-level progress; wins or loses the running battle, changes the wall's health,
// drives the battle's experience and abilities; switches the simulated loss of connectivity, the
// skipped rewarded ads and the bought speed-up; shows the frame monitor and the log console and
// logs every service's state. Placed by a scene when the setting "dev.debug_menu" is on.
class DebugMenu final : public Platform::Component, public Platform::IInjectable, public Platform::IInitializable {
    MG_CLASS(DebugMenu, "Veltrane.App");

    using Interfaces = Platform::InterfaceList<Platform::IInitializable>;
    static constexpr std::string_view Setting = "dev.debug_menu";

    void Construct(std::optional<std::shared_ptr<Core::AdServant>> adServant,
                   std::optional<std::shared_ptr<Core::InternetConnectionServant>> networkServant, std::shared_ptr<Core::AppData> appData,
                   std::shared_ptr<CurrenciesData> currenciesData, std::shared_ptr<GameData> gameData,
                   std::optional<std::shared_ptr<EnergyServant>> energyServant, Platform::Container& diContainer,
                   std::shared_ptr<Core::LevelsGroupsProgressionServant> levelsGroupsProgressionServant,
                   std::shared_ptr<CurrencyServant> currencyServant,
                   std::optional<std::shared_ptr<PlayerExperienceServant>> playerExperienceServant, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<LevelProgressData> levelProgressData, Platform::DevOverlay* devOverlay, Platform::Engine& engine);

    // Authored.
    Platform::Ref<Platform::Toggle> _pauseToggle;
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::GameObject> _root;
    // "System buttons"
    Platform::Ref<Platform::Button> _openDebugConsoleButton;
    Platform::Ref<Platform::Button> _debugServantsButton;
    // "Diagnostic buttons"
    Platform::Ref<Platform::Button> _fpsButton;
    Platform::Ref<Platform::Button> _ramButton;
    Platform::Ref<Platform::Button> _audioButton;
    Platform::Ref<Platform::Button> _advanceButton;
    Platform::Ref<Platform::Toggle> _networkToggle;
    Platform::Ref<Platform::Toggle> _skipAdToggle;
    Platform::Ref<Platform::Toggle> _speedUpBoughtToggle;
    Platform::Ref<Platform::Toggle> _autoToggle;
    // "Level"
    Platform::Ref<Platform::InputField> _setLevelText;
    Platform::Ref<Platform::Button> _setLevel;
    Platform::Ref<Platform::Button> _lose;
    Platform::Ref<Platform::Button> _win;
    Platform::Ref<Platform::Text> _currentLevel;
    // "Health"
    Platform::Ref<Platform::Button> _addHealth;
    Platform::Ref<Platform::Button> _removeHealth;
    // "Coins", "PlayerExperience", "Diamonds", "Scrolls"
    Platform::Ref<Platform::InputField> _setCoinsText;
    Platform::Ref<Platform::Button> _setCoins;
    Platform::Ref<Platform::InputField> _setPlayerExperienceText;
    Platform::Ref<Platform::Button> _setPlayerExperience;
    Platform::Ref<Platform::InputField> _setDiamondsText;
    Platform::Ref<Platform::Button> _setDiamonds;
    Platform::Ref<Platform::InputField> _setScrollsText;
    Platform::Ref<Platform::Button> _setScrolls;
    // "Lives buttons"
    Platform::Ref<Platform::Button> _addLiveButton;
    Platform::Ref<Platform::Button> _removeLiveButton;
    // "Abilities"
    std::string _abilityFieldTemplate;
    Platform::Ref<Platform::RectTransform> _abilitiesRoot;
    Platform::Ref<Platform::Button> _completeExpLevelButton;
    Platform::Ref<Platform::Button> _addInGameExpLevelButton;
    // "PlayerExp"
    Platform::Ref<Platform::Button> _addPlayerExpLevelButton;
    Platform::Ref<Platform::Button> _removePlayerExpLevelButton;
    Platform::Ref<Platform::Button> _addPlayerExpButton;
    // "AbilityExp"
    Platform::Ref<Platform::Dropdown> _abilityExpDropdown;
    Platform::Ref<Platform::Button> _addAbilityExpLevelButton;
    Platform::Ref<Platform::Button> _removeAbilityExpLevelButton;
    Platform::Ref<Platform::Button> _addAbilityExpButton;
    // "Talents"
    Platform::Ref<Platform::Button> _setDefaultTalentProgressButton;
    Platform::Ref<Platform::InputField> _setDefaultTalentProgressText;
    Platform::Ref<Platform::Button> _setSpecialTalentProgressButton;
    Platform::Ref<Platform::InputField> _setSpecialTalentProgressText;

    void Initialize() override;

    void Open();
    void Close();
    bool IsOpen() const noexcept { return _isOpen; }
    bool IsPaused() const noexcept { return _isPause; }

    void InitializeAbilities();
    void DeInitializeAbilities();
    void PlayerExpLevel(bool isAdd);
    void CompleteExpLevel();
    void AddInGameExpPoint();
    void AbilityExpLevel(bool isAdd);
    void WallHealth(bool isAdd);
    void SetDefaultTalents();
    void SetSpecialTalents();
    // The set-level button: the progression walked to the target, then the game restarted.
    void OnSetLevelButtonClick();
    void FinishLevel(bool isWin);
    void DebugServants();
    AbilityType SelectedAbilityExpType() const noexcept { return _selectedAbilityExpType; }
    // What the ability drop-down chooses.
    void SelectAbilityExpType(AbilityType type) noexcept { _selectedAbilityExpType = type; }

    // The set-level walk from a fresh progression: groups are completed until the one holding
    // the `target`-th level (levels counted from 1 through the groups) is current. It stops at a
    // group without levels and after `groupLimit` groups (both packs once), so it always ends.
    // `groupLevels` gives the current group's level count, `completeGroup` completes it. Returns
    // the groups completed.
    static int32_t WalkToLevel(int32_t target, int32_t groupLimit, const std::function<int32_t()>& groupLevels,
                               const std::function<void()>& completeGroup);
    // A number typed into a field; 0 when it does not parse.
    static int32_t ParseField(std::string_view text);

protected:
    void Update() override;

private:
    Platform::Task<> InitializeAsync();
    void PauseGame(bool isPause);
    void UpdateCurrentLevelNumber();
    void SetBalance(CurrenciesType currency, const Platform::Ref<Platform::InputField>& field);
    void FollowBalance(CurrenciesType currency, const Platform::Ref<Platform::InputField>& field);
    void FollowProgress(Platform::ReactiveProperty<int32_t>& progress, const Platform::Ref<Platform::InputField>& field);
    void FillAbilityDropdown();
    // A battle object of the scene's container; null outside a battle.
    template <class T>
    std::shared_ptr<T> BattleObject();

    bool _fpsEnable = false;
    bool _ramEnable = false;
    bool _audioEnable = false;
    bool _advanceEnable = false;
    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<CurrenciesData> _currenciesData;
    std::shared_ptr<Core::AppData> _appData;
    std::shared_ptr<EnergyServant> _energyServant;
    Platform::Container* _diContainer = nullptr;
    std::shared_ptr<Core::LevelsGroupsProgressionServant> _levelsGroupsProgressionServant;
    bool _isOpen = false;
    bool _isPause = false;
    AbilityType _selectedAbilityExpType = AbilityType::None;
    std::shared_ptr<PlayerExperienceServant> _playerExperienceServant;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<Core::InternetConnectionServant> _networkServant;
    std::shared_ptr<UpgradeSupportAbilitiesConfig> _upgradeSupportAbilitiesConfig;
    std::shared_ptr<Core::AdServant> _adServant;
    std::shared_ptr<LevelProgressData> _levelProgressData;
    Platform::DevOverlay* _devOverlay = nullptr;
    Platform::Engine* _engine = nullptr;
    // The battle clock's hold while the overlay pauses the game.
    Scenes::Game::PauseHandle _pause;
};

} // namespace Veltrane::App
