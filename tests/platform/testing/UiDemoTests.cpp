#include "platform/io/Files.h"
#include "platform/render/FrameData.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/ScenarioRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

fs::path ScenarioFile() {
    const char* source = std::getenv("MOSSGATE_SOURCE_DIR");
    return fs::path(source ? source : ".") / "tests" / "scenarios" / "ui_demo.txt";
}

struct TempFolder : Testing::TempFolder {
    TempFolder() : Testing::TempFolder("mossgate-uidemo") {}
};

RuntimeOptions Quiet(bool headless) {
    RuntimeOptions options;
    options.headless = headless;
    options.virtualTime = true;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.recordLog = true;
    options.recordAudio = true;
    options.rasterizeHeadless = headless;
    options.seed = 1;
    return options;
}

CanvasGroup* PanelGroup(Runtime& run) {
    Scene scene = run.GetEngine().Scenes().GetSceneByName("UiDemo");
    if (!scene.IsValid()) {
        return nullptr;
    }
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (GameObject* panel = root->FindChild("Panel")) {
            return panel->GetComponent<CanvasGroup>();
        }
    }
    return nullptr;
}

bool Near(glm::u8vec4 got, glm::u8vec4 want, int tolerance = 12) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(got[c]) - int(want[c])) > tolerance) {
            return false;
        }
    }
    return true;
}

// Pixels of `color` inside a screen rect of the picture (bottom-left origin).
int CountNear(const Texture& picture, const Rect& rect, glm::u8vec4 color) {
    int count = 0;
    for (int y = std::max(0, int(rect.y)); y < std::min(picture.Height(), int(rect.YMax())); ++y) {
        for (int x = std::max(0, int(rect.x)); x < std::min(picture.Width(), int(rect.XMax())); ++x) {
            count += Near(picture.GetPixel32(x, y), color) ? 1 : 0;
        }
    }
    return count;
}

TEST(UiDemo, ThePanelFadesInWithATween) {
    Runtime run(Quiet(true));
    ScenarioRunner runner(run);
    ScenarioResult opened = runner.RunText("scene UiDemo\nframes 1\nclick \"Open\"\n");
    ASSERT_TRUE(opened.Succeeded()) << opened.transcript;
    CanvasGroup* group = PanelGroup(run);
    ASSERT_NE(group, nullptr);
    float previous = group->Alpha();
    EXPECT_LT(previous, 0.5f);
    int rising = 0;
    for (int frame = 0; frame < 18; ++frame) { // 0.3 s
        run.RunFrames(1);
        rising += group->Alpha() > previous ? 1 : 0;
        previous = group->Alpha();
    }
    EXPECT_GE(rising, 15); // it rises frame by frame, not in one jump
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // The text is drawn with the group's alpha.
    const DrawItem* hello = run.Render().LastFrame().screen.FindText("Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_FLOAT_EQ(hello->color.a * hello->style.color.a, 1.0f);
}

// "in PATH" counts a text only inside that object's screen rectangle, so a tab's badge can be
// told from another tab's badge with the same number.
TEST(UiDemo, ATextCanBeLookedForInsideOneObject) {
    Runtime run(Quiet(true));
    ScenarioRunner runner(run);
    ScenarioResult result = runner.RunText("scene UiDemo\nframes 1\nclick \"Open\"\nframes 30\n"
                                           "expect text \"Open\" visible in Canvas/OpenButton\n"
                                           "expect text \"Open\" hidden in Canvas/Panel\n"
                                           "expect text \"Hello\" visible in Canvas/Panel\n"
                                           "expect text \"Hello\" visible in Canvas/OpenButton\n"
                                           "expect text \"Hello\" visible in Canvas/Missing\n");
    EXPECT_EQ(result.passed, 7) << result.transcript;
    ASSERT_EQ(result.failures.size(), 2u) << result.transcript;
    EXPECT_THAT(result.failures[0], ::testing::HasSubstr("line 8:"));
    EXPECT_THAT(result.failures[1], ::testing::HasSubstr("no active object at Canvas/Missing"));
}

// The scenario file as CTest plays it, through both backends: same transcript; the window's
// screenshot shows the panel and its text.
TEST(UiDemo, WindowAndHeadlessGiveTheSameResultAndTheScreenshotShowsThePanel) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const ScenarioScript script = ScenarioScript::Load(ScenarioFile());
    ASSERT_TRUE(script.IsValid()) << ScenarioFile();

    TempFolder headlessOut;
    std::string headlessTranscript;
    {
        Runtime run(Quiet(true));
        ScenarioRunnerOptions options;
        options.outputFolder = headlessOut.Path();
        ScenarioRunner runner(run, options);
        ScenarioResult result = runner.Run(script);
        EXPECT_TRUE(result.Succeeded()) << result.transcript;
        headlessTranscript = result.transcript;
    }

    TempFolder windowOut;
    Runtime run(Quiet(false));
    ASSERT_FALSE(run.Render().IsHeadless());
    ScenarioRunnerOptions options;
    options.outputFolder = windowOut.Path();
    ScenarioRunner runner(run, options);
    ScenarioResult result = runner.Run(script);
    EXPECT_TRUE(result.Succeeded()) << result.transcript;
    // Only the screenshot's folder differs.
    auto strip = [](std::string text, const fs::path& folder) {
        const std::string from = folder.string() + "/";
        for (size_t at; (at = text.find(from)) != std::string::npos;) {
            text.erase(at, from.size());
        }
        return text;
    };
    EXPECT_EQ(strip(result.transcript, windowOut.Path()), strip(headlessTranscript, headlessOut.Path()));

    auto picture = ReadPng((windowOut.Path() / "ui_demo.png").string());
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), 540);
    ASSERT_EQ(picture->Height(), 960);
    // The picture was taken with the panel open; the texts' places are those of that frame, which
    // the end of the script shows again.
    const FrameData& frame = run.Render().LastFrame();
    auto hello = frame.FindText("Hello");
    auto close = frame.FindText("Close");
    auto open = frame.FindText("Open");
    ASSERT_TRUE(hello && close && open);

    const glm::u8vec4 backdrop{0x1E, 0x2A, 0x38, 255};
    const glm::u8vec4 cream{0xF4, 0xE9, 0xC8, 255};
    const glm::u8vec4 red{0xC6, 0x28, 0x28, 255};
    const glm::u8vec4 white{255, 255, 255, 255};
    EXPECT_TRUE(Near(picture->GetPixel32(10, 950), backdrop));
    EXPECT_TRUE(Near(picture->GetPixel32(100, 680), cream)); // a corner of the panel
    // "Hello" is dark letters on the cream panel: both colours inside its rect.
    const int letters = CountNear(*picture, *hello, backdrop);
    const int paper = CountNear(*picture, *hello, cream);
    EXPECT_GT(letters, 500);
    EXPECT_GT(paper, letters);
    // "Close" is white letters on the red button.
    EXPECT_GT(CountNear(*picture, *close, white), 100);
    EXPECT_GT(CountNear(*picture, *close, red), 100);
}

} // namespace
