/*
 * Sells upgrades for game currencies and keeps wallet and progress in step across two separately
 * saved data sections. A buying method checks that the next step is open, then describes it as a
 * PendingGrant holding the progress to reach. Purchase takes the money in memory, and
 * WriteWithGrant saves money and record, then progress, then the cleared record. InitializeAsync
 * finishes a record left over from an interrupted run. The status methods read the same progress
 * and wallet without changing them.
 */
#include "economy/InGamePurchasingServant.h"

#include "core/util/EnumExtension.h"
#include "economy/CurrencyExtension.h"
#include "gamedata/abilities/AbilityUtils.h"
#include "platform/async/Waits.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"
#include "services/analytics/AnalyticsController.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Veltrane::App {

namespace {

// Prefers the enum's text and falls back to its name. The result is stored as the key of a
// PendingGrant, and Grant has to be able to read it back with GetEnumFromString.
template <class E>
std::string KeyOf(E value) {
    return std::string(Platform::Enums::TextOf(value).value_or(Platform::Enums::ToString(value)));
}

// Each write lands in its file before the next step, so a kill between them finds one of the
// states the start can finish.
void WriteNow(Core::DataModule& section) { section.SaveNow(); }

struct TalentStep {
    const UpgradeConfig* config = nullptr;
    int32_t group = 0;
};

// The talent at `index` of its line, with the index of its group.
template <class Group>
std::optional<TalentStep> TalentAt(const std::vector<Group>& groups, int32_t index, bool ownGroupIndex) {
    // Counts entries across all groups, so the index ignores group borders. With groups of 3 and 2
    // entries, index 3 is the first entry of the second group. An index below 0 or past the last
    // entry matches nothing.
    int32_t flat = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (const auto& wrapper : groups[g].AbilitiesList) {
            if (flat++ == index) {
                int32_t group = static_cast<int32_t>(g);
                // Group types without a GroupIndex member still compile here and use their
                // position in the list.
                if constexpr (requires { groups[g].GroupIndex; }) {
                    if (ownGroupIndex) {
                        group = groups[g].GroupIndex;
                    }
                }
                return TalentStep{wrapper.UpgradeConfig.get(), group};
            }
        }
    }
    return std::nullopt;
}

