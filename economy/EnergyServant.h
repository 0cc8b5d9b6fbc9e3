#pragma once

#include "core/startup/Servant.h"
#include "economy/CurrencyServant.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/configs/ResourcesConfig.h"
#include "gamedata/economy/BaseCurrency.h"
#include "platform/async/Lifetime.h"
#include "platform/base/Clock.h"
#include "platform/base/DateTime.h"
#include "services/time/ITimerSystem.h"
#include "services/time/TimeValidationSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltrane::App {

// Energy: the wallet's energy entry, spent by playing and restored one point per restore interval
// of the clock. While it is below the maximum a loop reads the clock every frame and credits
// every whole interval since the entry's stamp, so time spent suspended or away counts as it
// does after a restart; a clock set back adds nothing and restarts the interval.
class EnergyServant final : public Core::Servant, public Core::TimeValidator::ITimerSystem {
public:
    MG_SERVANT(EnergyServant, "Veltrane.App");
    using DependsOn = Platform::TypeList<CurrencyServant>;

    static constexpr int32_t DefaultRestoreTimeSec = 1800;

    void Construct(std::shared_ptr<CurrencyServant> currencyServant, std::shared_ptr<ResourcesConfig> resourcesConfig,
                   std::shared_ptr<CurrenciesData> currenciesData, Platform::IClock& clock,
                   std::optional<std::shared_ptr<Core::TimeValidator::TimeValidationSystem>> timeValidator = std::nullopt);

    int32_t MaxLives() const { return _resourcesConfig->LivesData.MaxLivesCount; }
    // The configured interval; one of 0 or less reads as 1800 s.
    double RestoreTimeSec() const;
    int32_t CurrentLives() const;
    Platform::DateTime LastLifeLostTime() const { return _liveCurrency ? _liveCurrency->LastLifeLostTime : Platform::DateTime(); }
    bool IsInfinityLivesEnabled() const { return _liveCurrency && _liveCurrency->IsInfinityLives; }
    bool IsFullLives() const { return CurrentLives() >= MaxLives(); }
    bool IsRestoring() const noexcept { return _restoreInProgress; }
    // The clock energy runs on.
    Platform::DateTime Now() const;
    // Seconds until the next point (0 or less once due).
    double RemainingSec() const;

    // Spends `value` energy (none in infinite mode). The stamp (when a new interval starts) and
    // the debit are written together at once.
    bool TryRemoveLive(int32_t value);
    void ChangeInfinityLivesState(bool state);
    // Credits the whole intervals since the stamp (capped at the maximum) and keeps the part of an
    // interval already waited; nothing when full.
    void CatchUp();

    std::string SystemId() const override { return "EnergyServant"; }
    void OnTimeValidated(Platform::DateTime serverTime) override;
    void OnValidationFailed() override {}

    void Terminate() override;

protected:
    Platform::Task<> InitializeAsync() override;

private:
    void StartRestoring();
    Platform::Task<> RestoreLoop();

    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<ResourcesConfig> _resourcesConfig;
    std::shared_ptr<CurrenciesData> _currenciesData;
    std::shared_ptr<EnergyCurrency> _liveCurrency;
    Platform::IClock* _clock = nullptr;
    std::shared_ptr<Core::TimeValidator::TimeValidationSystem> _timeValidator;
    bool _restoreInProgress = false;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App
