/*
 * Keeps a queue of ready material copies for each pair of unit type and skin type. GetMaterial
 * takes from the front and ReturnMaterial appends to the back, so the copies rotate. A copy made
 * when the queue was empty joins it on return, so a queue can grow past its PoolSize.
 */
#include "battle/materials/UnitsDamageMaterialsController.h"

#include "platform/base/EnumInfo.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Scenes::Game {

namespace {
std::string Pair(App::UnitType unitType, App::SkinType skinType) {
    return Platform::Enums::ToString(unitType) + " - " + Platform::Enums::ToString(skinType);
}
} // namespace

void UnitsDamageMaterialsController::Initialize(const std::vector<MaterialPoolData>& poolData) {
    for (const MaterialPoolData& entry : poolData) {
        std::deque<DamageMaterialData> queue;
        for (int i = 0; i < entry.PoolSize; ++i) {
            queue.push_back(DamageMaterialData::CopyOf(entry.DamageMaterialData));
        }
        // A later entry for the same look replaces its queue. A PoolSize of 0 still registers an
        // empty queue, so the look counts as known.
        _materialPools.insert_or_assign(MaterialPoolKey{entry.UnitType, entry.SkinType}, std::move(queue));
    }
    // The entries are kept because their templates are the source of extra copies during play.
    _poolData.insert(_poolData.end(), poolData.begin(), poolData.end());
}

std::optional<DamageMaterialData> UnitsDamageMaterialsController::GetMaterial(App::UnitType materialType, App::SkinType impactType) {
    auto it = _materialPools.find(MaterialPoolKey{materialType, impactType});
    if (it == _materialPools.end()) {
        Platform::Log::Warning("Пул для ключа " + Pair(materialType, impactType) + " не найден.");
        return std::nullopt;
    }
    if (!it->second.empty()) {
        // The copy is moved out before pop_front, which destroys the element.
        DamageMaterialData data = std::move(it->second.front());
        it->second.pop_front();
        return data;
    }
    // With a PoolSize of 2, a third request before any return gets here and makes a third copy.
    for (const MaterialPoolData& entry : _poolData) {
        if (entry.UnitType == materialType && entry.SkinType == impactType) {
            return DamageMaterialData::CopyOf(entry.DamageMaterialData);
        }
    }
    return std::nullopt;
}

void UnitsDamageMaterialsController::ReturnMaterial(App::UnitType materialType, App::SkinType impactType, DamageMaterialData data) {
    auto it = _materialPools.find(MaterialPoolKey{materialType, impactType});
    if (it == _materialPools.end()) {
        Platform::Log::Warning("Пул для ключа " + Pair(materialType, impactType) + " не найден при возврате материала.");
        return;
    }
    // The colours are restored before queueing, so the next borrower does not start with the old
    // tint.
    data.Reset();
    it->second.push_back(std::move(data));
}

size_t UnitsDamageMaterialsController::IdleCount(App::UnitType materialType, App::SkinType impactType) const {
    auto it = _materialPools.find(MaterialPoolKey{materialType, impactType});
    return it == _materialPools.end() ? 0 : it->second.size();
}

} // namespace Veltrane::App::Scenes::Game
