#pragma once

#include "platform/base/LiveList.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {
class Button;
class Component;
} // namespace Platform

namespace Veltrane::Core {

class Panel;

// A window or screen on a played level's way names the button a player who just wants to play on
// presses: Play, Claim, Continue, Leave, the first card, Accept, Try again. The bot
// (`--autoplay`) presses the topmost visible one once it has settled, as a person would. A window
// that wants the bot to choose otherwise (the shop: its close button) names that button instead.
// Every window put on a played level's way implements it.
class IPrimaryAction {
public:
    IPrimaryAction();
    IPrimaryAction(const IPrimaryAction&);
    IPrimaryAction& operator=(const IPrimaryAction&) { return *this; }
    virtual ~IPrimaryAction();

    // Every one alive in the process, in no set order: the bot asks these few, never a walk of the
    // scenes, and puts those that are on in the scenes' order itself.
    static const std::vector<IPrimaryAction*>& Live() noexcept;

    // The button, or null while there is nothing to press yet (reels still spinning).
    virtual Platform::Button* PrimaryAction() = 0;
    // What the press chooses, when it is worth a line of the bot's report ("Lightning 1" for a
    // card); empty otherwise.
    virtual std::string PrimaryChoice() const { return {}; }
    // Why there is nothing to play on, when that is so (the home screen once the levels are
    // done): the bot ends its run with this line. Empty otherwise.
    virtual std::string NothingLeft() const { return {}; }
    // A tutorial's overlay that leads the player through the screen: while one stands, only its
    // button is pressed (nothing while it has none) and the bot leaves its shopping for later.
    virtual bool LeadsTheScreen() const { return false; }

    // The component it is (null for one that is none) and, when it is a window, that window. The
    // bot asks for them every few frames, so each is worked out once, on first asking.
    Platform::Component* AsComponent() const;
    const Panel* AsPanel() const;

private:
    void FindSelf() const;

    size_t _liveSlot = 0;
    mutable Platform::Component* _component = nullptr;
    mutable const Panel* _panel = nullptr;
    mutable bool _selfFound = false;
    using Registry = Platform::LiveList<IPrimaryAction, &IPrimaryAction::_liveSlot>;
};

} // namespace Veltrane::Core
