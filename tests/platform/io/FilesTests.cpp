/*
 * Exercises the file helpers against real files, folders, links and pipes, and checks both what
 * each call returns and what is left on disk. A test builds its tree under the fixture's root with
 * Write, acts through Files or AtomicFileWriter, then reads the tree back, so later steps in a
 * test often rely on files left by earlier ones. The pattern and SafeNames tables need no folder
 * and use plain TEST. Moving aside, pruning and opening an owned file share one naming rule: a
 * displaced file keeps its name and gains a ".bad-" suffix with a UTC stamp.
 */
#include "IoTestSupport.h"

#include "platform/base/Clock.h"
#include "platform/io/IoException.h"
#include "platform/io/SafeNames.h"

#include <functional>
#include <set>

#include <fcntl.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;
namespace fs = std::filesystem;
using ::testing::ElementsAre;

using FilesTest = TempFolderTest;

// The two existence checks exclude each other: a folder is not a file, and a file is not a folder.
TEST_F(FilesTest, ExistsAndCreateFolders) {
    EXPECT_TRUE(Files::FolderExists(root));
    EXPECT_FALSE(Files::FileExists(root));
    Files::CreateFolders(root / "a" / "b" / "c");
    Files::CreateFolders(root / "a" / "b" / "c"); // again: fine
    EXPECT_TRUE(Files::FolderExists(root / "a" / "b" / "c"));
    Write("a/file.txt", "x");
    EXPECT_TRUE(Files::FileExists(root / "a" / "file.txt"));
    EXPECT_FALSE(Files::FolderExists(root / "a" / "file.txt"));
    // A file in the middle of the path cannot become a folder, so this must throw instead of
    // passing like the repeated call above.
    EXPECT_THROW(Files::CreateFolders(root / "a" / "file.txt" / "below"), IoException);
}

// The files are created out of order, so the sorted result cannot come from creation order.
// Sorting is by character code, which puts "A.json" before "a.json".
TEST_F(FilesTest, ListFilesIsSortedAndFilteredByPattern) {
    for (const char* name : {"b.json", "a.json", "c.txt", "a.json.bad-20250301T093000Z", "A.json"}) {
        Write(name, "{}");
    }
    // The name matches "*.json", so only the check for a regular file keeps this folder out of the
    // list.
    Files::CreateFolders(root / "folder.json");
    // The pattern has to cover the whole name, which is why the ".bad-" copy of a.json does not
    // count as "*.json".
    EXPECT_THAT(Names(Files::ListFiles(root, "*.json")), ElementsAre("A.json", "a.json", "b.json"));
    EXPECT_THAT(Names(Files::ListFiles(root)), ElementsAre("A.json", "a.json", "a.json.bad-20250301T093000Z", "b.json", "c.txt"));
    EXPECT_THAT(Names(Files::ListFiles(root, "?.txt")), ElementsAre("c.txt"));
    // A missing folder gives an empty list, not an exception.
    EXPECT_TRUE(Files::ListFiles(root / "missing").empty());
}

// In these patterns "*" takes any run of characters, also none, and "?" takes exactly one. "abcbc"
// against "a*bc" needs backtracking: stopping at the first "bc" leaves "bc" over, so the star must
// grow to take "bc" and let the pattern's own "bc" match the end.
TEST(FilesPattern, GlobTable) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"level_7.json", "*.json", true},
        {"level_7.json", "level_?.json", true},
        {"level_17.json", "level_?.json", false},
        {"abc", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"abc", "a*c", true},
        {"abcbc", "a*bc", true},
        {"abd", "a*c", false},
        {"x.json.tmp-1", "*.json", false},
        {"abc", "abc", true},
        {"abc", "ab", false},
    };
    for (const auto& [name, pattern, expected] : cases) {
        EXPECT_EQ(Files::MatchesPattern(name, pattern), expected) << name << " ~ " << pattern;
    }
}

