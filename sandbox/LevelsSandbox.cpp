/*
 * Registers checks that compare what the level provider, the game data and the log hold with what
 * a script expects. Each command looks its source up when it runs, through the start container or
 * the runtime, so it sees the state at that step. A match returns a short text; a mismatch throws
 * with the actual value or the reason.
 */
#include "sandbox/LevelsSandbox.h"

#include "sandbox/CoreSandbox.h"
#include "sandbox/SandboxArgs.h"

#include "core/data/DataHelper.h"
#include "gamedata/GameData.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "platform/base/Exceptions.h"
#include "platform/base/LogSinks.h"
#include "platform/di/Container.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <filesystem>

namespace Veltrane::Core {

namespace {

using Args = std::vector<std::string>;
using SandboxArgs::Arg;
using SandboxArgs::Rest;

// A file of the data folder, named as the other steps name one: relative, without "..".
std::filesystem::path DataFile(const std::string& name) {
    const std::filesystem::path relative(name);
    // The path is tested part by part, so "levels/../a.json" is refused while a name that merely
    // contains two dots, such as "a..b.json", passes. An empty name is refused as well.
    if (relative.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; })) {
        throw Platform::ArgumentException("a file of the data folder is relative, without ..");
    }
    return Platform::Runtime::Current().Data().Root() / relative;
}

// Resolved anew on each call. The provider is not owned here, so use the reference within the
// command and do not keep it.
LevelsProviderServant& Provider() {
    auto* provider = CoreSandbox::StartContainer().TryResolvePtr<LevelsProviderServant>();
    if (provider == nullptr) {
        throw Platform::InvalidOperationException("No LevelsProviderServant in the start scene");
    }
    return *provider;
}

} // namespace

void LevelsSandbox::Register(const AddCommand& addCommand) {
    addCommand("levels.expect_served", [](const Args& args) -> std::string {
        const std::string& pack = Arg(args, 0, "pack");
        const int32_t group = SandboxArgs::Int(args, 1, "group");
        const int32_t stage = SandboxArgs::Int(args, 2, "stage");
        const auto file = DataFile(Arg(args, 3, "file"));
        const auto levels = Provider().GetLevelsFromGroup(pack, group);
        // The order matters: the list must exist before its size is read, and the stage must be in
        // range before at() looks at the entry. An entry may itself be null, which also counts as
        // no level.
        if (!levels || stage < 0 || static_cast<size_t>(stage) >= levels->size() || !levels->at(static_cast<size_t>(stage))) {
            throw Platform::InvalidOperationException("the group serves no level at that stage");
        }
        const std::string served = DataHelper::SerializeToJson(*levels->at(static_cast<size_t>(stage)));
        // The file is parsed and written out again by the same serializer as the served level, so
        // its spacing and line breaks do not affect the comparison.
        const std::string expected = DataHelper::SerializeToJson(App::LevelData::Parse(Platform::Files::ReadText(file)));
        if (served != expected) {
            throw Platform::InvalidOperationException("served " + served);
        }
        return "served " + file.filename().string();
    });
    addCommand("levels.expect_group_hashes", [](const Args& args) -> std::string {
        const std::string& pack = Arg(args, 0, "pack");
        const int32_t group = SandboxArgs::Int(args, 1, "group");
        // The hashes come from the persistent index of the prepared pack, not from the levels
        // themselves.
        const auto& index = Provider().PreparePack(pack).GetLevelsGroupsInfoFromPersistent();
        // Checked before the cast to size_t below, so a negative group never becomes a huge index.
        if (group < 0 || group >= index.TotalGroupsCount()) {
            throw Platform::InvalidOperationException("the index has " + std::to_string(index.TotalGroupsCount()) + " groups");
        }
        std::string hashes;
        for (const auto& hash : index.LevelsGroups[static_cast<size_t>(group)]) {
            hashes += (hashes.empty() ? "" : " ") + hash;
        }
        // The whole list is compared as one text with single spaces between hashes, so their order
        // and number count too.
        if (hashes != Rest(args, 2)) {
            throw Platform::InvalidOperationException("the group holds " + hashes);
        }
        return hashes;
    });
    addCommand("levels.expect_level_number", [](const Args& args) -> std::string {
        auto* game = CoreSandbox::StartContainer().TryResolvePtr<App::GameData>();
        if (game == nullptr) {
            throw Platform::InvalidOperationException("No GameData in the start scene");
        }
        const int32_t number = game->CurrentLevelNumber();
        // The argument is read only after GameData was found, so a missing GameData is reported
        // first.
        if (number != SandboxArgs::Int(args, 0, "level number")) {
            throw Platform::InvalidOperationException("the next level is number " + std::to_string(number));
        }
        return std::to_string(number);
    });
    addCommand("log.expect_count", [](const Args& args) -> std::string {
        const int32_t count = SandboxArgs::Int(args, 0, "count");
        const std::string& line = Arg(args, 1, "line");
        Platform::RecordingLogSink* record = Platform::Runtime::Current().LogRecord();
        // The record is optional in a run. Without it a count of 0 would prove nothing, so the
        // step fails instead.
        if (record == nullptr) {
            throw Platform::InvalidOperationException("this run keeps no log record");
        }
        const auto entries = record->Entries();
        // Only entries whose whole text equals the line are counted; one that merely contains it
        // is not. A count of 0 checks that the line was not logged.
        const auto seen = std::count_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.text == line; });
        if (seen != count) {
            throw Platform::InvalidOperationException("logged " + std::to_string(seen) + " times");
        }
        return std::to_string(seen);
    });
}

} // namespace Veltrane::Core
