#pragma once

#include "platform/async/Disposable.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Platform {
class Container;
class Engine;
} // namespace Platform

namespace Veltrane::App::Scenes {

// The bot: plays levels as a player who only watches. The hero's own automatic attack does the
// fighting; at every level-up the first card is taken once the reels stop; a fallen wall is never
// revived; the rewards are claimed and the menu's play button starts the next level. After each
// level one line goes to `out`:
//   "level 1 (number 1): won, battle 151.20 s, first card 41.30 s, cards Lightning 1 Damage 1, wall 612/1000"
// Everything runs on battle time and the run's seed, so one seed plays the same battle twice.
class Autoplay {
public:
    struct Options {
        // Levels to play; 0 plays on until the run ends.
        int32_t levels = 1;
        std::ostream* out = nullptr;
        // Called once the last level's line is written.
        std::function<void()> onFinished;
    };

    struct Card {
        std::string name;
        int32_t grade = 0;
        double battleTime = 0.0;
    };

    struct LevelReport {
        int32_t played = 0;     // 1 for the first level the bot played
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

    static std::string Describe(const LevelReport& report);

private:
    void Tick();
    void TickBattle(Platform::Container& container);
    void TickMenu();
    void EndLevel(Platform::Container& container, bool won);
    // Whether a window has shown for SettleFrames, counting `step` frames per call.
    bool Settled(int& frames, int step = 1);

    Platform::Engine& _engine;
    Options _options;
    Platform::Disposable _hook;
    Platform::Container* _battle = nullptr;
    LevelReport _current;
    bool _levelOver = false;
    bool _finished = false;
    // Frames a window has stood before the bot answers it (its show animation plays first).
    int _windowFrames = 0;
    int _winLookFrames = 0;
    Platform::Scene _battleScene;
    Platform::Container* _battleLookup = nullptr;
    int _menuFrames = 0;
    std::vector<LevelReport> _reports;
};

} // namespace Veltrane::App::Scenes
