/*
 * Drains SDL's event queue and turns the events it knows into calls on Input. Pump runs as an
 * input source and, after Attach, also from the engine's suspended hook; each run hands the
 * pending events to Translate in queue order. Translate relies on PictureSize for mouse
 * coordinates and on KeyFromSdl for keys. Two pieces of state outlast a run: whether text input
 * was started, which the destructor undoes, and the mask of buttons whose press was dropped, which
 * decides what happens to the matching release.
 */
#include "platform/input/SdlEventPump.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlLibrary.h"

namespace Platform {

SdlEventPump::SdlEventPump(Input& input) : _input(input) {
    // Before the scripted input (-100 runs first) would be wrong for real devices only in theory;
    // both never run together. Window events come first among the hardware sources.
    _source = input.AddSource([this](Input&) { Pump(); }, -50);
}

SdlEventPump::~SdlEventPump() {
    // The video subsystem may already have been shut down by now, so it is checked again before
    // text input is stopped.
    if (_textInputStarted && SdlLibrary::WasInit(SDL_INIT_VIDEO) != 0) {
        Sdl().StopTextInput();
    }
}

void SdlEventPump::Attach(Engine& engine) {
    // Both routes drain the same SDL queue, so an event is translated once, by whichever Pump
    // takes it first.
    _suspendedHook = engine.AddSuspendedHook([this] { Pump(); });
}

void SdlEventPump::Pump() {
    if (SdlLibrary::WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    // Started on the first pump that finds video running, because the constructor may run before
    // the subsystem is up. SDL sends SDL_TEXTINPUT events only while text input is on.
    if (!_textInputStarted) {
        Sdl().StartTextInput();
        _textInputStarted = true;
    }
    SDL_Event event;
    while (Sdl().PollEvent(&event) != 0) {
        Translate(event);
    }
}

glm::ivec2 SdlEventPump::PictureSize(uint32_t windowId) const noexcept {
    glm::ivec2 size(0);
    if (SdlLibrary::WasInit(SDL_INIT_VIDEO) != 0) {
        if (SDL_Window* window = Sdl().GetWindowFromID(windowId)) {
            if (SDL_Renderer* renderer = Sdl().GetRenderer(window)) {
                // With a logical size SDL reports mouse positions in logical pixels.
                Sdl().RenderGetLogicalSize(renderer, &size.x, &size.y);
            }
            // Still zero when the window has no renderer or the renderer has no logical size;
            // mouse positions are then in window coordinates, so the window's size is the matching
            // one.
            if (size.x <= 0 || size.y <= 0) {
                Sdl().GetWindowSize(window, &size.x, &size.y);
            }
        }
    }
    if (size.x <= 0 || size.y <= 0) {
        size = {540, 960};
    }
    return size;
}

KeyCode SdlEventPump::KeyFromSdl(int32_t k) noexcept {
    // Maps a range by offset, which needs both enumerations to be consecutive and in the same
    // order: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    }
    switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    // Translate drops keys that end up here, so a new key needs a case above before Input can see
    // it.
    default: return KeyCode::None;
    }
}

void SdlEventPump::Translate(const SDL_Event& event) {
    // Pixel centres: SDL row 0 is the top row, our row 0 the bottom one.
    auto toPicture = [](glm::ivec2 size, int32_t x, int32_t y) {
        // In a picture 960 high, SDL row 0 becomes 959 and row 959 becomes 0; without the -1 the
        // top row would land on 960, one past the last row.
        return glm::vec2(static_cast<float>(x), static_cast<float>(size.y - 1 - y));
    };
    switch (event.type) {
    // Unlike presses, motion has no bounds check, so moves beside the picture are passed on too.
    case SDL_MOUSEMOTION: _input.QueueMouseMove(toPicture(PictureSize(event.motion.windowID), event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MouseButton button;
        if (event.button.button == SDL_BUTTON_LEFT) {
            button = MouseButton::Left;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            button = MouseButton::Right;
        } else if (event.button.button == SDL_BUTTON_MIDDLE) {
            button = MouseButton::Middle;
        } else {
            break;
        }
        const glm::ivec2 size = PictureSize(event.button.windowID);
        const uint32_t bit = 1u << static_cast<uint32_t>(button);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            // The far edges are exclusive: in a picture 540 wide, x = 539 is inside and x = 540 is
            // outside.
            const bool outside = event.button.x < 0 || event.button.y < 0 || event.button.x >= size.x || event.button.y >= size.y;
            if (outside) {
                _pressedOutside |= bit;
                break;
            }
            // Clears a mark left by an earlier outside press whose release never arrived;
            // otherwise the release of this press would be swallowed and the button would stay
            // down.
            _pressedOutside &= ~bit;
        } else if ((_pressedOutside & bit) != 0) {
            // The release is judged by where its press began, not by its own position. A press
            // inside that is released outside is therefore still queued.
            _pressedOutside &= ~bit;
            break;
        }
        _input.QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, toPicture(size, event.button.x, event.button.y));
        break;
    }
    case SDL_MOUSEWHEEL: _input.QueueMouseWheel({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // SDL repeats key-down events while a key is held; only the first one counts as a press.
        if (event.key.repeat != 0) {
            break;
        }
        const KeyCode key = KeyFromSdl(event.key.keysym.sym);
        if (key != KeyCode::None) {
            _input.QueueKey(key, event.type == SDL_KEYDOWN);
        }
        break;
    }
    case SDL_TEXTINPUT: _input.QueueText(event.text.text); break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: _input.SetFocus(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: _input.SetFocus(true); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: _input.EnterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: {
            _input.SetPaused(false);
            SDL_Window* window = Sdl().GetWindowFromID(event.window.windowID);
            // A window can come back without having the input focus. In that case focus stays as
            // it is until SDL_WINDOWEVENT_FOCUS_GAINED arrives.
            if (window && (Sdl().GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0) {
                _input.SetFocus(true);
            }
            break;
        }
        default: break;
        }
        break;
    case SDL_QUIT: _input.RequestQuit(); break;
    default: break;
    }
}

} // namespace Platform
