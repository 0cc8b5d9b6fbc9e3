#pragma once

#include "gamedata/PlayerData.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "gamedata/upgrade/UpgradeConfig.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "platform/base/TypeName.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

namespace Veltrane::App::Upgrade {

// The bought grades of one support ability: a saved progress p means grades 0 to p of its group.
template <class TRecord>
class SupportUpgradeController {
public:
    static constexpr AbilityType Type = TRecord::Type;
    AbilityType GetAbilityType() const { return Type; }

    void Construct(std::shared_ptr<UpgradeSupportAbilitiesConfig> config, std::shared_ptr<PlayerData> playerData) {
        _config = std::move(config);
        _playerData = std::move(playerData);
        Update();
    }

    // Collects the bought grades again (after a purchase).
    void Update() {
        _bought.clear();
        auto progress = _playerData->SupportAbilityProgress.find(Type);
        if (progress == _playerData->SupportAbilityProgress.end()) {
            return;
        }
        for (const auto& group : _config->ConfigGroups) {
            if (group.AbilitiesList.empty() || !group.AbilitiesList.front().UpgradeConfig ||
                group.AbilitiesList.front().UpgradeConfig->AbilityType != Type) {
                continue;
            }
            for (int32_t i = 0; i <= progress->second && i < static_cast<int32_t>(group.AbilitiesList.size()); ++i) {
                if (const auto* record = dynamic_cast<const TRecord*>(group.AbilitiesList[i].UpgradeConfig.get())) {
                    _bought.push_back(record);
                }
            }
            return;
        }
    }

    const std::vector<const TRecord*>& BoughtConfigs() const { return _bought; }

protected:
    // Sums one field per element over the bought grades, each in its element's type from 0.
    template <class... Fields>
    auto Sum(Fields... fields) const {
        std::tuple<std::remove_cvref_t<decltype(std::declval<TRecord>().*fields)>...> total{};
        for (const TRecord* record : _bought) {
            AddEach(total, *record, std::index_sequence_for<Fields...>{}, fields...);
        }
        return total;
    }

private:
    template <class Tuple, size_t... I, class... Fields>
    static void AddEach(Tuple& total, const TRecord& record, std::index_sequence<I...>, Fields... fields) {
        ((std::get<I>(total) += record.*fields), ...);
    }

    std::shared_ptr<UpgradeSupportAbilitiesConfig> _config;
    std::shared_ptr<PlayerData> _playerData;
    std::vector<const TRecord*> _bought;
};

class BlastWaveSupportUpgradeController final : public SupportUpgradeController<BlastWaveGlobalUpgradeConfig> {
public:
    MG_TYPE_NAME(BlastWaveSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusThrowDistance, AcceleratedCooldownSec)
    std::tuple<int32_t, float, float> GetUpgradeBonus() const {
        return Sum(&BlastWaveGlobalUpgradeConfig::PlusDamage, &BlastWaveGlobalUpgradeConfig::PlusThrowDistance,
                   &BlastWaveGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
};

class FireBallSupportUpgradeController final : public SupportUpgradeController<FireBallGlobalUpgradeConfig> {
public:
    MG_TYPE_NAME(FireBallSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusDamageNear, AcceleratedCooldownSec)
    std::tuple<int32_t, int32_t, float> GetUpgradeBonus() const {
        return Sum(&FireBallGlobalUpgradeConfig::PlusDamage, &FireBallGlobalUpgradeConfig::PlusDamageNear,
                   &FireBallGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
};

class FreezeSupportUpgradeController final : public SupportUpgradeController<FreezeGlobalUpgradeConfig> {
public:
    MG_TYPE_NAME(FreezeSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusCount, PlusDuration, AcceleratedCooldownSec)
    std::tuple<int32_t, int32_t, float, float> GetUpgradeBonus() const {
        return Sum(&FreezeGlobalUpgradeConfig::PlusDamage, &FreezeGlobalUpgradeConfig::PlusCount,
                   &FreezeGlobalUpgradeConfig::PlusDuration, &FreezeGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
};

class HyperAttackSupportUpgradeController final : public SupportUpgradeController<HyperAttackGlobalUpgradeConfig> {
public:
    MG_TYPE_NAME(HyperAttackSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusCount, PlusExplosionsCount, AcceleratedCooldownSec)
    std::tuple<int32_t, int32_t, int32_t, float> GetUpgradeBonus() const {
        return Sum(&HyperAttackGlobalUpgradeConfig::PlusDamage, &HyperAttackGlobalUpgradeConfig::PlusCount,
                   &HyperAttackGlobalUpgradeConfig::PlusExplosionsCount,
                   &HyperAttackGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
};

class IceBallSupportUpgradeController final : public SupportUpgradeController<IceBallGlobalUpgradeConfig> {
public:
    MG_TYPE_NAME(IceBallSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDurationSec, AcceleratedCooldownSec)
    std::tuple<float, float> GetUpgradeBonus() const {
        return Sum(&IceBallGlobalUpgradeConfig::PlusDurationSec, &IceBallGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
};

class LightningSupportUpgradeController final : public SupportUpgradeController<LightningGlobalUpgradeConfig> {
public:
    MG_TYPE_NAME(LightningSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusLightingCount, AcceleratedCooldown)
    std::tuple<int32_t, int32_t, float> GetUpgradeBonus() const {
        return Sum(&LightningGlobalUpgradeConfig::PlusDamage, &LightningGlobalUpgradeConfig::PlusLightingCount,
                   &LightningGlobalUpgradeConfig::AcceleratedCooldown);
    }
};

class SawSupportUpgradeController final : public SupportUpgradeController<SawGlobalUpgradeConfig> {
public:
    MG_TYPE_NAME(SawSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusSawCount, AcceleratedCooldownSec)
    std::tuple<int32_t, int32_t, float> GetUpgradeBonus() const {
        return Sum(&SawGlobalUpgradeConfig::PlusDamage, &SawGlobalUpgradeConfig::PlusSawCount,
                   &SawGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
};

class ToxicBallSupportUpgradeController final : public SupportUpgradeController<ToxicBallGlobalUpgradeConfig> {
public:
    MG_TYPE_NAME(ToxicBallSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusDamageNear, PlusExplosionsCount, AcceleratedCooldownSec)
    std::tuple<int32_t, int32_t, int32_t, float> GetUpgradeBonus() const {
        return Sum(&ToxicBallGlobalUpgradeConfig::PlusDamage, &ToxicBallGlobalUpgradeConfig::PlusDamageNear,
                   &ToxicBallGlobalUpgradeConfig::PlusExplosionsCount,
                   &ToxicBallGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
};

} // namespace Veltrane::App::Upgrade
