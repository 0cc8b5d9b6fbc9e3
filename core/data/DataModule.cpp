#include "core/data/DataModule.h"

#include "core/data/DataServant.h"

#include <algorithm>

namespace Veltrane::Core {

DataModule::~DataModule() = default;

std::string_view DataModule::Name() const { return SectionClassName(); }

void DataModule::Save() {
    if (!_isReady) {
        _savePending = true;
    }
    _onSaveRequested.OnNext(this);
}

void DataModule::SaveNow() {
    if (_writer == nullptr) {
        Save();
        return;
    }
    _writer->SaveNow(*this);
}

void DataModule::SetCustomDefaultValues() { _version = GetBuildVersion(); }

void DataModule::MarkModuleLoaded() { Save(); }

void DataModule::UpdateVersion() {
    const Platform::Version stored = _version && !_version->empty() ? Platform::Version::Parse(*_version) : Platform::Version(0, 0);
    const std::string buildText = GetBuildVersion();
    const Platform::Version build = Platform::Version::Parse(buildText);
    if (stored >= build) {
        return;
    }
    Migrations migrations(*this);
    DeclareMigrations(migrations);
    std::vector<BumpToVersionAttribute*> due;
    for (auto& step : migrations._steps) {
        if (step.Version > stored) {
            due.push_back(&step);
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const BumpToVersionAttribute* a, const BumpToVersionAttribute* b) { return a->Version < b->Version; });
    for (BumpToVersionAttribute* step : due) {
        step->Step();
    }
    _version = buildText;
}

std::string DataModule::GetBuildVersion() const {
#ifdef __ANDROID__
    if (_buildVersion.size() >= 2) {
        return _buildVersion.substr(0, _buildVersion.size() - 2);
    }
#endif
    return _buildVersion;
}

} // namespace Veltrane::Core
