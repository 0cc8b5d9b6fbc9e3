#include "leveleditor/LevelsPackFiles.h"

#include "core/data/DataHelper.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "leveleditor/SaveLoadUtils.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/crypto/Sha256.h"
#include "platform/io/Files.h"

#include <unordered_map>

namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes {

namespace fs = std::filesystem;
using Utils = Scripts::Core::Utils::SaveLoadUtils;

std::string LevelsPackFiles::ComputeSha256Hash(std::string_view rawData) { return Platform::Sha256::HashHex(rawData).substr(0, 8); }

bool LevelsPackFiles::TryGetLevelHash(std::string& hash, std::string_view levelText, int32_t levelIndex) {
    hash = Platform::Sha256::LevelHash(levelText, levelIndex);
    return !hash.empty();
}

bool LevelsPackFiles::TryGetLevelGroup(std::string_view groupText, std::string_view caption, int32_t& value) {
    if (auto parsed = Platform::ParseInt32(groupText)) {
        value = std::max(*parsed, 0);
        return true;
    }
    value = 0;
    Platform::Log::Error("Wrong group number on " + std::string(caption));
    return false;
}

Veltrane::Core::LevelsGroupsInfo LevelsPackFiles::BuildGroupsInfo(const std::vector<LevelRow>& rows,
                                                                  const std::vector<std::string>& levelTexts, std::string version) {
    std::vector<std::vector<std::string>> groups;
    std::unordered_map<std::string, size_t> seen;
    int32_t previous = 0;
    for (size_t p = 0; p < rows.size(); ++p) {
        int32_t group = 0;
        if (!TryGetLevelGroup(rows[p].groupText, "Level_" + std::to_string(p + 1), group)) {
            Platform::Log::Error("Error Cant find group number " + std::to_string(group));
        }
        if (groups.empty() || group != previous) {
            groups.emplace_back();
        }
        std::string hash;
        if (!TryGetLevelHash(hash, levelTexts[p], static_cast<int32_t>(p))) {
            Platform::Log::Error("Error Cant get hash level " + std::to_string(p + 1));
        }
        if (auto [at, fresh] = seen.emplace(hash, p); !fresh) {
            throw Platform::ArgumentException("Levels " + std::to_string(at->second + 1) + " and " + std::to_string(p + 1) +
                                              " have one hash " + hash + "; the game would play the first for both");
        }
        groups.back().push_back(std::move(hash));
        previous = group;
    }
    return Veltrane::Core::LevelsGroupsInfo(std::move(groups), std::move(version));
}

std::vector<std::string> LevelsPackFiles::FillLevelsGroup(const Veltrane::Core::LevelsGroupsInfo& info, std::vector<LevelRow>& rows,
                                                          const std::vector<std::string>& levelTexts) {
    std::vector<std::string> warnings;
    size_t row = 0;
    for (size_t g = 0; g < info.LevelsGroups.size() && row < rows.size(); ++g) {
        for (const auto& hash : info.LevelsGroups[g]) {
            if (row >= rows.size()) {
                break;
            }
            rows[row].groupText = std::to_string(g + 1);
            if (row < levelTexts.size()) {
                std::string own;
                TryGetLevelHash(own, levelTexts[row], static_cast<int32_t>(row));
                if (own != hash) {
                    warnings.push_back("Level " + std::to_string(row + 1) + " has the hash " + own + ", its index says " + hash);
                }
            }
            ++row;
        }
    }
    return warnings;
}

bool LevelsPackFiles::TryGetCurrentPackGroupsPath(const fs::path& levelGroupFolderPath, Veltrane::App::LevelsPacksType& packType) {
    packType = Veltrane::App::LevelsPacksType::Main;
    for (const auto& file : Platform::Files::ListFiles(levelGroupFolderPath)) {
        const std::string name = file.filename().string();
        const size_t at = name.find(Utils::GroupsInfoSuffix);
        if (at == std::string::npos) {
            continue;
        }
        const std::string pack = name.substr(0, at) + name.substr(at + Utils::GroupsInfoSuffix.size());
        if (auto member = Platform::Enums::FromText<Veltrane::App::LevelsPacksType>(pack)) {
            packType = *member;
            return true;
        }
        Platform::Log::Error("The groups index " + name + " names no pack");
        return false;
    }
    Platform::Log::Error("Can't Find LevelsGroup");
    return false;
}

OpenedPack LevelsPackFiles::Open(const fs::path& root, std::string_view directoryName) {
    Utils::RequireSafeName(directoryName, "The pack folder");
    Utils::RecoverInterruptedSave(root, directoryName);
    const fs::path folder = root / std::string(directoryName);
    OpenedPack opened;
    const std::vector<std::string> texts = Utils::GetLevelsTextFromDirectory(folder).value_or(std::vector<std::string>{});
    opened.rows.reserve(texts.size());
    for (const auto& text : texts) {
        opened.rows.push_back(LevelRow{Veltrane::App::LevelData::Parse(text), "1"});
    }
    opened.hasGroupsInfo = TryGetCurrentPackGroupsPath(folder, opened.packType);
    if (!opened.hasGroupsInfo) {
        opened.warnings.emplace_back("Can't Find LevelsGroup");
        return opened;
    }
    const std::string packText(*Platform::Enums::TextOf(opened.packType));
    const fs::path indexPath = folder / Veltrane::Core::LevelsProviderServant::GroupsInfoFileName(packText);
    Veltrane::Core::LevelsGroupsInfo info;
    try {
        info = Veltrane::Core::LevelsGroupsInfo::Parse(
            Platform::Files::ReadRegularText(indexPath, Veltrane::Core::LevelsGroupsInfo::MaxTextBytes));
    } catch (...) {
        throw Platform::FormatException("The groups index " + indexPath.filename().string() +
                                        " can't be read: " + Platform::Describe(std::current_exception()));
    }
    opened.version = info.Version;
    for (auto& warning : FillLevelsGroup(info, opened.rows, texts)) {
        Platform::Log::Warning(warning);
        opened.warnings.push_back(std::move(warning));
    }
    return opened;
}

void LevelsPackFiles::Save(const std::vector<LevelRow>& rows, const fs::path& root, std::string_view directoryName,
                           std::string_view packName, std::string version) {
    Utils::RequireSafeName(directoryName, "The pack folder");
    Utils::RequireSafeName(packName, "The pack name");
    Scripts::Core::Utils::PackFiles pack;
    pack.levelTexts.reserve(rows.size());
    for (const auto& row : rows) {
        pack.levelTexts.push_back(Veltrane::Core::DataHelper::SerializeToJson(row.level));
    }
    pack.groupsInfoText = BuildGroupsInfo(rows, pack.levelTexts, std::move(version)).ToJson();
    pack.groupsInfoFileName = Veltrane::Core::LevelsProviderServant::GroupsInfoFileName(packName);
    Utils::SavePack(root, directoryName, pack);
}

} // namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes
