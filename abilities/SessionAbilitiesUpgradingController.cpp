/*
 * Builds the offers of a level-up and the panel rows of the owned abilities. Construct and
 * Initialize prepare the weight tables; GenerateData then splits the owned abilities by kind, lets
 * PickTypes draw up to three types and turns each into an offer with its next grade, config and
 * collector. PickTypes draws unowned abilities while slots are free, then fills the remaining
 * places with owned ones that have a grade left. The draws share one random generator, so their
 * number and order affect the outcome.
 */
#include "abilities/SessionAbilitiesUpgradingController.h"

#include <algorithm>

namespace Veltrane::App::Abilities {

void SessionAbilitiesUpgradingController::Construct(std::vector<std::shared_ptr<ISessionCollector>> sessionCollectors,
                                                    std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                                    std::shared_ptr<LevelProgressData> levelProgressData,
                                                    std::shared_ptr<Scenes::Game::SubLevelsController> subLevelsController,
                                                    Platform::Random& random) {
    _sessionCollectors = std::move(sessionCollectors);
    _sessionUpgradeAbilitiesConfig = std::move(sessionUpgradeAbilitiesConfig);
    _levelProgressData = std::move(levelProgressData);
    _subLevelsController = std::move(subLevelsController);
    _random = &random;
    // Weight and ActionWeight dereference these tables, so they are filled even before Initialize.
    ResetWeights();
}

void SessionAbilitiesUpgradingController::ResetWeights() {
    // Copied in place: the ordered tables cannot be assigned.
    _abilitiesWeightData.AbilitiesWeights.emplace(*AbilitiesWeightData::Default().AbilitiesWeights);
    _abilitiesWeightData.AbilitiesActionWeights.emplace(*AbilitiesWeightData::Default().AbilitiesActionWeights);
}

void SessionAbilitiesUpgradingController::Initialize() {
    // Starts again from the defaults, so a second Initialize keeps no override of an earlier one.
    ResetWeights();
    for (const LevelData& level : _subLevelsController->LevelsGroup()) {
        const AbilitiesWeightData& own = level.AbilitiesWeightData;
        if (own.IsDefaultAbilitiesWeights()) {
            continue;
        }
        // Overrides entry by entry: if a stage lists only Freeze, the other types keep their
        // default weights.
        for (const auto& [type, weight] : *own.AbilitiesWeights) {
            (*_abilitiesWeightData.AbilitiesWeights)[type] = weight;
        }
        if (!own.IsDefaultAbilitiesActionWeights()) {
            for (const auto& [type, weight] : *own.AbilitiesActionWeights) {
                (*_abilitiesWeightData.AbilitiesActionWeights)[type] = weight;
            }
        }
        // Only the first stage with its own ability weights counts; later ones are not merged in.
        break;
    }
}

int32_t SessionAbilitiesUpgradingController::Weight(AbilityType type) const {
    const auto& weights = *_abilitiesWeightData.AbilitiesWeights;
    auto found = weights.find(type);
    // A missing type and a negative weight both count as 0, which keeps the running sum in
    // GetRandomAbility from falling.
    return found == weights.end() ? 0 : std::max(0, found->second);
}

double SessionAbilitiesUpgradingController::ActionWeight(AbilityActionType type) const {
    const auto& weights = *_abilitiesWeightData.AbilitiesActionWeights;
    auto found = weights.find(type);
    // Clamped at 0 so that the share in GetWeightedRandomList stays between 0 and 1.
    return found == weights.end() ? 0.0 : std::max(0.0, static_cast<double>(found->second));
}

std::shared_ptr<ISessionCollector> SessionAbilitiesUpgradingController::CollectorOf(AbilityType type) const {
    for (const auto& collector : _sessionCollectors) {
        // The list order decides when several collectors accept a type; null entries are passed
        // over.
        if (collector && collector->IsValidCollector(type)) {
            return collector;
        }
    }
    return nullptr;
}

SessionAbilitiesUpgradingData
SessionAbilitiesUpgradingController::GetAbilitiesUpgradingData(AbilityType abilityType,
                                                               const std::vector<IAbilityController*>& currentAbilities) const {
    int32_t grade = 1;
    for (const IAbilityController* ability : currentAbilities) {
        if (ability->AbilityType() == abilityType) {
            // An owned grade of 2 gives an offer of 3. Nothing here stops at the last grade;
            // PickTypes keeps maxed abilities out of its result.
            grade = ability->Grade() + 1;
            break;
        }
    }
    return GetAbilitiesUpgradingData(abilityType, grade);
}

SessionAbilitiesUpgradingData SessionAbilitiesUpgradingController::GetAbilitiesUpgradingData(AbilityType abilityType, int32_t grade) const {
    SessionAbilitiesUpgradingData data;
    data.AbilityType = abilityType;
    data.Grade = grade;
    data.MaxGrade = _sessionUpgradeAbilitiesConfig->GetMaxGrade(abilityType);
    data.SessionUpgradeAbilityConfig = _sessionUpgradeAbilitiesConfig->GetAbilitySettings(abilityType, grade);
    data.Collector = CollectorOf(abilityType);
    return data;
}

namespace {
// The owned abilities split by kind, each in the order gained.
void SplitByKind(const std::vector<IAbilityController*>& abilities, std::vector<IAbilityController*>& passive,
                 std::vector<IAbilityController*>& active) {
    // An ability that is neither passive nor active lands in neither list and so takes up no slot.
    for (IAbilityController* ability : abilities) {
        if (AbilityUtils::IsPassiveAbility(ability->AbilityType())) {
            passive.push_back(ability);
        } else if (AbilityUtils::IsActiveAbility(ability->AbilityType())) {
            active.push_back(ability);
        }
    }
}
} // namespace

std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>>
SessionAbilitiesUpgradingController::CurrentRows(const std::vector<IAbilityController*>& currentAbilities) const {
    std::vector<IAbilityController*> passive;
    std::vector<IAbilityController*> active;
    SplitByKind(currentAbilities, passive, active);
    return AbilityUtils::PopulateCurrentAbilitiesData(*_sessionUpgradeAbilitiesConfig, passive, active, _sessionCollectors);
}

void SessionAbilitiesUpgradingController::GenerateData(
    const std::vector<IAbilityController*>& currentAbilities,
    std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>>& currentAbilitiesData,
    std::vector<SessionAbilitiesUpgradingData>& upgradingData) {
    upgradingData.clear();
    // Each kind has 3 or 4 slots, so the total lies between 6 and 8.
    const int32_t activeCap = _levelProgressData->IsAdditionalActiveAbilityUnlock ? 4 : 3;
    const int32_t passiveCap = _levelProgressData->IsAdditionalPassiveAbilityUnlock ? 4 : 3;
    std::vector<IAbilityController*> passive;
    std::vector<IAbilityController*> active;
    SplitByKind(currentAbilities, passive, active);
    currentAbilitiesData = CurrentRows(currentAbilities);
    for (AbilityType type : PickTypes(passive, active, passiveCap, activeCap)) {
        upgradingData.push_back(GetAbilitiesUpgradingData(type, currentAbilities));
    }
    // Stable, so the draw order holds within each kind: active, passive, active becomes the
    // passive one first, then the two active ones as drawn.
    std::stable_sort(upgradingData.begin(), upgradingData.end(), [](const auto& a, const auto& b) {
        return AbilityUtils::IsPassiveAbility(a.AbilityType) && !AbilityUtils::IsPassiveAbility(b.AbilityType);
    });
}

// Each picked type is erased from its list, so the result has no duplicates. It has fewer than
// three entries when too few types qualify.
std::vector<AbilityType> SessionAbilitiesUpgradingController::PickTypes(const std::vector<IAbilityController*>& passive,
                                                                        const std::vector<IAbilityController*>& active, int32_t passiveCap,
                                                                        int32_t activeCap) {
    Platform::Random& random = *_random;
    auto typesOf = [](const std::vector<IAbilityController*>& abilities) {
        std::vector<AbilityType> types;
        for (const IAbilityController* ability : abilities) {
            types.push_back(ability->AbilityType());
        }
        return types;
    };
    auto maxedOf = [&](const std::vector<IAbilityController*>& abilities) {
        std::vector<AbilityType> types;
        for (const IAbilityController* ability : abilities) {
            if (ability->Grade() >= _sessionUpgradeAbilitiesConfig->GetMaxGrade(ability->AbilityType())) {
                types.push_back(ability->AbilityType());
            }
        }
        return types;
    };
    // A type with no weight, or without a single grade record, is never offered: leave it out of
    // the lists from the start.
    auto weighted = [&](std::vector<AbilityType> types) {
        // The picks below rely on this filter: each type left has a weight of at least 1, so a
        // non-empty list yields a type.
        std::erase_if(types, [&](AbilityType type) { return Weight(type) <= 0 || _sessionUpgradeAbilitiesConfig->GetMaxGrade(type) <= 0; });
        return types;
    };
    const std::vector<AbilityType> ownedPassive = typesOf(passive);
    const std::vector<AbilityType> ownedActive = typesOf(active);
    std::vector<AbilityType> availablePassive =
        weighted(SubtractSimilarElements(AbilityUtils::GetAbilityByActionType(AbilityActionType::Passive), ownedPassive));
    std::vector<AbilityType> availableActive =
        weighted(SubtractSimilarElements(AbilityUtils::GetAbilityByActionType(AbilityActionType::Active), ownedActive));
    // Both shuffles come before any pick; moving or dropping one would shift the random values
    // that later picks receive.
    Shuffle(random, availablePassive);
    Shuffle(random, availableActive);

    const double wP = ActionWeight(AbilityActionType::Passive);
    const double wA = ActionWeight(AbilityActionType::Active);
    const std::vector<AbilityType> maxedPassive = maxedOf(passive);
    const std::vector<AbilityType> maxedActive = maxedOf(active);
    // Here a counts the slots, b the owned abilities and d those at their last grade. In the
    // branch below, b is less than a and d is at most b, so a - d cannot be zero.
    const int32_t a = activeCap + passiveCap;
    const int32_t b = static_cast<int32_t>(passive.size() + active.size());
    const int32_t d = static_cast<int32_t>(maxedPassive.size() + maxedActive.size());

    std::vector<AbilityType> upgradeAbilities;
    int32_t count = 0;
    if (a - b > 0) {
        const int32_t available = static_cast<int32_t>(availablePassive.size() + availableActive.size());
        // With 6 slots, 3 owned and none maxed, the share is 3/6 = 0.5 and three new abilities are
        // wanted; with 4 owned it is 2/6 = 0.33 and the generator picks 2 or 3. Maxed ones leave
        // the divisor: 4 owned with 2 maxed gives 2/4 = 0.5, so three again.
        int32_t e = static_cast<float>(a - b) / static_cast<float>(a - d) > 0.45f ? 3 : random.Next(2, 4);
        // No owned ability can go up, or none is owned, so new ones must fill the offer as far as
        // they go. The share is exactly 1 here, so no random value was spent on e.
        if (d == b) {
            e = std::clamp(available, 1, 3);
        }
        // Brings the count to 0 when nothing is available, although the clamp gives at least 1.
        count = std::min(e, available);
        for (int32_t i = 0; i < count; ++i) {
            // The sizes are those of the owned lists and do not grow with the picks, so one free
            // passive slot can still bring several passive offers.
            const bool passiveRoom = !availablePassive.empty() && static_cast<int32_t>(passive.size()) < passiveCap;
            const bool activeRoom = !availableActive.empty() && static_cast<int32_t>(active.size()) < activeCap;
            std::vector<AbilityType>* list = nullptr;
            if (passiveRoom && activeRoom) {
                list = &GetWeightedRandomList(random, availablePassive, availableActive, wP, wA);
            } else if (passiveRoom) {
                list = &availablePassive;
            } else {
                list = &availableActive;
            }
            std::optional<AbilityType> picked = list->empty() ? std::nullopt : GetRandomAbility(random, *list);
            if (!picked) {
                // Keeps count equal to the picks really made, so the upgrades below can take the
                // remaining places.
                count = i;
                break;
            }
            std::erase(*list, *picked);
            upgradeAbilities.push_back(*picked);
        }
    }
    if (AbilitiesSelectCount - count > 0) {
        std::vector<AbilityType> upgradablePassive = weighted(SubtractSimilarElements(ownedPassive, maxedPassive));
        std::vector<AbilityType> upgradableActive = weighted(SubtractSimilarElements(ownedActive, maxedActive));
        // With one new pick two places remain; if a single owned ability can still rise, n is 1
        // and the offer has two entries.
        const int32_t n =
            std::min<int32_t>(AbilitiesSelectCount - count, static_cast<int32_t>(upgradablePassive.size() + upgradableActive.size()));
        for (int32_t i = 0; i < n; ++i) {
            std::vector<AbilityType>* list = nullptr;
            if (!upgradablePassive.empty() && !upgradableActive.empty()) {
                list = &GetWeightedRandomList(random, upgradablePassive, upgradableActive, wP, wA);
            } else {
                // n is no larger than both lists together and each round erases one type, so at
                // least one list still has entries here.
                list = upgradablePassive.empty() ? &upgradableActive : &upgradablePassive;
            }
            std::optional<AbilityType> picked = GetRandomAbility(random, *list);
            if (!picked) {
                break;
            }
            std::erase(*list, *picked);
            upgradeAbilities.push_back(*picked);
        }
    }
    return upgradeAbilities;
}

std::optional<AbilityType> SessionAbilitiesUpgradingController::GetRandomAbility(Platform::Random& random,
                                                                                 const std::vector<AbilityType>& list) const {
    int64_t total = 0;
    for (AbilityType type : list) {
        total += Weight(type);
    }
    // Covers an empty list too, and leaves the generator untouched.
    if (total <= 0) {
        return std::nullopt;
    }
    // Weights 10, 0 and 30 give a range of 0 to 39: 9 picks the first type, 10 the third. The
    // strict comparison with r below is what skips the zero weight.
    const int64_t r = random.NextInt64(0, total);
    int64_t sum = 0;
    for (AbilityType type : list) {
        sum += Weight(type);
        if (sum > r) {
            return type;
        }
    }
    return std::nullopt;
}

// Returns one of the two lists by reference, so the caller's erase works on the original.
std::vector<AbilityType>& SessionAbilitiesUpgradingController::GetWeightedRandomList(Platform::Random& random,
                                                                                     std::vector<AbilityType>& list1,
                                                                                     std::vector<AbilityType>& list2, double weight1,
                                                                                     double weight2) {
    const double total = weight1 + weight2;
    // Both kinds without weight: an even draw rather than always the second.
    const double share = total > 0.0 ? weight1 / total : 0.5;
    // Weights 3 and 1 give list1 a share of 0.75. A share of 0 sends the draw to list2.
    return random.NextDouble() < share ? list1 : list2;
}

void SessionAbilitiesUpgradingController::Shuffle(Platform::Random& random, std::vector<AbilityType>& list) {
    int32_t k = static_cast<int32_t>(list.size());
    while (k > 1) {
        // The range includes the last open position, so an element may stay in place. Five
        // elements take four draws; an empty or single-element list takes none.
        const int32_t j = random.Next(0, k);
        --k;
        std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(k)]);
    }
}

std::vector<AbilityType> SessionAbilitiesUpgradingController::SubtractSimilarElements(const std::vector<AbilityType>& list1,
                                                                                      const std::vector<AbilityType>& list2) {
    std::vector<AbilityType> result;
    for (AbilityType type : list1) {
        // Keeps the order of list1 and drops its repeats: Saw, Freeze, Saw, IceBall without
        // IceBall gives Saw, Freeze.
        if (std::find(list2.begin(), list2.end(), type) == list2.end() && std::find(result.begin(), result.end(), type) == result.end()) {
            result.push_back(type);
        }
    }
    return result;
}

} // namespace Veltrane::App::Abilities
