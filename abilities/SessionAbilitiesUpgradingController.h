#pragma once

#include "abilities/IAbilityController.h"
#include "abilities/SessionAbilitiesUpgradingData.h"
#include "abilities/collectors/ISessionCollector.h"
#include "battle/session/SubLevelsController.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "gamedata/levels/AbilitiesWeightData.h"
#include "platform/base/Random.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/Subject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Abilities {

using SessionSelectedAbilitiesData = SessionSelectedAbilitiesDataOf<ISessionCollector>;

// The offers of a level-up: new abilities while slots are free, next grades of owned ones
// otherwise or besides, drawn with the level's weights on the run's random.
class SessionAbilitiesUpgradingController final : public Platform::IInitializable {
public:
    MG_TYPE_NAME(SessionAbilitiesUpgradingController, "Veltrane.App.Abilities");
    static constexpr int32_t AbilitiesSelectCount = 3;

    void Construct(std::vector<std::shared_ptr<ISessionCollector>> sessionCollectors,
                   std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                   std::shared_ptr<LevelProgressData> levelProgressData,
                   std::shared_ptr<Scenes::Game::SubLevelsController> subLevelsController, Platform::Random& random);

    // Takes the weights of the first stage of the group that has its own, merged over the
    // defaults (a level's tables are outside input: a missing entry keeps the default).
    void Initialize() override;

    // The owned abilities as panel rows (draws nothing).
    std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>>
    CurrentRows(const std::vector<IAbilityController*>& currentAbilities) const;
    // One level-up's offers (passive first) and the owned abilities as panel rows.
    void GenerateData(const std::vector<IAbilityController*>& currentAbilities,
                      std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>>& currentAbilitiesData,
                      std::vector<SessionAbilitiesUpgradingData>& upgradingData);

    // The offer of the next grade (1 when not owned).
    SessionAbilitiesUpgradingData GetAbilitiesUpgradingData(AbilityType abilityType,
                                                            const std::vector<IAbilityController*>& currentAbilities) const;
    // The offer of an explicit grade (restoring saved abilities).
    SessionAbilitiesUpgradingData GetAbilitiesUpgradingData(AbilityType abilityType, int32_t grade) const;
    int32_t MaxGrade(AbilityType abilityType) const { return _sessionUpgradeAbilitiesConfig->GetMaxGrade(abilityType); }

    // Publishes a chosen offer; the owner of the abilities applies it.
    void SelectAbility(const SessionAbilitiesUpgradingData& data) { _upgradingAbilities.OnNext(data); }
    Platform::Observable<SessionAbilitiesUpgradingData> UpgradingAbilities() const { return _upgradingAbilities.AsObservable(); }

    const AbilitiesWeightData& Weights() const { return _abilitiesWeightData; }
    // The collector of an ability's values, the first bound that takes the type; null when none.
    std::shared_ptr<ISessionCollector> CollectorOf(AbilityType type) const;

    // A weighted pick; types whose weight is 0 or less are never picked (none left: nullopt).
    std::optional<AbilityType> GetRandomAbility(Platform::Random& random, const std::vector<AbilityType>& list) const;
    static std::vector<AbilityType>& GetWeightedRandomList(Platform::Random& random, std::vector<AbilityType>& list1,
                                                           std::vector<AbilityType>& list2, double weight1, double weight2);
    static void Shuffle(Platform::Random& random, std::vector<AbilityType>& list);
    static std::vector<AbilityType> SubtractSimilarElements(const std::vector<AbilityType>& list1, const std::vector<AbilityType>& list2);

private:
    std::vector<AbilityType> PickTypes(const std::vector<IAbilityController*>& passive, const std::vector<IAbilityController*>& active,
                                       int32_t passiveCap, int32_t activeCap);
    void ResetWeights();
    int32_t Weight(AbilityType type) const;
    double ActionWeight(AbilityActionType type) const;
    Platform::Subject<SessionAbilitiesUpgradingData> _upgradingAbilities;
    std::shared_ptr<SessionUpgradeAbilitiesConfig> _sessionUpgradeAbilitiesConfig;
    std::shared_ptr<LevelProgressData> _levelProgressData;
    std::vector<std::shared_ptr<ISessionCollector>> _sessionCollectors;
    std::shared_ptr<Scenes::Game::SubLevelsController> _subLevelsController;
    AbilitiesWeightData _abilitiesWeightData;
    Platform::Random* _random = nullptr;
};

} // namespace Veltrane::App::Abilities
