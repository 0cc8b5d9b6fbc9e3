#pragma once

#include "core/data/AppData.h"
#include "core/data/DataModule.h"
#include "core/data/DataSettings.h"
#include "core/startup/Servant.h"
#include "platform/async/Disposable.h"
#include "platform/base/Clock.h"
#include "platform/base/LogService.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltrane::Core {

// Moves the saved sections between memory and the folder "datas": loads the core's sections when
// it initialises (and counts the start), the others when UserDataServant asks, and writes the
// prepared sections that asked to be saved.
//
// Saves are coalesced by frame: a section saved during a frame is written once, with its last
// value, at the end of that frame. Outside a frame, once the game quits and while the system has
// it paused (no frame would come to write it) a Save writes at once, and the pause and the quit
// write everything still waiting. SaveNow writes before it returns, for a step that must be on
// disk before the next one (money paid before the goods are granted).
//
// Nothing the player earned is lost:
// - a write goes to a temporary file in the same folder, is flushed and fsynced, then renamed
//   over the old file, so a crash leaves the old or the new file, never a torn one;
// - a file that can't be read, deciphered or parsed (or whose section fails to prepare) is moved
//   aside as "<Name>.json.bad-<UTC stamp>-<suffix>" (real UTC time) before the section's
//   defaults are written; the newest KeptAsideCopies of them are kept;
// - a damaged file that can't be moved aside is never written over: its section runs on its
//   defaults in memory and is not saved for the rest of the run;
// - a Save requested before the section is ready is kept and written when it is;
// - a failing section (its ModuleLoaded, a migration, a bad version text) is logged and falls back
//   to its defaults; the other sections go on, and every section ends ready.
// Errors are logged, never thrown to the caller.
class DataServant final : public Servant {
public:
    MG_SERVANT(DataServant, "Veltrane.Core");
    // Moved-aside copies kept per section; older ones are deleted.
    static constexpr size_t KeptAsideCopies = 5;
    using InjectConstructor = void(std::vector<std::shared_ptr<DataModule>>, std::shared_ptr<AppData>, std::shared_ptr<DataSettings>,
                                   Platform::IClock&, Platform::LogService*, Platform::Engine*, Platform::Input*);

    // Kill points of the saved-data path (--kill-at): right after a section's file was replaced
    // (any section, or one named: "data.after-write.PlayerData"), and right after a frame's
    // coalesced saves were written.
    static constexpr const char* AfterWriteKillPoint = "data.after-write";
    static constexpr const char* AfterFrameKillPoint = "data.after-frame";

    // Every bound section in binding order, the core section, and where to keep them; the clock
    // stamps the first open; the run's log (when there is one) learns the save key as a secret. With the run's engine, saves made
    // during a frame are written at its end; with its input, the system's pause and the quit
    // write at once. Without an engine every Save writes at once.
    DataServant(std::vector<std::shared_ptr<DataModule>> modules, std::shared_ptr<AppData> appData, std::shared_ptr<DataSettings> settings,
                Platform::IClock& clock, Platform::LogService* log, Platform::Engine* engine = nullptr, Platform::Input* input = nullptr);
    ~DataServant() override;

    bool EncryptContent() const noexcept { return _settings->encryptContent; }
    const SerializerSettings& JsonSettings() const noexcept { return _settings->json; }
    const std::filesystem::path& DataDirectory() const noexcept { return _settings->dataDirectory; }

    // Asks for one section to be written (if it is ready): at the end of the frame during a
    // frame, else at once; null asks it for every ready section.
    void Save(DataModule* section);
    // Writes the section before it returns (if it is ready; else as soon as it is).
    void SaveNow(DataModule& section);
    // Writes every section that waits for the end of the frame.
    void FlushPendingSaves();
    // Sections written to disk since the start (for tests and benchmarks).
    size_t WriteCount() const noexcept { return _writeCount; }
    // Loads, prepares and writes every section the core doesn't define, in binding order, then
    // deletes the empty subfolders of "datas". Runs once.
    void LoadUserModules();

    // A section bound after start-up (by a module scene): loaded, prepared and written as the
    // sections of the start are (its file, else its defaults), then saved like them. A section
    // already kept is left as it is.
    void AddSection(std::shared_ptr<DataModule> section);
    // The section's end (its module unloads): what it still has waiting is written now, and no
    // later Save of it reaches this service.
    void RemoveSection(DataModule& section);

    // "<DataDirectory>/<name>.json".
    std::filesystem::path BuildModulePath(std::string_view name) const;
    // That file if it exists, else the first file called "<name>.json" in a subfolder of
    // "datas" (at any depth), else an empty path.
    std::filesystem::path ResolveExistingModulePath(std::string_view name) const;

    const std::vector<std::shared_ptr<DataModule>>& Modules() const noexcept { return _modules; }

protected:
    // The core load, synchronously.
    Platform::Task<> InitializeAsync() override;

private:
    static bool IsCoreModule(const DataModule& section);

    void LoadCoreModules();
    void LoadAndPrepareModules(const std::vector<DataModule*>& group);
    void PrepareModule(DataModule& section);
    // Reads the section's file into it; defaults when there is none or it is unreadable (the
    // file is then moved aside). Returns the file that was read, or an empty path.
    std::filesystem::path LoadModuleFromDisk(DataModule& section);
    void SaveModule(DataModule& section);
    // Whether a Save now waits for the end of the frame.
    bool Coalesces() const noexcept;
    void OnFrameEnd();
    void EnsureDataDirectoryExists() const;
    void PruneEmptyDirectories() const;
    // False when the file stays where it is (the section must then never write over it).
    bool MoveAside(const std::filesystem::path& file) const;
    void PruneAsideCopies(const std::filesystem::path& file) const;
    // Temporary files of writes that a crash interrupted.
    void RemoveStaleTempFiles(std::string_view name) const;

    std::vector<std::shared_ptr<DataModule>> _modules;
    std::shared_ptr<AppData> _appData;
    std::shared_ptr<DataSettings> _settings;
    Platform::IClock& _clock;
    bool _userModulesLoaded = false;
    Platform::Engine* _engine = nullptr;
    Platform::Input* _input = nullptr;
    // Quitting: nothing after this is written by a frame.
    bool _quitting = false;
    // Saved during this frame, in the order of their first Save.
    std::vector<DataModule*> _waiting;
    size_t _writeCount = 0;
    Platform::Disposable _frameEnd;
    Platform::Disposable _quit;
    Platform::Disposable _pause;
};

} // namespace Veltrane::Core
