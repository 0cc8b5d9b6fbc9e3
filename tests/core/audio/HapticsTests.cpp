// Haptics: presets reach the library as its own numbers, unless the player switched them off.
#include "core/audio/FeedbacksServant.h"
#include "core/audio/HapticExtensions.h"
#include "core/data/AppData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Veltrane::Core;

namespace {

struct PresetCase {
    int preset;
    int native;
};

TEST(Haptics, PresetsZeroToEightKeepTheirNumberAndEverythingElseAsksForNoPattern) {
    // The rows sit on both edges of the range: 8 still maps to 8 while 9 gives -1, and -5 shows
    // that a negative value becomes -1 instead of passing through.
    const PresetCase cases[] = {{0, 0}, {1, 1}, {4, 4}, {8, 8}, {-1, -1}, {9, -1}, {-5, -1}, {1000, -1}};
    for (const PresetCase& c : cases) {
        EXPECT_EQ(HapticExtensions::InternalToNative(static_cast<HapticPreset>(c.preset)), c.native) << c.preset;
    }
}

struct FeedbacksTest : ::testing::Test {
    std::shared_ptr<AppData> appData = std::make_shared<AppData>();
    std::shared_ptr<RecordingHapticsLibrary> library = std::make_shared<RecordingHapticsLibrary>();
    FeedbacksServant servant;
    // The servant gets the library as its interface while the fixture keeps the concrete pointer
    // to the same object, so Played can read back what was sent.
    void SetUp() override { servant.Construct(appData, std::static_pointer_cast<IHapticsLibrary>(library)); }
    std::vector<int> Played() const {
        std::vector<int> presets;
        for (const auto& record : library->Records()) presets.push_back(record.preset);
        return presets;
    }
};

TEST_F(FeedbacksTest, PlaysThroughTheLibraryAndReadsTheSettingAtEveryCall) {
    servant.PlayHapticPreset(HapticPreset::LightImpact);
    servant.PlayHapticPreset(static_cast<HapticPreset>(9));
    appData->Haptic.Value(HapticState::Muted);
    servant.PlayHapticPreset(HapticPreset::HeavyImpact);
    appData->Haptic.Value(HapticState::Enabled);
    servant.PlayHapticPreset(HapticPreset::Success);
    // Preset 9 still reaches the library, as -1, but the muted HeavyImpact leaves no record, so
    // four calls make three entries.
    EXPECT_EQ(Played(), (std::vector<int>{4, -1, 1}));
}

TEST(Feedbacks, WithoutABoundLibraryTheDesktopStandInRecords) {
    FeedbacksServant servant;
    servant.Construct(std::nullopt, std::nullopt);
    servant.PlayHapticPreset(HapticPreset::MediumImpact);
    // Haptics() hands out the interface, so the cast shows which library the servant chose for
    // itself; the assertion after it stops the test before a null pointer is read.
    auto* recorder = dynamic_cast<RecordingHapticsLibrary*>(&servant.Haptics());
    ASSERT_NE(recorder, nullptr);
    ASSERT_EQ(recorder->Records().size(), 1u);
    EXPECT_EQ(recorder->Records()[0].preset, 5);
}

} // namespace
