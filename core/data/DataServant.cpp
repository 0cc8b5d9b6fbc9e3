#include "core/data/DataServant.h"

#include "platform/base/Exceptions.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"
#include "platform/base/Numbers.h"
#include "platform/input/Input.h"
#include "platform/io/Files.h"
#include "platform/io/IoException.h"
#include "platform/json/Json.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <system_error>

namespace Veltrane::Core {

namespace fs = std::filesystem;
using Platform::Files;

namespace {

void LogCurrentException() { Platform::Log::Error(Platform::Describe(std::current_exception())); }

} // namespace

DataServant::DataServant(std::vector<std::shared_ptr<DataModule>> modules, std::shared_ptr<AppData> appData,
                         std::shared_ptr<DataSettings> settings, Platform::IClock& clock, Platform::LogService* log,
                         Platform::Engine* engine, Platform::Input* input)
    : _appData(std::move(appData)), _settings(std::move(settings)), _clock(clock), _engine(engine), _input(input) {
    if (!_settings) {
        throw Platform::ArgumentNullException("DataServant needs its DataSettings.");
    }
    if (log != nullptr) {
        log->AddSecret(_settings->saveKey);
    }
    _modules.reserve(modules.size() + 1);
    for (auto& section : modules) {
        if (section && std::find(_modules.begin(), _modules.end(), section) == _modules.end()) {
            _modules.push_back(std::move(section));
        }
    }
    if (_appData && std::find(_modules.begin(), _modules.end(), _appData) == _modules.end()) {
        _modules.insert(_modules.begin(), _appData);
    }
    for (auto& section : _modules) {
        section->_buildVersion = _settings->buildVersion;
    }
    if (_engine != nullptr) {
        // Last of the frame's end: saves of the other end-of-frame work still make this frame.
        _frameEnd = _engine->AddHook(
            Platform::FramePhase::EndOfFrame, [this] { OnFrameEnd(); }, INT_MAX);
    }
    if (_input != nullptr) {
        _quit = _input->OnQuit().Subscribe([this](Platform::Unit) {
            _quitting = true;
            FlushPendingSaves();
        });
        _pause = _input->OnPauseChanged().Subscribe([this](bool paused) {
            if (paused) {
                FlushPendingSaves();
            }
        });
    }
}

DataServant::~DataServant() {
    _frameEnd.Dispose();
    _quit.Dispose();
    _pause.Dispose();
    // Nothing asked for is dropped, also when the service goes before a frame ended.
    FlushPendingSaves();
    for (auto& section : _modules) {
        if (section->_writer == this) {
            section->_writer = nullptr;
        }
    }
    // The save subscriptions point at this service.
    Lifetime().End();
}

bool DataServant::IsCoreModule(const DataModule& section) { return typeid(section) == typeid(AppData); }

Platform::Task<> DataServant::InitializeAsync() {
    LoadCoreModules();
    co_return;
}

void DataServant::LoadCoreModules() {
    std::vector<DataModule*> group;
    for (auto& section : _modules) {
        if (IsCoreModule(*section)) {
            group.push_back(section.get());
        }
    }
    LoadAndPrepareModules(group);
    if (_appData && _appData->IsReady()) {
        if (_appData->FirstOpen == Platform::DateTime::MinValue()) {
            _appData->FirstOpen = _settings->UtcNow(_clock);
        }
        const int32_t session = _appData->Session.Value();
        if (session < std::numeric_limits<int32_t>::max()) {
            _appData->Session.SetValue(session + 1);
        }
    }
    for (DataModule* section : group) {
        SaveModule(*section);
    }
}

void DataServant::LoadUserModules() {
    if (_userModulesLoaded) {
        return;
    }
    _userModulesLoaded = true;
    std::vector<DataModule*> group;
    for (auto& section : _modules) {
        if (!IsCoreModule(*section)) {
            group.push_back(section.get());
        }
    }
    LoadAndPrepareModules(group);
    for (DataModule* section : group) {
        SaveModule(*section);
    }
    PruneEmptyDirectories();
}

void DataServant::LoadAndPrepareModules(const std::vector<DataModule*>& group) {
    for (DataModule* section : group) {
        if (!section->IsReady()) {
            PrepareModule(*section);
        }
    }
}

void DataServant::PrepareModule(DataModule& section) {
    RemoveStaleTempFiles(section.Name());
    PruneAsideCopies(BuildModulePath(section.Name()));

    // The constructor's values, to fall back on when the section fails after its file was read.
    std::string defaults;
    try {
        defaults = Platform::Json::ToText(static_cast<const DataModule&>(section), _settings->json.write);
    } catch (...) {
        LogCurrentException();
    }

    const fs::path readFrom = LoadModuleFromDisk(section);
    try {
        section.ModuleLoaded();
        section.UpdateVersion();
    } catch (...) {
        LogCurrentException();
        if (!readFrom.empty()) {
            if (!MoveAside(readFrom)) {
                section._fileUntouchable = true;
            }
            try {
                if (!defaults.empty()) {
                    // Back to exactly the constructor's state: map keys read from the file go too.
                    Platform::Json::ReadOptions restore = _settings->json.read;
                    restore.replaceMaps = true;
                    Platform::Json::Populate(static_cast<DataModule&>(section), defaults, restore);
                }
                section.SetCustomDefaultValues();
                section.ModuleLoaded();
                section.UpdateVersion();
            } catch (...) {
                LogCurrentException();
            }
        }
    }

    // Ready whatever happened: services that wait for a section must not wait forever.
    section._isReady = true;
    section._writer = this;
    section._onSaveRequested.Subscribe(Lifetime(), [this](DataModule* requested) {
        // A removed section no longer writes through this service.
        if (requested->_writer == this) {
            Save(requested);
        }
    });
}

void DataServant::AddSection(std::shared_ptr<DataModule> section) {
    if (!section || std::find(_modules.begin(), _modules.end(), section) != _modules.end()) {
        return;
    }
    section->_buildVersion = _settings->buildVersion;
    DataModule& added = *section;
    _modules.push_back(std::move(section));
    if (!added.IsReady()) {
        PrepareModule(added);
    }
    SaveModule(added);
}

void DataServant::RemoveSection(DataModule& section) {
    const auto kept = std::find_if(_modules.begin(), _modules.end(), [&](const auto& each) { return each.get() == &section; });
    if (kept == _modules.end()) {
        return;
    }
    if (section._writer == this && (section._waitingForFrame || section._savePending)) {
        SaveModule(section);
    }
    std::erase(_waiting, &section);
    section._waitingForFrame = false;
    if (section._writer == this) {
        section._writer = nullptr;
    }
    _modules.erase(kept);
}

fs::path DataServant::LoadModuleFromDisk(DataModule& section) {
    fs::path path;
    try {
        path = ResolveExistingModulePath(section.Name());
    } catch (...) {
        LogCurrentException();
        path.clear();
    }
    if (path.empty()) {
        section.SetCustomDefaultValues();
        return {};
    }
    try {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        if (!ec && size > DataSettings::MaxFileSize) {
            throw Platform::IoException("The saved file '" + path.string() + "' is larger than " +
                                        std::to_string(DataSettings::MaxFileSize) + " bytes.");
        }
        const std::string file = Files::ReadText(path);
        // An editor's trailing newline (or blanks around the line) is no damage.
        std::string text(Platform::NumbersDetail::TrimBlanks(file));
        if (_settings->encryptContent && CryptoUtils::LooksLikeBase64(text)) {
            // What doesn't decipher can't be JSON either (a Base64 line never parses as a section).
            text = CryptoUtils::Decrypt(text, CryptoUtils::KeyBytes(_settings->saveKey));
        }
        Platform::Json::Populate(static_cast<DataModule&>(section), text, _settings->json.read);
        return path;
    } catch (...) {
        LogCurrentException();
        if (!MoveAside(path)) {
            section._fileUntouchable = true;
        }
        section.SetCustomDefaultValues();
        return {};
    }
}

bool DataServant::Coalesces() const noexcept {
    return _engine != nullptr && !_quitting && _engine->IsInFrame() && !(_input != nullptr && _input->IsPaused());
}

void DataServant::Save(DataModule* section) {
    auto request = [this](DataModule& each) {
        if (!each.IsReady() || !Coalesces()) {
            SaveModule(each);
            return;
        }
        if (!each._waitingForFrame) {
            each._waitingForFrame = true;
            _waiting.push_back(&each);
        }
    };
    if (section != nullptr) {
        request(*section);
        return;
    }
    for (auto& each : _modules) {
        if (each->IsReady()) {
            request(*each);
        }
    }
}

void DataServant::SaveNow(DataModule& section) { SaveModule(section); }

void DataServant::FlushPendingSaves() {
    // A write that saves another section (it should not) joins this round at its end.
    for (size_t i = 0; i < _waiting.size(); ++i) {
        DataModule* section = _waiting[i];
        if (section->_waitingForFrame) {
            SaveModule(*section);
        }
    }
    _waiting.clear();
}

void DataServant::OnFrameEnd() {
    if (_waiting.empty()) {
        return;
    }
    FlushPendingSaves();
    Platform::KillPoint(AfterFrameKillPoint);
}

void DataServant::SaveModule(DataModule& section) {
    section._waitingForFrame = false;
    if (!section.IsReady()) {
        section._savePending = true;
        return;
    }
    if (section._fileUntouchable) {
        section._savePending = false;
        return;
    }
    try {
        EnsureDataDirectoryExists();
        std::string text = Platform::Json::ToText(static_cast<const DataModule&>(section), _settings->json.write);
        if (_settings->encryptContent) {
            text = CryptoUtils::Encrypt(text, CryptoUtils::KeyBytes(_settings->saveKey));
        }
        Files::ReplaceAtomically(BuildModulePath(section.Name()), text);
        section._savePending = false;
        ++_writeCount;
        Platform::KillPoint(AfterWriteKillPoint);
        if (Platform::KillPoints::IsArmed()) {
            // Between two sections of one frame: the later one is still the old file.
            Platform::KillPoint(std::string(AfterWriteKillPoint) + "." + std::string(section.Name()));
        }
    } catch (...) {
        // The section stays as it is in memory; the next Save tries again.
        LogCurrentException();
    }
}

fs::path DataServant::BuildModulePath(std::string_view name) const {
    std::string file(name);
    file += ".json";
    return _settings->dataDirectory / file;
}

fs::path DataServant::ResolveExistingModulePath(std::string_view name) const {
    fs::path top = BuildModulePath(name);
    if (Files::FileExists(top)) {
        return top;
    }
    if (!Files::FolderExists(_settings->dataDirectory)) {
        return {};
    }
    std::string file(name);
    file += ".json";
    if (auto found = Files::FindFile(_settings->dataDirectory, file)) {
        return *found;
    }
    return {};
}

void DataServant::EnsureDataDirectoryExists() const {
    if (!Files::FolderExists(_settings->dataDirectory)) {
        Files::CreateFolders(_settings->dataDirectory);
    }
}

void DataServant::PruneEmptyDirectories() const {
    try {
        if (!Files::FolderExists(_settings->dataDirectory)) {
            return;
        }
        // Listed once, parents before children; a parent that only held empty folders stays.
        for (const auto& folder : Files::ListSubfoldersRecursive(_settings->dataDirectory)) {
            try {
                Files::DeleteEmptyFolder(folder);
            } catch (...) {
                LogCurrentException();
            }
        }
    } catch (...) {
        LogCurrentException();
    }
}

bool DataServant::MoveAside(const fs::path& file) const {
    // Stamped with the real time: a virtual clock gives every headless run the same stamp.
    if (auto aside = Files::MoveAside(file)) {
        Platform::Log::Warning("The unreadable " + file.filename().string() + " was kept as " + aside->filename().string() +
                               "; the section starts from its defaults.");
        PruneAsideCopies(file);
        return true;
    }
    if (!Files::FileExists(file)) {
        return true;
    }
    Platform::Log::Error("The unreadable " + file.string() +
                         " could not be moved aside; the section runs on its defaults and is not saved in this run, "
                         "so the file stays as it is.");
    return false;
}

void DataServant::PruneAsideCopies(const fs::path& file) const {
    try {
        for (const auto& removed : Files::PruneAsideCopies(file, KeptAsideCopies)) {
            Platform::Log::Warning("Deleted the old copy " + removed.filename().string() + " (the newest " +
                                   std::to_string(KeptAsideCopies) + " copies of " + file.filename().string() + " are kept).");
        }
    } catch (...) {
        LogCurrentException();
    }
}

void DataServant::RemoveStaleTempFiles(std::string_view name) const {
    try {
        std::string pattern(name);
        pattern += ".json.tmp-*";
        for (const auto& file : Files::ListFiles(_settings->dataDirectory, pattern)) {
            Files::DeleteFile(file);
        }
    } catch (...) {
        LogCurrentException();
    }
}

} // namespace Veltrane::Core
