#pragma once

#include "core/flyin/RefilingServant.h"
#include "economy/CurrencyServant.h"
#include "economy/RefillPlaceTypeExt.h"
#include "gamedata/configs/IconsConfig.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Veltrane::App {

// The two halves of every currency fly-in after a credit: one transaction per credited kind
// (counting up from the balance before the credit), and a spawn position per kind where none
// is registered yet.
struct RefillTransactions {
    // Queues one transaction per (kind, count) the table places (its icon from `sprites`); the kinds it placed, in order.
    // The wallet already holds the credit, so a counter starts at the balance minus the count.
    static std::vector<CurrenciesType> Queue(Core::RefilingServant& refilingServant, const CurrencyServant& currencyServant,
                                             const IconsConfig* iconsConfig, Platform::SpriteLibrary* sprites,
                                             std::span<const std::pair<CurrenciesType, int32_t>> counts, RefillSpawnPlace spawnPlace,
                                             const RefillPlaceTypeExt::PlaceTypes& table);

    // A spawn position under `root` for each kind of the table whose spawner name is not held.
    static void GenerateSpawnPositions(Platform::RectTransform* root, Core::RefilingServant* refilingServant,
                                       std::span<const CurrenciesType> currencies, RefillSpawnPlace spawnPlace,
                                       const RefillPlaceTypeExt::PlaceTypes& table);
};

} // namespace Veltrane::App
