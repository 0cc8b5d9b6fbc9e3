/*
 * Plays whole starts of the game's data against a real folder and uses the save tool to look at
 * the files from outside. Most tests follow one path: a first GameStart or a direct write prepares
 * the files, something is changed on disk or on the clock, and another GameStart shows what the
 * game makes of it. The folder, clock, log and settings come from the shared fixture. Starts that
 * only prepare files mostly sit in a block of their own, so they are gone before the next one
 * begins.
 */
#include "GameStartHarness.h"

#include "tools/savedata/SaveDataTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace GameDataTest;
using DataTest::DataFolderTest;
using Veltrane::Core::CryptoUtils;
namespace fs = std::filesystem;

namespace {

class GameStartTest : public DataFolderTest {
protected:
    // Runs the tool; returns its exit code and fills out/err.
    int Tool(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr) {
        std::ostringstream o, e;
        const int code = Mossgate::Tools::SaveDataMain(args, o, e);
        // Either pointer may be null when a test cares only about the exit code. A string that is
        // given is overwritten, so one pair can serve several calls.
        if (out) *out = o.str();
        if (err) *err = e.str();
        return code;
    }
    // The section as the tool shows it.
    Platform::Json::Value Shown(const std::string& section) {
        // Going through the tool means that the file must also be readable to someone outside the
        // game, not just to the code that wrote it.
        std::string out, err;
        EXPECT_EQ(Tool({"decrypt", File(section).string()}, &out, &err), 0) << err;
        return Platform::Json::Parse(out);
    }
};

} // namespace

TEST_F(GameStartTest, TwoStartsOnAnEmptyDataFolder) {
    {
        // This start ends with its block, so the checks after it see the files a finished start
        // leaves behind.
        GameStart start;
        start.Run(Settings());
        ASSERT_TRUE(start.Loaded());
        for (const auto& servant : start.servants) {
            EXPECT_EQ(servant->State(), Veltrane::Core::ServantState::Ready) << servant->Name();
        }
        EXPECT_EQ(start.game->MainLevelsCompleted, 0);
        EXPECT_EQ(start.game->CurrentLevelNumber(), 1);
        EXPECT_FALSE(start.progress->CurrentStage.has_value());
        EXPECT_FALSE(start.progress->IsHaveProgress());
    }
    // The whole listing is compared, so a stray temporary or set-aside file would fail as well as
    // a missing section.
    EXPECT_EQ(Names(Datas()), SectionFiles());
    for (const auto& name : SectionFiles()) {
        const std::string text = Read(Datas() / name);
        EXPECT_TRUE(CryptoUtils::LooksLikeBase64(text)) << name;
        // The text must be one unbroken line, without even a line break at the end.
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << name;
    }
    const auto first = Shown("AppData");
    EXPECT_EQ(first["Session"]["Value"], 0);
    EXPECT_EQ(first["FirstOpen"], "2025-03-01T09:30:00Z");
    EXPECT_EQ(Shown("GameData")["MainLevelsCompleted"], 0);

    // Moves the clock so that a FirstOpen written anew at the second start would differ from the
    // first one.
    clock.Advance(Platform::TimeSpan::FromDays(1));
    {
        GameStart start;
        start.Run(Settings());
        ASSERT_TRUE(start.Loaded());
        // Sessions count from 0: the first start leaves 0 and the second makes it 1.
        EXPECT_EQ(start.app->Session.Value(), 1);
    }
    const auto second = Shown("AppData");
    EXPECT_EQ(second["Session"]["Value"], 1);
    EXPECT_EQ(second["FirstOpen"], first["FirstOpen"]);
    EXPECT_EQ(Names(Datas()), SectionFiles());
}

TEST_F(GameStartTest, TheToolEnciphersEditedJsonBackForTheGame) {
    {
        GameStart start;
        start.Run(Settings());
    }
    // The edited copy is kept next to the section folder and not inside it, where a start would
    // come across it.
    const fs::path edited = root / "GameData.edited.json";
    ASSERT_EQ(Tool({"decrypt", File("GameData").string(), "--out", edited.string()}), 0);
    auto json = Platform::Json::Parse(Read(edited));
    // Four levels won must come back as current level 5, which shows that the game read the edited
    // file and did not fall back to its defaults.
    json["MainLevelsCompleted"] = 4;
    Write(edited, Platform::Json::Dump(json, true));
    ASSERT_EQ(Tool({"encrypt", edited.string(), File("GameData").string()}), 0);
    EXPECT_TRUE(CryptoUtils::LooksLikeBase64(Read(File("GameData"))));

    GameStart start;
    start.Run(Settings());
    EXPECT_EQ(start.game->MainLevelsCompleted, 4);
    EXPECT_EQ(start.game->CurrentLevelNumber(), 5);
}

