#pragma once

#include "core/data/DataModule.h"
#include "platform/reactive/ReactiveProperty.h"

#include <cstdint>

namespace Veltrane::App {

// The player's meta progression: talents, support abilities, equipment and its progress.
class PlayerData final : public Core::DataModule {
public:
    MG_DATA_MODULE(PlayerData, "Veltrane.App");

    Platform::ReactiveProperty<int32_t> DefaultTalentsProgress{0};
    Platform::ReactiveProperty<int32_t> SpecialTalentsProgress{0};

    MG_JSON_MEMBERS_WITH_BASE(PlayerData, Core::DataModule, DefaultTalentsProgress, SpecialTalentsProgress)
};

} // namespace Veltrane::App
