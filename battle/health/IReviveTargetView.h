#pragma once

namespace Veltrane::App::Scenes::Game {

class IReviveTarget;

// The component by which the wall's revive finds a unit near the lane ends.
class IReviveTargetView {
public:
    virtual ~IReviveTargetView() = default;
    // The unit shown (several views may show one), or nullptr.
    virtual IReviveTarget* GetReviveTarget() const = 0;
};

} // namespace Veltrane::App::Scenes::Game