TEST_F(GameStartTest, TheToolFindsTheKeyOfTheDataFolder) {
    const std::string key = "Mossgate-test-key-of-32-chars!!!";
    // The tool learns the key from this file, while the game is given the same key through its
    // settings object. Both must agree for the file to open.
    Write(root / "settings.json", R"({"save_key":")" + key + R"("})");
    auto settings = Settings();
    settings->saveKey = key;
    {
        GameStart start;
        start.Run(settings);
    }
    std::string out, err;
    // From the folder above "datas", then from --data-dir, then from --key.
    ASSERT_EQ(Tool({"decrypt", File("AppData").string()}, &out, &err), 0) << err;
    EXPECT_EQ(Platform::Json::Parse(out)["Session"]["Value"], 0);
    // The copy lies outside "datas", so the calls below name the data folder or the key
    // themselves.
    const fs::path copy = root / "elsewhere" / "AppData.json";
    fs::create_directories(copy.parent_path());
    fs::copy_file(File("AppData"), copy);
    EXPECT_EQ(Tool({"decrypt", copy.string(), "--data-dir", root.string()}), 0);
    EXPECT_EQ(Tool({"decrypt", copy.string(), "--key", key}), 0);
    // The wrong key fails and says so, without showing any key.
    EXPECT_EQ(Tool({"decrypt", copy.string(), "--key", std::string(CryptoUtils::DefaultKeyText)}, &out, &err), 1);
    EXPECT_NE(err.find("does not decipher"), std::string::npos);
    // The message goes to a terminal or a log, so the key that was tried must not be repeated in
    // it.
    EXPECT_EQ(err.find(CryptoUtils::DefaultKeyText), std::string::npos);
    // Bad arguments.
    EXPECT_EQ(Tool({"decrypt", copy.string(), "--key", "short"}, &out, &err), 2);
    EXPECT_EQ(err.find("short"), std::string::npos);
    EXPECT_EQ(Tool({"scramble", copy.string()}), 2);
    EXPECT_EQ(Tool({}), 2);
    // The arguments are in order here and only the file is absent, so the result is 1 and not 2.
    EXPECT_EQ(Tool({"decrypt", (root / "missing.json").string(), "--data-dir", root.string()}), 1);
}

// One wrong key in about 256 leaves a valid padding: the noise it deciphers to is still the
// wrong key, not a file without JSON.
TEST_F(GameStartTest, AWrongKeyWhosePaddingHoldsIsStillAWrongKey) {
    const std::string right = "Mossgate-test-key-of-32-chars!!!";
    const std::string wrong = "Another-test-key-of-32-chars!!!!";
    std::string cipher;
    // Trying again helps only because encrypting the same text gives a different cipher each time.
    // At about one chance in 256, 5000 tries bring some 20 hits on average, and the odds of none
    // at all are a few in a billion.
    for (int i = 0; i < 5000 && cipher.empty(); ++i) {
        std::string candidate = CryptoUtils::Encrypt(std::string(R"({"Session":{"Value":0}})"), CryptoUtils::KeyBytes(right));
        try {
            // The deciphered noise is thrown away. Getting past this call without an exception is
            // the sign that the padding held, and only then is the candidate kept.
            CryptoUtils::Decrypt(candidate, CryptoUtils::KeyBytes(wrong));
            cipher = candidate;
        } catch (const std::exception&) {}
    }
    ASSERT_FALSE(cipher.empty()) << "no padding held in 5000 tries";
    const fs::path file = root / "lucky.json";
    Write(file, cipher);
    std::string out, err;
    EXPECT_EQ(Tool({"decrypt", file.string(), "--key", wrong}, &out, &err), 1);
    EXPECT_NE(err.find("does not decipher"), std::string::npos) << err;
    // The right key still opens the same file, so the failure above came from the key and not from
    // the file.
    EXPECT_EQ(Tool({"decrypt", file.string(), "--key", right}, &out, &err), 0) << err;
}

