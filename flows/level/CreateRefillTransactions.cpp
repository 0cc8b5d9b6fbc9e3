/*
 * Credits the rewards, queues their refill transactions and returns just the ones queued here,
 * found by comparing the service's list size before and after.
 */
#include "flows/level/CreateRefillTransactions.h"

#include "economy/RefillPlaceTypeExt.h"
#include "economy/RefillTransactions.h"

#include <utility>

namespace Veltrane::App::Scenes::Game {

std::vector<std::shared_ptr<Core::RefillTransaction>>
CreateRefillTransactions(const std::vector<Reward>& rewards, RefillSpawnPlace refillSpawnPlace, const std::function<void()>& credit,
                         Core::RefilingServant& refilingServant, const CurrencyServant& currencyServant, const IconsConfig* iconsConfig,
                         Platform::SpriteLibrary* sprites) {
    // Crediting comes first, so anything the callback itself queues falls before the recorded size
    // and is not returned. An empty callback is skipped.
    if (credit) {
        credit();
    }
    std::vector<std::pair<CurrenciesType, int32_t>> counts;
    counts.reserve(rewards.size());
    // Rewards are not merged: the same currency twice gives two entries.
    for (const Reward& reward : rewards) {
        counts.emplace_back(reward.CurrenciesType, reward.Quantity);
    }
    // The service appends: what it holds past the old end is what this call queued.
    const size_t queuedBefore = refilingServant.Transactions().size();
    RefillTransactions::Queue(refilingServant, currencyServant, iconsConfig, sprites, counts, refillSpawnPlace,
                              RefillPlaceTypeExt::GetInGameTopHudAttractorPlaceTypes());
    const auto& queued = refilingServant.Transactions();
    // If 3 were queued before and 5 are now, the last 2 are returned.
    return {queued.begin() + static_cast<std::ptrdiff_t>(queuedBefore), queued.end()};
}

} // namespace Veltrane::App::Scenes::Game
