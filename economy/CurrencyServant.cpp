/*
 * Keeps the balances as a list of kinds paired with the entries of the saved section, and reads,
 * credits and charges them through that list. InitializeAsync has to finish first, since it fills
 * the list, and until then a balance lookup throws. Balance changes go through GetCurrencyValue,
 * whose property notifies its subscribers, while writing the section is a separate Save. The
 * payment methods share Pay, and the equipment methods combine the bought lists, the applied
 * choice and the same affordability check.
 */
#include "economy/CurrencyServant.h"

#include "core/util/EnumExtension.h"
#include "economy/CurrencyExtension.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <string>

namespace Veltrane::App {

namespace {

// A kind without a vocabulary text is named by its enum name instead.
std::string MissingCurrency(CurrenciesType type) {
    return "Can't find Currency for " + std::string(Platform::Enums::TextOf(type).value_or(Platform::Enums::ToString(type)));
}

// Every kind a wallet holds, in the order a fresh save lists them.
constexpr CurrenciesType AllKinds[] = {CurrenciesType::Coins,      CurrenciesType::Diamonds,         CurrenciesType::Energy,
                                       CurrenciesType::Experience, CurrenciesType::PlayerExperience, CurrenciesType::Revives,
                                       CurrenciesType::Scrolls};

} // namespace

void CurrencyServant::Construct(std::shared_ptr<CurrenciesData> currenciesData, std::shared_ptr<PlayerData> playerData,
                                std::optional<std::shared_ptr<ResourcesConfig>> resourcesConfig) {
    _currenciesData = std::move(currenciesData);
    _playerData = std::move(playerData);
    _resourcesConfig = resourcesConfig ? std::move(*resourcesConfig) : nullptr;
}

Platform::Task<> CurrencyServant::InitializeAsync() {
    // The entries are read only once the section reports ready, and the check is repeated each
    // frame until then.
    while (!_currenciesData->IsReady()) {
        co_await Platform::NextFrame();
    }
    bool repaired = false;
    auto& entries = _currenciesData->Currencies;
    // The iterator moves on only for a kept entry. After an erase it takes the returned position,
    // as the old one is no longer valid.
    for (auto it = entries.begin(); it != entries.end();) {
        const std::shared_ptr<BaseCurrency>& entry = *it;
        if (!entry) {
            it = entries.erase(it);
            repaired = true;
            continue;
        }
        const auto type = Core::EnumExtension::GetEnumFromString<CurrenciesType>(entry->Name());
        const bool twice =
            std::any_of(_cachedCurrencies.begin(), _cachedCurrencies.end(), [type](const auto& held) { return held.first == type; });
        if (twice) {
            // A damaged save: the first entry is the balance the game has been showing.
            Platform::Log::Warning("CurrencyServant: a second saved entry of " + std::string(entry->Name()) + " (" +
                                   entry->Value().Value().ToString() + ") is dropped");
            // The warning above comes before this line because entry refers to the element that is
            // erased here.
            it = entries.erase(it);
            repaired = true;
            continue;
        }
        // The pointer is shared with the section, so a balance changed through this list is what
        // the next Save writes.
        _cachedCurrencies.emplace_back(type, entry);
        ++it;
    }
    // Fills the gaps in the order of AllKinds: a save with only Coins and Energy gets Diamonds,
    // Experience, PlayerExperience, Revives and Scrolls appended.
    for (CurrenciesType kind : AllKinds) {
        const bool held =
            std::any_of(_cachedCurrencies.begin(), _cachedCurrencies.end(), [kind](const auto& each) { return each.first == kind; });
        if (held) {
            continue;
        }
        const std::string_view key = Platform::Enums::TextOf(kind).value_or("");
        const Platform::Decimal start = _resourcesConfig ? _resourcesConfig->GetDefaultResourceValue(key) : Platform::Decimal();
        Platform::Log::Warning("CurrencyServant: the save holds no " + std::string(key) + "; it starts at " + start.ToString());
        auto entry = CurrencyExtension::GetCurrencyInstance(kind, start);
        // The section takes a copy of the pointer before the next line moves it. In the other
        // order the section would receive a null entry.
        entries.push_back(entry);
        _cachedCurrencies.emplace_back(kind, std::move(entry));
        repaired = true;
    }
    // An intact save is not written again at start.
    if (repaired) {
        _currenciesData->Save();
    }
    Platform::Log::Info("CurrencyServant");
}

// Hands out the live property, not a copy. Writing to it changes the saved entry's balance at
// once, but the caller has to save the section.
Platform::ReactiveProperty<Platform::Decimal>& CurrencyServant::GetCurrencyValue(CurrenciesType currenciesType) const {
    for (const auto& [type, entry] : _cachedCurrencies) {
        if (type == currenciesType) {
            return entry->Value();
        }
    }
    throw Platform::ArgumentException(MissingCurrency(currenciesType));
}

// Copies the amounts, so later changes do not alter a report already made.
CurrenciesReport CurrencyServant::GetCurrenciesReport() const {
    CurrenciesReport::Balances balances;
    balances.reserve(_cachedCurrencies.size());
    for (const auto& [type, entry] : _cachedCurrencies) {
        balances.emplace_back(type, entry->Value().Value());
    }
    return CurrenciesReport(std::move(balances));
}

std::vector<CurrenciesType> CurrencyServant::HeldCurrencies() const {
    std::vector<CurrenciesType> held;
    for (const auto& each : _cachedCurrencies) {
        held.push_back(each.first);
    }
    return held;
}

void CurrencyServant::AddResource(CurrenciesType currenciesType, Platform::Decimal quantity) {
    // The lookup comes first, so a kind that is not held throws even when the amount would be
    // refused.
    auto& balance = GetCurrencyValue(currenciesType);
    if (quantity < Platform::Decimal()) {
        Platform::Log::Error("AddResource refused a negative amount " + quantity.ToString() + " of " +
                             Platform::Enums::ToString(currenciesType));
        return;
    }
    balance.Value(balance.Value() + quantity);
    // Saved before publishing, so listeners of the add stream run after the new balance has been
    // handed to the section's save.
    _currenciesData->Save();
    _onAddCurrencies.OnNext({currenciesType, quantity});
}

void CurrencyServant::AddResourcesUnsaved(std::span<const std::pair<CurrenciesType, int32_t>> amounts) {
    // A dry run for its exception: a kind that is not held throws here, before the first balance
    // has changed. Negative amounts are treated differently below, where each is skipped and the
    // rest are still added.
    for (const auto& [type, amount] : amounts) {
        GetCurrencyValue(type);
    }
    for (const auto& [type, amount] : amounts) {
        if (amount < 0) {
            Platform::Log::Error("AddResource refused a negative amount " + std::to_string(amount) + " of " +
                                 Platform::Enums::ToString(type));
            continue;
        }
        auto& balance = GetCurrencyValue(type);
        balance.Value(balance.Value() + Platform::Decimal(amount));
        _onAddCurrencies.OnNext({type, Platform::Decimal(amount)});
    }
}

bool CurrencyServant::IsEnoughFunds(CurrenciesType currenciesType, int64_t value) const {
    const Platform::Decimal balance = GetCurrencyValue(currenciesType).Value();
    // The first condition matters for a price of 0: with a balance of 0 it is not payable, with a
    // balance of 1 it is.
    return balance > Platform::Decimal() && balance >= Platform::Decimal(value);
}

bool CurrencyServant::IsCanSubtractCurrency(const InGamePrice& inGamePrice) const {
    return IsEnoughFunds(inGamePrice.CurrenciesType(), inGamePrice.PriceValue());
}

// An empty price list is payable, whatever the balances are.
bool CurrencyServant::IsEnoughFunds(std::span<const InGamePrice> inGamePrices) const {
    for (const auto& [type, total] : CurrencyExtension::SumPerKind(inGamePrices)) {
        if (!IsEnoughFunds(type, total)) {
            return false;
        }
    }
    return true;
}

// Checks all totals before taking anything, so a refusal leaves the balances untouched. With 100
// coins, prices of 60 and 50 coins would each pass alone, but their total of 110 is refused. An
// empty list succeeds without a save.
bool CurrencyServant::Pay(std::span<const InGamePrice> inGamePrices, bool save) {
    const auto totals = CurrencyExtension::SumPerKind(inGamePrices);
    for (const auto& [type, total] : totals) {
        if (!IsEnoughFunds(type, total)) {
            return false;
        }
    }
    for (const auto& [type, total] : totals) {
        auto& balance = GetCurrencyValue(type);
        balance.Value(balance.Value() - Platform::Decimal(total));
        _onSubtractCurrencies.OnNext({type, balance.Value()});
    }
    if (save && !totals.empty()) {
        _currenciesData->Save();
    }
    return true;
}

bool CurrencyServant::TrySubtractCurrency(const InGamePrice& inGamePrice) {
    // The span points at the caller's price, which stays valid for the length of the call.
    return Pay(std::span<const InGamePrice>(&inGamePrice, 1), true);
}

bool CurrencyServant::TrySubtractCurrencies(std::span<const InGamePrice> inGamePrices) { return Pay(inGamePrices, true); }

bool CurrencyServant::TrySubtractCurrenciesUnsaved(std::span<const InGamePrice> inGamePrices) { return Pay(inGamePrices, false); }

void CurrencyServant::ApplyForPrices(std::span<const InGamePrice> prices) {
    for (const auto& [type, total] : CurrencyExtension::SumPerKind(prices)) {
        if (!IsEnoughFunds(type, total)) {
            auto& balance = GetCurrencyValue(type);
            // With 30 coins and a total of 100 the balance becomes 100, while 150 coins are left
            // alone. The max keeps a top-up from ever lowering a balance.
            balance.Value(std::max(balance.Value(), Platform::Decimal(total)));
        }
    }
    _currenciesData->Save();
}

// The applied choice lives in the player section, the bought lists in the currencies section, so
// this saves a different section from AddBoughtGun.
void CurrencyServant::UpdateCurrentGun(GunsType gunType) {
    _playerData->CurrentGunType = gunType;
    _playerData->Save();
}

void CurrencyServant::UpdateCurrentCharacter(CharacterType characterType) {
    _playerData->CurrentCharacterType = characterType;
    _playerData->Save();
}

bool CurrencyServant::IsGunBought(GunsType gunsType) const {
    const auto& bought = _currenciesData->BoughtGunsType;
    return std::find(bought.begin(), bought.end(), gunsType) != bought.end();
}

bool CurrencyServant::IsCharacterBought(CharacterType characterType) const {
    const auto& bought = _currenciesData->BoughtCharactersTypes;
    return std::find(bought.begin(), bought.end(), characterType) != bought.end();
}

// Only records ownership and takes no payment. The check keeps a repeated call from adding a
// second entry or saving again.
void CurrencyServant::AddBoughtGun(GunsType gunsType) {
    if (IsGunBought(gunsType)) {
        return;
    }
    _currenciesData->BoughtGunsType.push_back(gunsType);
    _currenciesData->Save();
}

void CurrencyServant::AddBoughtCharacter(CharacterType characterType) {
    if (IsCharacterBought(characterType)) {
        return;
    }
    _currenciesData->BoughtCharactersTypes.push_back(characterType);
    _currenciesData->Save();
}

// The order decides: a gun both applied and bought is reported as Applied, and prices count only
// for a gun that is neither. With an empty price list such a gun comes out as
// AvailableForPurchase.
EquipmentStatusType CurrencyServant::GetEquipmentStatusType(GunsType gunsType, std::span<const InGamePrice> prices) const {
    if (AppliedGunsType() == gunsType) {
        return EquipmentStatusType::Applied;
    }
    if (IsGunBought(gunsType)) {
        return EquipmentStatusType::Bought;
    }
    return IsEnoughFunds(prices) ? EquipmentStatusType::AvailableForPurchase : EquipmentStatusType::NotAvailable;
}

// Follows the same order as the gun overload, so a change to the ranking belongs in both.
EquipmentStatusType CurrencyServant::GetEquipmentStatusType(CharacterType characterType, std::span<const InGamePrice> prices) const {
    if (AppliedCharacterType() == characterType) {
        return EquipmentStatusType::Applied;
    }
    if (IsCharacterBought(characterType)) {
        return EquipmentStatusType::Bought;
    }
    return IsEnoughFunds(prices) ? EquipmentStatusType::AvailableForPurchase : EquipmentStatusType::NotAvailable;
}

} // namespace Veltrane::App
