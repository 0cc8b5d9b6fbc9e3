/*
 * Checks a saved pack against its groups index and, if no fault turns up, copies it into a game
 * data folder with each level file named by its hash. An interrupted save is settled first, then
 * the index is read, then its hashes are walked in order beside the numbered level files. Faults
 * in levels are gathered so that one run reports them together, and they stop the export before
 * its first write. The result is 0 on success and 1 otherwise, with errors on err, and warnings
 * and the summary on out.
 */
#include "leveleditor/PackExport.h"

#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsGroupsInfo.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "leveleditor/LevelsPackFiles.h"
#include "leveleditor/SaveLoadUtils.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/crypto/Sha256.h"
#include "platform/io/Files.h"

#include <set>
#include <string>
#include <vector>

namespace LevelEditor::Scripts::Core::Utils {

namespace fs = std::filesystem;
using LevelsSelectorSection::LevelInfoes::LevelsPackFiles;

int ExportPack(const fs::path& packFolder, const fs::path& dataFolder, std::ostream& out, std::ostream& err) {
    std::vector<std::string> faults;
    if (Platform::Files::FolderExists(dataFolder / "datas")) {
        // Saved progress counts levels by the index it was played with.
        err << "The data folder " << dataFolder.string() << " holds saved games (datas/); export into a fresh folder\n";
        return 1;
    }
    // A save cut off between its renames is finished or undone first, as the editor's Open does.
    fs::path folder = packFolder.lexically_normal();
    // A path with a trailing separator has an empty file name: "packs/main/" becomes "packs/main"
    // here, so that the name below is "main" and the parent "packs".
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    const std::string name = folder.filename().string();
    // Either folder is a sign of an unfinished save. This comes before the pack folder is
    // examined, since recovery may change what is there.
    if (Platform::Files::FolderExists(SaveLoadUtils::StagingFolder(folder.parent_path(), name)) ||
        Platform::Files::FolderExists(SaveLoadUtils::ReplacedFolder(folder.parent_path(), name))) {
        try {
            SaveLoadUtils::RecoverInterruptedSave(folder.parent_path(), name);
        } catch (...) {
            err << packFolder.string() << ": a cut-off save could not be finished: " << Platform::Describe(std::current_exception())
                << "\n";
            return 1;
        }
    }
    Veltrane::App::LevelsPacksType packType{};
    // The pack type comes from the index found in the folder, so the folder may have any name.
    if (!Platform::Files::FolderExists(packFolder) || !LevelsPackFiles::TryGetCurrentPackGroupsPath(packFolder, packType)) {
        err << packFolder.string() << ": no groups index of a pack (main or loop)\n";
        return 1;
    }
    const std::string pack(*Platform::Enums::TextOf(packType));
    const std::string indexName = Veltrane::Core::LevelsProviderServant::GroupsInfoFileName(pack);
    std::string indexText;
    Veltrane::Core::LevelsGroupsInfo index;
    try {
        // The text is kept beside the parsed index, because the export writes it out exactly as
        // read.
        indexText = Platform::Files::ReadRegularText(packFolder / indexName, Veltrane::Core::LevelsGroupsInfo::MaxTextBytes);
        index = Veltrane::Core::LevelsGroupsInfo::Parse(indexText);
    } catch (...) {
        err << pack << ": " << indexName << ": " << Platform::Describe(std::current_exception()) << "\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> levels; // hash, text
    std::vector<std::string> warnings;
    std::set<std::string> hashes;
    // Counts levels across groups: with groups of 2 and 3, the second group starts at 2. It picks
    // the level's file and goes into its hash.
    int32_t flat = 0;
    for (const auto& group : index.LevelsGroups) {
        for (const auto& hash : group) {
            const std::string file = SaveLoadUtils::LevelFileName(static_cast<size_t>(flat));
            // Hashes become file names in the target, so two equal ones would land on the same
            // file.
            if (!hashes.insert(hash).second) {
                faults.push_back(pack + ": the hash " + hash + " stands twice in the groups index");
            }
            try {
                std::string text = Platform::Files::ReadRegularText(packFolder / file, Veltrane::App::LevelData::MaxTextBytes);
                // Parsing serves the checks only, and a text that fails it becomes a fault through
                // the catch below. The file's own text is what gets hashed and exported.
                const auto level = Veltrane::App::LevelData::Parse(text);
                const std::string actual = Platform::Sha256::LevelHash(text, flat);
                if (actual != hash) {
                    faults.push_back(pack + ": " + file + " hashes to " + actual + ", the index says " + hash);
                }
                if (level.SpawnDelayRanges.empty()) {
                    warnings.push_back(file + ": no pacing: a unit every 2 s");
                }
                if (level.LevelExperienceData.IsDefault()) {
                    warnings.push_back(file + ": no experience data: no level-ups");
                }
                for (const auto& entry : level.UnitSettings) {
                    // The battle spawns neither kind; it drops their entries with a warning of its own.
                    if (entry && (entry->UnitType == Veltrane::App::UnitType::WombOfEnemies ||
                                  entry->UnitType == Veltrane::App::UnitType::ShowMan)) {
                        warnings.push_back(file + ": " + std::to_string(entry->Count) + " " +
                                           std::string(*Platform::Enums::NameOf(entry->UnitType)) +
                                           " left out: the game never spawns that kind");
                    }
                }
                // Moved only now, after the hash has been computed from the text.
                levels.emplace_back(hash, std::move(text));
            } catch (...) {
                faults.push_back(pack + ": " + file + ": " + Platform::Describe(std::current_exception()));
            }
            // Outside the try block, so a level that fails still uses up its number and the ones
            // after it are matched with the right files.
            ++flat;
        }
    }
    // After the loop flat equals the number of hashes: with 5 of them the files for 0 to 4 are
    // accounted for, and one for 5 means the index falls short.
    if (Platform::Files::FileExists(packFolder / SaveLoadUtils::LevelFileName(static_cast<size_t>(flat)))) {
        faults.push_back(pack + ": " + SaveLoadUtils::LevelFileName(static_cast<size_t>(flat)) +
                         " and after stand in no group of the index");
    }
    if (!faults.empty()) {
        for (const auto& fault : faults) {
            err << fault << "\n";
        }
        err << faults.size() << " fault(s); nothing was written\n";
        return 1;
    }
    const fs::path target = dataFolder / "levels" / pack;
    try {
        Platform::Files::CreateFolders(target);
        for (const auto& [hash, text] : levels) {
            // If a write fails partway, the new level files may already be there, but the index in
            // the target is still the earlier one or none.
            Platform::Files::ReplaceAtomically(target / (hash + ".json"), text);
        }
        // The index last: the game reads no hash before its file is there.
        Platform::Files::ReplaceAtomically(target / indexName, indexText);
    } catch (...) {
        err << "The export into " << target.string() << " failed: " << Platform::Describe(std::current_exception()) << "\n";
        return 1;
    }
    // Printed only after a successful export; when there are faults, the warnings are not shown.
    for (const auto& warning : warnings) {
        out << "warning: " << warning << "\n";
    }
    out << "Exported " << levels.size() << " levels in " << index.LevelsGroups.size() << " groups of the pack " << pack << " (version "
        << index.Version << ") to " << target.string() << "\n";
    return 0;
}

} // namespace LevelEditor::Scripts::Core::Utils
