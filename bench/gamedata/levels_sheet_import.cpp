// A 10 000-row levels tab: CSV text to rows, rows to levels, levels to pack files.
// Goal: under 200 ms in a Release build.

#include "gamedata/sheets/LevelsConfig.h"
#include "gamedata/sheets/SheetTab.h"
#include "platform/base/LogService.h"
#include "platform/io/Csv.h"
#include "platform/json/Json.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Veltrane::App;

// 500 levels in 50 groups, 20 unit rows each; the level-wide cells on each level's first row.
std::string LevelsTab() {
    std::string text = "key,level,levels_group,wave,spawn_delay_ranges,density,level_experience_data,abilities_weights,"
                       "ability_action_type_weights,unit_type,skin_type,count,speed,damage,health\n";
    for (int row = 0; row < 10'000; ++row) {
        const int level = row / 20;
        text += "r" + std::to_string(row) + ",";
        if (row % 20 == 0) {
            text += std::to_string(level) + "," + std::to_string(level / 10) +
                    ",0,\"2, 1.5, 1.2\",\"2,3,4\",(2; 0.25; 1.1; 15),"
                    "freeze:10|saw:3,(3; 7),";
        } else {
            text += ",," + std::to_string(row % 20 / 5) + ",,,,,,";
        }
        text += "default,skin_1,4,1.25,5,20\n";
    }
    return text;
}

void BM_ImportLevelsTab10000Rows(benchmark::State& state) {
    Platform::LogService log; // no sinks: nothing is measured but the import
    Platform::LogService::Scope scope{log};
    UnitsConfig units;
    Platform::Json::Populate(units, R"({"DefaultUnitSettings": [{"SkinType": 1}]})");
    const std::string text = LevelsTab();
    for (auto _ : state) {
        LevelsConfig config;
        config.UnitsConfig = &units;
        const auto errors = SheetTab::Import(config, Platform::Csv::Parse(text), "main");
        if (!errors.empty()) {
            state.SkipWithError(errors.front().c_str());
            return;
        }
        benchmark::DoNotOptimize(config.ToPack("1.0.0"));
    }
}
BENCHMARK(BM_ImportLevelsTab10000Rows)->Unit(benchmark::kMillisecond);

} // namespace
