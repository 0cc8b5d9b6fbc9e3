/*
 * Keeps the progress through the locations and their constructions, with the building points that
 * pay for them. AddConstructionPoint raises the points, TrySubtractLocationPoints moves them into
 * the current construction, and TryCompleteCurrentConstruction goes on to the next unpaid
 * construction or, when none is left, completes the location. Once all configured locations are
 * completed, they are replayed from a repeat chain. Construct has to supply the config before
 * defaults are set or a save is loaded; loading then brings the saved state into line with that
 * config.
 */
#include "construction/LocationsData.h"

#include "core/util/ListExtensions.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Veltrane::Meta {

namespace {

template <class E>
std::string TextOf(E value) {
    // A value that has no text is logged as its number.
    return std::string(Platform::Enums::TextOf(value).value_or(std::to_string(static_cast<int>(value))));
}

bool Contains(const std::vector<LocationType>& list, LocationType type) { return std::find(list.begin(), list.end(), type) != list.end(); }

void Mended(const std::string& what) { Platform::Log::Warning("LocationsData: " + what); }

} // namespace

void LocationsData::Construct(std::shared_ptr<MetaLocationsConfig> metaLocationsConfig, Platform::Random& random) {
    _metaLocationsConfig = std::move(metaLocationsConfig);
    _random = &random;
}

void LocationsData::SetCustomDefaultValues() {
    DataModule::SetCustomDefaultValues();
    SetFirstLocation();
}

void LocationsData::ModuleLoaded() {
    DataModule::ModuleLoaded();
    Reconcile();
    // Reconcile has to come first: this search compares the saved list with the config and relies
    // on both naming the same constructions.
    if (!TryGetNonCompletedConstruction(CurrentConstruction)) {
        CurrentConstruction = nullptr;
        const LocationConfig* config = _metaLocationsConfig ? _metaLocationsConfig->FindLocation(CurrentLocation.Item1) : nullptr;
        if (config != nullptr && CurrentLocation.Item2) {
            // Every construction is full but the location was not moved on (a price lowered).
            Mended("every construction of " + TextOf(CurrentLocation.Item1) + " is complete; the location is completed");
            CompleteCurrentLocation();
        }
    }
}

void LocationsData::Reconcile() {
    if (!_metaLocationsConfig) {
        return;
    }
    const MetaLocationsConfig& config = *_metaLocationsConfig;
    if (BuildingPoints.Value() < 0) {
        Mended("negative building points " + std::to_string(BuildingPoints.Value()) + " become 0");
        BuildingPoints.SetValue(0);
    }
    // A repeated entry must go because completion is judged by the list's length: Location1 listed
    // twice, with two locations configured, would count as all completed while Location2 was still
    // unbuilt.
    std::vector<LocationType> completed;
    for (LocationType type : CompletedLocations) {
        if (config.FindLocation(type) == nullptr) {
            Mended("the completed location " + TextOf(type) + " is not configured and is dropped");
        } else if (Contains(completed, type)) {
            Mended("the completed location " + TextOf(type) + " is listed twice; one is kept");
        } else {
            completed.push_back(type);
        }
    }
    CompletedLocations = std::move(completed);
    std::vector<LocationType> chain;
    for (LocationType type : LocationRepeatChain) {
        if (config.FindLocation(type) == nullptr) {
            Mended("the repeat chain's " + TextOf(type) + " is not configured and is dropped");
        } else {
            chain.push_back(type);
        }
    }
    LocationRepeatChain = std::move(chain);
    // Comes last, because a replacement for the current location is picked from the two lists
    // mended above.
    ReconcileCurrentLocation();
}

