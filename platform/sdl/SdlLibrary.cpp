/*
 * Loads SDL2 and SDL_ttf at run time and hands out tables of function pointers to their calls.
 * Each library gets one attempt, kept with its error text in a function-local static that later
 * callers read. Hints set early wait in a queue, which the opening of SDL2 replays before it marks
 * the library open. Opening SDL_ttf goes through SDL2 first and passes on its error.
 */
#include "platform/sdl/SdlLibrary.h"

#include "platform/base/DynamicLibrary.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

namespace {

template <class Calls>
struct Opened {
    Calls calls;
    std::string error;
    bool ok = false;
};

// Turns true once, after the queued hints are replayed, and is not reset. Being atomic, it lets
// IsOpen() answer without the mutex.
std::atomic<bool> sdlOpen{false};

std::mutex& HintsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hints set before SDL2 was open.
std::vector<std::pair<std::string, std::string>>& PendingHints() {
    static std::vector<std::pair<std::string, std::string>> hints;
    return hints;
}

// Opens `file` and binds every call `bindAll` asks for; `what` names the library in the reason.
template <class Calls, class BindAll>
Opened<Calls> OpenCalls(const char* file, const char* what, BindAll bindAll) {
    Opened<Calls> opened;
    DynamicLibrary library;
    if (!library.Open(file)) {
        opened.error = std::string(what) + " could not be loaded: " + library.Error();
        return opened;
    }
    if (!bindAll(library, opened.calls)) {
        // Drops the pointers bound before the failure, so a failed table is all null.
        opened.calls = Calls{};
        opened.error = std::string(what) + " lacks a call the game makes (" + library.Error() + ")";
        return opened;
    }
    opened.ok = true;
    return opened;
}

Opened<SdlCalls> OpenSdl() {
    Opened<SdlCalls> opened = OpenCalls<SdlCalls>("libSDL2-2.0.so.0", "SDL2", [](DynamicLibrary& library, SdlCalls& calls) {
        bool bound = true;
// The && stops at the first missing call, so no later Bind can change library.Error(). For WasInit
// this expands to library.Bind("SDL_WasInit", calls.WasInit).
#define MOSSGATE_SDL_BIND(name) bound = bound && library.Bind("SDL_" #name, calls.name);
        MOSSGATE_SDL_CALLS(MOSSGATE_SDL_BIND)
#undef MOSSGATE_SDL_BIND
        return bound;
    });
    if (!opened.ok) {
        return opened;
    }
    // Held until sdlOpen is true: a hint from another thread is either queued in time for this
    // replay or finds SDL2 open, and none is lost in between.
    std::lock_guard lock(HintsMutex());
    for (const auto& [name, value] : PendingHints()) {
        opened.calls.SetHint(name.c_str(), value.c_str());
    }
    PendingHints().clear();
    sdlOpen = true;
    return opened;
}

const Opened<SdlCalls>& SdlOpened() {
    // Concurrent first callers wait for one initialisation. A failed result is kept too, so the
    // load is not tried again.
    static const Opened<SdlCalls> opened = OpenSdl();
    return opened;
}

Opened<TtfCalls> OpenTtfCalls() {
    // SDL_ttf draws into SDL surfaces: SDL2 is opened first, with the hints waiting for it.
    if (std::string why; !SdlLibrary::Open(&why)) {
        Opened<TtfCalls> failed;
        failed.error = why;
        return failed;
    }
    return OpenCalls<TtfCalls>("libSDL2_ttf-2.0.so.0", "SDL_ttf", [](DynamicLibrary& library, TtfCalls& calls) {
        bool bound = true;
#define MOSSGATE_TTF_BIND(name) bound = bound && library.Bind("TTF_" #name, calls.name);
        MOSSGATE_TTF_CALLS(MOSSGATE_TTF_BIND)
#undef MOSSGATE_TTF_BIND
        return bound;
    });
}

const Opened<TtfCalls>& TtfOpened() {
    static const Opened<TtfCalls> opened = OpenTtfCalls();
    return opened;
}

template <class Calls>
bool Answer(const Opened<Calls>& opened, std::string* error) {
    if (!opened.ok && error) {
        *error = opened.error;
    }
    return opened.ok;
}

} // namespace

bool SdlLibrary::Open(std::string* error) { return Answer(SdlOpened(), error); }

bool SdlLibrary::IsOpen() noexcept { return sdlOpen; }

// The IsOpen() test comes first because Sdl() would itself load the library.
Uint32 SdlLibrary::WasInit(Uint32 subsystems) { return IsOpen() ? Sdl().WasInit(subsystems) : 0; }

void SdlLibrary::SetHint(const char* name, const char* value) {
    {
        std::lock_guard lock(HintsMutex());
        if (!IsOpen()) {
            PendingHints().emplace_back(name, value);
            return;
        }
    }
    // Outside the lock, as Sdl() may have to wait for another thread to finish initialising the
    // static.
    Sdl().SetHint(name, value);
}

bool SdlLibrary::OpenTtf(std::string* error) { return Answer(TtfOpened(), error); }

const SdlCalls& Sdl() noexcept { return SdlOpened().calls; }

const TtfCalls& Ttf() noexcept { return TtfOpened().calls; }

} // namespace Platform
