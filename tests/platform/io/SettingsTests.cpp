/*
 * Checks how Settings layers its values and where DataFolder places the game's files. Defaults
 * come first, then the settings file, then the command line, and a later layer replaces a value
 * only if the new one fits the type of the default. The tests read the values back through the
 * typed getters and look in the fixture's log for the warnings. The DataFolder tests also change
 * the working directory and the environment, which belong to the whole process, and put them back
 * at the end.
 */
#include "IoTestSupport.h"

#include "platform/io/DataFolder.h"
#include "platform/io/Settings.h"

using namespace Platform;
namespace fs = std::filesystem;

class SettingsTest : public TempFolderTest {
protected:
    // The type of each default matters as much as its value: it decides what a later layer may put
    // there. That is why fps is spelled as an int64_t and volume as a double.
    Settings MakeSettings() {
        return Settings{
            {"save_key", std::string("0123456789abcdef0123456789abcdef")}, {"fps", int64_t{60}}, {"volume", 0.5}, {"logging", true}};
    }
};

TEST_F(SettingsTest, DefaultsThenFileThenCommandLine) {
    Write("settings.json", R"({"fps": 30, "volume": 0.25, "logging": false, "extra": "kept"})");
    Settings settings = MakeSettings();
    EXPECT_EQ(settings.GetInt("fps"), 60);
    ASSERT_TRUE(settings.LoadFile(root / "settings.json"));
    EXPECT_EQ(settings.GetInt("fps"), 30);
    EXPECT_DOUBLE_EQ(settings.GetDouble("volume"), 0.25);
    EXPECT_FALSE(settings.GetBool("logging"));
    EXPECT_EQ(settings.GetString("extra"), "kept");

    // "True" shows that the case of a bool does not matter. new_key has no default and so no type:
    // it is kept as text and converted when read, as 7 or as "7".
    const std::vector<std::string> args = {"fps=144", "logging=True", "new_key=7"};
    settings.ApplyCommandLine(args);
    EXPECT_EQ(settings.GetInt("fps"), 144);
    EXPECT_TRUE(settings.GetBool("logging"));
    EXPECT_EQ(settings.GetInt("new_key"), 7);
    EXPECT_EQ(settings.GetString("new_key"), "7");
    // The command line does not name volume, so the value from the file stays, just as save_key
    // keeps its default through both layers.
    EXPECT_DOUBLE_EQ(settings.GetDouble("volume"), 0.25);
    EXPECT_EQ(settings.GetString("save_key"), "0123456789abcdef0123456789abcdef");
    // IsDefined asks for a declared default, Has for any value, so the two differ for new_key.
    EXPECT_TRUE(settings.IsDefined("fps"));
    EXPECT_FALSE(settings.IsDefined("new_key"));
    EXPECT_TRUE(settings.Has("new_key"));
}

TEST_F(SettingsTest, BadValuesAreLoggedWithoutTheValueAndTheValueBelowStays) {
    Settings settings = MakeSettings();
    settings.ApplyOverrides({{"fps", "sixty"}, {"volume", "NaN"}, {"logging", "maybe"}, {"save_key", "0.5"}});
    EXPECT_EQ(settings.GetInt("fps"), 60);
    EXPECT_DOUBLE_EQ(settings.GetDouble("volume"), 0.5);
    EXPECT_TRUE(settings.GetBool("logging"));
    // A text setting takes any text.
    EXPECT_EQ(settings.GetString("save_key"), "0.5");
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Setting 'fps' from command line is not a whole number"));
    // The warning names the key and the source but not the value, because a setting can hold a
    // secret such as save_key.
    EXPECT_FALSE(log->Contains("sixty"));

    // JSON values bring their own type: 2.5 is no whole number, and the number 12345 is not taken
    // for a text setting. Both keep what they had, and for save_key that is the override from
    // above.
    settings.ApplyJson(nlohmann::ordered_json::parse(R"({"fps": 2.5, "save_key": 12345})"), "settings.json");
    EXPECT_EQ(settings.GetInt("fps"), 60);
    EXPECT_EQ(settings.GetString("save_key"), "0.5");
    EXPECT_FALSE(log->Contains("12345"));
}