// Two folders hold a GameData.json, so the result of FindFile depends on the listing order, which
// has to be the same on every run whatever order the file system returns.
TEST_F(FilesTest, SubfoldersAreListedParentsFirstAndFindFileTakesTheFirstInThatOrder) {
    Write("datas/z/GameData.json", "z");
    Write("datas/b/deep/GameData.json", "deep");
    Write("datas/b/x.txt", "");
    Files::CreateFolders(root / "datas" / "a");
    Files::CreateFolders(root / "datas" / "c" / "d");
    EXPECT_THAT(Names(Files::ListSubfoldersRecursive(root / "datas")),
                ElementsAre("datas/a", "datas/b", "datas/b/deep", "datas/c", "datas/c/d", "datas/z"));

    // The search reaches datas/b/deep before datas/z, although the file in z was written first and
    // lies less deep.
    auto found = Files::FindFile(root / "datas", "GameData.json");
    ASSERT_TRUE(found);
    EXPECT_EQ(Files::ReadText(*found), "deep");
    // The starting folder itself is searched before its subfolders, so the new top file now wins
    // over the deep one.
    Write("datas/GameData.json", "top");
    EXPECT_EQ(Files::ReadText(*Files::FindFile(root / "datas", "GameData.json")), "top");
    EXPECT_FALSE(Files::FindFile(root / "datas", "Missing.json"));
    // The file datas/b/x.txt exists, but FindFile takes a bare file name and does not accept a
    // path.
    EXPECT_FALSE(Files::FindFile(root / "datas", "b/x.txt"));
    EXPECT_FALSE(Files::FindFile(root / "nothing", "GameData.json"));
}

TEST_F(FilesTest, TextIsUtf8WithoutBomAndABomIsDroppedOnRead) {
    // Cyrillic letters and the two dashes take several bytes each in UTF-8, so a change of
    // encoding would show up in the byte comparison below.
    const std::string text = "Привет \u2011 \u2013 {\"a\":1}";
    Files::WriteText(root / "t.json", text);
    auto bytes = Files::ReadBytes(root / "t.json");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    // WriteText stores the text as given, BOM included. Only reading as text drops the mark, so
    // the raw size stays three bytes larger.
    Files::WriteText(root / "bom.json", "\xEF\xBB\xBF" + text);
    EXPECT_EQ(Files::ReadText(root / "bom.json"), text);
    EXPECT_EQ(Files::ReadBytes(root / "bom.json").size(), text.size() + 3);
    EXPECT_FALSE(Files::TryReadText(root / "missing.json"));
    EXPECT_THROW(Files::ReadText(root / "missing.json"), IoException);
    EXPECT_FALSE(Files::TryReadText(root)); // a folder is not a file
}

// Files a user names: a device, a pipe or a folder is refused at once (never read until it
// ends, never blocking on open), and a file over the cap is refused, also one that grows.
TEST_F(FilesTest, ReadRegularTextTakesRegularFilesUnderTheCapOnly) {
    // The BOM stands in a literal of its own because a hex escape takes as many hex digits as
    // follow it: joined to "frames", the "f" would become part of the last escape.
    Write("script.txt", std::string("\xEF\xBB\xBF") + "frames 1\n");
    EXPECT_EQ(Files::ReadRegularText(root / "script.txt", 100), "frames 1\n");
    // The cap counts the bytes on disk, not the text returned: 3 for the BOM and 9 for "frames 1"
    // with its line end make 12. The same file with a cap of 11 is refused in the table below.
    EXPECT_EQ(Files::ReadRegularText(root / "script.txt", 12), "frames 1\n") << "exactly the cap is fine";
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "zero-link");

    struct Case {
        fs::path path;
        size_t cap;
        const char* message;
    };
    // The first six entries have a cap of 1 MiB, so what refuses them is the kind of path and not
    // the size. The link is judged by the device it points to.
    const Case cases[] = {
        {"/dev/zero", 1u << 20, "not a regular file"},
        {"/dev/urandom", 1u << 20, "not a regular file"},
        {root / "zero-link", 1u << 20, "not a regular file"},
        {root / "pipe", 1u << 20, "not a regular file"},
        {root, 1u << 20, "it is a folder"},
        {root / "missing.txt", 1u << 20, "No such file"},
        {root / "script.txt", 11, "over 11 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            Files::ReadRegularText(c.path, c.cap);
            ADD_FAILURE() << "no error";
        } catch (const IoException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The message must also name the path, since the user who gave it has to see which
            // file was refused.
            EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
        }
    }
}

// The bool tells whether something was removed. A missing file or folder and a folder with content
// all give false without an exception.
TEST_F(FilesTest, DeleteFileAndEmptyFolders) {
    Write("f.txt", "1");
    EXPECT_TRUE(Files::DeleteFile(root / "f.txt"));
    EXPECT_FALSE(Files::DeleteFile(root / "f.txt"));

    Write("full/keep.txt", "1");
    Files::CreateFolders(root / "empty");
    EXPECT_FALSE(Files::DeleteEmptyFolder(root / "full"));
    EXPECT_TRUE(Files::DeleteEmptyFolder(root / "empty"));
    EXPECT_FALSE(Files::DeleteEmptyFolder(root / "empty"));
    EXPECT_TRUE(Files::FileExists(root / "full" / "keep.txt"));
}

