#pragma once

#include "core/audio/AudioConfig.h"
#include "gamedata/configs/BoostersButtonsConfig.h"
#include "gamedata/configs/BoostersConfig.h"
#include "gamedata/configs/BoostersObjectsConfig.h"
#include "gamedata/configs/BulletsConfig.h"
#include "gamedata/configs/DefaultAbilitiesConfig.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/PanelsConfig.h"
#include "gamedata/configs/ResourcesConfig.h"
#include "gamedata/configs/RewardsConfig.h"
#include "gamedata/configs/SessionConfig.h"
#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/configs/TextFxConfig.h"
#include "gamedata/configs/TutorialsConfig.h"
#include "gamedata/configs/TweenAnimationConfig.h"
#include "gamedata/configs/UnitsConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "gamedata/experience/InGameExperienceConfig.h"
#include "platform/base/Exceptions.h"
#include "platform/io/Files.h"
#include "platform/json/Json.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {
class Container;
class Runtime;
} // namespace Platform

namespace Veltrane::App {

// A config that could not be loaded; the message names the file and, for a bad value, the
// member ("units_config.json: $.DiggerUnitSettings[0].SkinType: ...").
class ConfigLoadException : public Platform::Exception {
public:
    using Platform::Exception::Exception;
};

// The game's configuration records, one JSON file per asset ("<asset name>.json"), loaded all
// together at start so that nothing starts half-loaded. A member a file leaves out keeps the
// value of a new asset.
struct GameConfigs {
    std::shared_ptr<FxConfig> Fx;
    // The core's audio configuration; made by the start scene, bound here in its row.
    std::shared_ptr<Core::AudioConfig> Audio;
    std::shared_ptr<IconsConfig> Icons;
    std::shared_ptr<UnitsConfig> Units;
    std::shared_ptr<SessionConfig> Session;
    std::shared_ptr<RewardsConfig> Rewards;
    std::shared_ptr<ResourcesConfig> Resources;
    std::shared_ptr<BoostersConfig> Boosters;
    std::shared_ptr<InGameExperienceConfig> InGameExperience;
    std::shared_ptr<BulletsConfig> Bullets;
    std::shared_ptr<BoostersButtonsConfig> BoostersButtons;
    std::shared_ptr<BoostersObjectsConfig> BoostersObjects;
    std::shared_ptr<TweenAnimationConfig> TweenAnimation;
    std::shared_ptr<TextFxConfig> TextFx;
    std::shared_ptr<PanelsConfig> Panels;
    std::shared_ptr<TutorialsConfig> Tutorials;
    // Imported from content/sheets by `gamedata import`.
    std::shared_ptr<DefaultAbilitiesConfig> DefaultAbilities;
    std::shared_ptr<SessionUpgradeAbilitiesConfig> SessionUpgradeAbilities;
    std::shared_ptr<TalentsUpgradeConfig> TalentsUpgrade;
    std::shared_ptr<UpgradeSupportAbilitiesConfig> UpgradeSupportAbilities;
    std::shared_ptr<GunsEquipmentsConfig> GunsEquipments;
    std::shared_ptr<CharactersEquipmentsConfig> CharactersEquipments;
    std::shared_ptr<DronesEquipmentsConfig> DronesEquipments;

    // content/configs beside the run's content/resources; without a run, beside the resources a
    // run without an explicit root would find.
    static std::filesystem::path FindFolder(Platform::Runtime* run);
    // Every config of the folder. A file missing, unreadable or with a bad member throws
    // ConfigLoadException.
    static GameConfigs Load(const std::filesystem::path& folder);
    static std::string FileName(std::string_view assetName) { return std::string(assetName) + ".json"; }
    // One record from its file, with the same checks; installers load their own configs this way.
    template <class T>
    static std::shared_ptr<T> LoadFile(const std::filesystem::path& file);

    // Binds each record as a single instance to its class and interfaces, in the game
    // installer's order, logging each at debug level ("Config bound: FxConfig (fx_config.json)").
    void Bind(Platform::Container& container) const;

    // f(record pointer) for every record, in binding order (the audio configuration included).
    template <class F>
    void ForEachRecord(F&& f) {
        ForEachOf(*this, f);
    }
    template <class F>
    void ForEachRecord(F&& f) const {
        ForEachOf(*this, f);
    }

    // f(asset name, record) for every loaded file's record, the reward table after the rewards.
    template <class F>
    void ForEachFile(F&& f) const {
        ForEachRecord([&](const auto& record) {
            using T = typename std::decay_t<decltype(record)>::element_type;
            if constexpr (requires { T::AssetName; }) {
                f(T::AssetName, *record);
                if constexpr (std::is_same_v<T, RewardsConfig>) {
                    if (record->RewardTable) {
                        f(std::string_view(record->RewardTable.Name()), *record->RewardTable);
                    }
                }
            }
        });
    }

private:
    template <class Self, class F>
    static void ForEachOf(Self& self, F& f) {
        f(self.Fx);
        f(self.Audio);
        f(self.Icons);
        f(self.Units);
        f(self.Session);
        f(self.Rewards);
        f(self.Resources);
        f(self.Boosters);
        f(self.InGameExperience);
        f(self.Bullets);
        f(self.BoostersButtons);
        f(self.BoostersObjects);
        f(self.TweenAnimation);
        f(self.TextFx);
        f(self.Panels);
        f(self.Tutorials);
        f(self.DefaultAbilities);
        f(self.SessionUpgradeAbilities);
        f(self.TalentsUpgrade);
        f(self.UpgradeSupportAbilities);
        f(self.GunsEquipments);
        f(self.CharactersEquipments);
        f(self.DronesEquipments);
    }
};

namespace Detail {
template <class T>
concept HasLoadedStep = requires(T& record) {
    record.OnLoaded();
};
} // namespace Detail

template <class T>
std::shared_ptr<T> GameConfigs::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw ConfigLoadException(file.string() + ": the config file is missing");
    }
    std::optional<std::string> text = Platform::Files::TryReadText(file);
    if (!text) {
        throw ConfigLoadException(file.string() + ": the config file can't be read");
    }
    auto record = std::make_shared<T>();
    try {
        Platform::Json::Populate(*record, *text);
    } catch (const std::exception& e) {
        throw ConfigLoadException(file.string() + ": " + e.what(), std::current_exception());
    }
    if constexpr (Detail::HasLoadedStep<T>) {
        record->OnLoaded();
    }
    return record;
}

} // namespace Veltrane::App
