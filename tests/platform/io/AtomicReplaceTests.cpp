// The atomic replacement flushes the new file's data before it renames it over the old one, so
// a power cut after the rename never leaves an empty or torn file in its place.
#include "IoTestSupport.h"

#include "platform/io/FileSystemCalls.h"
#include "platform/io/IoException.h"

#include <cerrno>
#include <string>
#include <vector>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// The system's calls, recorded; a flush can be made to fail.
class RecordedCalls final : public FileSystemCalls {
public:
    std::vector<std::string> calls;
    bool failSync = false;

    ssize_t Write(int fd, const void* data, size_t size) override {
        calls.push_back("write " + std::to_string(fd));
        return FileSystemCalls::Write(fd, data, size);
    }
    int Sync(int fd) override {
        calls.push_back("sync " + std::to_string(fd));
        if (failSync) {
            errno = EIO;
            return -1;
        }
        return FileSystemCalls::Sync(fd);
    }
    int Close(int fd) override {
        calls.push_back("close " + std::to_string(fd));
        return FileSystemCalls::Close(fd);
    }
    int Rename(const char* from, const char* to) override {
        calls.push_back("rename to " + fs::path(to).filename().string());
        return FileSystemCalls::Rename(from, to);
    }
};

using AtomicReplaceTest = TempFolderTest;

TEST_F(AtomicReplaceTest, TheDataIsFlushedBeforeTheRename) {
    Write("datas/GameData.json", "old");
    RecordedCalls recorded;
    {
        FileSystemCalls::Scope scope(recorded);
        Files::ReplaceAtomically(root / "datas" / "GameData.json", "new");
    }
    EXPECT_EQ(Files::ReadText(root / "datas" / "GameData.json"), "new");
    ASSERT_GE(recorded.calls.size(), 4u);
    const std::string fd = recorded.calls[0].substr(std::string("write ").size());
    // Written, flushed and closed, then renamed; the folder is flushed last.
    EXPECT_EQ(std::vector<std::string>(recorded.calls.begin(), recorded.calls.begin() + 4),
              (std::vector<std::string>{"write " + fd, "sync " + fd, "close " + fd, "rename to GameData.json"}));
    ASSERT_EQ(recorded.calls.size(), 6u);
    EXPECT_EQ(recorded.calls[4].substr(0, 5), "sync ");
    EXPECT_EQ(recorded.calls[5].substr(0, 6), "close ");
}

TEST_F(AtomicReplaceTest, AFlushThatFailsLeavesTheOldFileAndNoTemporaryFile) {
    Write("datas/GameData.json", "old");
    RecordedCalls recorded;
    recorded.failSync = true;
    {
        FileSystemCalls::Scope scope(recorded);
        EXPECT_THROW(Files::ReplaceAtomically(root / "datas" / "GameData.json", "new"), IoException);
    }
    for (const std::string& call : recorded.calls) {
        EXPECT_EQ(call.find("rename"), std::string::npos) << call;
    }
    EXPECT_EQ(Files::ReadText(root / "datas" / "GameData.json"), "old");
    EXPECT_THAT(Names(Files::ListFiles(root / "datas")), ::testing::ElementsAre("datas/GameData.json"));
}

} // namespace
