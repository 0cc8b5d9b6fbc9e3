/*
 * Turns the CSV tabs of a content folder into JSON configs and level files in two phases. Importer
 * first builds every output text in memory and queues it as a Pending, beside a flag saying
 * whether it differs from the file on disk. Each problem goes to the error stream and sets one
 * shared failure flag. ImportSheets asks for that flag once every tab has run, and only then
 * writes, removes or, in check mode, just reports. PackLevelsTab extends the level import with the
 * finish_wave column, marking the unit entry that a row has just added.
 */
#include "tools/gamedata/SheetImport.h"

#include "economy/InGamePurchaseProductsConfig.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/sheets/LevelsConfig.h"
#include "gamedata/sheets/SheetCells.h"
#include "gamedata/sheets/SheetTab.h"
#include "platform/io/Csv.h"
#include "platform/io/Files.h"
#include "platform/io/SafeNames.h"
#include "platform/json/Json.h"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Mossgate::Tools {

void PackLevelsTab::DeserializeFromTableRow(const Veltrane::App::SheetRow& row) {
    using Veltrane::App::SheetCell;
    using Veltrane::App::SheetCells;
    // Read before the row changes anything: a refused row leaves no unit behind.
    const SheetCell* cell = SheetCells::Find(row, "finish_wave");
    // An absent or unusable cell short-circuits to false, so the value is read only through a
    // usable cell. The match is exact: "True" is neither "false" nor "true" and is refused.
    const bool finishWave = SheetCells::IsUsable(cell) && cell->Value != "false";
    if (finishWave && cell->Value != "true") {
        SheetCells::Fail("finish_wave", "Can't parse finish_wave " + cell->Value);
    }
    // The base class does not report which level it appended to, so the unit counts are taken
    // before and after the call and compared.
    const std::vector<size_t> before = Shape();
    LevelsConfig::DeserializeFromTableRow(row);
    if (!finishWave) {
        return;
    }
    // The entry this row appended is the last one of the only level whose count changed.
    const std::vector<size_t> after = Shape();
    // Counts of {3, 2} turning into {3, 3} differ at index 1, the second level. When they turn
    // into {3, 2, 1}, index 2 lies past the old list, so the row opened a new level. The size test
    // must come first, as it keeps before[at] in range.
    size_t at = 0;
    for (auto& group : LevelGroupSettingsList) {
        for (auto& level : group.LevelsData) {
            if (at >= before.size() || before[at] != after[at]) {
                level.UnitSettings.back()->IsFinishWave = true;
                return;
            }
            ++at;
        }
    }
}

// Groups are flattened: levels with 3 and 2 units in one group and 4 in the next give {3, 2, 4}.
// DeserializeFromTableRow counts its index through the same nested loops, so both must keep the
// same order.
std::vector<size_t> PackLevelsTab::Shape() const {
    std::vector<size_t> counts;
    for (const auto& group : LevelGroupSettingsList) {
        for (const auto& level : group.LevelsData) {
            counts.push_back(level.UnitSettings.size());
        }
    }
    return counts;
}

namespace {

using namespace Veltrane::App;
namespace fs = std::filesystem;

// The authoring-time face-material lookup: <content>/sheets/face_materials.csv, "name,key".
std::map<std::string, std::string, std::less<>> ReadMaterialTable(const fs::path& sheets) {
    // A missing file or a missing column yields an empty table, and a name listed twice keeps its
    // last key. The transparent std::less<> lets the lookup search by string_view without building
    // a string.
    std::map<std::string, std::string, std::less<>> table;
    const fs::path file = sheets / "face_materials.csv";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return table;
    }
    const auto csv = Platform::Csv::ReadFile(file);
    const auto name = csv.Column("name");
    const auto key = csv.Column("key");
    for (size_t row = 0; name && key && row < csv.rows.size(); ++row) {
        table[csv.Cell(row, *name)] = csv.Cell(row, *key);
    }
    return table;
}

// One planned change to the disk. ImportSheets carries it out after all tabs have succeeded.
struct Pending {
    fs::path file;
    std::string text;
    bool changed = false;
    // A level file past the pack's new last level: removed, never left for the loader to find.
    bool remove = false;
};

