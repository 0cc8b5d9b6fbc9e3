#pragma once

#include "platform/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>

namespace Bench {

// A windowed run drawn by SDL's software renderer into the offscreen video driver, on virtual
// time; null (and the benchmark skipped) when the window cannot be made. `adjust` sets the rest of
// the options (a seed, the game's settings).
inline std::unique_ptr<Platform::Runtime> OffscreenSoftwareRun(benchmark::State& state,
                                                               const std::function<void(Platform::RuntimeOptions&)>& adjust = {}) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Platform::RuntimeOptions options;
    options.headless = false;
    options.virtualTime = true;
    options.softwareRenderer = true;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.logToFile = false;
    if (adjust) {
        adjust(options);
    }
    try {
        return std::make_unique<Platform::Runtime>(options);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

} // namespace Bench
