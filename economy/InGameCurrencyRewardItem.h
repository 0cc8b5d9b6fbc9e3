#pragma once

#include "core/flyin/IRefillingSpawnPositionInfo.h"
#include "core/flyin/RefilingServant.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "gamedata/vocabularies/RefillSpawnPlace.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

namespace Veltrane::App {

// One reward cell: a currency's icon and amount. It registers itself as the spawn position of its
// currency's fly-in, so the icons leave from the cell that shows them.
class InGameCurrencyRewardItem final : public Platform::Component, public Core::IRefillingSpawnPositionInfo {
public:
    MG_TYPE_NAME(InGameCurrencyRewardItem, "Veltrane.App");

    // Authored.
    Platform::Ref<Platform::RectTransform> _root;
    Platform::Ref<Platform::Image> _rewardsIcon;
    Platform::Ref<Platform::Text> _rewardCountText;
    Platform::Ref<Platform::GameObject> _bonusBadge;
    // Where the fly-ins start; the cell's own rectangle when left empty.
    Platform::Ref<Platform::RectTransform> _spawnRectTransform;

    void Initialize(CurrenciesType currenciesType, RefillSpawnPlace refillSpawnPlace, bool isBonus, Core::RefilingServant* refilingServant,
                    const CurrenciesIconConfig& config, int32_t count);

    const std::string& SpawnerName() const override { return _spawnerName; }
    Platform::RectTransform* SpawnRectTransform() const override;
    bool DestroyOnFinished() const override { return false; }
    Platform::GameObject* DestroyedObject() const override { return &GetGameObject(); }
    Core::RefilingServant* GetRefilingServant() const override { return _refilingServant; }
    // Nothing without a fly-in service (a window shown in a bare test world).
    void AddToRefilingServant() override;

    CurrenciesType Currency() const noexcept { return _currenciesType; }
    RefillSpawnPlace SpawnPlace() const noexcept { return _refillSpawnPlace; }

private:
    CurrenciesType _currenciesType = CurrenciesType::None;
    RefillSpawnPlace _refillSpawnPlace = RefillSpawnPlace::Default;
    Core::RefilingServant* _refilingServant = nullptr;
    std::string _spawnerName;
};

} // namespace Veltrane::App
