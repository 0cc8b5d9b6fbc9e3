#pragma once

#include "core/flyin/RefilingServant.h"
#include "core/panels/Panel.h"
#include "economy/RefillPlaceTypeExt.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <span>
#include <string>

namespace Veltrane::App {

// Hosts the spawn positions of a refund's fly-in; it is never shown itself.
class RefillWindow final : public Core::Panel {
    MG_CLASS(RefillWindow, "Veltrane.App");

    // Authored: where the icons start.
    Platform::Ref<Platform::RectTransform> _spawnPositionsRoot;

    void Construct(std::shared_ptr<Core::RefilingServant> refilingServant) { _refilingServant = std::move(refilingServant); }

    // One spawn position per currency whose spawner name the fly-in service does not hold yet.
    void GenerateSpawnPositions(std::span<const CurrenciesType> currencies, RefillSpawnPlace spawnPlace,
                                const RefillPlaceTypeExt::PlaceTypes& table);

private:
    std::shared_ptr<Core::RefilingServant> _refilingServant;
};

} // namespace Veltrane::App