TEST_F(SettingsTest, TypedReadsOfUnknownKeysUseTheFallback) {
    Settings settings;
    settings.Set("text", "abc", "test");
    settings.Set("big", "9999999999", "test");
    EXPECT_EQ(settings.GetInt("text", 5), 5);
    EXPECT_EQ(settings.GetInt("missing", 9), 9);
    EXPECT_EQ(settings.GetInt64("big"), 9999999999);
    // 9999999999 fits 64 bits but is above 2147483647, the largest 32-bit int, so the fallback
    // comes back and not a cut-off number.
    EXPECT_EQ(settings.GetInt("big", 3), 3);
    EXPECT_TRUE(settings.GetBool("missing", true));
    EXPECT_EQ(settings.GetString("missing", "dflt"), "dflt");
}

TEST_F(SettingsTest, MissingOrDamagedFilesChangeNothing) {
    Settings settings = MakeSettings();
    // A missing file is normal, as on a first start, and counts as success. Only a file that
    // exists but cannot be used gives false.
    EXPECT_TRUE(settings.LoadFile(root / "settings.json"));
    Write("settings.json", "{ not json");
    EXPECT_FALSE(settings.LoadFile(root / "settings.json"));
    // This is valid JSON, but an array has no keys to take settings from.
    Write("settings.json", "[1, 2]");
    EXPECT_FALSE(settings.LoadFile(root / "settings.json"));
    EXPECT_EQ(settings.GetInt("fps"), 60);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "is not a JSON object"));
}

TEST_F(SettingsTest, CommandLineItemsWithoutKeyValueFormAreSkipped) {
    Settings settings = MakeSettings();
    // "fps" has no equals sign and "=3" has no key. Each is logged once, which gives the count of
    // 2, and the item after them is still applied.
    const std::vector<std::string> args = {"fps", "=3", "volume=1"};
    settings.ApplyCommandLine(args);
    EXPECT_EQ(settings.GetInt("fps"), 60);
    EXPECT_DOUBLE_EQ(settings.GetDouble("volume"), 1.0);
    EXPECT_EQ(log->Count(), 2u);
}

TEST_F(SettingsTest, DataFolderLayout) {
    const DataFolder folder = DataFolder::Resolve((root / "game").string());
    EXPECT_EQ(folder.Root(), root / "game");
    EXPECT_EQ(folder.Datas(), root / "game" / "datas");
    EXPECT_EQ(folder.Levels(), root / "game" / "levels");
    EXPECT_EQ(folder.SettingsFile(), root / "game" / "settings.json");
    folder.EnsureCreated();
    EXPECT_TRUE(Files::FolderExists(folder.Datas()));
    EXPECT_TRUE(Files::FolderExists(folder.Levels()));
}

TEST_F(SettingsTest, TheFileSystemRootIsNoDataFolder) {
    // Only asked, never created: a broken check would make game folders in the real root.
    for (const char* path : {"/", "//", "/tmp/..", "/./", "/tmp/../.."}) {
        EXPECT_TRUE(DataFolder::IsFileSystemRoot(path)) << path;
    }
    // The answer must also work for a path that does not exist yet, as a data folder does before
    // it is first created.
    for (const fs::path& path : {root, root / "not-yet" / "made", fs::path("/tmp")}) {
        EXPECT_FALSE(DataFolder::IsFileSystemRoot(path)) << path;
    }
    const fs::path here = fs::current_path();
    // Relative paths depend on the working directory: from here "." is the root, while "game" is a
    // folder below it. The checks are EXPECT, not ASSERT, so a failure still reaches the line that
    // restores the directory.
    fs::current_path("/");
    EXPECT_TRUE(DataFolder::IsFileSystemRoot("."));
    EXPECT_FALSE(DataFolder::IsFileSystemRoot("game"));
    fs::current_path(here);
}

TEST(DataFolderDefault, FollowsXdgDataHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because the pointers from getenv may no longer hold them after setenv.
    // The pointers are later only tested for null, which tells an unset variable from an empty
    // one.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DataFolder::Resolve(std::nullopt).Root(), fs::path("/xdg/data/mossgate"));
    // An empty path counts as none given and leads to the default folder.
    EXPECT_EQ(DataFolder::Resolve(std::string()).Root(), fs::path("/xdg/data/mossgate"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // The XDG rules accept absolute paths only, so a relative one is treated as if the variable
    // were not set.
    EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/player/.local/share/mossgate"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/player/.local/share/mossgate"));

    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}
