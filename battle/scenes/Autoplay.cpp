#include "battle/scenes/Autoplay.h"

#include "abilities/window/AbilitiesUpgradingWindow.h"
#include "battle/health/HealthController.h"
#include "battle/time/TimeScaleManager.h"
#include "economy/GetEnergyWindow.h"
#include "flows/level/ExtraRewardWindow.h"
#include "flows/level/FailWindow.h"
#include "flows/scenes/MainScreenPanel.h"
#include "gamedata/GameData.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

#include <cmath>
#include <utility>

namespace Veltrane::App::Scenes {

namespace {

constexpr const char* BattleScene = "Game";
constexpr const char* MenuScene = "Menu";
// A person reads a window before answering it: about half a second of frames.
constexpr int SettleFrames = 30;
constexpr int WinLookFrames = 10;

Platform::Container* SceneContainer(Platform::Engine& engine, const char* name) {
    Platform::Scene scene = engine.Scenes().GetSceneByName(name);
    if (!scene.IsValid() || !scene.IsLoaded()) {
        return nullptr;
    }
    auto* context = Platform::FindFirstComponentOfType<Platform::SceneContext>(scene, true);
    return context != nullptr ? &context->GetContainer() : nullptr;
}

template <typename T>
T* FirstActive(Platform::Engine& engine) {
    for (T* found : Platform::FindObjectsOfType<T>(engine.Scenes())) {
        if (found->IsActiveAndEnabled()) {
            return found;
        }
    }
    return nullptr;
}

bool Pressable(const Platform::Button* button) {
    return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable();
}

} // namespace

Autoplay::Autoplay(Platform::Engine& engine, Options options) : _engine(engine), _options(std::move(options)) {
    _hook = _engine.AddHook(Platform::FramePhase::Update, [this] { Tick(); });
}

std::string Autoplay::Describe(const LevelReport& report) {
    std::string line = "level " + std::to_string(report.played);
    if (report.levelNumber > 0) {
        line += " (number " + std::to_string(report.levelNumber) + ")";
    }
    line += report.won ? ": won" : ": lost";
    line += Platform::Format(", battle {0:F2} s", report.battleTime);
    if (!report.cards.empty()) {
        line += Platform::Format(", first card {0:F2} s", report.cards.front().battleTime);
    }
    line += ", cards";
    if (report.cards.empty()) {
        line += " none";
    }
    for (const Card& card : report.cards) {
        line += " " + card.name + " " + std::to_string(card.grade);
    }
    line += ", wall " + std::to_string(static_cast<int>(std::lround(report.wall))) + "/" +
            std::to_string(static_cast<int>(std::lround(report.wallMax)));
    return line;
}

void Autoplay::Tick() {
    if (_finished) {
        return;
    }
    // The scene's context is looked up once per loaded battle scene, not every frame.
    Platform::Scene scene = _engine.Scenes().GetSceneByName(BattleScene);
    if (!(scene.IsValid() && scene.IsLoaded())) {
        scene = Platform::Scene();
    }
    if (!(scene == _battleScene) || (scene.IsValid() && _battle == nullptr)) {
        _battleScene = scene;
        _battleLookup = scene.IsValid() ? SceneContainer(_engine, BattleScene) : nullptr;
    }
    Platform::Container* battle = _battleLookup;
    if (battle != _battle) {
        // A battle scene came or went: a new level starts with a clean record.
        _battle = battle;
        _current = LevelReport{};
        _levelOver = false;
        _windowFrames = 0;
        if (_battle != nullptr) {
            _current.played = static_cast<int32_t>(_reports.size()) + 1;
            if (auto* game = _battle->TryResolvePtr<App::GameData>()) {
                _current.levelNumber = game->CurrentLevelNumber();
            }
        }
    }
    if (_battle != nullptr) {
        TickBattle(*_battle);
    } else {
        TickMenu();
    }
}

bool Autoplay::Settled(int& frames, int step) {
    if ((frames += step) < SettleFrames) {
        return false;
    }
    frames = 0;
    return true;
}

void Autoplay::TickBattle(Platform::Container& container) {
    if (_levelOver) {
        // The rewards window of a won level: claimed, and the menu follows.
        if (++_winLookFrames < WinLookFrames) {
            return;
        }
        _winLookFrames = 0;
        if (auto* rewards = FirstActive<Game::ExtraRewardWindow>(_engine)) {
            Platform::Button* claim = rewards->_claimButton.Get();
            if (Pressable(claim) && Settled(_windowFrames, WinLookFrames)) {
                claim->Press();
            }
        }
        return;
    }
    bool paused = false;
    if (auto clock = container.TryResolve<Game::TimeScaleManager>()) {
        _current.battleTime += clock->DeltaTime.Value();
        paused = clock->IsPause.Value();
    }
    if (!paused) {
        // The level-up and fail windows pause the battle, so only the win's rewards window can
        // show while it runs; looking for it a few times a second keeps the bot's frames cheap.
        if (++_winLookFrames >= WinLookFrames) {
            _winLookFrames = 0;
            if (FirstActive<Game::ExtraRewardWindow>(_engine) != nullptr) {
                EndLevel(container, true);
            }
        }
        return;
    }
    // A paused battle waits on a window (a level-up's cards, the fail); it too is looked for a
    // few times a second.
    if (++_winLookFrames < WinLookFrames) {
        return;
    }
    _winLookFrames = 0;
    // The level-up window: the first card, once every reel has stopped.
    auto cards = Platform::FindObjectsOfType<Abilities::SessionAbilitiesUpgradingContainer>(_engine.Scenes());
    bool stopped = !cards.empty();
    for (auto* card : cards) {
        stopped = stopped && card->IsStopped();
    }
    if (stopped) {
        auto* first = cards.front();
        if (Pressable(first->_button) && Settled(_windowFrames, WinLookFrames)) {
            const auto type = first->Data().AbilityType;
            _current.cards.push_back(
                {std::string(Platform::Enums::TextOf(type).value_or(Platform::Enums::ToString(type))), first->Data().Grade,
                 _current.battleTime});
            first->_button->Press();
        }
        return;
    }
    if (auto* fail = FirstActive<Game::FailWindow>(_engine)) {
        // No revive: the bot leaves with what it earned.
        if (Settled(_windowFrames, WinLookFrames)) {
            EndLevel(container, false);
            fail->Leave();
        }
        return;
    }
    if (FirstActive<Game::ExtraRewardWindow>(_engine) != nullptr) {
        EndLevel(container, true);
    }
}

void Autoplay::EndLevel(Platform::Container& container, bool won) {
    _levelOver = true;
    _windowFrames = 0;
    _current.won = won;
    if (auto health = container.TryResolve<Game::HealthController>()) {
        _current.wall = health->Health.Value();
        _current.wallMax = health->MaxLiveValue();
    }
    _reports.push_back(_current);
    if (_options.out != nullptr) {
        *_options.out << Describe(_current) << std::endl;
    }
}

void Autoplay::TickMenu() {
    if (SceneContainer(_engine, MenuScene) == nullptr) {
        _menuFrames = 0;
        return;
    }
    // Out of energy, PLAY opens the get-energy window: the bot watches the ad it offers.
    if (auto* energy = FirstActive<GetEnergyWindow>(_engine)) {
        Platform::Button* ad = energy->AdButton.Get();
        if (Pressable(ad) && Settled(_menuFrames)) {
            ad->Press();
        }
        return;
    }
    auto* screen = FirstActive<MainScreenPanel>(_engine);
    Platform::Button* play = screen != nullptr ? screen->PlayButton() : nullptr;
    if (!Pressable(play) || !Settled(_menuFrames)) {
        return;
    }
    if (_options.levels > 0 && static_cast<int32_t>(_reports.size()) >= _options.levels) {
        _finished = true;
        if (_options.onFinished) {
            _options.onFinished();
        }
        return;
    }
    play->Press();
}

} // namespace Veltrane::App::Scenes
