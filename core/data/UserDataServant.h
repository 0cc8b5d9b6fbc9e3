#pragma once

#include "core/data/DataServant.h"
#include "core/startup/Servant.h"
#include "platform/scene/Component.h"

#include <filesystem>
#include <memory>

namespace Veltrane::Core {

// Loads the game's saved sections once the data service has loaded the core's.
class UserDataServant final : public Servant {
public:
    MG_SERVANT(UserDataServant, "Veltrane.Core");
    using DependsOn = Platform::TypeList<DataServant>;
    using InjectConstructor = void(std::shared_ptr<DataServant>);

    explicit UserDataServant(std::shared_ptr<DataServant> data);

    // The data service's folder "datas".
    const std::filesystem::path& ProfilesDirectory() const noexcept { return _data->DataDirectory(); }

protected:
    // The user load, synchronously.
    Platform::Task<> InitializeAsync() override;

private:
    std::shared_ptr<DataServant> _data;
};

} // namespace Veltrane::Core
