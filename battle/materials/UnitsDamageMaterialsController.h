#pragma once

#include "battle/materials/DamageMaterialData.h"
#include "gamedata/vocabularies/SkinType.h"
#include "gamedata/vocabularies/UnitType.h"
#include "platform/base/TypeName.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Veltrane::App::Scenes::Game {

struct MaterialPoolKey {
    App::UnitType MaterialType = App::UnitType::None;
    App::SkinType ImpactType = App::SkinType::None;

    bool operator==(const MaterialPoolKey&) const = default;
    size_t Hash() const noexcept {
        return static_cast<size_t>((17 * 23 + static_cast<int>(MaterialType)) * 23 + static_cast<int>(ImpactType));
    }
    struct Hasher {
        size_t operator()(const MaterialPoolKey& key) const noexcept { return key.Hash(); }
    };
};

struct MaterialPoolData {
    App::UnitType UnitType = App::UnitType::None;
    App::SkinType SkinType = App::SkinType::None;
    Game::DamageMaterialData DamageMaterialData;
    int PoolSize = 0;
};

// Lends units private copies of their damage materials, so that one unit's hit flash tints that
// unit only, and takes them back for the next hit. Copies are made when the level's pools are
// built; during play only when a look's copies are all out.
class UnitsDamageMaterialsController final {
public:
    MG_TYPE_NAME(UnitsDamageMaterialsController, "Veltrane.App.Scenes.Game");

    void Initialize(const std::vector<MaterialPoolData>& poolData);
    // Nothing, with a warning, for a look that has no pool.
    std::optional<DamageMaterialData> GetMaterial(App::UnitType materialType, App::SkinType impactType);
    void ReturnMaterial(App::UnitType materialType, App::SkinType impactType, DamageMaterialData data);

    // Idle copies of a look; 0 when it has no pool.
    size_t IdleCount(App::UnitType materialType, App::SkinType impactType) const;

private:
    std::vector<MaterialPoolData> _poolData;
    std::unordered_map<MaterialPoolKey, std::deque<DamageMaterialData>, MaterialPoolKey::Hasher> _materialPools;
};

} // namespace Veltrane::App::Scenes::Game