// Devices and pipes would be read for ever (or block); a file larger than the game would read is
// refused too. Each fails at once with the reason, for both commands.
TEST_F(GameStartTest, TheToolReadsOnlyRegularFilesUnderTheSectionCap) {
    const fs::path big = root / "big.json";
    {
        // The block closes the stream, so the full length is on disk before the tool looks at the
        // file.
        std::ofstream out(big);
        // One byte over the cap, the smallest size that must be refused. The cap itself is the
        // 33554432 bytes named in the expected message.
        out << std::string(Veltrane::Core::DataSettings::MaxFileSize + 1, ' ');
    }
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const std::string target = (root / "out.json").string();
    const Case cases[] = {
        {{"decrypt", "/dev/urandom", "--data-dir", root.string()}, "not a regular file"},
        {{"decrypt", "/dev/zero", "--data-dir", root.string()}, "not a regular file"},
        {{"decrypt", root.string(), "--data-dir", root.string()}, "it is a folder"},
        {{"decrypt", big.string(), "--data-dir", root.string()}, "over 33554432 bytes"},
        {{"encrypt", "/dev/zero", target, "--data-dir", root.string()}, "not a regular file"},
        {{"encrypt", big.string(), target, "--data-dir", root.string()}, "over 33554432 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::string out, err;
        EXPECT_EQ(Tool(c.args, &out, &err), 1);
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // Nothing may reach the output before the refusal, not even a first part of the file.
        EXPECT_TRUE(out.empty());
    }
    // The refused encrypt commands must not leave an empty or partial target behind.
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(GameStartTest, PlainJsonFilesAreReadAsTheyAre) {
    // Only some of the fields are given. Those left out keep the values of a new section.
    Write(File("GameData"), R"({"MainLevelsCompleted":7,"SpeedUpBought":{"Value":true}})");
    Write(File("LevelProgressData"), "{\n  \"CurrentStage\": 2,\n  \"ElapsedTime\": 31.5\n}\n");
    std::string out;
    ASSERT_EQ(Tool({"decrypt", File("GameData").string()}, &out), 0);
    EXPECT_EQ(Platform::Json::Parse(out)["MainLevelsCompleted"], 7);

    GameStart start;
    start.Run(Settings());
    EXPECT_EQ(start.game->MainLevelsCompleted, 7);
    EXPECT_TRUE(start.game->SpeedUpBought.Value());
    EXPECT_EQ(start.progress->CurrentStage, 2);
    EXPECT_TRUE(start.progress->IsHaveProgress());
    // The load has also rewritten the file: what went in as plain JSON is now enciphered, and the
    // values survive the change.
    EXPECT_TRUE(CryptoUtils::LooksLikeBase64(Read(File("GameData"))));
    EXPECT_EQ(Shown("LevelProgressData")["ElapsedTime"], 31.5);
}

TEST_F(GameStartTest, ADamagedGameDataStartsFromDefaultsAndTheOtherSectionsKeepTheirValues) {
    const std::string otherKey = "0123456789abcdef0123456789ABCDEF";
    struct Case {
        const char* name;
        // A plain function pointer, which a lambda can become only if it captures nothing. That is
        // why the other key is passed in as an argument.
        std::string (*damage)(const std::string& good, const std::string& otherKey);
    };
    const std::vector<Case> cases = {
        {"garbage", [](const std::string&, const std::string&) { return std::string("\x89PNG\r\n\x1a\n garbage \xff\xfe"); }},
        {"truncated", [](const std::string& good, const std::string&) { return good.substr(0, good.size() * 2 / 3); }},
        {"wrong key",
         [](const std::string&, const std::string& key) {
             // Valid JSON under a foreign key. Its 5 differs from both the saved 2 and the default
             // 0, so the final check can tell which of the three was loaded.
             return CryptoUtils::Encrypt(R"({"MainLevelsCompleted":5})", CryptoUtils::KeyBytes(key));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with an empty folder, so files set aside by the case before cannot be
        // found by this one.
        fs::remove_all(Datas());
        {
            GameStart start;
            start.Run(Settings());
            // Raising the level asks for its own save, while the fields set directly below need an
            // explicit Save.
            start.game->IncreaseLevelNumber();
            start.game->IncreaseLevelNumber();
            start.progress->CurrentStage = 2;
            start.progress->ElapsedTime = 12.25f;
            start.progress->Save();
            start.player->DefaultTalentsProgress.SetValue(3);
            start.player->Save();
        }
        // Makes sure the good file really holds 2 before it is damaged. Otherwise the 0 expected
        // later would prove nothing.
        EXPECT_EQ(Shown("GameData")["MainLevelsCompleted"], 2);
        const std::string damaged = c.damage(Read(File("GameData")), otherKey);
        Write(File("GameData"), damaged);
        // Drops the messages of the first start, so whatever is found below was logged by the
        // start that met the damaged file.
        log->Clear();

        GameStart start;
        start.Run(Settings());
        ASSERT_TRUE(start.Loaded());
        EXPECT_TRUE(log->Contains(Platform::LogLevel::Error, ""));
        const fs::path aside = Aside("GameData");
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(log->Contains(Platform::LogLevel::Warning, aside.filename().string()));
        // The damaged bytes are kept exactly as they were under another name, so nothing of the
        // player's file is lost.
        EXPECT_EQ(Read(aside), damaged);
        EXPECT_TRUE(start.game->IsReady());
        EXPECT_EQ(start.game->MainLevelsCompleted, 0);
        // The defaults must be on disk too, not just in memory, so the next start finds a readable
        // file.
        EXPECT_EQ(Shown("GameData")["MainLevelsCompleted"], 0);
        // The others keep their values.
        EXPECT_EQ(start.app->Session.Value(), 1);
        EXPECT_EQ(start.progress->CurrentStage, 2);
        EXPECT_EQ(start.progress->ElapsedTime, 12.25f);
        EXPECT_EQ(start.player->DefaultTalentsProgress.Value(), 3);
        EXPECT_EQ(Shown("LevelProgressData")["CurrentStage"], 2);
    }
}

TEST_F(GameStartTest, AFileFoundOnlyInASubfolderIsReadAndWrittenAtTheTopLevel) {
    // Enciphered without naming a key, unlike the calls in the tests above that pass one.
    const std::string old = CryptoUtils::Encrypt(R"({"MainLevelsCompleted":3})");
    Write(Datas() / "old" / "GameData.json", old);
    fs::create_directories(Datas() / "empty");
    fs::create_directories(Datas() / "a" / "b");

    GameStart start;
    start.Run(Settings());
    EXPECT_EQ(start.game->MainLevelsCompleted, 3);
    EXPECT_EQ(Shown("GameData")["MainLevelsCompleted"], 3);
    // The old copy stays; empty folders go (a parent listed before its empty child stays).
    EXPECT_EQ(Read(Datas() / "old" / "GameData.json"), old);
    EXPECT_FALSE(fs::exists(Datas() / "empty"));
    EXPECT_FALSE(fs::exists(Datas() / "a" / "b"));
    EXPECT_TRUE(fs::exists(Datas() / "a"));

    // From now on the top-level file is the one read.
    start.game->IncreaseLevelNumber();
    // The copy in "old" still says 3 and the top-level file now says 4, so the value read tells
    // which of the two was used.
    GameStart next;
    next.Run(Settings());
    EXPECT_EQ(next.game->MainLevelsCompleted, 4);
}

// An end time that is not after the present counts as over, so "ending now" is cleared like one a
// second past. A bought speed-up is the exception and keeps its end time even three hours later.
TEST_F(GameStartTest, ATimedSpeedUpThatHasEndedIsClearedAtLoad) {
    using Platform::TimeSpan;
    struct Case {
        const char* name;
        TimeSpan endFromNow;
        bool bought;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"one second ahead", TimeSpan::FromSeconds(1), false, true},
        {"ended", TimeSpan::FromSeconds(-1), false, false},
        {"ending now", TimeSpan::Zero(), false, false},
        {"ended but bought", TimeSpan::FromHours(-3), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Datas());
        {
            GameStart start;
            start.Run(Settings());
            // The test's clock is not moved between the two starts, so the distance set here is
            // the same when the second one loads.
            start.game->SpeedUpEndTime = Now() + c.endFromNow;
            start.game->SpeedUpBought.SetValue(c.bought);
            start.game->Save();
        }
        GameStart start;
        start.Run(Settings());
        EXPECT_EQ(start.game->SpeedUpEndTime.has_value(), c.kept);
        // Checked in the file as well: a clearing that stayed in memory would leave the old end
        // time on disk.
        EXPECT_EQ(Shown("GameData")["SpeedUpEndTime"].is_null(), !c.kept);
    }
}
