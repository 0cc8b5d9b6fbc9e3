#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace Platform {

// SDL2 and SDL_ttf are opened when first needed, not linked: with their display servers, sound
// servers and font stacks they bring some fifty libraries, which a headless run that neither
// draws nor measures text would otherwise load and bind at every start.

// clang-format off
// The SDL2 calls the game makes.
#define MOSSGATE_SDL_CALLS(X)      \
    X(AddEventWatch)               \
    X(BuildAudioCVT)               \
    X(ConvertAudio)                \
    X(CreateRGBSurfaceWithFormat)  \
    X(CreateRenderer)              \
    X(CreateSoftwareRenderer)      \
    X(CreateTexture)               \
    X(CreateTextureFromSurface)    \
    X(CreateWindow)                \
    X(DelEventWatch)               \
    X(DestroyRenderer)             \
    X(DestroyTexture)              \
    X(DestroyWindow)               \
    X(DisableScreenSaver)          \
    X(EnableScreenSaver)           \
    X(FreeSurface)                 \
    X(GetCurrentAudioDriver)       \
    X(GetCurrentVideoDriver)       \
    X(GetDisplayUsableBounds)      \
    X(GetError)                    \
    X(GetHint)                     \
    X(GetRenderTarget)             \
    X(GetRenderer)                 \
    X(GetRendererInfo)             \
    X(GetRendererOutputSize)       \
    X(GetWindowFlags)              \
    X(GetWindowFromID)             \
    X(GetWindowID)                 \
    X(GetWindowSize)               \
    X(InitSubSystem)               \
    X(LockSurface)                 \
    X(PollEvent)                   \
    X(QuitSubSystem)               \
    X(RenderClear)                 \
    X(RenderCopyExF)               \
    X(RenderCopyF)                 \
    X(RenderFillRect)              \
    X(RenderFillRectF)             \
    X(RenderFlush)                 \
    X(RenderGeometry)              \
    X(RenderGetLogicalSize)        \
    X(RenderGetScale)              \
    X(RenderGetViewport)           \
    X(RenderPresent)               \
    X(RenderReadPixels)            \
    X(RenderSetClipRect)           \
    X(RenderSetLogicalSize)        \
    X(SetHint)                     \
    X(SetRenderDrawBlendMode)      \
    X(SetRenderDrawColor)          \
    X(SetRenderTarget)             \
    X(SetTextureAlphaMod)          \
    X(SetTextureBlendMode)         \
    X(SetTextureColorMod)          \
    X(SetWindowMinimumSize)        \
    X(StartTextInput)              \
    X(StopTextInput)               \
    X(UnionRect)                   \
    X(UnlockSurface)               \
    X(UpdateTexture)               \
    X(WasInit)

// The SDL_ttf calls the game makes (its errors are SDL's: TTF_GetError is SDL_GetError).
#define MOSSGATE_TTF_CALLS(X)  \
    X(CloseFont)               \
    X(FontLineSkip)            \
    X(GlyphIsProvided32)       \
    X(Init)                    \
    X(OpenFont)                \
    X(Quit)                    \
    X(RenderUTF8_Blended)      \
    X(SetFontStyle)            \
    X(SizeUTF8)
// clang-format on

struct SdlCalls {
#define MOSSGATE_SDL_CALL(name) decltype(&::SDL_##name) name = nullptr;
    MOSSGATE_SDL_CALLS(MOSSGATE_SDL_CALL)
#undef MOSSGATE_SDL_CALL
};

struct TtfCalls {
#define MOSSGATE_TTF_CALL(name) decltype(&::TTF_##name) name = nullptr;
    MOSSGATE_TTF_CALLS(MOSSGATE_TTF_CALL)
#undef MOSSGATE_TTF_CALL
};

namespace SdlLibrary {

// Opens SDL2 the first time it is asked (later calls give the same answer); false, with the
// reason in `error`, when the library or one of its calls is missing.
bool Open(std::string* error = nullptr);
// Whether SDL2 is open; never opens it.
bool IsOpen() noexcept;
// SDL_WasInit, without opening SDL2 for it: nothing is started before it is open.
Uint32 WasInit(Uint32 subsystems);
// Sets a hint now when SDL2 is open, else the moment it opens (before anything is started).
void SetHint(const char* name, const char* value);

// The same for SDL_ttf (which opens SDL2 too).
bool OpenTtf(std::string* error = nullptr);

} // namespace SdlLibrary

// The calls of an open SDL2 or SDL_ttf: only for code past a successful Open or OpenTtf.
const SdlCalls& Sdl() noexcept;
const TtfCalls& Ttf() noexcept;

} // namespace Platform
