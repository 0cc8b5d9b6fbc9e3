// A windowed run in SDL's offscreen driver with its window resized away from the picture's aspect:
// the picture is scaled into the window with bars, and clicks come back through the same mapping.
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Platform;

namespace {

// SDL_Event is a union, so x and y must go into the member that matches the type: motion for
// moves, button for the rest. Any type except a motion is filled as a left button event, pressed
// only for SDL_MOUSEBUTTONDOWN.
SDL_Event Mouse(uint32_t type, SDL_Window* window, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(RuntimeWindow, ClicksReachThePictureThroughTheScalingAndTheBarsHitNothing) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // SDL reads the driver variables when its video and audio start, so they are set before the
    // Runtime is built. headless must be false here, as the test needs a real SDL window to
    // resize.
    RuntimeOptions options;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.headless = false;
    options.virtualTime = true;
    options.softwareRenderer = true;
    Runtime run(options);
    Scene scene = run.GetEngine().Scenes().CreateScene("Ui");
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    GameObject& target = canvasObject.CreateChild("Everywhere");
    target.AddComponent<RectTransform>().Stretch();
    auto& image = target.AddComponent<Image>();
    auto& button = target.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    // Declared before the subscription whose lambda refers to it, so it outlives that handle.
    int clicks = 0;
    Disposable counting = button.OnClick().Subscribe([&] { ++clicks; });

    // The cast is to a reference: any other backend throws std::bad_cast and ends the test here.
    auto& backend = dynamic_cast<SdlBackend&>(run.Render().Backend());
    SDL_Window* window = backend.Window();
    ASSERT_NE(window, nullptr);
    // 1000 x 800: the 540 x 960 picture shows 450 x 800, from x = 275 to 725.
    SDL_SetWindowSize(window, 1000, 800);
    run.RunFrames(2);
    // Press and release go into separate frames, so the button sees the press before the release
    // arrives.
    auto click = [&](int x, int y) {
        SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, window, x, y);
        SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, window, x, y);
        SDL_PushEvent(&down);
        run.RunFrames(1);
        SDL_PushEvent(&up);
        run.RunFrames(1);
    };
    // x = 100 lies left of the picture's edge at 275, and x = 990 right of its edge at 725. The
    // button stretches over the whole canvas, so only the bars can explain a miss.
    click(100, 400);
    click(990, 10);
    EXPECT_EQ(clicks, 0) << "the bars beside the picture";
    // The scale is 800 / 960 = 0.833, so x becomes (500 - 275) / 0.833 = 270 and y becomes 400 /
    // 0.833 = 480.
    click(500, 400);
    EXPECT_EQ(clicks, 1) << "the picture";

    // Window (500, 400) is picture (270, 480) from the top: (270, 479) from the bottom.
    SDL_Event move = Mouse(SDL_MOUSEMOTION, window, 500, 400);
    SDL_PushEvent(&move);
    run.RunFrames(1);
    EXPECT_NEAR(run.GetInput().MousePosition().x, 270.0f, 1.0f);
    EXPECT_NEAR(run.GetInput().MousePosition().y, 479.0f, 1.0f);
    // The screen keeps the picture's size, not the window's 1000 x 800.
    EXPECT_EQ(run.Render().ScreenSize(), glm::ivec2(540, 960));
}

} // namespace
