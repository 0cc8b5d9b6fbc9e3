// A long headless run keeps what its recorders hold bounded: the recent events for the tests and
// scenarios that read them, a count of the rest, and (for the SDK record) every line in its file.
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/io/Files.h"
#include "platform/sdk/SdkRecorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(RecordsWindow, TheSdkRecordKeepsItsRecentCallsAndFilesThemAll) {
    Platform::Testing::TempFolder folder{"mossgate-records"};
    Platform::SdkRecorder recorder(
        folder.Path(), [] { return int64_t{0}; }, [] { return std::string("2025-01-01T00:00:00Z"); });
    for (int i = 0; i < 3000; ++i) {
        recorder.Record("analytics_first.log_event", {{"name", "event_" + std::to_string(i)}});
    }
    ASSERT_EQ(recorder.Calls().size(), 1024u);
    EXPECT_EQ(recorder.DroppedCalls(), 3000u - 1024u);
    EXPECT_EQ(recorder.Calls().back().args.at(0).second, "event_2999");
    EXPECT_EQ(recorder.Find("analytics_first.log_event", {{"name", "event_2999"}}).size(), 1u);
    EXPECT_TRUE(recorder.Find("analytics_first.log_event", {{"name", "event_0"}}).empty());
    const std::string file = Platform::Files::ReadText(folder.Path() / Platform::SdkRecorder::CallsFile);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3000);
}

TEST(RecordsWindow, TheHeadlessAudioKeepsItsRecentRecords) {
    Platform::RecordingAudioBackend audio;
    for (int i = 0; i < 5000; ++i) {
        Platform::AudioRecord record;
        record.clip = "clip_" + std::to_string(i);
        audio.Record(record);
    }
    ASSERT_EQ(audio.Records().size(), 4096u);
    EXPECT_EQ(audio.DroppedRecords(), 5000u - 4096u);
    EXPECT_EQ(audio.Records().front().clip, "clip_904");
    EXPECT_EQ(audio.Records().back().clip, "clip_4999");
    audio.ClearRecords();
    EXPECT_TRUE(audio.Records().empty());
    EXPECT_EQ(audio.DroppedRecords(), 0u);
}
