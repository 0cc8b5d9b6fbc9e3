#pragma once

#include "economy/timed/BaseTimerSystem.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/io/PreferenceStore.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <string>

namespace Veltrane::App::TimeBased {

struct EnergySystemSaveData {
    int32_t currentEnergy = 0;
    std::string lastUpdateTime;

    MG_JSON_MEMBERS(EnergySystemSaveData, currentEnergy, lastUpdateTime)
};

// Energy of the timed-reward module (apart from the game's own energy): up to a cap, refilled at
// a rate per minute of validated time, spent in fixed or given amounts. Kept under
// "EnergySystemData".
class EnergySystem final : public BaseTimerSystem {
public:
    MG_CLASS(EnergySystem, "Veltrane.App.TimeBased");

    static constexpr const char* ENERGY_SAVE_KEY = "EnergySystemData";

    void Construct(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator, Platform::PreferenceStore& store);

    int32_t maxEnergy = 100;
    float energyRegenerationPerMinute = 1;
    int32_t energyPerAction = 10;

    const Platform::IReadOnlyReactiveProperty<int32_t>& CurrentEnergy() const { return currentEnergy; }
    const Platform::IReadOnlyReactiveProperty<bool>& IsRegenerating() const { return isRegenerating; }
    const Platform::IReadOnlyReactiveProperty<Platform::TimeSpan>& TimeToFullEnergy() const { return timeToFullEnergy; }
    Platform::DateTime LastEnergyUpdate() const { return lastEnergyUpdate; }

    // Spends `amount` (energyPerAction when 0 or less); false, changing nothing, when short.
    bool ConsumeEnergy(int32_t amount);
    void RefillEnergy();

    std::string SystemId() const override { return "EnergySystem"; }

    void DebugUseEnergy() { ConsumeEnergy(-1); }
    void DebugRefillEnergy() { RefillEnergy(); }

protected:
    void Start() override;
    void OnTimeValidatedInternal(Platform::DateTime serverTime) override;
    void OnValidationFailedInternal() override {}

private:
    Platform::Task<> RegenerationLoop();
    void Load();
    void RegenerationStep();
    void Save();
    Platform::DateTime Now() const;

    Platform::ReactiveProperty<int32_t> currentEnergy{100};
    Platform::ReactiveProperty<bool> isRegenerating{false};
    Platform::ReactiveProperty<Platform::TimeSpan> timeToFullEnergy{Platform::TimeSpan::Zero()};
    Platform::DateTime lastEnergyUpdate = Platform::DateTime::MinValue();

    Platform::PreferenceStore* _store = nullptr;
    bool _loaded = false;
    bool _timeBehindStamp = false;
};

} // namespace Veltrane::App::TimeBased