// Folders have to be handled deepest first: b only becomes empty once c is gone, and a only after
// b.
TEST_F(FilesTest, RemoveEmptyFoldersTakesNestedEmptiesAndKeepsFoldersWithFiles) {
    Files::CreateFolders(root / "datas" / "a" / "b" / "c");
    Files::CreateFolders(root / "datas" / "old" / "empty");
    Write("datas/old/GameData.json", "{}");
    EXPECT_EQ(Files::RemoveEmptyFolders(root / "datas"), 4u); // a/b/c, a/b, a, old/empty
    EXPECT_THAT(Names(Files::ListSubfoldersRecursive(root / "datas")), ElementsAre("datas/old"));
    EXPECT_TRUE(Files::FolderExists(root / "datas"));
    Files::DeleteFile(root / "datas" / "old" / "GameData.json");
    // With the flag set the starting folder may go too: old is empty now, and removing it empties
    // datas, which makes 2.
    EXPECT_EQ(Files::RemoveEmptyFolders(root / "datas", true), 2u);
    EXPECT_FALSE(Files::FolderExists(root / "datas"));
}

// ---------- atomic replace ----------

TEST_F(FilesTest, ReplaceAtomicallyWritesNewAndReplacesOldLeavingNoTemporaryFile) {
    const auto target = root / "AppData.json";
    Files::ReplaceAtomically(target, "first");
    EXPECT_EQ(Files::ReadText(target), "first");
    Files::ReplaceAtomically(target, "second, longer than the first");
    EXPECT_EQ(Files::ReadText(target), "second, longer than the first");
    // Empty text is valid content: the result is a file of zero bytes, not a missing one.
    Files::ReplaceAtomically(target, "");
    EXPECT_EQ(Files::ReadText(target), "");
    EXPECT_THAT(Names(Files::ListFiles(root)), ElementsAre("AppData.json"));
}

// The exception leaves the block before the new text takes the target's place, so the writer's
// destructor has to remove the temporary file during unwinding.
TEST_F(FilesTest, AFailingWriterLeavesTheOldFileWholeAndRemovesItsTemporaryFile) {
    const auto target = root / "GameData.json";
    Files::ReplaceAtomically(target, "old content");
    fs::path temp;
    try {
        AtomicFileWriter writer(target);
        // The path is copied out because the writer no longer exists when the checks after the
        // block run.
        temp = writer.TempPath();
        writer.Write("new cont");
        // Shows that the temporary file was really on disk, without which its absence afterwards
        // would prove nothing.
        EXPECT_TRUE(Files::FileExists(temp));
        throw std::runtime_error("serializer failed half-way");
    } catch (const std::runtime_error&) {}
    EXPECT_FALSE(temp.empty());
    EXPECT_FALSE(Files::FileExists(temp));
    EXPECT_EQ(Files::ReadText(target), "old content");
    EXPECT_THAT(Names(Files::ListFiles(root)), ElementsAre("GameData.json"));
}

TEST_F(FilesTest, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    const auto target = root / "PlayerData.json";
    Files::ReplaceAtomically(target, "{\"Level\":3}");
    // A child process is needed because an exception would still run the writer's destructor, and
    // a crash does not.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The process dies between writing and renaming: no destructor, no cleanup.
        AtomicFileWriter writer(target);
        writer.Write("{\"Level\":4, \"half");
        ::_exit(0);
    }
    int status = 0;
    // Waiting for the child makes sure its writes are over before the parent looks at the folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(Files::ReadText(target), "{\"Level\":3}");
    // The dead writer's temporary file is left behind but never matches the target's name.
    EXPECT_THAT(Names(Files::ListFiles(root, "*.json")), ElementsAre("PlayerData.json"));
    EXPECT_EQ(*Files::FindFile(root, "PlayerData.json"), target);
}

TEST_F(FilesTest, ReplaceAtomicallyReportsFailureAndKeepsPermissions) {
    // The target's folder is not created on the way; when it is missing the call throws.
    EXPECT_THROW(Files::ReplaceAtomically(root / "missing-folder" / "x.json", "x"), IoException);

    const auto target = root / "private.json";
    Files::ReplaceAtomically(target, "a");
    ::chmod(target.c_str(), 0600);
    // A rename puts a new file in the old one's place, so the mode has to be carried over to it.
    // Otherwise a file private to its owner could become readable to others after a save.
    Files::ReplaceAtomically(target, "b");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    if (::geteuid() != 0) { // root ignores folder permissions
        fs::create_directories(root / "locked");
        Files::ReplaceAtomically(root / "locked" / "x.json", "old");
        ::chmod((root / "locked").c_str(), 0500);
        // With mode 0500 no entry can be created or renamed in the folder, so the replacement
        // fails. The folder gets its write bit back before the last check, and cleaning up needs
        // it as well.
        EXPECT_THROW(Files::ReplaceAtomically(root / "locked" / "x.json", "new"), IoException);
        ::chmod((root / "locked").c_str(), 0700);
        EXPECT_EQ(Files::ReadText(root / "locked" / "x.json"), "old");
    }
}

