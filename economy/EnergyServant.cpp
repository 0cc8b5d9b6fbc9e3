#include "economy/EnergyServant.h"

#include "economy/CurrencyExtension.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"

#include <cmath>

namespace Veltrane::App {

void EnergyServant::Construct(std::shared_ptr<CurrencyServant> currencyServant, std::shared_ptr<ResourcesConfig> resourcesConfig,
                              std::shared_ptr<CurrenciesData> currenciesData, Platform::IClock& clock,
                              std::optional<std::shared_ptr<Core::TimeValidator::TimeValidationSystem>> timeValidator) {
    _timeValidator = timeValidator ? std::move(*timeValidator) : nullptr;
    _currencyServant = std::move(currencyServant);
    _resourcesConfig = std::move(resourcesConfig);
    _currenciesData = std::move(currenciesData);
    _clock = &clock;
}

Platform::Task<> EnergyServant::InitializeAsync() {
    _liveCurrency = _currencyServant->GetCurrency<EnergyCurrency>(CurrenciesType::Energy);
    if (!_liveCurrency) {
        throw Platform::InvalidOperationException("The wallet holds no energy entry");
    }
    if (_resourcesConfig->LivesData.RestoreTimeSec <= 0) {
        Platform::Log::Warning("EnergyServant: a restore time of " + std::to_string(_resourcesConfig->LivesData.RestoreTimeSec) +
                               " s reads as " + std::to_string(DefaultRestoreTimeSec) + " s");
    }
    // Any change that leaves energy below the maximum (a spend, a reward taken back by nothing)
    // keeps the loop running; it ends by itself once full.
    _currencyServant->GetCurrencyValue(CurrenciesType::Energy).Subscribe(_life, [this](const Platform::Decimal&) {
        if (!IsFullLives()) {
            StartRestoring();
        }
    });
    CatchUp();
    if (_timeValidator) {
        _timeValidator->RegisterTimerSystem(this);
    }
    co_return;
}

void EnergyServant::Terminate() {
    if (_timeValidator) {
        _timeValidator->UnregisterTimerSystem(this);
    }
    Servant::Terminate();
}

double EnergyServant::RestoreTimeSec() const {
    const int32_t configured = _resourcesConfig->LivesData.RestoreTimeSec;
    return configured > 0 ? configured : DefaultRestoreTimeSec;
}

int32_t EnergyServant::CurrentLives() const { return _liveCurrency ? CurrencyExtension::WholeAmount(_liveCurrency->Value().Value()) : 0; }

Platform::DateTime EnergyServant::Now() const {
    // The validated time once there is one; the device's clock before.
    if (_timeValidator != nullptr && _timeValidator->IsTimeValid()) {
        return _timeValidator->GetValidatedTime();
    }
    return _clock->UtcNow();
}

double EnergyServant::RemainingSec() const { return (LastLifeLostTime() - Now()).TotalSeconds() + RestoreTimeSec(); }

void EnergyServant::CatchUp() {
    if (!_liveCurrency || IsFullLives()) {
        return;
    }
    const Platform::DateTime now = Now();
    const double elapsed = (now - _liveCurrency->LastLifeLostTime).TotalSeconds();
    if (elapsed < 0) {
        if (_timeValidator != nullptr && _timeValidator->IsTimeValid()) {
            // The validated time is behind the stamp only until the validator has seen the
            // device clock move: the stamp stays, nothing is added meanwhile.
            return;
        }
        // The clock went back past the stamp: a new interval starts now, nothing is taken.
        Platform::Log::Warning("EnergyServant: the clock is " + std::to_string(static_cast<int64_t>(-elapsed)) +
                               " s before the energy stamp; the restore interval starts again");
        _liveCurrency->LastLifeLostTime = now;
        _currenciesData->Save();
        StartRestoring();
        return;
    }
    const double restore = RestoreTimeSec();
    const double intervals = std::floor(elapsed / restore);
    if (intervals >= 1) {
        const int32_t room = MaxLives() - CurrentLives();
        const int32_t added = intervals > room ? room : static_cast<int32_t>(intervals);
        _liveCurrency->LastLifeLostTime = now - Platform::TimeSpan::FromSeconds(std::fmod(elapsed, restore));
        _currencyServant->AddResource(CurrenciesType::Energy, Platform::Decimal(added));
    }
    if (!IsFullLives()) {
        StartRestoring();
    }
}

void EnergyServant::OnTimeValidated(Platform::DateTime) { CatchUp(); }

void EnergyServant::StartRestoring() {
    if (_restoreInProgress) {
        return;
    }
    _restoreInProgress = true;
    _life.StartTask(RestoreLoop());
}

Platform::Task<> EnergyServant::RestoreLoop() {
    if (!IsFullLives()) {
        co_await Platform::EveryFrameUntil([this] {
            // Due, or the clock went back past the stamp (which would hold the point back for as
            // long).
            if (RemainingSec() <= 0 || Now() < LastLifeLostTime()) {
                CatchUp();
            }
            return IsFullLives();
        });
    }
    _restoreInProgress = false;
}

bool EnergyServant::TryRemoveLive(int32_t value) {
    if (IsInfinityLivesEnabled()) {
        return true;
    }
    if (!_liveCurrency || !_currencyServant->IsEnoughFunds(CurrenciesType::Energy, value)) {
        return false;
    }
    const bool wasFull = IsFullLives();
    if (wasFull) {
        // A new interval starts with this spend: the stamp goes into the same write as the debit,
        // so a restart after a kill neither refills nor loses the point.
        _liveCurrency->LastLifeLostTime = Now();
    }
    const InGamePrice price(CurrenciesType::Energy, value);
    _currencyServant->TrySubtractCurrenciesUnsaved(std::span<const InGamePrice>(&price, 1));
    _currenciesData->SaveNow();
    Platform::KillPoint("energy.after-spend");
    if (!IsFullLives()) {
        StartRestoring();
    }
    return true;
}

void EnergyServant::ChangeInfinityLivesState(bool state) {
    if (_liveCurrency) {
        _liveCurrency->IsInfinityLives = state;
    }
}

} // namespace Veltrane::App
