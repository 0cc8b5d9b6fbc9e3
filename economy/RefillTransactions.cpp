/*
 * Prepares a currency fly-in in two steps that share a table and a spawn place. Queue registers
 * what will fly and returns the kinds it accepted; GenerateSpawnPositions then takes those kinds
 * and creates the missing start points. Both build their spawner names through RefillPlaceTypeExt,
 * so a different table or spawn place in the second step would leave the queued transactions
 * without their start points.
 */
#include "economy/RefillTransactions.h"

#include "core/widgets/UiKit.h"
#include "economy/CurrencyExtension.h"
#include "economy/DefaultSpawnPositionItem.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::App {

std::vector<CurrenciesType> RefillTransactions::Queue(Core::RefilingServant& refilingServant, const CurrencyServant& currencyServant,
                                                      const IconsConfig* iconsConfig, Platform::SpriteLibrary* sprites,
                                                      std::span<const std::pair<CurrenciesType, int32_t>> counts,
                                                      RefillSpawnPlace spawnPlace, const RefillPlaceTypeExt::PlaceTypes& table) {
    std::vector<CurrenciesType> placed;
    for (const auto& [currency, count] : counts) {
        // Checked first because the name lookups below throw for a currency the table lacks.
        if (!table.contains(currency)) {
            // Revives have no counter anywhere: credited, never flown.
            continue;
        }
        placed.push_back(currency);
        // With a balance of 150 after a credit of 50, the counter starts at 100 and counts up by
        // 50. Called before the credit, it would start 50 too low.
        const int32_t initial = CurrencyExtension::WholeAmount(currencyServant.GetCurrencyValue(currency).Value()) - count;
        std::shared_ptr<Platform::Sprite> sprite;
        if (iconsConfig != nullptr) {
            try {
                sprite = Core::UiKit::Sprite(sprites, iconsConfig->GetCurrenciesIconConfig(currency).BaseIcon.Key());
            } catch (const std::exception&) {
                // No icon: the fly-in flies without one.
            }
        }
        refilingServant.AddRefillTransaction(std::make_shared<Core::RefillTransaction>(
            RefillPlaceTypeExt::GetSpawnerName(currency, spawnPlace, table), RefillPlaceTypeExt::GetAttractorName(currency, table), initial,
            count, std::move(sprite)));
    }
    return placed;
}

void RefillTransactions::GenerateSpawnPositions(Platform::RectTransform* root, Core::RefilingServant* refilingServant,
                                                std::span<const CurrenciesType> currencies, RefillSpawnPlace spawnPlace,
                                                const RefillPlaceTypeExt::PlaceTypes& table) {
    if (root == nullptr || refilingServant == nullptr) {
        return;
    }
    for (CurrenciesType currency : currencies) {
        if (!table.contains(currency)) {
            continue;
        }
        // A start point already registered under this name is reused, so repeated refunds do not
        // pile up children under the root.
        if (refilingServant->IsContainsSpawner(RefillPlaceTypeExt::GetSpawnerName(currency, spawnPlace, table))) {
            continue;
        }
        Platform::GameObject& item = root->GetGameObject().CreateChild("SpawnPosition");
        auto& rect = item.AddComponent<Platform::RectTransform>();
        rect.SetSizeDelta({120.0f, 120.0f});
        item.AddComponent<DefaultSpawnPositionItem>().Initialize(currency, spawnPlace, *refilingServant, table);
    }
}

} // namespace Veltrane::App
