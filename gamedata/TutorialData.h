#pragma once

#include "core/data/DataModule.h"

namespace Veltrane::App {

// The tutorials the player has completed.
class TutorialData final : public Core::DataModule {
public:
    MG_DATA_MODULE(TutorialData, "Veltrane.App");

    static constexpr auto JsonMembers() { return Platform::Json::Access::Members<Core::DataModule>(); }
};

} // namespace Veltrane::App
