/*
 * Keeps the saved player level in step with the wallet's experience balance. InitializeAsync
 * subscribes to that balance, and from then on control runs one way: TryAddPlayerExperience and
 * SetBalance alter the wallet, the subscription calls Recompute, and Recompute saves the state if
 * it differs.
 */
#include "meta/PlayerExperienceServant.h"

#include "platform/async/Waits.h"
#include "platform/base/Log.h"

#include <cmath>

namespace Veltrane::App {

void PlayerExperienceServant::Construct(std::shared_ptr<PlayerExperienceConfig> playerExperienceConfig,
                                        std::shared_ptr<PlayerData> playerData,
                                        std::optional<std::shared_ptr<CurrencyServant>> currencyServant,
                                        std::optional<std::shared_ptr<CurrenciesData>> currenciesData) {
    _playerExperienceConfig = std::move(playerExperienceConfig);
    _playerData = std::move(playerData);
    // Both are optional and become null when not supplied. Without the wallet's servant no balance
    // is followed, credited or set.
    _currencyServant = currencyServant.value_or(nullptr);
    _currenciesData = currenciesData.value_or(nullptr);
}

Platform::Task<> PlayerExperienceServant::InitializeAsync() {
    // Recompute compares against the saved state, so the subscription has to wait until PlayerData
    // is ready.
    while (!_playerData->IsReady()) {
        co_await Platform::NextFrame();
    }
    if (_currencyServant == nullptr) {
        co_return;
    }
    // The property answers with the balance at once: the start's recompute.
    _currencyServant->GetCurrencyValue(CurrenciesType::PlayerExperience).Subscribe(Lifetime(), [this](const Platform::Decimal& balance) {
        _savedByLastChange = Recompute(balance);
    });
}

int64_t PlayerExperienceServant::GetCompletionXp() const {
    return _playerExperienceConfig->GetCompletionXp(_playerData->PlayerExperienceState.Value().StageNumber);
}

bool PlayerExperienceServant::Recompute(Platform::Decimal balance) {
    // A balance beyond the int64 range is clamped, and StateForBalance then caps it at the last
    // stage.
    const ExperienceState state = _playerExperienceConfig->StateForBalance(balance.ToInt64Saturating());
    if (state == _playerData->PlayerExperienceState.Value()) {
        return false;
    }
    Save(state);
    return true;
}

bool PlayerExperienceServant::TryAddPlayerExperience(int32_t value) {
    if (value <= 0 || _currencyServant == nullptr) {
        return false;
    }
    // The flag carries the answer back from the subscription, which runs inside AddResource. It is
    // cleared first, so that a call which triggers no recompute does not return the result of an
    // earlier change.
    _savedByLastChange = false;
    _currencyServant->AddResource(CurrenciesType::PlayerExperience, Platform::Decimal(value));
    return _savedByLastChange;
}

void PlayerExperienceServant::SetBalance(int64_t balance) {
    if (_currencyServant == nullptr) {
        return;
    }
    // Setting the property runs the subscription, so the level is saved first and the wallet's
    // data after it.
    _currencyServant->GetCurrencyValue(CurrenciesType::PlayerExperience).Value(Platform::Decimal(balance));
    if (_currenciesData) {
        _currenciesData->Save();
    }
}

void PlayerExperienceServant::ForceAddPlayerExperienceStage() {
    const int32_t stage = _playerData->PlayerExperienceState.Value().StageNumber;
    const auto& stages = _playerExperienceConfig->ExperienceStages;
    if (stages.empty()) {
        return;
    }
    if (stage + 1 >= static_cast<int32_t>(stages.size())) {
        SetBalance(stages.back().Value);
        return;
    }
    if (auto min = _playerExperienceConfig->GetMinExpCount(stage + 1)) {
        SetBalance(*min);
    }
}

void PlayerExperienceServant::ForceRemovePlayerExperienceStage() {
    const int32_t stage = _playerData->PlayerExperienceState.Value().StageNumber;
    if (stage <= 0) {
        return;
    }
    // From anywhere in stage 2 this goes to the minimum of stage 1, so the experience gathered in
    // both is dropped.
    if (auto min = _playerExperienceConfig->GetMinExpCount(stage - 1)) {
        SetBalance(*min);
    }
}

void PlayerExperienceServant::Save(ExperienceState finalState) {
    _playerData->PlayerExperienceState.Value(finalState);
    _playerData->Save();
}

} // namespace Veltrane::App
