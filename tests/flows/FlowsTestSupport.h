#pragma once

// What the level-end flows' tests share: the currencies' icon records.

#include "gamedata/configs/IconsConfig.h"
#include "platform/json/Json.h"

#include <vector>

namespace FlowsTests {

// Every currency the battle pays, with its icon (energy and revives have none).
inline std::vector<Veltrane::App::CurrenciesIconConfig> CurrencyIcons() {
    Veltrane::App::IconsConfig icons;
    Platform::Json::Populate(icons, R"({"CurrenciesIconConfigs":[
        {"CurrenciesType":100,"BaseIcon":"Icons/Currencies/coins"},
        {"CurrenciesType":101,"BaseIcon":"Icons/Currencies/diamonds"},
        {"CurrenciesType":102,"BaseIcon":"Icons/Currencies/experience"},
        {"CurrenciesType":103,"BaseIcon":"Icons/Currencies/scrolls"},
        {"CurrenciesType":500,"BaseIcon":"Icons/Currencies/player_experience"}]})");
    return icons.CurrenciesIconConfigs;
}

} // namespace FlowsTests
