/*
 * Wires up the aggregate collectors and works out their numbers: strike damage is computed anew at
 * each request, total health is pushed through a reactive property, and tap damage is summed once
 * in Construct. Construct must come before a strike or Initialize, since both dereference the
 * pointers it stores. The health total follows its source only after Initialize has subscribed.
 */
#include "abilities/collectors/PlayerAggregators.h"

namespace Veltrane::App::Abilities {

void SessionPlayerDamageCollector::Construct(std::shared_ptr<SessionAdditionalDamageCollector> sessionAdditionalDamageCollector,
                                             std::shared_ptr<SessionCriticalDamageChanceCollector> sessionCriticalDamageChanceCollector,
                                             std::shared_ptr<SessionCriticalDamageCollector> sessionCriticalDamageCollector,
                                             std::shared_ptr<PlayerData> playerData,
                                             std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig,
                                             std::shared_ptr<Equipment::EquipmentController> equipmentController,
                                             Platform::Random& random) {
    _sessionAdditionalDamageCollector = std::move(sessionAdditionalDamageCollector);
    _sessionCriticalDamageChanceCollector = std::move(sessionCriticalDamageChanceCollector);
    _sessionCriticalDamageCollector = std::move(sessionCriticalDamageCollector);
    _playerData = std::move(playerData);
    _gunsEquipmentsConfig = std::move(gunsEquipmentsConfig);
    _equipmentController = std::move(equipmentController);
    _random = &random;
    // Must stay last: it reads _equipmentController and _playerData, which the lines above have
    // just filled.
    SetBaseParams();
}

void SessionPlayerDamageCollector::SetBaseParams() { _baseDamage = EquipmentStart::GunDamage(*_equipmentController, *_playerData); }

std::pair<int32_t, bool> SessionPlayerDamageCollector::PlayerStrikeDamage() {
    // The additional part is read at each strike, so a gain counts from the next one without
    // another SetBaseParams.
    const int32_t damage = _baseDamage + _sessionAdditionalDamageCollector->GetValue();
    int32_t plus = 0;
    if (TryGetCriticalDamage(damage, _sessionCriticalDamageChanceCollector->GetValue(), plus)) {
        return {damage + plus, true};
    }
    return {damage, false};
}

bool SessionPlayerDamageCollector::TryGetCriticalDamage(int32_t damage, float criticalDamageChancePercent, int32_t& plusCriticalDamage) {
    plusCriticalDamage = 0;
    // The chance is used as a fraction in spite of its name: 0.25 hits on about a quarter of the
    // rolls, 0 never hits and 1 always does, as the roll stays below 1.
    if (_random->NextDouble() < static_cast<double>(criticalDamageChancePercent)) {
        // The share applies to the damage with the additional part in it: damage 15 and share 0.5
        // give trunc(7.5) = 7, a strike of 22.
        plusCriticalDamage = TruncProduct(_sessionCriticalDamageCollector->GetValue(), damage);
        return true;
    }
    return false;
}

void SessionPlayerHealthCollector::Construct(std::shared_ptr<SessionAdditionalHealthCollector> sessionAdditionalHealthCollector) {
    _sessionAdditionalHealthCollector = std::move(sessionAdditionalHealthCollector);
    // Fills the total at once, so a reader that comes before Initialize finds the real sum and not
    // 0.
    TotalHealth.Value(_sessionAdditionalHealthCollector->GetValue());
}

void SessionPlayerHealthCollector::Initialize() {
    // The value passed in is ignored and GetValue is read again, so the start and the later
    // updates use the same source.
    _healthDisposable = _sessionAdditionalHealthCollector->Health.Subscribe(
        [this](float) { TotalHealth.Value(_sessionAdditionalHealthCollector->GetValue()); });
}

void SessionTapDamageCollector::Construct(std::shared_ptr<Upgrade::UpgradeTalentsController> upgradeTalentsController) {
    std::vector<const TapDamageUpgradeGlobalConfig*> configs;
    upgradeTalentsController->TryGetConfigs<TapDamageUpgradeGlobalConfig>(::Veltrane::App::AbilityType::None, configs);
    // Starting from 0 keeps a repeated Construct from counting the talents twice; with no configs
    // found the total stays 0.
    _damageTotal = 0;
    for (const auto* config : configs) {
        _damageTotal += config->PlusDamage;
    }
}

} // namespace Veltrane::App::Abilities
