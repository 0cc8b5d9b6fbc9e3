/*
 * Runs the load of the user modules as its initialization step, on a data service that the
 * constructor requires to be non-null.
 */
#include "core/data/UserDataServant.h"

#include "platform/base/Exceptions.h"

namespace Veltrane::Core {

UserDataServant::UserDataServant(std::shared_ptr<DataServant> data) : _data(std::move(data)) {
    if (!_data) {
        throw Platform::ArgumentNullException("UserDataServant needs the DataServant.");
    }
}

Platform::Task<> UserDataServant::InitializeAsync() {
    _data->LoadUserModules();
    co_return;
}

} // namespace Veltrane::Core