void LocationsData::ReconcileCurrentLocation() {
    const LocationConfig* config = _metaLocationsConfig->FindLocation(CurrentLocation.Item1);
    if (config == nullptr) {
        LocationType next = FirstNotCompleted();
        Mended("the saved location " + TextOf(CurrentLocation.Item1) + " is not configured; " +
               (next != LocationType::None ? TextOf(next) + " is played" : std::string("the repeat chain goes on")));
        CurrentLocation = CurrentLocationPair{};
        // A location not yet completed is preferred. With none left, play goes on in repeat mode,
        // from the rest of the saved chain or, if that is empty, from a new one.
        if (next != LocationType::None) {
            SetCurrentLocation(next);
        } else if (!_metaLocationsConfig->LocationConfigs().empty()) {
            GenerateLocationRepeatChain();
            RepeatModeEnabled = true;
            SetRepeatLocation();
        }
        return;
    }
    // The list follows the config: a missing construction at 0, unknown and repeated entries
    // dropped, negative fullness 0.
    std::vector<std::shared_ptr<MetaConstructionInfo>> saved =
        CurrentLocation.Item2 ? *CurrentLocation.Item2 : std::vector<std::shared_ptr<MetaConstructionInfo>>{};
    std::vector<std::shared_ptr<MetaConstructionInfo>> list;
    // Walking the config and not the save also puts the list in build order, which decides what
    // TryGetNonCompletedConstruction finds first.
    for (const auto& settings : config->ConstructionSettings) {
        std::shared_ptr<MetaConstructionInfo> entry;
        for (auto& candidate : saved) {
            if (candidate && candidate->ConstructionType == settings.ConstructionType) {
                // The entry is taken out of saved, so whatever is still there after the loop
                // matched no setting. With Construction1 configured once but saved twice, the
                // first is kept and the second is dropped below.
                entry = std::move(candidate);
                candidate = nullptr;
                break;
            }
        }
        if (!entry) {
            Mended(TextOf(config->LocationType) + " has no saved " + TextOf(settings.ConstructionType) + "; it starts at 0");
            entry = std::make_shared<MetaConstructionInfo>(settings.ConstructionType, 0);
        } else if (entry->Fullness < 0) {
            Mended(TextOf(settings.ConstructionType) + " had the fullness " + std::to_string(entry->Fullness) + "; it becomes 0");
            entry->Fullness = 0;
        }
        list.push_back(std::move(entry));
    }
    for (const auto& left : saved) {
        if (left) {
            Mended("the saved " + TextOf(left->ConstructionType) + " is not a construction of " + TextOf(config->LocationType) +
                   " (or is listed twice) and is dropped");
        }
    }
    CurrentLocation.Item2 = std::move(list);
}

LocationType LocationsData::FirstNotCompleted() const {
    for (const auto& location : _metaLocationsConfig->LocationConfigs()) {
        if (!Contains(CompletedLocations, location.LocationType)) {
            return location.LocationType;
        }
    }
    return LocationType::None;
}

void LocationsData::SetFirstLocation() {
    if (CurrentLocation.Item1 != LocationType::None) {
        return;
    }
    if (!_metaLocationsConfig || _metaLocationsConfig->LocationConfigs().empty()) {
        Platform::Log::Error("Can't find location config");
        return;
    }
    SetCurrentLocation(_metaLocationsConfig->LocationConfigs().front().LocationType);
}

// Starts a location from zero: its constructions get new entries at Fullness 0 even if it was
// played before, as a replay needs. A type the config does not list leaves the current location as
// it is, yet Save still runs.
void LocationsData::SetCurrentLocation(LocationType locationType) {
    if (_metaLocationsConfig) {
        for (const auto& location : _metaLocationsConfig->LocationConfigs()) {
            if (location.LocationType != locationType) {
                continue;
            }
            std::vector<std::shared_ptr<MetaConstructionInfo>> list;
            for (const auto& settings : location.ConstructionSettings) {
                list.push_back(std::make_shared<MetaConstructionInfo>(settings.ConstructionType, 0));
            }
            CurrentLocation.Item1 = location.LocationType;
            CurrentLocation.Item2 = std::move(list);
            std::shared_ptr<MetaConstructionInfo> info;
            TryGetNonCompletedConstruction(info);
            CurrentConstruction = info;
        }
    }
    Save();
}

// Finds the first construction in list order that is not fully paid and hands out the list's own
// entry, not a copy. info is null whenever the result is false.
bool LocationsData::TryGetNonCompletedConstruction(std::shared_ptr<MetaConstructionInfo>& info) {
    info = nullptr;
    const LocationConfig* config = _metaLocationsConfig ? _metaLocationsConfig->FindLocation(CurrentLocation.Item1) : nullptr;
    if (config == nullptr) {
        Platform::Log::Error("Can't find location config");
        return false;
    }
    size_t completed = 0;
    if (CurrentLocation.Item2) {
        for (const auto& entry : *CurrentLocation.Item2) {
            const Settings::ConstructionSettings* settings = entry ? config->FindSettings(entry->ConstructionType) : nullptr;
            if (settings == nullptr) {
                Platform::Log::Error("Can't find construction config");
                continue;
            }
            // At a price of 10, Fullness 9 is still open and 10 or more is complete; a price of 0
            // is complete from the start.
            if (entry->Fullness < settings->Price) {
                info = entry;
                return true;
            }
            ++completed;
        }
    }
    if (completed == config->ConstructionSettings.size()) {
        Platform::LogService::Status("All constructions completed");
    } else {
        Platform::Log::Error("Can't find location config");
    }
    return false;
}

