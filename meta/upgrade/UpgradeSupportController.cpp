/*
 * Works out which support grades count for the player and hands them to the controllers of the
 * single abilities. Construct makes sure that progress entries exist and indexes the controllers
 * by ability type; Update then rebuilds the shared map of counting grades and passes it to each of
 * them. With a purchasing service the first Update waits for that service to load, and later ones
 * follow currency and experience changes. Without one, Update runs once at construction and reads
 * the saved progress directly. MakeItemData bundles the same configuration with texts and icon for
 * the screens.
 */
#include "meta/upgrade/UpgradeSupportController.h"

#include "gamedata/abilities/AbilityUtils.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Upgrade {

namespace {

// The first grade's ability type stands for its whole group. Null means that the list is empty or
// its first entry holds no grade, and callers skip such a group.
const UpgradeConfig* FirstGrade(const UpgradeConfigGroup& group) {
    return group.AbilitiesList.empty() ? nullptr : group.AbilitiesList.front().UpgradeConfig.get();
}

} // namespace

// The controller and both configs may be null, in which case the texts stay as they were
// initialised. Grades are kept as raw pointers into the group, so the configuration has to outlive
// this object.
UpgradeSupportAbilityItemData::UpgradeSupportAbilityItemData(
    IUpgradeSupportController* upgradeSupportController,
    const UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup& groupConfig, const App::AbilitiesIconConfig* abilityIconConfig,
    const App::DefaultAbilityConfig* defaultAbilityConfig)
    : UpgradeSupportController(upgradeSupportController), DefaultAbilityConfig(defaultAbilityConfig),
      AbilitiesIconConfig(abilityIconConfig) {
    if (defaultAbilityConfig != nullptr) {
        Title = defaultAbilityConfig->GetTitle();
        Description = defaultAbilityConfig->GetDescription();
        Rarely = defaultAbilityConfig->GetRarelyText();
    }
    _levels.reserve(groupConfig.AbilitiesList.size());
    for (const auto& wrapper : groupConfig.AbilitiesList) {
        const UpgradeConfig* grade = wrapper.UpgradeConfig.get();
        // An entry without a grade still takes a place, as level 0 with a null record. Dropping it
        // would shift the later indices, and saved progress is compared by index.
        _levels.emplace_back(grade != nullptr ? grade->AvailableFromLevel : 0, grade);
    }
}

void UpgradeSupportController::Construct(std::optional<std::shared_ptr<DefaultAbilitiesConfig>> defaultAbilitiesConfig,
                                         std::optional<std::shared_ptr<IconsConfig>> iconsConfig, std::shared_ptr<PlayerData> playerData,
                                         std::shared_ptr<UpgradeSupportAbilitiesConfig> upgradeSupportAbilitiesConfig,
                                         std::optional<std::shared_ptr<InGamePurchasingServant>> inGamePurchasingServant,
                                         std::optional<std::shared_ptr<CurrencyServant>> currencyServant,
                                         std::vector<std::shared_ptr<IUpgradeSupportController>> upgradeSupportControllers) {
    _defaultAbilitiesConfig = defaultAbilitiesConfig.value_or(nullptr);
    _iconsConfig = iconsConfig.value_or(nullptr);
    _playerData = std::move(playerData);
    _upgradeSupportAbilitiesConfig = std::move(upgradeSupportAbilitiesConfig);
    _inGamePurchasingServant = inGamePurchasingServant.value_or(nullptr);
    _currencyServant = currencyServant.value_or(nullptr);
    _owned = std::move(upgradeSupportControllers);
    // Done before the first Update, so that each ability with a first grade has a progress entry
    // by the time progress is read.
    for (const auto& group : _upgradeSupportAbilitiesConfig->ConfigGroups) {
        if (const UpgradeConfig* first = FirstGrade(group)) {
            TryCreateUpgradeSupportAbilitiesProgress(first->AbilityType);
        }
    }
    for (const auto& controller : _owned) {
        // The map holds plain pointers, while _owned keeps the objects alive. Two controllers for
        // one type would leave it unclear which gets the grades, so the second is an error instead
        // of being ignored.
        if (!_controllers.emplace(controller->AbilityType(), controller.get()).second) {
            throw Platform::ArgumentException("a second support controller of " + ConfigLookup::KeyText(controller->AbilityType()));
        }
    }
    if (_inGamePurchasingServant == nullptr) {
        // Nothing to wait for: the readers made after it (a battle's collectors) see the grades.
        Update();
    }
}

void UpgradeSupportController::TryCreateUpgradeSupportAbilitiesProgress(App::AbilityType abilityType) {
    // The value is the index of the last bought grade, so -1 means none. emplace leaves an
    // existing entry alone: a saved 2 stays 2, and nothing is written to storage.
    if (_playerData->SupportAbilityProgress.emplace(abilityType, -1).second) {
        _playerData->Save();
    }
}

