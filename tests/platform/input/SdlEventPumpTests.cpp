/*
 * Hands hand-made SDL events to SdlEventPump and checks what reaches Input. Mouse, key and text
 * events are queued by Translate and need an Update before they can be read, while window and quit
 * events are published during Translate itself. Positions change from SDL's top-left origin to a
 * bottom-left one on the way.
 */
#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

SDL_Event WindowEvent(uint8_t what) {
    // Zeroed first, so that fields not set here have a defined value.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = 0;
    return e;
}

// No window exists here: the pump falls back to the 960-pixel-high portrait window.
TEST(SdlEventPump, MouseEventsAreFlippedToABottomLeftOrigin) {
    Input input;
    SdlEventPump pump(input);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 0; // top row
    pump.Translate(down);
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    // The flip is height - 1 - y: 960 - 1 - 0 = 959 for the top row, and 960 - 1 - 959 = 0 for the
    // bottom row below.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 959));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 959; // bottom row
    pump.Translate(move);
    input.Update();
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
}

// SDL reports positions in the bars beside a scaled picture as picture pixels outside it.
TEST(SdlEventPump, APressOutsideThePictureHitsNothingNorDoesItsRelease) {
    Input input;
    SdlEventPump pump(input);
    auto button = [](uint32_t type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    };
    struct Case {
        int x;
        int y;
    };
    // Each point lies just outside one edge of a 540 by 960 picture, where x runs from 0 to 539
    // and y from 0 to 959: left, right, above and below.
    for (const Case& c : {Case{-1, 400}, Case{540, 400}, Case{200, -3}, Case{200, 960}}) {
        pump.Translate(button(SDL_MOUSEBUTTONDOWN, c.x, c.y));
        input.Update();
        EXPECT_EQ(input.TouchCount(), 0) << c.x << "," << c.y;
        EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left)) << c.x << "," << c.y;
        // Released inside: still nothing, the press never began.
        pump.Translate(button(SDL_MOUSEBUTTONUP, 100, 100));
        // The same Input serves all four cases, so a press let through in one would spoil the
        // next.
        input.Update();
        EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left)) << c.x << "," << c.y;
    }
    // On the picture's edge pixels it counts; a release outside ends it.
    pump.Translate(button(SDL_MOUSEBUTTONDOWN, 539, 959));
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(539, 0));
    // x = 700 is outside, but the press began inside. Dropping this release would leave the button
    // held.
    pump.Translate(button(SDL_MOUSEBUTTONUP, 700, 959));
    input.Update();
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
}

TEST(SdlEventPump, KeysMapToOurCodes) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode ours;
    };
    // The last row shows that a key without a counterpart becomes None.
    const Case cases[] = {
        {SDLK_F8, KeyCode::F8},    {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0}, {SDLK_9, KeyCode::Alpha9},      {SDLK_RETURN, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_F1, KeyCode::F1},    {SDLK_CAPSLOCK, KeyCode::None}};
    for (const Case& c : cases) {
        EXPECT_EQ(SdlEventPump::KeyFromSdl(c.sdl), c.ours) << SDL_GetKeyName(c.sdl);
    }

    Input input;
    SdlEventPump pump(input);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F8;
    pump.Translate(key);
    key.key.repeat = 1; // auto-repeat is not a new press
    // The same event again, now flagged as a repeat, must not disturb the press already queued.
    pump.Translate(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Copies at most the size of the event's fixed buffer and always terminates the string.
    SDL_strlcpy(text.text.text, "я", sizeof(text.text.text));
    pump.Translate(text);
    input.Update();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F8));
    EXPECT_EQ(input.InputString(), "я");
}

TEST(SdlEventPump, WindowEventsMapToTheApplicationNotifications) {
    Input input;
    SdlEventPump pump(input);
    std::vector<std::string> heard;
    // No engine is attached and Update is never called, so all that is heard comes straight out of
    // Translate.
    Disposable sub = input.OnApplicationEvent().Subscribe([&](const AppEvent& e) { heard.emplace_back(*Enums::NameOf(e)); });

    // Minimizing alone accounts for two events, FocusLost and then Paused.
    pump.Translate(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // SDL may announce the focus before the restore: it still comes after "resumed".
    pump.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    pump.Translate(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    pump.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.Translate(quit);
    // The early focus event is held back: RESTORED publishes Resumed first and FocusGained after
    // it.
    EXPECT_EQ(heard, (std::vector<std::string>{"FocusLost", "Paused", "Resumed", "FocusGained", "FocusLost", "Quit"}));
}

} // namespace
} // namespace Platform
