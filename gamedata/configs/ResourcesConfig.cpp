/*
 * Tells the JSON reader which classes an entry of the defaults list may be, and finds a currency's
 * starting amount from its text.
 */
#include "gamedata/configs/ResourcesConfig.h"

#include "core/util/EnumExtension.h"

namespace Veltrane::App {

const Platform::Json::TypeRegistry<DefaultResourceData>& DefaultResourceData::JsonTypes() {
    // Built on the first call and shared by later ones.
    static const Platform::Json::TypeRegistry<DefaultResourceData> registry{
        Platform::Json::TypeRegistry<DefaultResourceData>::Of<DefaultResourceData>("Veltrane.App.DefaultResourceData, Mossgate"),
        Platform::Json::TypeRegistry<DefaultResourceData>::Of<LivesResourceData>(LivesResourceData::JsonTypeName),
    };
    return registry;
}

Platform::Decimal ResourcesConfig::GetDefaultResourceValue(std::string_view currencyName) const {
    const CurrenciesType type = Core::EnumExtension::GetEnumFromString<CurrenciesType>(currencyName);
    if (type == CurrenciesType::Energy) {
        return LivesData.Value();
    }
    // Entries are pointers and may be null. An Energy entry in this list is never consulted,
    // because the branch above has already answered.
    for (const auto& entry : _defaultResourceData) {
        if (entry && entry->Type() == type) {
            return entry->Value();
        }
    }
    return 0;
}

} // namespace Veltrane::App
