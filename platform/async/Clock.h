#pragma once

#include <cstdint>

namespace Platform {

// The clocks a timed wait can follow.
//  Scaled:   game time (the engine's time scale, fixed at 1); stops while the app is suspended.
//  Unscaled: the same without the time scale (and without the per-frame cap the frame loop
//            applies to scaled time); stops while suspended.
//  Realtime: real time since start; goes on while the app is suspended.
enum class Clock : std::uint8_t { Scaled, Unscaled, Realtime };

} // namespace Platform