// Length and order count as well: the same prices in another order are not equal.
bool SamePrices(std::span<const InGamePrice> a, const std::vector<InGamePrice>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

void InGamePurchasingServant::Construct(std::shared_ptr<Scenes::AnalyticsController> analyticsController,
                                        std::shared_ptr<PlayerData> playerData, std::shared_ptr<CurrencyServant> currencyServant,
                                        std::shared_ptr<CurrenciesData> currenciesData,
                                        std::optional<std::shared_ptr<TalentsUpgradeConfig>> talentsUpgradeConfig) {
    _analyticsController = std::move(analyticsController);
    _playerData = std::move(playerData);
    _currencyServant = std::move(currencyServant);
    _currenciesData = std::move(currenciesData);
    // Without a config the pointer stays null, and NextOpenTalent then finds no talent to sell.
    _talentsUpgradeConfig = talentsUpgradeConfig ? std::move(*talentsUpgradeConfig) : nullptr;
}

// Waits frame by frame until both sections are ready, because finishing a grant writes to both.
// Purchases belong after this has completed: WriteWithGrant overwrites PendingGrant, so a leftover
// record would be lost.
Platform::Task<> InGamePurchasingServant::InitializeAsync() {
    while (!_currenciesData->IsReady() || !_playerData->IsReady()) {
        co_await Platform::NextFrame();
    }
    ApplyPendingGrant();
}

void InGamePurchasingServant::ApplyPendingGrant() {
    if (!_currenciesData->PendingGrant) {
        return;
    }
    const PendingGrant grant = *_currenciesData->PendingGrant;
    Platform::Log::Info("InGamePurchasingServant: finishing the purchase of " + grant.Item + " " + grant.Key + " (progress " +
                        std::to_string(grant.TargetProgress) + ")");
    try {
        // Doing this twice is harmless, as the record holds the progress to reach and not a step
        // to add. If the progress was already saved as 3, it is set to 3 again.
        Grant(grant);
        WriteNow(*_playerData);
    } catch (const std::exception& e) {
        // A record the game cannot read is dropped: the money side of it was written already.
        Platform::Log::Error("InGamePurchasingServant: the pending grant is unreadable: " + std::string(e.what()));
    }
    // The record goes only after the progress is saved. A kill before this point leaves it in
    // place for the next start.
    _currenciesData->PendingGrant.reset();
    WriteNow(*_currenciesData);
}

// Changes the progress in memory only, and the callers save it. An unknown item name throws, which
// ApplyPendingGrant catches.
void InGamePurchasingServant::Grant(const PendingGrant& grant) {
    if (grant.Item == GunItem) {
        _playerData->GunsProgress[Core::EnumExtension::GetEnumFromString<GunsType>(grant.Key)] = grant.TargetProgress;
    } else if (grant.Item == SkinItem) {
        _playerData->CharacterSkinEquipmentProgress[Core::EnumExtension::GetEnumFromString<CharacterType>(grant.Key)] =
            grant.TargetProgress;
    } else if (grant.Item == SupportItem) {
        _playerData->SupportAbilityProgress[Core::EnumExtension::GetEnumFromString<AbilityType>(grant.Key)] = grant.TargetProgress;
    } else if (grant.Item == TalentItem) {
        const auto type = Core::EnumExtension::GetEnumFromString<Types::TalentType>(grant.Key);
        (type == Types::TalentType::Special ? _playerData->SpecialTalentsProgress : _playerData->DefaultTalentsProgress)
            .Value(grant.TargetProgress);
    } else {
        throw Platform::ArgumentException("no such item: " + grant.Item);
    }
}

// A failed debit returns before anything is recorded or saved. After a successful one the new
// balance exists only in memory until WriteWithGrant saves it together with the record.
bool InGamePurchasingServant::Purchase(Prices prices, PendingGrant grant) {
    if (!_currencyServant->TrySubtractCurrenciesUnsaved(prices)) {
        return false;
    }
    WriteWithGrant(grant);
    return true;
}

// Takes the same path as a purchase, with money added instead of taken, so an interrupted reset is
// finished at the next start too.
bool InGamePurchasingServant::Reset(PendingGrant grant, const Totals& refund) {
    _currencyServant->AddResourcesUnsaved(refund);
    WriteWithGrant(grant);
    return true;
}

void InGamePurchasingServant::WriteWithGrant(const PendingGrant& grant) {
    // The money changed in memory only: it is written with the record, then the progress, then
    // the record goes.
    _currenciesData->PendingGrant = grant;
    // Up to this write a kill leaves the old balance and no record, as if nothing was bought.
    // After it, the debit and the record are both on file. For a gun going from grade 2 to 3, the
    // next start sees the target 3 and sets it.
    WriteNow(*_currenciesData);
    Platform::KillPoint("wallet.after-debit");
    Grant(grant);
    WriteNow(*_playerData);
    Platform::KillPoint("wallet.after-grant");
    // A kill just before this finds the progress saved and the record still present, and the next
    // start only repeats the same value.
    _currenciesData->PendingGrant.reset();
    WriteNow(*_currenciesData);
    // Listeners hear of the grant once all writes are done. A grant finished by ApplyPendingGrant
    // is not announced.
    _onGranted.OnNext(grant);
}

bool InGamePurchasingServant::TryBuyTalent(Types::TalentType talentType, Prices inGamePrices) {
    const UpgradeConfig* next = NextOpenTalent(talentType);
    // The caller's prices must be those of the next talent in line, so a request made with the
    // prices of a different step is refused instead of charged.
    if (next == nullptr || !SamePrices(inGamePrices, next->InGamePrices())) {
        return false;
    }
    // Talent progress is a count, not the index of the last one bought: with 3 bought, the next
    // talent has index 3 and the target is 4.
    if (!Purchase(inGamePrices, PendingGrant{TalentItem, KeyOf(talentType), TalentsBought(talentType) + 1})) {
        return false;
    }
    if (talentType == Types::TalentType::Special && _analyticsController) {
        _analyticsController->UpgradeTreeItemBoughtEvent(talentType, _playerData->SpecialTalentsProgress.Value());
    }
    return true;
}

int32_t InGamePurchasingServant::TalentsBought(Types::TalentType talentType) const {
    const auto& progress =
        talentType == Types::TalentType::Special ? _playerData->SpecialTalentsProgress : _playerData->DefaultTalentsProgress;
    // A stored value below 0 counts as none bought, which keeps it usable as an index.
    return std::max(0, progress.Value());
}

const UpgradeConfig* InGamePurchasingServant::NextOpenTalent(Types::TalentType talentType) const {
    if (_talentsUpgradeConfig == nullptr || (talentType != Types::TalentType::Default && talentType != Types::TalentType::Special)) {
        return nullptr;
    }
    // The number bought is also the index of the next talent. Once all are bought, the lookup
    // finds nothing.
    const int32_t bought = TalentsBought(talentType);
    const auto step = talentType == Types::TalentType::Special
                          ? TalentAt(_talentsUpgradeConfig->SpecialTalentsUpgradeConfigGroups, bought, true)
                          : TalentAt(_talentsUpgradeConfig->DefaultTalentsUpgradeConfigGroups, bought, false);
    // A group opens when the player's stage reaches its index: at stage 2, groups 0 to 2 are open
    // and group 3 is not.
    if (!step || step->config == nullptr || step->group > _playerData->PlayerExperienceState.Value().StageNumber) {
        return nullptr;
    }
    return step->config;
}

// Only the talent next in line can be on sale. The price plays no part here, so true does not mean
// it can be paid.
bool InGamePurchasingServant::IsTalentOnSale(Types::TalentType talentType, int32_t index) const {
    return NextOpenTalent(talentType) != nullptr && TalentsBought(talentType) == index;
}

bool InGamePurchasingServant::IsValidPlayerLevel(int32_t abilityLevel) const {
    return IsLevelReached(_playerData->PlayerExperienceState.Value().StageNumber, abilityLevel);
}

bool InGamePurchasingServant::TryBuyUpgradeSupportAbility(const IUpgradeSupportAbilityItemData& item,
                                                          PurchasingUpgradeSupportAbilityResult& result, int32_t& level) {
    // The result stays None when there is no level left to buy or the ability is not an active
    // one. Only a missing player level or missing money gets a reason of its own.
    result = PurchasingUpgradeSupportAbilityResult::None;
    const auto& levels = item.UpgradeConfigs();
    if (levels.empty() || levels.front().second == nullptr) {
        level = 0;
        return false;
    }
    // Reports the first level's requirement for now; it is replaced below once a next level is
    // known.
    level = levels.front().first;
    const AbilityType kind = levels.front().second->AbilityType;
    if (!AbilityUtils::IsActiveAbility(kind)) {
        return false;
    }
    const int32_t p = ProgressOf(_playerData->SupportAbilityProgress, kind);
    const int32_t next = p + 1;
    // With four levels and progress 3, next is 4 and the method stops here, before reading past
    // the end.
    if (next >= static_cast<int32_t>(levels.size()) || levels[next].second == nullptr) {
        return false;
    }
    level = levels[next].first;
    // The player level is tested before the money, so a player short of both is told about the
    // level.
    if (!IsValidPlayerLevel(level)) {
        result = PurchasingUpgradeSupportAbilityResult::InsufficientHeroLevel;
        return false;
    }
    const auto& prices = levels[next].second->InGamePrices();
    // Purchase returns false only when the debit fails, so this one reason covers it.
    if (!Purchase(prices, PendingGrant{SupportItem, KeyOf(kind), next})) {
        result = PurchasingUpgradeSupportAbilityResult::NotEnoughFunds;
        return false;
    }
    result = PurchasingUpgradeSupportAbilityResult::Success;
    return true;
}

bool InGamePurchasingServant::TryBuyUpgradeGun(GunsType gunsType, const UpgradeSteps& configs) {
    // The gun in use counts as owned even when it is not listed as bought.
    const bool owned = _currencyServant->IsGunBought(gunsType) || _currencyServant->AppliedGunsType() == gunsType;
    return owned && BuyNextGrade(GunItem, KeyOf(gunsType), ProgressOf(_playerData->GunsProgress, gunsType), configs);
}

bool InGamePurchasingServant::TryBuyUpgradeCharacterSkin(CharacterType characterType, const UpgradeSteps& configs) {
    const bool owned = _currencyServant->IsCharacterBought(characterType) || _currencyServant->AppliedCharacterType() == characterType;
    return owned &&
           BuyNextGrade(SkinItem, KeyOf(characterType), ProgressOf(_playerData->CharacterSkinEquipmentProgress, characterType), configs);
}

bool InGamePurchasingServant::BuyNextGrade(const char* item, std::string key, int32_t progress, const UpgradeSteps& configs) {
    // Progress is the index of the last grade bought. From -1 the next is grade 0; with five
    // grades and progress 4 the next would be 5, and nothing is sold.
    const int32_t next = progress + 1;
    if (next < 0 || next >= static_cast<int32_t>(configs.size()) || configs[next] == nullptr) {
        return false;
    }
    return Purchase(configs[next]->InGamePrices(), PendingGrant{item, std::move(key), next});
}

bool InGamePurchasingServant::TryBuy(Prices inGamePrices, const std::function<void()>& onSuccessBuy) {
    if (!_currencyServant->TrySubtractCurrenciesUnsaved(inGamePrices)) {
        return false;
    }
    // The callback runs between the debit and the write, so what it changes in the currencies
    // section is saved together with the new balance. No PendingGrant is made here, so changes to
    // other sections are not covered by the recovery at start.
    if (onSuccessBuy) {
        onSuccessBuy();
    }
    WriteNow(*_currenciesData);
    return true;
}

bool InGamePurchasingServant::IsEnoughFunds(Prices inGamePrices) const { return AreAffordable(inGamePrices); }

std::vector<InGamePurchasingServant::FundsValue> InGamePurchasingServant::IsEnoughFunds(const IInGamePriceHandler& config) const {
    return IsEnoughFundsValues(config.InGamePrices());
}

std::vector<InGamePurchasingServant::FundsValue> InGamePurchasingServant::IsEnoughFundsValues(Prices inGamePrices) const {
    // One entry is returned per price, but whether it can be paid is judged on the total of its
    // currency. With 100 coins and two prices of 60, both entries show 60 and both are marked as
    // not enough, since 120 is needed.
    const auto totals = CurrencyExtension::SumPerKind(inGamePrices);
    std::vector<FundsValue> values;
    values.reserve(inGamePrices.size());
    for (const InGamePrice& price : inGamePrices) {
        // The result is dereferenced without a check, so SumPerKind must give a total for each
        // currency in the list.
        const auto total = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == price.CurrenciesType(); });
        const int32_t shown = CurrencyExtension::WholeAmount(_currencyServant->GetCurrencyValue(price.CurrenciesType()).Value());
        values.emplace_back(price.CurrenciesType(), shown, price.PriceValue(),
                            _currencyServant->IsEnoughFunds(price.CurrenciesType(), total->second));
    }
    return values;
}