TEST_F(FilesTest, MoveAsideRenamesWithAUtcStampAndNeverOverwritesAnEarlierCopy) {
    const DateTime now(2025, 3, 1, 9, 30, 5, DateTimeKind::Utc);
    EXPECT_EQ(Files::AsideStamp(now), "20250301T093005Z");
    EXPECT_FALSE(Files::MoveAside(root / "none.json", now));

    // Many copies in one second: each gets a name of its own.
    std::set<std::string> names;
    // Each round writes the file anew because MoveAside took the previous one away. The time is
    // fixed, so the stamp is the same in every round and only the six characters after it can tell
    // the 40 names apart.
    for (int i = 0; i < 40; ++i) {
        Write("datas/GameData.json", "broken " + std::to_string(i));
        auto aside = Files::MoveAside(root / "datas" / "GameData.json", now);
        ASSERT_TRUE(aside);
        const std::string name = aside->filename().string();
        EXPECT_TRUE(name.starts_with("GameData.json.bad-20250301T093005Z-")) << name;
        EXPECT_EQ(name.size(), std::string("GameData.json.bad-20250301T093005Z-").size() + 6) << name;
        EXPECT_EQ(Files::ReadText(*aside), "broken " + std::to_string(i));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 40u);
    EXPECT_FALSE(Files::FileExists(root / "datas" / "GameData.json"));

    // Without a time: the real UTC time.
    Write("datas/GameData.json", "broken");
    // The clock may pass to the next second during the call, so the stamp is held between one
    // taken before and one taken after. The stamps have a fixed width of 16 characters, largest
    // unit first, so comparing them as text compares the times.
    const std::string before = Files::AsideStamp(SystemClock().UtcNow());
    auto real = Files::MoveAside(root / "datas" / "GameData.json");
    const std::string after = Files::AsideStamp(SystemClock().UtcNow());
    ASSERT_TRUE(real);
    const std::string stamp = real->filename().string().substr(std::string("GameData.json.bad-").size(), 16);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
}

// The age is read from the name, not from the file's own time: the files are all written here
// within moments, in an order unlike that of their stamps.
TEST_F(FilesTest, PruneAsideCopiesKeepsTheNewestByTheirStamp) {
    const char* copies[] = {
        "GameData.json.bad-20250301T093005Z-zzzzzz", "GameData.json.bad-20240101T120000Z",   // an older form
        "GameData.json.bad-20260101T000000Z-aaaaaa", "GameData.json.bad-20240101T120000Z-2", //
        "GameData.json.bad-20250101T000000Z-mmmmmm",
    };
    for (const char* name : copies) {
        Write(std::string("datas/") + name, name);
    }
    Write("datas/GameData.json", "live");
    Write("datas/Other.json.bad-20200101T000000Z-aaaaaa", "another section");
    // There are five copies, so a limit of five removes nothing. The live file and the copy of
    // Other.json do not count towards it.
    EXPECT_TRUE(Files::PruneAsideCopies(root / "datas" / "GameData.json", 5).empty());
    // The stamps of 2026 and of March 2025 are the two newest and stay. The call returns the three
    // it removed, among them the names with no suffix or a short one.
    EXPECT_THAT(Names(Files::PruneAsideCopies(root / "datas" / "GameData.json", 2)),
                ::testing::UnorderedElementsAre("datas/GameData.json.bad-20240101T120000Z", "datas/GameData.json.bad-20240101T120000Z-2",
                                                "datas/GameData.json.bad-20250101T000000Z-mmmmmm"));
    EXPECT_THAT(Names(Files::ListFiles(root / "datas")),
                ElementsAre("datas/GameData.json", "datas/GameData.json.bad-20250301T093005Z-zzzzzz",
                            "datas/GameData.json.bad-20260101T000000Z-aaaaaa", "datas/Other.json.bad-20200101T000000Z-aaaaaa"));
}

// ---------- safe names ----------

