#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/vocabularies/SkinType.h"
#include "gamedata/vocabularies/UnitType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>
#include <tuple>
#include <vector>

namespace Veltrane::App {

// One skin of a unit kind: the view template its pool instantiates.
class ConfigUnitSettings {
public:
    virtual ~ConfigUnitSettings() = default;
    ConfigUnitSettings() = default;
    ConfigUnitSettings(const ConfigUnitSettings&) = default;
    ConfigUnitSettings& operator=(const ConfigUnitSettings&) = default;

    ::Veltrane::App::SkinType SkinType = ::Veltrane::App::SkinType::None;
    TemplateKey UnitView;

    MG_JSON_MEMBERS(ConfigUnitSettings, SkinType, UnitView)
};

struct DefaultConfigUnitSettings : ConfigUnitSettings {};
struct BigGuyConfigUnitSettings : ConfigUnitSettings {};
struct HelmetManConfigUnitSettings : ConfigUnitSettings {};
struct BombermanConfigUnitSettings : ConfigUnitSettings {};
struct SnowmanConfigUnitSettings : ConfigUnitSettings {};
struct ToxicmanConfigUnitSettings : ConfigUnitSettings {};

// A digging kind's stretches, in board cells (authored in 0 to 10).
struct DiggerConfigUnitSettings : ConfigUnitSettings {
    float DistanceUnderground = 0;
    float DistanceAboveGround = 0;

    MG_JSON_FRIEND;
    static constexpr auto JsonMembers() {
        return std::tuple_cat(
            Platform::Json::Access::Members<ConfigUnitSettings>(),
            std::make_tuple(Platform::Json::Field("DistanceUnderground", &DiggerConfigUnitSettings::DistanceUnderground),
                            Platform::Json::Field("DistanceAboveGround", &DiggerConfigUnitSettings::DistanceAboveGround)));
    }
};

struct HelmetDiggerConfigUnitSettings : DiggerConfigUnitSettings {};

// The enemy units' view templates per kind and skin, and the digging kinds' stretches.
class UnitsConfig {
public:
    MG_TYPE_NAME(UnitsConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "units_config";

    std::vector<DefaultConfigUnitSettings> DefaultUnitSettings;
    std::vector<BigGuyConfigUnitSettings> BigGuyUnitSettings;
    std::vector<HelmetManConfigUnitSettings> HelmetManUnitSettings;
    std::vector<DiggerConfigUnitSettings> DiggerUnitSettings;
    std::vector<BombermanConfigUnitSettings> BombermanUnitSettings;
    std::vector<HelmetDiggerConfigUnitSettings> HelmetDiggerUnitSettings;
    std::vector<SnowmanConfigUnitSettings> SnowmanUnitSettings;
    std::vector<ToxicmanConfigUnitSettings> ToxicmanUnitSettings;

    // The first entry of the kind's list with the skin. A kind without a list, or no such entry,
    // logs "Cant find <kind>-<skin>" and answers false with null.
    bool TryGetUnitSettings(UnitType unitType, SkinType skinType, const ConfigUnitSettings*& configUnitSettings) const;

    MG_JSON_MEMBERS(UnitsConfig, DefaultUnitSettings, BigGuyUnitSettings, HelmetManUnitSettings, DiggerUnitSettings, BombermanUnitSettings,
                    HelmetDiggerUnitSettings, SnowmanUnitSettings, ToxicmanUnitSettings)
};

} // namespace Veltrane::App
