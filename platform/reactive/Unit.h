#pragma once

namespace Platform {

// The value of a signal that carries no data (Subject<Unit>).
struct Unit {
    friend constexpr bool operator==(Unit, Unit) noexcept { return true; }
};

} // namespace Platform
