/*
 * Refills and spends a capped energy count by the validated time passed since a stored stamp, so
 * time with the app closed counts too. Start registers through the base class, loads the record,
 * subscribes to currentEnergy and then starts the loop; steps come from that loop and from time
 * validation. Gains, spends and refills set lastEnergyUpdate first and currentEnergy second,
 * because the subscription saves the record with the stamp it finds.
 */
#include "economy/timed/EnergySystem.h"

#include "economy/timed/TimedRecords.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>

namespace Veltrane::App::TimeBased {

void EnergySystem::Construct(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator, Platform::PreferenceStore& store) {
    SetValidator(std::move(validator));
    _store = &store;
}

void EnergySystem::Start() {
    // Registers first: when time is already valid a step runs now, on what load replaces next.
    BaseTimerSystem::Start();
    Load();
    // Gains, spends and refills pass through here, so none of them has to update the derived
    // values or save. With a cap of 100, energy 40 and a rate of 1 per minute, the time to full is
    // 60 minutes; a rate of 0 gives zero time instead of a division by zero.
    currentEnergy.Subscribe(*this, [this](int32_t energy) {
        isRegenerating.Value(energy < maxEnergy);
        timeToFullEnergy.Value(energy < maxEnergy && energyRegenerationPerMinute > 0
                                   ? Platform::TimeSpan::FromMinutes((maxEnergy - energy) / energyRegenerationPerMinute)
                                   : Platform::TimeSpan::Zero());
        Save();
    });
    StartTask(RegenerationLoop());
}

void EnergySystem::Load() {
    const Platform::DateTime now = Now();
    bool fresh = true;
    const EnergySystemSaveData record =
        _store != nullptr ? TimedRecords::Load<EnergySystemSaveData>(*_store, ENERGY_SAVE_KEY, SystemId(), &fresh) : EnergySystemSaveData{};
    _loaded = true;
    if (fresh) {
        // No stored record: the energy starts full.
        lastEnergyUpdate = now;
        currentEnergy.Value(maxEnergy);
        return;
    }
    if (std::optional<Platform::DateTime> stamp = TimedRecords::ReadStamp(record.lastUpdateTime)) {
        lastEnergyUpdate = *stamp;
    } else {
        // Counting from the earliest instant would fill the energy at once: the count starts now.
        Platform::Log::Warning("[EnergySystem] The stored update time \"" + record.lastUpdateTime +
                               "\" cannot be read; the count starts now");
        lastEnergyUpdate = now;
    }
    // std::clamp needs its bounds in order, so maxEnergy must not be negative.
    const int32_t energy = std::clamp(record.currentEnergy, 0, maxEnergy);
    if (energy != record.currentEnergy) {
        Platform::Log::Warning(Platform::Format("[EnergySystem] Stored energy {0} read as {1}", record.currentEnergy, energy));
    }
    currentEnergy.Value(energy);
}

Platform::DateTime EnergySystem::Now() const {
    const Core::TimeValidator::TimeValidationSystem* validator = Validator();
    return validator != nullptr ? validator->GetValidatedTime() : Platform::DateTime();
}

Platform::Task<> EnergySystem::RegenerationLoop() {
    for (;;) {
        // At full energy the stamp is left to age; ConsumeEnergy renews it, so time spent full is
        // not credited after a spend.
        if (isTimeValid.Value() && currentEnergy.Value() < maxEnergy) {
            RegenerationStep();
        }
        co_await Platform::Delay(10.0);
    }
}

void EnergySystem::OnTimeValidatedInternal(Platform::DateTime) { RegenerationStep(); }

void EnergySystem::RegenerationStep() {
    if (!isTimeValid.Value()) {
        return;
    }
    const Platform::DateTime now = Now();
    const double minutes = (now - lastEnergyUpdate).TotalMinutes();
    if (minutes < 0) {
        // The time moved back before the stamp: nothing is added, nothing is taken.
        if (!_timeBehindStamp) {
            // Keeps the warning to one per spell, since the loop comes back every 10 seconds; it
            // is cleared once the time has caught up.
            _timeBehindStamp = true;
            Platform::Log::Warning(Platform::Format("[EnergySystem] The validated time is {0} min before the last update; "
                                                    "no energy is added until then",
                                                    static_cast<int64_t>(-minutes)));
        }
        return;
    }
    _timeBehindStamp = false;
    // Clamped before the conversion: a long absence would overflow the whole units.
    const float gained = static_cast<float>(std::min(minutes * energyRegenerationPerMinute, static_cast<double>(maxEnergy)));
    // Below one whole unit the stamp stays put, so fractions add up across steps. At 1 per minute
    // a 10-second step is worth a sixth of a unit, and renewing the stamp each time would never
    // reach one.
    if (gained < 1) {
        return;
    }
    lastEnergyUpdate = now;
    currentEnergy.Value(std::min(currentEnergy.Value() + static_cast<int32_t>(std::floor(gained)), maxEnergy));
}

bool EnergySystem::ConsumeEnergy(int32_t amount) {
    if (amount <= 0) {
        amount = energyPerAction;
    }
    if (currentEnergy.Value() < amount) {
        return false;
    }
    lastEnergyUpdate = Now();
    currentEnergy.Value(currentEnergy.Value() - amount);
    return true;
}

void EnergySystem::RefillEnergy() {
    lastEnergyUpdate = Now();
    currentEnergy.Value(maxEnergy);
}

void EnergySystem::Save() {
    // Until Load has run, the fields hold defaults that must not overwrite the stored record.
    if (_store == nullptr || !_loaded) {
        return;
    }
    EnergySystemSaveData record;
    record.currentEnergy = currentEnergy.Value();
    record.lastUpdateTime = TimedRecords::Stamp(lastEnergyUpdate);
    // Flushed at once, as the other systems are: a kill would otherwise lose a spend or a gain.
    TimedRecords::Save(*_store, ENERGY_SAVE_KEY, record);
}

} // namespace Veltrane::App::TimeBased