Types::BoughtStatusType InGamePurchasingServant::GetUpgradeSupportItemBoughtStatus(const IUpgradeSupportAbilityItemData::Level& ability,
                                                                                   int32_t index) const {
    using Types::BoughtStatusType;
    if (ability.second == nullptr) {
        return BoughtStatusType::Dismiss;
    }
    const int32_t p = ProgressOf(_playerData->SupportAbilityProgress, ability.second->AbilityType);
    // Grades are bought one after another. With progress 1 and the player level reached, index 3
    // is dismissed, index 2 depends on the money, and indexes 1 and 0 are already bought.
    if (p + 1 < index || !IsValidPlayerLevel(ability.first)) {
        return BoughtStatusType::Dismiss;
    }
    if (p >= index) {
        return BoughtStatusType::Already;
    }
    return AreAffordable(ability.second->InGamePrices()) ? BoughtStatusType::Ready : BoughtStatusType::Dismiss;
}

Types::BoughtStatusType InGamePurchasingServant::GetUpgradeCharacterItemBoughtStatus(CharacterType characterType,
                                                                                     const UpgradeEquipmentConfig& config,
                                                                                     int32_t index) const {
    using Types::BoughtStatusType;
    // Only the progress and the price are looked at. GetCharactersAvailableUpdates passes the next
    // grade, limited to the last one.
    if (ProgressOf(_playerData->CharacterSkinEquipmentProgress, characterType) >= index) {
        return BoughtStatusType::Already;
    }
    return AreAffordable(config.InGamePrices()) ? BoughtStatusType::Ready : BoughtStatusType::Dismiss;
}

