#pragma once

#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/base/Decimal.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonCodec.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// The starting amount of one currency kind.
class DefaultResourceData {
public:
    MG_TYPE_NAME(DefaultResourceData, "Veltrane.App");

    DefaultResourceData() = default;
    DefaultResourceData(CurrenciesType type, int32_t value) : _type(type), _value(value) {}
    virtual ~DefaultResourceData() = default;
    DefaultResourceData(const DefaultResourceData&) = default;
    DefaultResourceData& operator=(const DefaultResourceData&) = default;

    CurrenciesType Type() const noexcept { return _type; }
    int32_t Value() const noexcept { return _value; }

    // An entry of the defaults list may be the energy record.
    static const Platform::Json::TypeRegistry<DefaultResourceData>& JsonTypes();

private:
    CurrenciesType _type = CurrenciesType::None;
    int32_t _value = 0;

    MG_JSON_MEMBERS(DefaultResourceData, _type, _value)
};

// The energy resource: its starting amount and how it restores.
class LivesResourceData final : public DefaultResourceData {
public:
    MG_TYPE_NAME(LivesResourceData, "Veltrane.App");
    static constexpr std::string_view JsonTypeName = "Veltrane.App.LivesResourceData, Mossgate";

    using DefaultResourceData::DefaultResourceData;

    // Seconds to restore one energy.
    int32_t RestoreTimeSec = 1800;
    // Not read by the game.
    int32_t StartFromLevel = 12;
    int32_t MaxLivesCount = 5;

    MG_JSON_FRIEND;
    static constexpr auto JsonMembers() {
        return std::tuple_cat(Platform::Json::Access::Members<DefaultResourceData>(),
                              std::make_tuple(Platform::Json::Field("RestoreTimeSec", &LivesResourceData::RestoreTimeSec),
                                              Platform::Json::Field("StartFromLevel", &LivesResourceData::StartFromLevel),
                                              Platform::Json::Field("MaxLivesCount", &LivesResourceData::MaxLivesCount)));
    }
};

// Starting amounts of the currencies and the energy parameters.
class ResourcesConfig {
public:
    MG_TYPE_NAME(ResourcesConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "resources_config";

    LivesResourceData LivesData;

    // `currencyName` is a currency text ("coins"); an unknown text throws the vocabulary's
    // not-found error. Energy answers LivesData's value; any other kind the first entry of its
    // kind, or 0.
    Platform::Decimal GetDefaultResourceValue(std::string_view currencyName) const;

    const std::vector<std::shared_ptr<DefaultResourceData>>& DefaultResources() const noexcept { return _defaultResourceData; }

private:
    std::vector<std::shared_ptr<DefaultResourceData>> _defaultResourceData;

    MG_JSON_MEMBERS(ResourcesConfig, LivesData, _defaultResourceData)
};

} // namespace Veltrane::App