bool LocationsData::TrySubtractLocationPoints(int32_t count) {
    // Never more than there are, and only on a construction that exists.
    if (count < 1 || !CurrentConstruction || BuildingPoints.Value() <= 0) {
        return false;
    }
    // With 2 points held, a count of 5 spends 2 and the call still returns true.
    const int32_t spent = std::min(count, BuildingPoints.Value());
    BuildingPoints.SetValue(BuildingPoints.Value() - spent);
    // This is the same object as the entry in CurrentLocation, so the location's list changes with
    // it before Save.
    CurrentConstruction->Fullness += spent;
    Save();
    Platform::KillPoint(AfterSpendKillPoint);
    return true;
}

// Moves on from the current construction once it is paid; until then it returns false and changes
// no progress. isLocationComplete is written on every path and is true only if the location was
// completed as well.
bool LocationsData::TryCompleteCurrentConstruction(bool& isLocationComplete) {
    isLocationComplete = false;
    const LocationConfig* config = _metaLocationsConfig ? _metaLocationsConfig->FindLocation(CurrentLocation.Item1) : nullptr;
    if (config == nullptr) {
        Platform::Log::Error("Can't find location config");
        return false;
    }
    const Settings::ConstructionSettings* settings =
        CurrentConstruction ? config->FindSettings(CurrentConstruction->ConstructionType) : nullptr;
    if (settings == nullptr) {
        Platform::Log::Error("Can't find construction config");
        Platform::Log::Error("Can't find location config");
        return false;
    }
    if (CurrentConstruction->Fullness < settings->Price) {
        return false;
    }
    std::shared_ptr<MetaConstructionInfo> next;
    if (TryGetNonCompletedConstruction(next)) {
        // No Save is needed for this: ModuleLoaded finds the current construction again from the
        // saved Fullness values.
        CurrentConstruction = next;
    } else {
        CompleteCurrentLocation();
        isLocationComplete = true;
    }
    return true;
}

// Records the location as completed and picks what comes next. With 3 configured and 2 completed,
// finishing the third fills the list, builds the chain and starts a replay. In later replays the
// list is already full, so the first block is skipped and the chain supplies the next location. If
// a fourth is then configured, finishing the running replay turns repeat mode off and
// FirstNotCompleted picks the new one.
void LocationsData::CompleteCurrentLocation() {
    const size_t records = _metaLocationsConfig ? _metaLocationsConfig->LocationConfigs().size() : 0;
    if (CompletedLocations.size() < records) {
        if (RepeatModeEnabled) {
            // A location added later: the replay is not counted, the new location comes next.
            RepeatModeEnabled = false;
        } else if (!Contains(CompletedLocations, CurrentLocation.Item1)) {
            CompletedLocations.push_back(CurrentLocation.Item1);
        }
    }
    if (IsAllLocationCompleted()) {
        GenerateLocationRepeatChain();
        RepeatModeEnabled = true;
        SetRepeatLocation();
    } else {
        SetCurrentLocation(FirstNotCompleted());
    }
    Platform::KillPoint(AfterLocationKillPoint);
}

bool LocationsData::IsAllLocationCompleted() const {
    const size_t records = _metaLocationsConfig ? _metaLocationsConfig->LocationConfigs().size() : 0;
    // Without the first test, an empty or absent config would count as all completed, since 0 >= 0
    // holds.
    return records > 0 && CompletedLocations.size() >= records;
}

void LocationsData::GenerateLocationRepeatChain() {
    // A chain in use is played to its end; a location completed meanwhile joins only when the next
    // chain is built.
    if (!LocationRepeatChain.empty()) {
        return;
    }
    // Shuffling a copy leaves CompletedLocations in its own order; without a random source the
    // chain keeps that order too.
    LocationRepeatChain = CompletedLocations;
    if (_random != nullptr) {
        Core::ListExtensions::Shuffle(LocationRepeatChain, *_random);
    }
}

void LocationsData::SetRepeatLocation() {
    if (LocationRepeatChain.empty()) {
        Platform::Log::Error("Can't find location config");
        return;
    }
    const LocationType next = LocationRepeatChain.front();
    // Removed before SetCurrentLocation, so that the Save in there comes after the chain was
    // shortened. From Location2, Location3, Location1, this starts Location2 and leaves the other
    // two.
    LocationRepeatChain.erase(LocationRepeatChain.begin());
    SetCurrentLocation(next);
}

bool LocationsData::AddConstructionPoint(int32_t count) {
    if (count < 1) {
        Platform::Log::Warning("AddConstructionPoint: " + std::to_string(count) + " building points refused (at least 1)");
        return false;
    }
    // Summed in 64 bits so that it cannot overflow, then capped at the int32_t maximum: 2147483000
    // plus 1000 is stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(BuildingPoints.Value()) + count;
    BuildingPoints.SetValue(static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
    Save();
    return true;
}

} // namespace Veltrane::Meta
