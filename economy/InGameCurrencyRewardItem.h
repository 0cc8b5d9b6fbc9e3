#pragma once

#include "core/flyin/IRefillingSpawnPositionInfo.h"
#include "core/flyin/RefilingServant.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "gamedata/vocabularies/RefillSpawnPlace.h"
#include "platform/anim/Ease.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App {

// One reward of a result window: the currency's icon and amount. It is also where that
// currency's fly-in starts: it registers itself with the fly-in service under the name that the
// window's transaction of the same currency and place carries.
class InGameCurrencyRewardItem final : public Platform::Component, public Core::IRefillingSpawnPositionInfo {
public:
    MG_TYPE_NAME(InGameCurrencyRewardItem, "Veltrane.App");

    static constexpr std::string_view TemplateKey = "UI/Rewards/InGameCurrencyRewardItem";

    // Authored.
    Platform::Ref<Platform::RectTransform> _root;
    Platform::Ref<Platform::Image> _rewardsIcon;
    Platform::Ref<Platform::Text> _rewardCountText;
    Platform::Ref<Platform::GameObject> _bonusBadge;
    float _startScale = 1.5f;
    float _spawnDuration = 0.5f;
    Platform::Ease _spawnEase = Platform::Ease::OutBounce;
    // Where the fly-ins start; the cell's own rectangle when not authored.
    Platform::Ref<Platform::RectTransform> _spawnRectTransform;
    // The library its template was built with (none without a render system).
    Platform::SpriteLibrary* _sprites = nullptr;

    // Shows the icon and amount (a bonus cell with its badge) and registers the spawn position.
    void Initialize(CurrenciesType currenciesType, RefillSpawnPlace refillSpawnPlace, bool isBonus, Core::RefilingServant& refilingServant,
                    const CurrenciesIconConfig& config, int32_t count);
    // Pops in from _startScale; does not wait.
    void SpawnAnimation();
    void UpdateCount(int32_t count);

    CurrenciesType Currency() const noexcept { return _currenciesType; }
    RefillSpawnPlace Place() const noexcept { return _refillSpawnPlace; }
    bool IsBonus() const;

    const std::string& SpawnerName() const override { return _spawnerName; }
    Platform::RectTransform* SpawnRectTransform() const override;
    bool DestroyOnFinished() const override { return false; }
    Platform::GameObject* DestroyedObject() const override { return &GetGameObject(); }
    Core::RefilingServant* GetRefilingServant() const override { return _refilingServant; }
    void AddToRefilingServant() override;

    // The cell's look, for the templates of the windows that show it; its icons come from
    // `sprites` (the cells are made from the template, and no container injects them).
    static void RegisterTemplate(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);

protected:
    void OnDestroy() override;

private:
    CurrenciesType _currenciesType = CurrenciesType::None;
    RefillSpawnPlace _refillSpawnPlace = RefillSpawnPlace::InGameBaseRewardPanel;
    Core::RefilingServant* _refilingServant = nullptr;
    std::string _spawnerName;
};

} // namespace Veltrane::App