// Collects results and errors across all tabs without touching the disk itself. A failing tab
// queues nothing, yet the later tabs still run, so one run reports the problems of them all.
class Importer {
public:
    Importer(fs::path content, std::ostream& err) : _content(std::move(content)), _err(err) {
        _materials = ReadMaterialTable(_content / "sheets");
    }

    // Imports one config type: loads its current JSON, finds the CSV through the tab name in it,
    // applies the rows to a copy and queues the resulting text. Each failure reports its error and
    // returns before anything is queued.
    template <class T>
    void Tab() {
        const fs::path file = _content / "configs" / GameConfigs::FileName(T::AssetName);
        // Without a config file the default-constructed object stands, and its own _tabName picks
        // the sheet. A file that exists but does not parse ends the tab instead, so its authored
        // values are not replaced by defaults.
        T previous;
        bool hadPrevious = false;
        if (auto text = Platform::Files::TryReadText(file)) {
            try {
                Platform::Json::Populate(previous, *text);
                hadPrevious = true;
            } catch (const std::exception& e) {
                Error(GameConfigs::FileName(T::AssetName) + ": " + e.what());
                return;
            }
        }
        // The tab's name comes from a file: it must stay a file of the sheets folder.
        const std::string tab = previous._tabName;
        const auto csvFile = Platform::SafeNames::Combine(_content / "sheets", tab + ".csv");
        if (tab.empty() || !csvFile) {
            Error(GameConfigs::FileName(T::AssetName) + ": $._tabName: \"" + tab + "\" names no tab of the sheets folder");
            return;
        }
        Platform::CsvTable csv;
        try {
            csv = Platform::Csv::ReadFile(*csvFile);
        } catch (const std::exception& e) {
            Error(tab + ": " + e.what());
            return;
        }
        // The import works on a copy because KeepAuthored needs the earlier values unchanged
        // further down.
        T config = previous;
        if constexpr (std::is_same_v<T, CharactersEquipmentsConfig>) {
            // The lookup holds this importer's address and reads _materials at call time, so the
            // config must not outlive the importer.
            config.FaceMaterialLookup = [this](std::string_view name) {
                const auto it = _materials.find(name);
                if (it == _materials.end()) {
                    throw Platform::ArgumentException("No face material named '" + std::string(name) + "' in face_materials.csv.");
                }
                return MaterialKey(it->second);
            };
        }
        const auto errors = SheetTab::Import(config, csv, tab);
        for (const auto& line : errors) {
            Error(line);
        }
        if (!errors.empty()) {
            return;
        }
        // Only config types that offer KeepAuthored compile this step. It is skipped when no
        // earlier file was read, since there are then no authored values to carry over.
        if constexpr (requires { config.KeepAuthored(previous); }) {
            if (hadPrevious) {
                config.KeepAuthored(previous);
            }
        }
        Platform::Json::WriteOptions options;
        options.indented = true;
        Pending pending{file, Platform::Json::ToText(config, options) + "\n"};
        const auto existing = Platform::Files::TryReadText(file);
        // The comparison is on the exact text, so a file with the same values but other spacing,
        // or without the final newline, counts as changed.
        pending.changed = !existing || *existing != pending.text;
        _pending.push_back(std::move(pending));
    }

