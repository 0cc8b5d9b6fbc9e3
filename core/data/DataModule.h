#pragma once

#include "platform/base/TypeName.h"
#include "platform/base/Version.h"
#include "platform/json/Json.h"
#include "platform/reactive/Subject.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Veltrane::Core {

class DataModule;
class DataServant;

// One migration step of a section: a member operation run when a file's stored version is
// below `Version` and the section is brought up to the build version.
struct BumpToVersionAttribute {
    Platform::Version Version;
    std::function<void()> Step;
};

// Base of every saved section: a plain object the container makes once (constructor defaults),
// the data service fills from "<Name>.json" and writes back on every Save.
//
// A section class names itself with MG_DATA_MODULE first in its public section and lists its
// saved members after its own, then the base's:
//
//   class GameData final : public DataModule {
//   public:
//       MG_DATA_MODULE(GameData, "Veltrane.App");
//       int MainLevelsCompleted = 0;
//       MG_JSON_MEMBERS_WITH_BASE(GameData, DataModule, MainLevelsCompleted)
//   };
//
// Migration steps are private member operations listed in DeclareMigrations:
//
//   void DeclareMigrations(Migrations& m) override { m.BumpToVersion("1.2.0", &GameData::SplitLevels); }
class DataModule : public Platform::Json::IJsonObject {
public:
    MG_TYPE_NAME(DataModule, "Veltrane.Core");

    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;
    ~DataModule() override;

    // The section's name and the base of its file name; by default its class name.
    virtual std::string_view Name() const;
    // The newest build version that prepared the section or set its defaults; absent in a new
    // object.
    const std::optional<std::string>& Version() const noexcept { return _version; }
    // True once the data service has loaded and prepared the section, for the rest of the run.
    bool IsReady() const noexcept { return _isReady; }
    // Carries save requests (the section itself).
    const Platform::Subject<DataModule*>& OnSaveRequested() const noexcept { return _onSaveRequested; }

    // Asks for the section to be written. Once the section is ready the data service writes it
    // at the end of the frame (several saves in a frame: once, the last value); a request made
    // before that is kept and written as soon as it is ready.
    void Save();
    // Writes the section before it returns, for a write that must reach the disk before the next
    // step; before the section is ready it is kept as Save keeps it.
    void SaveNow();

    // Runs instead of reading when the section has no readable file. The base sets Version to
    // the build version; overrides call the base first.
    virtual void SetCustomDefaultValues();
    // Not called by the data service.
    virtual void ModuleCreated() {}
    // Runs after every load, whether a file was read or defaults were set.
    virtual void ModuleLoaded() {}

    // The class name, from MG_DATA_MODULE.
    virtual std::string_view SectionClassName() const = 0;

    MG_JSON_FRIEND;
    static constexpr auto JsonMembers() {
        return std::make_tuple(Platform::Json::Field("Version", &DataModule::_version).NonPublicSetter());
    }

protected:
    DataModule() = default;

    // The migration steps a section declares, in declaration order.
    class Migrations {
    public:
        // A bad version text throws Platform::FormatException (the section's preparation fails).
        template <class S>
        void BumpToVersion(std::string_view version, void (S::*step)()) {
            static_assert(std::is_base_of_v<DataModule, S>, "a migration step is an operation of the section");
            S* self = static_cast<S*>(&_owner);
            _steps.push_back(BumpToVersionAttribute{Platform::Version::Parse(version), [self, step] { (self->*step)(); }});
        }

    private:
        friend class DataModule;
        explicit Migrations(DataModule& owner) : _owner(owner) {}
        DataModule& _owner;
        std::vector<BumpToVersionAttribute> _steps;
    };

    virtual void DeclareMigrations(Migrations&) {}

private:
    friend class DataServant;

    // Publishes a save request exactly as Save does.
    void MarkModuleLoaded();
    // Brings a stored version below the build version up to it, running every migration step
    // above the stored version (those above the build version too) in version order, equal
    // versions in declaration order. A stored version at or above the build version stays.
    void UpdateVersion();
    // The application version the data service was given; on Android without its last two
    // characters.
    std::string GetBuildVersion() const;

    std::optional<std::string> _version;
    bool _isReady = false;
    bool _savePending = false;
    // Waits for the end of the frame to be written.
    bool _waitingForFrame = false;
    // The data service that prepared the section (for SaveNow).
    DataServant* _writer = nullptr;
    // Its damaged file could not be moved aside: nothing is written over it for the rest of the run.
    bool _fileUntouchable = false;
    std::string _buildVersion{Platform::BuildInfo::AppVersionText};
    Platform::Subject<DataModule*> _onSaveRequested;
};

} // namespace Veltrane::Core

// Names a section class and gives it its JSON through the base: put it first in the public
// section of every concrete section (after it, access is public).
#define MG_DATA_MODULE(Type, Namespace)                                      \
    MG_TYPE_NAME(Type, Namespace);                                           \
    std::string_view SectionClassName() const override { return ClassName; } \
    MG_JSON_OBJECT(Type)
