// Importing a 10 000-row tab (session grades: 18 abilities, grades in order); the goal is under
// 200 ms for the read and the conversion.
#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "gamedata/sheets/SheetTab.h"
#include "platform/base/EnumInfo.h"
#include "platform/io/Csv.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Row i takes ability i % abilities and grade i / abilities + 1, so the grades come in order for
// every ability. With 18 abilities, rows 0 to 17 are grade 1 and row 18 is the first ability's
// grade 2.
std::string GeneratedTab(int rows) {
    std::string text = "key,grade,cooldown_percent,title,description,value_1,value_2,value_3,value_4\n";
    const auto& members = Platform::Enums::Members<Veltrane::App::AbilityType>();
    const int abilities = static_cast<int>(std::size(members)) - 1; // "none" has no grades
    for (int i = 0; i < rows; ++i) {
        const auto& member = members[1 + i % abilities];
        const int grade = i / abilities + 1;
        // The tripled quotes are CSV escapes: the outer pair wraps the field and each doubled one
        // inside is a literal quote. The wrapping also keeps the comma in the description from
        // splitting it, so the row has the header's nine columns.
        text += std::string(*Platform::Enums::TextOf(member.value)) + "," + std::to_string(grade) +
                ",0.05,\"\"\"Grade\"\"\",\"\"\"+{damage}% damage, {count} more\"\"\",0.1,1,2,3\n";
    }
    return text;
}

void SheetImport(benchmark::State& state) {
    const std::string text = GeneratedTab(static_cast<int>(state.range(0)));
    // One config serves all passes, so from the second pass on the import writes into one already
    // filled.
    Veltrane::App::SessionUpgradeAbilitiesConfig config;
    for (auto _ : state) {
        const Platform::CsvTable table = Platform::Csv::Parse(text);
        const auto errors = Veltrane::App::SheetTab::Import(config, table, "session_upgrade_abilities");
        if (!errors.empty()) {
            state.SkipWithError(errors.front().c_str());
            break;
        }
        benchmark::DoNotOptimize(config.GetMaxGrade(Veltrane::App::AbilityType::Saw));
    }
}
BENCHMARK(SheetImport)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
