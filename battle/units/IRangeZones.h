#pragma once

namespace Platform {
class Transform;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

// The hero's attack range and the abilities range as a unit walking in asks them: the hero's
// range zones stand above the units.
class IRangeZones {
public:
    virtual ~IRangeZones() = default;
    virtual bool IsEnterOnPlayerDamageZone(const Platform::Transform& view) const = 0;
    virtual bool IsEnterOnAbilitiesZone(const Platform::Transform& view) const = 0;

    // Both questions from one measure of the distance: a walking unit asks them every frame.
    struct Entered {
        bool abilities = false;
        bool player = false;
    };
    virtual Entered EnteredZones(const Platform::Transform& view) const = 0;
};

} // namespace Veltrane::App::Scenes::Game
