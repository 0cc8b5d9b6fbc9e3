#include "economy/CurrencyServant.h"

#include "core/util/EnumExtension.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <map>
#include <string>

namespace Veltrane::App {

namespace {

std::string MissingCurrency(CurrenciesType type) {
    return "Can't find Currency for " + std::string(Platform::Enums::TextOf(type).value_or(Platform::Enums::ToString(type)));
}

} // namespace

void CurrencyServant::Construct(std::shared_ptr<CurrenciesData> currenciesData, std::shared_ptr<PlayerData> playerData) {
    _currenciesData = std::move(currenciesData);
    _playerData = std::move(playerData);
}

Platform::Task<> CurrencyServant::InitializeAsync() {
    while (!_currenciesData->IsReady()) {
        co_await Platform::NextFrame();
    }
    for (const auto& entry : _currenciesData->Currencies) {
        if (!entry) {
            continue;
        }
        const auto type = Core::EnumExtension::GetEnumFromString<CurrenciesType>(entry->Name());
        const bool twice = std::any_of(_cachedCurrencies.begin(), _cachedCurrencies.end(),
                                       [type](const auto& held) { return held.first == type; });
        if (twice) {
            throw Platform::ArgumentException("An item with the same key has already been added. Key: " + std::string(entry->Name()));
        }
        _cachedCurrencies.emplace_back(type, entry);
    }
    Platform::Log::Info("CurrencyServant");
}

Platform::ReactiveProperty<Platform::Decimal>& CurrencyServant::GetCurrencyValue(CurrenciesType currenciesType) const {
    for (const auto& [type, entry] : _cachedCurrencies) {
        if (type == currenciesType) {
            return entry->Value();
        }
    }
    throw Platform::ArgumentException(MissingCurrency(currenciesType));
}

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
    auto& balance = GetCurrencyValue(currenciesType);
    if (quantity < Platform::Decimal()) {
        Platform::Log::Error("AddResource refused a negative amount " + quantity.ToString() + " of " +
                             Platform::Enums::ToString(currenciesType));
        return;
    }
    balance.Value(balance.Value() + quantity);
    _currenciesData->Save();
    _onAddCurrencies.OnNext({currenciesType, quantity});
}

bool CurrencyServant::IsCanSubtractCurrency(const InGamePrice& inGamePrice) const {
    const Platform::Decimal balance = GetCurrencyValue(inGamePrice.CurrenciesType()).Value();
    return balance > Platform::Decimal() && balance >= Platform::Decimal(inGamePrice.PriceValue());
}

bool CurrencyServant::TrySubtractCurrencies(std::span<const InGamePrice> inGamePrices) {
    // Summed per kind, in the order the kinds first appear.
    std::vector<std::pair<CurrenciesType, Platform::Decimal>> totals;
    for (const InGamePrice& price : inGamePrices) {
        auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == price.CurrenciesType(); });
        if (it == totals.end()) {
            totals.emplace_back(price.CurrenciesType(), Platform::Decimal(price.PriceValue()));
        } else {
            it->second += Platform::Decimal(price.PriceValue());
        }
    }
    for (const auto& [type, total] : totals) {
        const Platform::Decimal balance = GetCurrencyValue(type).Value();
        if (!(balance > Platform::Decimal()) || balance < total) {
            return false;
        }
    }
    for (const auto& [type, total] : totals) {
        auto& balance = GetCurrencyValue(type);
        balance.Value(balance.Value() - total);
        _onSubtractCurrencies.OnNext({type, balance.Value()});
    }
    if (!totals.empty()) {
        _currenciesData->Save();
    }
    return true;
}

bool CurrencyServant::IsGunBought(GunsType gunsType) const {
    const auto& bought = _currenciesData->BoughtGunsType;
    return std::find(bought.begin(), bought.end(), gunsType) != bought.end();
}

void CurrencyServant::AddBoughtGun(GunsType gunsType) {
    if (IsGunBought(gunsType)) {
        return;
    }
    _currenciesData->BoughtGunsType.push_back(gunsType);
    _currenciesData->Save();
}

} // namespace Veltrane::App