TEST(SafeNames, NameTable) {
    // Letters outside ASCII and spaces pass; separators, control characters and ".." anywhere in
    // the name do not. The name with a zero byte is built with its length, because a plain literal
    // would end at the "a". The default limit is 128, and 129 is refused.
    const std::pair<std::string, bool> cases[] = {
        {"main", true},
        {"loop pack", true},
        {"уровни", true},
        {"level_7.json", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a..b", false},
        {"../etc", false},
        {"a/b", false},
        {"a\\b", false},
        {"/abs", false},
        {std::string("a\0b", 3), false},
        {"tab\tname", false},
        {std::string(128, 'x'), true},
        {std::string(129, 'x'), false},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(SafeNames::IsSafeName(name), expected) << name;
    }
    EXPECT_FALSE(SafeNames::IsSafeName("abcdef", 5));
    EXPECT_EQ(*SafeNames::Combine("/data/levels", "main"), fs::path("/data/levels/main"));
    // Combine checks the name first and gives no path at all for a refused one, so the caller must
    // test the result before using it.
    EXPECT_FALSE(SafeNames::Combine("/data/levels", "../secrets"));
}

// A hash is exactly eight hex digits in either case. "0123abcg", "../../x1" and "0123 abc" have
// the right length, so the characters have to be checked too.
TEST(SafeNames, LevelHashTable) {
    const std::pair<const char*, bool> cases[] = {
        {"0123abcd", true},  {"DEADBEEF", true},  {"0123abc", false}, {"0123abcde", false},
        {"0123abcg", false}, {"../../x1", false}, {"", false},        {"0123 abc", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(SafeNames::IsLevelHash(text), expected) << text;
    }
}

TEST_F(FilesTest, AFileWrittenInPlaceNeverFollowsALinkOutOfItsFolder) {
    // What stands where the game appends: each is moved aside and the outside file stays as it was.
    fs::create_directories(root / "outside");
    Write("outside/passwd", "root:x:0:0\n");
    // Each plant function puts one obstacle at the path where the log file is expected.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
    } cases[] = {
        {"a symbolic link", [&](const fs::path& p) { fs::create_symlink(root / "outside" / "passwd", p); }},
        {"a second name of the file", [&](const fs::path& p) { fs::create_hard_link(root / "outside" / "passwd", p); }},
        {"a dangling link", [&](const fs::path& p) { fs::create_symlink(root / "outside" / "none", p); }},
        {"a folder", [&](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a pipe", [&](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts from an empty data folder, so the count of moved copies at the end
        // belongs to this case alone. Removing a link does not touch what it points to.
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        const fs::path file = root / "data" / "log.txt";
        c.plant(file);
        // The obstacle has to go before the file is opened for writing: a link would lead the
        // write outside, and a pipe without a reader could block the open.
        const int fd = Files::OpenOwned(file, O_WRONLY | O_APPEND);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "mine\n", 5), 5);
        ::close(fd);
        EXPECT_EQ(Files::ReadText(file), "mine\n");
        // For the hard link this is the check that matters: both names share one content, so a
        // write through either would show here.
        EXPECT_EQ(Files::ReadText(root / "outside" / "passwd"), "root:x:0:0\n");
        // Following the dangling link while creating the file would have made this one outside the
        // folder.
        EXPECT_FALSE(fs::exists(root / "outside" / "none"));
        size_t aside = 0;
        for (const auto& entry : fs::directory_iterator(root / "data")) {
            aside += entry.path().filename().string().starts_with("log.txt.bad-") ? 1 : 0;
        }
        EXPECT_EQ(aside, 1u);
    }
    // A plain file of its own is opened as it is, and appended to.
    const int fd = Files::OpenOwned(root / "data" / "log.txt", O_WRONLY | O_APPEND);
    ASSERT_EQ(::write(fd, "more\n", 5), 5);
    ::close(fd);
    EXPECT_EQ(Files::ReadText(root / "data" / "log.txt"), "mine\nmore\n");
    // Nothing stands in the way of a plain file, so there is no moved copy to report.
    EXPECT_FALSE(Files::ClaimOwned(root / "data" / "log.txt"));

    // A folder of the record that is a link to one outside is refused, and nothing lands there.
    fs::create_directory_symlink(root / "outside", root / "data" / "sdk");
    // Here the link is a folder above the file, not the file itself. It is not moved aside; the
    // call throws.
    EXPECT_THROW(Files::OpenOwned(root / "data" / "sdk" / "calls.jsonl", O_WRONLY | O_APPEND), IoException);
    EXPECT_FALSE(fs::exists(root / "outside" / "calls.jsonl"));
}
