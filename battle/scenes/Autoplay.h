#pragma once

#include "platform/async/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Platform {
class Button;
class Component;
class Container;
class Engine;
class UiSystem;
} // namespace Platform

namespace Veltrane::Core {
class IPrimaryAction;
}

namespace Veltrane::App::Scenes {

class BattleProbe;

// The bot: plays levels as a player who only watches. The hero's own automatic attack does the
// fighting; every window or screen on the way names its primary action (Core::IPrimaryAction:
// the first card once the reels stop, Claim, Leave for a fallen wall, Play) and the bot presses
// the topmost visible one once it has stood for half a second. After each level one line goes
// to `out`:
//   "level 1 (number 1): won, battle 151.20 s, first card 41.30 s, cards Lightning 1 Damage 1, wall 612/1000"
// After each win, back in the menu and before it presses Play, it buys upgrades as
// meta/UpgradeBuyer says and writes what it bought ("bought gun_01 grade 1 for 250 coins, ...").
// Everything runs on battle time and the run's seed, so one seed plays the same battle twice.
// A window that stays in front for StuckSeconds of game time (nothing to press, or a press that
// changes nothing, pressed again every RepressSeconds) stops the bot: "The bot is stuck at <window>".
class Autoplay {
public:
    static constexpr double StuckSeconds = 60.0;
    static constexpr double RepressSeconds = 5.0;

    struct Options {
        // Levels to play; 0 plays on until the run ends.
        int32_t levels = 1;
        std::ostream* out = nullptr;
        // Called once the last level's line is written, or once the bot is stuck.
        std::function<void()> onFinished;
        // Where the topmost of several windows is found (the run's UI); none: the last one found.
        Platform::UiSystem* ui = nullptr;
        // After a win, in the menu before Play: buys what the earnings allow in the menu scene's
        // container (meta/UpgradeBuyer) and names each purchase; none buys nothing.
        std::function<std::vector<std::string>(Platform::Container& menu)> buyUpgrades;
    };

    struct Card {
        // What the card's window says it chose ("Lightning 1").
        std::string choice;
        double battleTime = 0.0;
    };

    struct LevelReport {
        int32_t played = 0;      // 1 for the first level the bot played
        int32_t levelNumber = 0; // the game's number of that level (0: unknown)
        bool won = false;
        double battleTime = 0.0;
        std::vector<Card> cards;
        float wall = 0.0f;
        float wallMax = 0.0f;
    };

    Autoplay(Platform::Engine& engine, Options options);

    const std::vector<LevelReport>& Reports() const noexcept { return _reports; }
    bool IsFinished() const noexcept { return _finished; }
    // The window the bot gave up at, when it did.
    const std::optional<std::string>& StuckAt() const noexcept { return _stuckAt; }
    // Why the run ended before its count: nothing was left to play.
    const std::optional<std::string>& NothingLeftReason() const noexcept { return _nothingLeft; }

    static std::string Describe(const LevelReport& report);

private:
    struct Offer {
        Core::IPrimaryAction* owner = nullptr;
        Platform::Button* button = nullptr;
    };

    void Tick();
    void TickBattle(const BattleProbe& battle);
    void TickMenu();
    // After a win, in the menu before Play: the upgrades the earnings buy, on one line.
    void BuyUpgrades();
    void EndLevel(const BattleProbe& battle, bool won);
    // Whether a window has shown for SettleFrames, counting `step` frames per call.
    bool Settled(int& frames, int step = 1);
    // The topmost visible primary action that can be pressed now, if any.
    std::optional<Offer> TopmostOffer();
    // The line of a screen that says nothing is left to play; empty when none does.
    std::string NothingLeft();
    // Presses it, unless the same button was pressed less than RepressSeconds ago.
    bool Press(const Offer& offer);
    // Follows the window in front; true once it has stood there too long (the bot then stops).
    bool CheckStuck(double elapsed);
    void Finish();

    Platform::Engine& _engine;
    Options _options;
    Platform::Disposable _hook;
    // The running battle, as its probe shows it (null in the menu).
    BattleProbe* _battle = nullptr;
    LevelReport _current;
    bool _levelOver = false;
    bool _finished = false;
    // Frames a window has stood before the bot answers it (its show animation plays first).
    int _windowFrames = 0;
    int _winLookFrames = 0;
    Platform::Scene _battleScene;
    BattleProbe* _battleLookup = nullptr;
    int _menuFrames = 0;
    // How many levels had been played when the bot last went shopping.
    size_t _shoppedAfter = 0;
    std::vector<LevelReport> _reports;
    // The last press: which button, and the game time since.
    Platform::Ref<Platform::Button> _lastPressed;
    double _sinceLastPress = 0.0;
    // The window in front and how long it has stood there (looked at every few frames).
    Platform::Ref<Platform::Component> _front;
    double _frontSeconds = 0.0;
    int _stuckLookFrames = 0;
    // The battle ran (not paused, not over) at the last tick.
    bool _battleRunning = false;
    double _stuckLookSeconds = 0.0;
    std::optional<std::string> _stuckAt;
    std::optional<std::string> _nothingLeft;
};

} // namespace Veltrane::App::Scenes
