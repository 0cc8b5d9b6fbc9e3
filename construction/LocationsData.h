#pragma once

#include "construction/ConstructionInfo.h"
#include "construction/LocationType.h"
#include "construction/MetaLocationsConfig.h"
#include "core/data/DataModule.h"
#include "platform/base/Random.h"
#include "platform/json/JsonMembers.h"
#include "platform/reactive/ReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::Meta {

// The location being built and the progress of each of its constructions, in the config's order
// (saved as {"Item1": type, "Item2": [entries]}).
class CurrentLocationPair {
public:
    LocationType Item1 = LocationType::None;
    std::optional<std::vector<std::shared_ptr<MetaConstructionInfo>>> Item2;

    MG_JSON_MEMBERS(CurrentLocationPair, Item1, Item2)
};

// The player's construction progress and the rules that move it on: a point spent on the current
// construction, a construction completed, a location completed, the next location chosen (the
// config's order first, then shuffled repeat chains for ever).
class LocationsData final : public Core::DataModule {
public:
    MG_DATA_MODULE(LocationsData, "Veltrane.Meta");

    // Kill points (--kill-at): a point spent, a location completed (each before the frame's write).
    static constexpr const char* AfterSpendKillPoint = "construction.after-spend";
    static constexpr const char* AfterLocationKillPoint = "construction.after-location";

    // Before the section loads. The repeat chain is shuffled with the run's random service.
    void Construct(std::shared_ptr<MetaLocationsConfig> metaLocationsConfig, Platform::Random& random);

    CurrentLocationPair CurrentLocation;
    std::vector<LocationType> CompletedLocations;
    std::vector<LocationType> LocationRepeatChain;
    bool RepeatModeEnabled = false;
    Platform::ReactiveProperty<int32_t> BuildingPoints{0};
    // The construction that receives points: an element of CurrentLocation's list; null when every
    // construction of the location is complete.
    std::shared_ptr<MetaConstructionInfo> CurrentConstruction = std::make_shared<MetaConstructionInfo>();

    void SetCustomDefaultValues() override;
    // After the file was read: the saved progress is brought in line with the config (logged),
    // and CurrentConstruction becomes the list's element again.
    void ModuleLoaded() override;

    void SetFirstLocation();
    void SetCurrentLocation(LocationType locationType);
    bool TryGetNonCompletedConstruction(std::shared_ptr<MetaConstructionInfo>& info);
    // Spends up to `count` points (never more than there are) on the current construction.
    bool TrySubtractLocationPoints(int32_t count);
    bool TryCompleteCurrentConstruction(bool& isLocationComplete);
    void CompleteCurrentLocation();
    bool IsAllLocationCompleted() const;
    void GenerateLocationRepeatChain();
    void SetRepeatLocation();
    // The host's award; a count below 1 is refused (false, logged) and the sum stops at the
    // 32-bit maximum.
    bool AddConstructionPoint(int32_t count);
    const CurrentLocationPair& GetCurrentLocation() const noexcept { return CurrentLocation; }

    const MetaLocationsConfig* Config() const noexcept { return _metaLocationsConfig.get(); }

    MG_JSON_MEMBERS_WITH_BASE(LocationsData, Core::DataModule, CurrentLocation, CompletedLocations, LocationRepeatChain, RepeatModeEnabled,
                              BuildingPoints, CurrentConstruction)

private:
    // The saved members against the config; each change is logged.
    void Reconcile();
    void ReconcileCurrentLocation();
    // The first configured location not completed yet; None when all are.
    LocationType FirstNotCompleted() const;

    std::shared_ptr<MetaLocationsConfig> _metaLocationsConfig;
    Platform::Random* _random = nullptr;
};

} // namespace Veltrane::Meta
