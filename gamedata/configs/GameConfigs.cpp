/*
 * Finds the configs folder, loads the records from it and binds them into the container. Load
 * reads the files first and then links the reward table that the rewards config names, so a loaded
 * set comes back already linked. Load and Bind both go through ForEachRecord, which gives them the
 * same set of records.
 */
#include "gamedata/configs/GameConfigs.h"

#include "core/startup/CoreExtension.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "platform/io/SafeNames.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"

#include <optional>

namespace Veltrane::App {

namespace {

void LinkRewardTable(const std::filesystem::path& folder, RewardsConfig& rewards) {
    const std::string& name = rewards.RewardTable.Name();
    const std::string owner = (folder / GameConfigs::FileName(RewardsConfig::AssetName)).string();
    // The name comes from a file: it must stay a file of this folder.
    const auto file = Platform::SafeNames::Combine(folder, GameConfigs::FileName(name));
    // A null RewardTable in the file reads as an empty name, so it stops the load here too.
    if (name.empty() || !file) {
        throw ConfigLoadException(owner + ": $.RewardTable: \"" + name + "\" names no config of the folder");
    }
    rewards.RewardTable.Link(GameConfigs::LoadFile<RewardTable>(*file));
}

} // namespace

std::filesystem::path GameConfigs::FindFolder(Platform::Runtime* run) {
    std::filesystem::path resources = run != nullptr ? run->GetResources().Root() : Platform::Runtime::FindResourcesRoot(std::nullopt);
    resources = resources.lexically_normal();
    // A trailing separator would make parent_path strip only the separator. For "game/resources/"
    // this step gives "game/resources", and the return below then gives "game/configs".
    if (!resources.has_filename()) {
        resources = resources.parent_path();
    }
    return resources.parent_path() / "configs";
}

GameConfigs GameConfigs::Load(const std::filesystem::path& folder) {
    GameConfigs configs;
    configs.ForEachRecord([&](auto& record) {
        using T = typename std::decay_t<decltype(record)>::element_type;
        // Only record types with an AssetName have a file to load; the others stay as GameConfigs
        // constructed them.
        if constexpr (requires { T::AssetName; }) {
            record = LoadFile<T>(folder / FileName(T::AssetName));
        }
    });
    // Must follow the loop, because it reads the table's name from the loaded rewards record.
    LinkRewardTable(folder, *configs.Rewards);
    return configs;
}

void GameConfigs::Bind(Platform::Container& container) const {
    ForEachRecord([&](const auto& record) {
        using T = typename std::decay_t<decltype(record)>::element_type;
        // An empty record is skipped, so its type gets no binding from this call.
        if (!record) {
            return;
        }
        Core::CoreExtension::BindCustomClass<T>(container, record);
        std::string line = "Config bound: " + std::string(Platform::TypeName<T>());
        if constexpr (requires { T::AssetName; }) {
            line += " (" + FileName(T::AssetName) + ")";
        }
        Platform::Log::Debug(line);
    });
}

} // namespace Veltrane::App