    // A pack's tab is optional: without <pack>.csv the pack's files are left as they are.
    void LevelsTab(LevelsPacksType packType) {
        // The enum member's text names the CSV, the level folder and the prefix of the index file
        // alike.
        const std::string pack(*Platform::Enums::TextOf(packType));
        const fs::path csvFile = _content / "sheets" / (pack + ".csv");
        std::error_code ec;
        if (!fs::is_regular_file(csvFile, ec)) {
            return;
        }
        const std::string unitsName = GameConfigs::FileName(UnitsConfig::AssetName);
        // The level config below only points at these units, so they are declared before it and
        // outlive it.
        UnitsConfig units;
        Platform::CsvTable csv;
        try {
            Platform::Json::Populate(units, Platform::Files::ReadText(_content / "configs" / unitsName));
            csv = Platform::Csv::ReadFile(csvFile);
        } catch (const std::exception& e) {
            Error(pack + ": " + e.what());
            return;
        }
        PackLevelsTab config;
        config.UnitsConfig = &units;
        config.LevelsPacksType = packType;
        const auto errors = SheetTab::Import(config, csv, pack);
        for (const auto& line : errors) {
            Error(line);
        }
        if (!errors.empty()) {
            return;
        }
        const fs::path folder = _content / "resources" / "Levels" / pack;
        const fs::path indexFile = folder / (pack + "_levels_groups_info.json");
        // The version is authored in the pack's index; a new pack starts at 1.0.0.
        std::string version = "1.0.0";
        if (auto text = Platform::Files::TryReadText(indexFile)) {
            try {
                // An index that does not parse stops the pack, so an authored version is not
                // silently reset to 1.0.0.
                version = Veltrane::Core::LevelsGroupsInfo::Parse(*text).Version;
            } catch (const std::exception& e) {
                Error(indexFile.filename().string() + ": " + e.what());
                return;
            }
        }
        LevelPackFiles files;
        try {
            files = config.ToPack(version);
        } catch (const std::exception& e) {
            Error(pack + ": " + e.what());
            return;
        }
        // Level files are numbered from 0 without gaps, which the search for leftovers below
        // relies on.
        for (size_t i = 0; i < files.LevelTexts.size(); ++i) {
            Add(folder / ("level_" + std::to_string(i) + ".json"), files.LevelTexts[i]);
        }
        Add(indexFile, files.GroupsInfo.ToJson());
        // With 3 levels now and 5 files on disk, level_3.json and level_4.json are queued for
        // removal and the search ends at level_5.json, the first number not found.
        for (size_t i = files.LevelTexts.size();; ++i) {
            const fs::path extra = folder / ("level_" + std::to_string(i) + ".json");
            if (!fs::exists(extra, ec)) {
                break;
            }
            // Marked as changed too, so that check mode reports the leftover file as stale.
            _pending.push_back(Pending{extra, {}, true, true});
        }
    }

    bool Failed() const { return _failed; }
    const std::vector<Pending>& Results() const { return _pending; }

private:
    // Queues a level or index file; one that does not exist yet counts as changed.
    void Add(fs::path file, std::string text) {
        Pending pending{std::move(file), std::move(text)};
        const auto existing = Platform::Files::TryReadText(pending.file);
        pending.changed = !existing || *existing != pending.text;
        _pending.push_back(std::move(pending));
    }

    // The flag is never reset, so a single reported line makes the whole run fail.
    void Error(const std::string& line) {
        _err << line << "\n";
        _failed = true;
    }

    fs::path _content;
    std::ostream& _err;
    std::map<std::string, std::string, std::less<>> _materials;
    std::vector<Pending> _pending;
    bool _failed = false;
};

} // namespace

int ImportSheets(const fs::path& content, bool check, std::ostream& out, std::ostream& err) {
    Importer importer(content, err);
    importer.Tab<DefaultAbilitiesConfig>();
    importer.Tab<SessionUpgradeAbilitiesConfig>();
    importer.Tab<TalentsUpgradeConfig>();
    importer.Tab<UpgradeSupportAbilitiesConfig>();
    importer.Tab<GunsEquipmentsConfig>();
    importer.Tab<CharactersEquipmentsConfig>();
    importer.Tab<InGamePurchaseProductsConfig>();
    for (const auto& member : Platform::EnumInfo<LevelsPacksType>::Members) {
        importer.LevelsTab(member.value);
    }
    // This test must stay ahead of the loop below: it is what keeps a failed run from changing
    // some files and not others.
    if (importer.Failed()) {
        err << "gamedata: import failed; no config was changed\n";
        return 1;
    }
    int code = 0;
    for (const auto& pending : importer.Results()) {
        const std::string name = pending.file.filename().string();
        // Check mode is tested first, so neither the removal nor the write can be reached in it.
        // The loop goes on after a stale file, so all of them are listed.
        if (check) {
            if (pending.changed) {
                err << name << " is stale: run `gamedata import`\n";
                code = 1;
            } else {
                out << name << " is up to date\n";
            }
        } else if (pending.remove) {
            fs::remove(pending.file);
            out << "removed " << name << "\n";
        } else if (pending.changed) {
            // A new pack has no level folder yet, and it must exist before the file is written.
            fs::create_directories(pending.file.parent_path());
            Platform::Files::WriteText(pending.file, pending.text);
            out << "wrote " << name << "\n";
        } else {
            out << name << " unchanged\n";
        }
    }
    return code;
}

} // namespace Mossgate::Tools
