#include "economy/InGameCurrencyRewardItem.h"

#include "economy/RefillPlaceTypeExt.h"

namespace Veltrane::App {

void InGameCurrencyRewardItem::Initialize(CurrenciesType currenciesType, RefillSpawnPlace refillSpawnPlace, bool isBonus,
                                          Core::RefilingServant* refilingServant, const CurrenciesIconConfig& config, int32_t count) {
    _refilingServant = refilingServant;
    _currenciesType = currenciesType;
    _refillSpawnPlace = refillSpawnPlace;
    _spawnerName =
        RefillPlaceTypeExt::GetSpawnerName(currenciesType, refillSpawnPlace, RefillPlaceTypeExt::GetInGameTopHudAttractorPlaceTypes());
    if (Platform::Image* icon = _rewardsIcon.Get()) {
        icon->SetSprite(config.BaseIcon.Resolve());
    }
    if (Platform::Text* text = _rewardCountText.Get()) {
        text->SetText(std::to_string(count));
    }
    if (Platform::GameObject* badge = _bonusBadge.Get()) {
        badge->SetActive(isBonus);
    }
    AddToRefilingServant();
}

Platform::RectTransform* InGameCurrencyRewardItem::SpawnRectTransform() const {
    if (Platform::RectTransform* rect = _spawnRectTransform.Get()) {
        return rect;
    }
    return GetGameObject().GetComponent<Platform::RectTransform>();
}

void InGameCurrencyRewardItem::AddToRefilingServant() {
    if (_refilingServant != nullptr) {
        _refilingServant->AddRefillSpawnerPosition(Platform::Ref<Core::IRefillingSpawnPositionInfo>(this));
    }
}

} // namespace Veltrane::App
