#pragma once

#include "core/data/AudioState.h"
#include "core/data/DataModule.h"
#include "core/data/HapticState.h"
#include "core/data/LevelsGroupsPackData.h"
#include "platform/base/DateTime.h"
#include "platform/reactive/ReactiveProperty.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Core {

// The core's saved section: start-up counters, settings, consent, bought products and the
// progress of the level packs.
class AppData final : public DataModule {
public:
    MG_DATA_MODULE(AppData, "Veltrane.Core");

    // The "$type" of the reactive members held behind their interface.
    static constexpr std::string_view ReactiveBoolType = "Platform.ReactiveProperty<Boolean>, Platform";
    static constexpr std::string_view ReactiveIntType = "Platform.ReactiveProperty<Int32>, Platform";
    static constexpr std::string_view ReactiveAudioStateType = "Platform.ReactiveProperty<Veltrane.Core.AudioState>, Platform";
    static constexpr std::string_view ReactiveHapticStateType = "Platform.ReactiveProperty<Veltrane.Core.HapticState>, Platform";

    std::string_view Name() const override { return "AppData"; }

    // Moment of the first start (UTC); the zero date until the data service sets it.
    Platform::DateTime FirstOpen;
    Platform::ReactiveProperty<bool> Gdpr{false};
    // Raised at every start, so the first run counts as 0.
    Platform::ReactiveProperty<int32_t> Session{-1};
    Platform::ReactiveProperty<int32_t> PurchaseCount{0};
    Platform::ReactiveProperty<int32_t> RewardedAdCount{0};
    Platform::ReactiveProperty<int32_t> AdWatchedCount{0};
    Platform::ReactiveProperty<AudioState> Music{AudioState::Enabled};
    Platform::ReactiveProperty<AudioState> Sounds{AudioState::Enabled};
    Platform::ReactiveProperty<HapticState> Haptic{HapticState::Enabled};
    Platform::ReactiveProperty<bool> NoAdsBought{false};
    std::vector<std::string> BoughtProducts;
    // Store transactions already granted but not yet confirmed to the store, written with the
    // grant, so one delivered again after a kill is confirmed without a second grant.
    std::vector<std::string> AppliedTransactions;
    // Keyed by the pack's name ("main", "loop").
    std::map<std::string, std::shared_ptr<LevelsGroupsPackData>> LevelsGroupsPackDatas;

    // A temporary mute never survives a restart.
    void ModuleLoaded() override;

    static constexpr auto JsonMembers() {
        using Platform::Json::Field;
        return std::tuple_cat(
            std::make_tuple(Field("FirstOpen", &AppData::FirstOpen), Field("Gdpr", &AppData::Gdpr).TypeName(ReactiveBoolType),
                            Field("Session", &AppData::Session).TypeName(ReactiveIntType),
                            Field("PurchaseCount", &AppData::PurchaseCount).TypeName(ReactiveIntType),
                            Field("RewardedAdCount", &AppData::RewardedAdCount).TypeName(ReactiveIntType),
                            Field("AdWatchedCount", &AppData::AdWatchedCount).TypeName(ReactiveIntType),
                            Field("Music", &AppData::Music).TypeName(ReactiveAudioStateType),
                            Field("Sounds", &AppData::Sounds).TypeName(ReactiveAudioStateType),
                            Field("Haptic", &AppData::Haptic).TypeName(ReactiveHapticStateType),
                            Field("NoAdsBought", &AppData::NoAdsBought), Field("BoughtProducts", &AppData::BoughtProducts),
                            Field("LevelsGroupsPackDatas", &AppData::LevelsGroupsPackDatas),
                            Field("AppliedTransactions", &AppData::AppliedTransactions)),
            Platform::Json::Access::Members<DataModule>());
    }
};

} // namespace Veltrane::Core
