// `gamedata import` on a copy of the content's tabs.
#include "ConfigTestSupport.h"

#include "tools/gamedata/GameDataTool.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SheetImportTool : public ::testing::Test {
protected:
    GameDataTest::TempFolder temp;
    fs::path content = GameDataTest::CopyContent(temp.path);
    std::string out;
    std::string err;

    int Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--content", content.string()});
        std::ostringstream o, e;
        const int code = Mossgate::Tools::GameDataMain(args, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
    std::map<std::string, std::string> Configs() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(content / "configs")) {
            files[entry.path().filename().string()] = Platform::Files::TryReadText(entry.path()).value_or("");
        }
        return files;
    }
    void Replace(const std::string& tab, const std::string& from, const std::string& to) {
        const fs::path file = content / "sheets" / (tab + ".csv");
        std::string text = Platform::Files::TryReadText(file).value();
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Platform::Files::WriteText(file, text);
    }
};

TEST_F(SheetImportTool, TheContentsConfigsAreWhatItsTabsImportTo) {
    const auto before = Configs();
    ASSERT_EQ(Run({"import"}), 0) << err;
    EXPECT_EQ(Configs(), before);
    EXPECT_NE(out.find("guns_equipments_config.json unchanged"), std::string::npos) << out;

    ASSERT_EQ(Run({"configs"}), 0) << err;
    for (const char* line : {"TryGetConfig<FreezeDefaultConfig>(Freeze)\n  = Damage 10, Duration 3, Radius 2.5, Count 4, CooldownSec 18\n",
                             "GetMaxGrade(Saw)\n  = 3\n", "GetGunInMenuEquipmentViewPrefab(Gun01, -1)\n  = Equipment/Guns/gun_01\n",
                             "GetGunInMenuEquipmentViewPrefab(Gun01, 0)\n  = Equipment/Guns/gun_01_grade_1\n"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
}

TEST_F(SheetImportTool, ABadRowPrintsWhereItIsAndChangesNoFile) {
    Replace("guns_equipments", "gun_01,1,5,0.05,0.01,2,0.5,0.05,", "gun_01,1,5,0.05,0.01,2,0.5,soon,");
    Replace("talents_upgrade", "additional_damage,0,default", "accelerated_cooldown,0,default");
    // A valid change to another tab must not be written either.
    Replace("default_abilities", "freeze,18,", "freeze,19,");
    const auto before = Configs();

    EXPECT_EQ(Run({"import"}), 1);
    EXPECT_NE(err.find("guns_equipments:3:cooldown: Can't parse cooldown \n"), std::string::npos) << err;
    EXPECT_NE(err.find("talents_upgrade:2:key: The ability 'accelerated_cooldown' has no talent record.\n"), std::string::npos) << err;
    EXPECT_NE(err.find("no config was changed"), std::string::npos) << err;
    EXPECT_EQ(Configs(), before);
}

TEST_F(SheetImportTool, CheckFailsOnAStaleConfigAndImportKeepsWhatAuthorsSet) {
    Replace("guns_equipments", "gun_01,1,5,", "gun_01,1,7,");
    const auto before = Configs();
    EXPECT_EQ(Run({"import", "--check"}), 1);
    EXPECT_NE(err.find("guns_equipments_config.json is stale"), std::string::npos) << err;
    EXPECT_EQ(Configs(), before);

    ASSERT_EQ(Run({"import"}), 0) << err;
    EXPECT_NE(out.find("wrote guns_equipments_config.json"), std::string::npos) << out;
    const std::string guns = Configs().at("guns_equipments_config.json");
    EXPECT_NE(guns.find("\"PlusDamage\": 7"), std::string::npos);
    // The view templates no column sets survive the import.
    EXPECT_NE(guns.find("\"GunEquipmentViewPrefab\": \"Equipment/Guns/gun_01_grade_1\""), std::string::npos) << guns;
    EXPECT_NE(guns.find("\"GunViewPrefab\": \"Equipment/Guns/container\""), std::string::npos);
    EXPECT_EQ(Run({"import", "--check"}), 0) << err;
}

TEST_F(SheetImportTool, ATabNameThatLeavesTheSheetsFolderIsRefused) {
    const fs::path file = content / "configs" / "guns_equipments_config.json";
    std::string text = Platform::Files::TryReadText(file).value();
    text.replace(text.find("\"guns_equipments\""), 17, "\"../configs/x\"");
    Platform::Files::WriteText(file, text);
    EXPECT_EQ(Run({"import"}), 1);
    EXPECT_NE(err.find("$._tabName: \"../configs/x\" names no tab of the sheets folder"), std::string::npos) << err;
}

} // namespace