Types::BoughtStatusType InGamePurchasingServant::GetUpgradeGunsItemBoughtStatus(GunsType gunsType, const UpgradeEquipmentConfig& config,
                                                                                int32_t index) const {
    using Types::BoughtStatusType;
    if (ProgressOf(_playerData->GunsProgress, gunsType) >= index) {
        return BoughtStatusType::Already;
    }
    return AreAffordable(config.InGamePrices()) ? BoughtStatusType::Ready : BoughtStatusType::Dismiss;
}

bool InGamePurchasingServant::ResetUpgradeGun(GunsType gunsType, const Totals& appliedPrices) {
    if (!_playerData->GunsProgress.contains(gunsType)) {
        return false;
    }
    // Progress -1 stands before grade 0, so the next upgrade sold after the reset is the first one
    // again.
    return Reset(PendingGrant{GunItem, KeyOf(gunsType), -1}, appliedPrices);
}

bool InGamePurchasingServant::ResetUpgradeCharacter(CharacterType characterType, const Totals& appliedPrices) {
    if (!_playerData->CharacterSkinEquipmentProgress.contains(characterType)) {
        return false;
    }
    return Reset(PendingGrant{SkinItem, KeyOf(characterType), -1}, appliedPrices);
}

void InGamePurchasingServant::AddCurrencies(const Totals& appliedPrices) {
    for (const auto& [type, amount] : appliedPrices) {
        _currencyServant->AddResource(type, Platform::Decimal(amount));
    }
}

InGamePurchasingServant::Totals InGamePurchasingServant::GetTotalPrice(Prices appliedPrices) {
    Totals totals;
    for (const auto& [type, total] : CurrencyExtension::SumPerKind(appliedPrices)) {
        // Totals are limited to the 32-bit range instead of wrapping: two prices of 2,000,000,000
        // in one currency give 2,147,483,647.
        totals.emplace_back(type, static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                                           std::numeric_limits<int32_t>::max())));
    }
    return totals;
}

namespace {

// Shared by guns and characters: kindOf names the config field to match, and the two callbacks
// supply ownership and grade status. Only kinds with a progress entry get a record, in the order
// of the map's keys.
template <class Record, class Kind, class Config, class StatusOf, class StepStatus>
std::vector<Record> AvailableUpdates(const std::map<Kind, int32_t>& progress, const std::vector<Config>& configs, Kind Config::*kindOf,
                                     StatusOf statusOf, StepStatus stepStatus) {
    std::vector<Record> records;
    for (const auto& [kind, p] : progress) {
        const auto config = std::find_if(configs.begin(), configs.end(), [&](const Config& c) { return c.*kindOf == kind; });
        if (config == configs.end()) {
            // Progress for a kind the config does not know stops the whole listing instead of
            // being skipped.
            throw Platform::InvalidOperationException("No config for " + KeyOf(kind));
        }
        Record record(kind, false, statusOf(kind, config->GetInGamePrices()));
        const auto steps = config->GetUpgradeConfigs();
        const bool owned =
            record.EquipmentStatusType == EquipmentStatusType::Bought || record.EquipmentStatusType == EquipmentStatusType::Applied;
        // An item without grades has nothing to mark.
        if (owned && !steps.empty()) {
            // With three grades and progress 1 this checks grade 2. At progress 2 the index 3 is
            // held at 2, which counts as already bought, so a finished item is not marked. The
            // clamp needs at least one grade, which the condition above ensures.
            const int32_t i = std::clamp(p + 1, 0, static_cast<int32_t>(steps.size()) - 1);
            record.IsHaveUpdate = stepStatus(kind, *steps[i], i) == Types::BoughtStatusType::Ready;
        }
        records.push_back(record);
    }
    return records;
}

} // namespace

std::vector<GunAvailableUpgradeData>
InGamePurchasingServant::GetGunAvailableUpdates(const GunsEquipmentsConfig& gunsEquipmentsConfig) const {
    // Each gun is judged against the full wallet on its own: with 100 coins, two owned guns whose
    // next grades cost 80 coins are both marked, though only one can be bought.
    return AvailableUpdates<GunAvailableUpgradeData>(
        _playerData->GunsProgress, gunsEquipmentsConfig.GunsConfigs, &GunConfig::GunType,
        [this](GunsType kind, const std::vector<InGamePrice>& prices) { return _currencyServant->GetEquipmentStatusType(kind, prices); },
        [this](GunsType kind, const UpgradeEquipmentConfig& step, int32_t i) { return GetUpgradeGunsItemBoughtStatus(kind, step, i); });
}

std::vector<CharacterAvailableUpgradeData>
InGamePurchasingServant::GetCharactersAvailableUpdates(const CharactersEquipmentsConfig& config) const {
    return AvailableUpdates<CharacterAvailableUpgradeData>(
        _playerData->CharacterSkinEquipmentProgress, config.CharactersEquipmentsConfigs, &CharacterSkinConfig::CharacterType,
        [this](CharacterType kind, const std::vector<InGamePrice>& prices) {
            return _currencyServant->GetEquipmentStatusType(kind, prices);
        },
        [this](CharacterType kind, const UpgradeEquipmentConfig& step, int32_t i) {
            return GetUpgradeCharacterItemBoughtStatus(kind, step, i);
        });
}

} // namespace Veltrane::App