// Without a purchasing service there is nothing to follow, as Construct has already run the one
// Update.
void UpgradeSupportController::Initialize() {
    if (_inGamePurchasingServant != nullptr) {
        _life.StartTask(Follow());
    }
}

Platform::Task<> UpgradeSupportController::Follow() {
    // Until the purchasing service has loaded every bonus is zero.
    co_await _inGamePurchasingServant->LoadAwaiter();
    // Runs before subscribing, so the grades are collected once even if no balance or experience
    // ever changes.
    Update();
    if (_currencyServant) {
        _currencyServant->OnAddCurrencies().Subscribe(_life, [this](const auto&) { Update(); });
        _currencyServant->OnSubtractCurrencies().Subscribe(_life, [this](const auto&) { Update(); });
    }
    _playerData->PlayerExperienceState.Subscribe(_life, [this](const ExperienceState&) { Update(); });
}

// With the service, its bought status decides. Without it, the saved progress does: at progress 1
// the grades 0 and 1 count and grade 2 does not, and at -1 none does.
bool UpgradeSupportController::Counts(const IUpgradeSupportAbilityItemData::Level& level, int32_t index) const {
    if (_inGamePurchasingServant) {
        return _inGamePurchasingServant->GetUpgradeSupportItemBoughtStatus(level, index) == Types::BoughtStatusType::Already;
    }
    return level.second != nullptr &&
           InGamePurchasingServant::ProgressOf(_playerData->SupportAbilityProgress, level.second->AbilityType) >= index;
}

// Rebuilds everything from scratch, so it can be repeated at any time without counting a grade
// twice.
void UpgradeSupportController::Update() {
    _available.clear();
    for (const auto& group : _upgradeSupportAbilitiesConfig->ConfigGroups) {
        const UpgradeConfig* first = FirstGrade(group);
        // Groups without a usable first grade have no type to file under, and abilities that are
        // not active contribute nothing.
        if (first == nullptr || !AbilityUtils::IsActiveAbility(first->AbilityType)) {
            continue;
        }
        // The walk needs the grades alone, not the texts and icon of the screens.
        const UpgradeSupportAbilityItemData item(nullptr, group, nullptr, nullptr);
        int32_t index = 0;
        for (const auto& level : item.UpgradeConfigs()) {
            if (!Counts(level, index)) {
                // Grades count as an unbroken run from the first. If grades 0, 1 and 3 were bought
                // but not 2, only 0 and 1 would be collected.
                break;
            }
            // The key appears with the first counting grade, so an ability with none is absent
            // from the map rather than present with an empty list. The stored pointer leads to the
            // configuration's record and stays valid after the local item is gone.
            _available[first->AbilityType].push_back(level.second);
            ++index;
        }
    }
    // Starts once all groups are walked, since each controller receives the complete map.
    // Controllers without grades are called too, which lets them drop what an earlier pass gave
    // them.
    for (const auto& [type, controller] : _controllers) {
        controller->Update(_available);
    }
}

// Returns null if no group has this ability type at its first grade. With two such groups the
// earlier one is taken.
std::unique_ptr<UpgradeSupportAbilityItemData> UpgradeSupportController::MakeItemData(App::AbilityType abilityType) const {
    for (const auto& group : _upgradeSupportAbilitiesConfig->ConfigGroups) {
        const UpgradeConfig* first = FirstGrade(group);
        if (first != nullptr && first->AbilityType == abilityType) {
            return MakeItemData(group);
        }
    }
    return nullptr;
}

// Needs a group with a usable first grade, as its type is read without a check; the overload above
// tests this before calling.
std::unique_ptr<UpgradeSupportAbilityItemData>
UpgradeSupportController::MakeItemData(const UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup& group) const {
    const App::AbilityType type = FirstGrade(group)->AbilityType;
    const App::DefaultAbilityConfig* defaults = nullptr;
    if (_defaultAbilitiesConfig) {
        for (const auto& record : _defaultAbilitiesConfig->DefaultAbilitiesConfigs) {
            if (record && record->AbilityType == type) {
                defaults = record.get();
                break;
            }
        }
    }
    const App::AbilitiesIconConfig* icon = nullptr;
    if (_iconsConfig) {
        try {
            // A failed lookup arrives as an exception. It is reduced to a warning and a null icon,
            // so that the item with its grades is still made.
            icon = &_iconsConfig->GetAbilityIconConfig(type);
        } catch (const std::exception& e) {
            // The screens need it; the walk does not.
            Platform::Log::Warning(std::string("UpgradeSupportController: ") + e.what());
        }
    }
    const auto controller = _controllers.find(type);
    // The controller pointer is borrowed and null if none is registered for the type; the caller
    // owns the item itself.
    return std::make_unique<UpgradeSupportAbilityItemData>(controller != _controllers.end() ? controller->second : nullptr, group, icon,
                                                           defaults);
}

} // namespace Veltrane::App::Upgrade
