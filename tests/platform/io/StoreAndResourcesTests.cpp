/*
 * Exercises a JSON-backed string store, a lookup of resource files by path without extension, and
 * a CSV parser. The store and resource tests work on files below the fixture's root, while the CSV
 * tests need only text in memory. Store tests load first, change entries in memory, flush, and
 * then open a second store over the same file to see what reached the disk. Resource tests lay out
 * a small tree with deliberate name clashes and one file outside the root, then ask for paths that
 * must or must not resolve.
 */
#include "IoTestSupport.h"

#include "platform/base/Exceptions.h"
#include "platform/io/Csv.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"

using namespace Platform;
namespace fs = std::filesystem;
using ::testing::ElementsAre;

class PreferenceStoreTest : public TempFolderTest {
protected:
    // Each call gives a separate store over the same file, so a later one sees only what an
    // earlier one flushed. The fixed clock makes the stamp in moved-aside file names predictable:
    // 2025-03-01 09:30:00 UTC becomes 20250301T093000Z.
    PreferenceStore MakeStore() {
        return PreferenceStore(root / "preferences.json", [] { return DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc); });
    }
};

TEST_F(PreferenceStoreTest, StringsUnderExactKeysSurviveAFlushAndReload) {
    PreferenceStore store = MakeStore();
    ASSERT_TRUE(store.Load());
    EXPECT_FALSE(store.Has("LivesSystemData"));
    store.Set("LivesSystemData", R"({"Lives":5})");
    store.Set("install_id", "abc");
    // Differs from the first key only in case. Keys are compared exactly, so both entries must
    // live side by side.
    store.Set("livessystemdata", "other");
    EXPECT_EQ(*store.Get("LivesSystemData"), R"({"Lives":5})");
    EXPECT_EQ(*store.Get("livessystemdata"), "other");
    EXPECT_TRUE(store.Delete("install_id"));
    EXPECT_FALSE(store.Delete("install_id"));
    EXPECT_FALSE(Files::FileExists(store.File())); // nothing on disk before Flush
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());

    PreferenceStore reloaded = MakeStore();
    ASSERT_TRUE(reloaded.Load());
    EXPECT_THAT(reloaded.Keys(), ElementsAre("LivesSystemData", "livessystemdata"));
    EXPECT_EQ(reloaded.GetOr("LivesSystemData", ""), R"({"Lives":5})");
    EXPECT_EQ(reloaded.GetOr("install_id", "none"), "none");
}

TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Cut-off text, a root that is not an object, and an object holding a number where a string
    // belongs all count as damage.
    for (const char* damaged : {"{\"a\": ", "[\"a\"]", "{\"a\": 5}"}) {
        SCOPED_TRACE(damaged);
        Write("preferences.json", damaged);
        PreferenceStore store = MakeStore();
        EXPECT_FALSE(store.Load());
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_FALSE(Files::FileExists(root / "preferences.json"));
        store.Set("k", "v");
        ASSERT_TRUE(store.Flush());
        PreferenceStore again = MakeStore();
        EXPECT_TRUE(again.Load());
        EXPECT_EQ(*again.Get("k"), "v");
        // Removes the good file so that the next round begins with only the moved-aside copies in
        // the folder.
        Files::DeleteFile(root / "preferences.json");
    }
    // The clock stands still, so all three rounds use the same stamp. The trailing wildcard admits
    // whatever keeps the names apart, and the count of 3 proves that no copy replaced an earlier
    // one.
    EXPECT_EQ(Files::ListFiles(root, "preferences.json.bad-20250301T093000Z*").size(), 3u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "moved aside"));
}

TEST_F(PreferenceStoreTest, AFailedFlushIsLoggedAndRetried) {
    // A plain file cannot also serve as a folder, so writing below it has to fail.
    Write("blocker", "a file where the folder should be");
    PreferenceStore store(root / "blocker" / "preferences.json");
    store.Set("k", "v");
    EXPECT_FALSE(store.Flush());
    // The change stays pending after the failure, so a later Flush still has something to write.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Cannot write the preferences"));
}

// ---------- resources ----------

class ResourcesTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Write("res/Levels/main/level_7.txt", "txt");
        Write("res/Levels/main/level_7.json", "{\"json\":1}");
        Write("res/Levels/main/level_7.backup.json", "backup");
        // The explicit length is needed because the zero byte would otherwise end the string after
        // two bytes.
        Write("res/Levels/main/level_8.bytes", std::string("\x01\x02\x00\x03", 4));
        Write("res/Materials/ScratchCard_DefaultBrush.mat", "brush");
        // Sits beside the resource root, so a path that climbs out of it would have a real file to
        // find.
        Write("secret.json", "outside");
    }
};

TEST_F(ResourcesTest, FindsByPathWithoutExtensionPreferringJson) {
    Resources res(root / "res");
    EXPECT_EQ(*res.LoadText("Levels/main/level_7"), "{\"json\":1}");
    // Only the last suffix is dropped: level_7.backup.json answers to level_7.backup and never
    // competes for level_7.
    EXPECT_EQ(*res.LoadText("Levels/main/level_7.backup"), "backup");
    EXPECT_EQ(*res.LoadText("Materials/ScratchCard_DefaultBrush"), "brush");
    const auto bytes = res.LoadBytes("Levels/main/level_8");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{1, 2, 0, 3}));
    // Once the .json is gone, the same Resources object must find the .txt, so it may not hold on
    // to its earlier answer.
    Files::DeleteFile(root / "res/Levels/main/level_7.json");
    EXPECT_EQ(*res.LoadText("Levels/main/level_7"), "txt");
    EXPECT_THAT(res.List("Levels/main"), ElementsAre("Levels/main/level_7", "Levels/main/level_7.backup", "Levels/main/level_8"));
}

TEST_F(ResourcesTest, MissingOrEscapingPathsFindNothing) {
    Resources res(root / "res");
    // Several of these would reach a real file if handed to the file system, such as the doubled
    // slash or the leading "./". They are refused all the same: a resource has one accepted
    // spelling.
    for (const char* path : {"Levels/main/level_9", "", "Levels", "../secret", "Levels/../../secret", "/secret", "Levels//main/level_7",
                             "Levels\\main\\level_7", "./Levels/main/level_7"}) {
        EXPECT_FALSE(res.LoadText(path)) << path;
        EXPECT_FALSE(res.LoadBytes(path)) << path;
    }
}

TEST_F(ResourcesTest, AMissingRootFindsNothing) {
    Resources res(root / "not-installed");
    EXPECT_FALSE(res.LoadText("Levels/main/level_7"));
    EXPECT_TRUE(res.List("Levels/main").empty());
}

// ---------- CSV ----------

TEST(Csv, Rfc4180Records) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> records;
    };
    // Each inner list is one record. Note the edge between the blank line, which yields a record
    // with one empty field, and the empty text, which yields no record.
    const Case cases[] = {
        {"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"crlf and no final break", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"empty fields", "a,,c\n,,\n", {{"a", "", "c"}, {"", "", ""}}},
        {"trailing comma", "a,", {{"a", ""}}},
        {"quoted comma and quote", "\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},
        {"quoted line breaks", "\"line1\r\nline2\",z\n", {{"line1\r\nline2", "z"}}},
        {"bom and utf8", "\xEF\xBB\xBFимя,цена\nмеч,10\n", {{"имя", "цена"}, {"меч", "10"}}},
        {"blank line is one empty record", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"empty quoted", "\"\",x\n", {{"", "x"}}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Csv::ParseRecords(c.text), c.records) << c.name;
    }
}

TEST(Csv, MalformedTextNamesTheLine) {
    try {
        Csv::ParseRecords("a,b\n\"open,\nstill open");
        ADD_FAILURE();
    } catch (const FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
    // After a closing quote only a comma, a line break or the end of the text may follow.
    EXPECT_THROW(Csv::ParseRecords("\"closed\"x,y\n"), FormatException);
}

TEST(Csv, HeaderRowNamesTheColumns) {
    const CsvTable table = Csv::Parse("id,name,price\n1,Sword,10\n2,Shield\n");
    EXPECT_THAT(table.header, ElementsAre("id", "name", "price"));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.Cell(0, "name"), "Sword");
    EXPECT_EQ(table.Cell(1, "price"), ""); // short row
    // An unknown column and a row past the end read as empty, just like a short row, so callers
    // cannot tell these cases from an empty field through Cell alone.
    EXPECT_EQ(table.Cell(0, "missing"), "");
    EXPECT_EQ(table.Cell(5, 0), "");
    EXPECT_EQ(*table.Column("price"), 2u);
}
