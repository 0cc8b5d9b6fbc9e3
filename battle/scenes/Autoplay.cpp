#include "battle/scenes/Autoplay.h"

#include "battle/scenes/BattleProbe.h"
#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "platform/base/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiQueries.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Veltrane::App::Scenes {

namespace {

constexpr const char* BattleScene = "Game";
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

bool Pressable(const Platform::Button* button) { return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable(); }

// Whether `object` is `ancestor` or below it.
bool IsWithin(const Platform::GameObject* object, const Platform::GameObject& ancestor) {
    for (const Platform::Transform* t = object != nullptr ? &object->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        if (&t->GetGameObject() == &ancestor) {
            return true;
        }
    }
    return false;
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
        line += " " + card.choice;
    }
    line += ", wall " + std::to_string(static_cast<int>(std::lround(report.wall))) + "/" +
            std::to_string(static_cast<int>(std::lround(report.wallMax)));
    return line;
}

void Autoplay::Tick() {
    if (_finished) {
        return;
    }
    const double dt = _engine.Time().UnscaledDeltaTime();
    _sinceLastPress += dt;
    // The battle's probe is looked for once per loaded battle scene, not every frame.
    Platform::Scene scene = _engine.Scenes().GetSceneByName(BattleScene);
    if (!(scene.IsValid() && scene.IsLoaded())) {
        scene = Platform::Scene();
    }
    if (!(scene == _battleScene) || (scene.IsValid() && _battle == nullptr)) {
        _battleScene = scene;
        _battleLookup = scene.IsValid() ? BattleProbe::Of(scene) : nullptr;
    }
    BattleProbe* battle = _battleLookup;
    if (battle != _battle) {
        // A battle scene came or went: a new level starts with a clean record.
        _battle = battle;
        _current = LevelReport{};
        _levelOver = false;
        _windowFrames = 0;
        if (_battle != nullptr) {
            _current.played = static_cast<int32_t>(_reports.size()) + 1;
            if (App::GameData* game = _battle->GameData()) {
                _current.levelNumber = game->CurrentLevelNumber();
            }
        }
    }
    if (_battle != nullptr) {
        TickBattle(*_battle);
    } else {
        TickMenu();
    }
    // A window in front for a minute, answered or not, is a run that waits for ever: it ends.
    _stuckLookSeconds += dt;
    if (!_finished && ++_stuckLookFrames >= WinLookFrames) {
        _stuckLookFrames = 0;
        const double elapsed = _stuckLookSeconds;
        _stuckLookSeconds = 0.0;
        if (CheckStuck(elapsed)) {
            Finish();
        }
    }
}

bool Autoplay::Settled(int& frames, int step) {
    if ((frames += step) < SettleFrames) {
        return false;
    }
    frames = 0;
    return true;
}

namespace {

// Whether a primary action's component may offer its button now: it is on, and not a window on
// its way out.
bool Offering(const Core::IPrimaryAction& owner, const Platform::Component& component) {
    if (!component.IsActiveAndEnabled()) {
        return false;
    }
    if (const Core::Panel* panel = owner.AsPanel()) {
        // A window on its way out offers nothing.
        const Core::PanelState state = panel->CurrentState();
        if (state == Core::PanelState::Hide || state == Core::PanelState::Hiding) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<Autoplay::Offer> Autoplay::TopmostOffer() {
    // Most frames no button is offered (a leader without one offers nothing either): the few live
    // owners say so before they are put in the scenes' order.
    bool any = false;
    for (Core::IPrimaryAction* owner : Core::IPrimaryAction::Live()) {
        Platform::Component* component = owner->AsComponent();
        if (component != nullptr && Offering(*owner, *component) && owner->PrimaryAction() != nullptr) {
            any = true;
            break;
        }
    }
    if (!any) {
        return std::nullopt;
    }
    std::vector<Offer> offers;
    const auto offering = [](Core::IPrimaryAction& owner, Platform::Component& component) { return Offering(owner, component); };
    for (Core::IPrimaryAction* owner : Platform::InWalkOrder(_engine, Core::IPrimaryAction::Live(), offering)) {
        Platform::Button* button = owner->PrimaryAction();
        if (owner->LeadsTheScreen()) {
            // Nothing else can be reached while it stands, and during its dark waits nothing at all.
            if (button == nullptr) {
                return std::nullopt;
            }
            return Offer{owner, button};
        }
        if (button != nullptr) {
            offers.push_back({owner, button});
        }
    }
    if (offers.empty()) {
        return std::nullopt;
    }
    if (offers.size() == 1 || _options.ui == nullptr) {
        return offers.back();
    }
    // Several: the one a tap on its button reaches, as a person's would (the window on top).
    for (auto it = offers.rbegin(); it != offers.rend(); ++it) {
        const Platform::GameObject& button = it->button->GetGameObject();
        const Platform::RaycastResult hit = _options.ui->Events().RaycastUi(Platform::UiQueries::ScreenPointOf(button));
        if (IsWithin(hit.gameObject.Get(), button)) {
            return *it;
        }
    }
    return offers.back();
}

std::string Autoplay::NothingLeft() {
    const auto on = [](Core::IPrimaryAction&, Platform::Component& component) { return component.IsActiveAndEnabled(); };
    for (Core::IPrimaryAction* owner : Platform::InWalkOrder(_engine, Core::IPrimaryAction::Live(), on)) {
        if (std::string why = owner->NothingLeft(); !why.empty()) {
            return why;
        }
    }
    return {};
}

bool Autoplay::Press(const Offer& offer) {
    // A press that changed nothing (a retry that failed again) is repeated only after a while.
    if (_lastPressed.Get() == offer.button && _sinceLastPress < RepressSeconds) {
        return false;
    }
    _lastPressed = offer.button;
    _sinceLastPress = 0.0;
    offer.button->Press();
    return true;
}

bool Autoplay::CheckStuck(double elapsed) {
    if (_battleRunning) {
        // A battle that runs goes on by itself; only a game that waits can wait for ever.
        _front = nullptr;
        _frontSeconds = 0.0;
        return false;
    }
    const auto showing = [](Core::WindowFamily& window, Platform::Component&) {
        const Core::PanelState state = window.CurrentState();
        return window.IsActiveAndEnabled() && state != Core::PanelState::Hide && state != Core::PanelState::Hiding;
    };
    const std::vector<Core::WindowFamily*> shown = Platform::InWalkOrder(_engine, Core::WindowFamily::Live(), showing);
    Core::WindowFamily* front = shown.empty() ? nullptr : shown.back();
    if (front == nullptr || front != _front.Get()) {
        _front = front;
        _frontSeconds = 0.0;
        return false;
    }
    _frontSeconds += elapsed;
    if (_frontSeconds < StuckSeconds) {
        return false;
    }
    _stuckAt = front->Type();
    if (_options.out != nullptr) {
        *_options.out << "The bot is stuck at " << *_stuckAt << std::endl;
    }
    return true;
}

void Autoplay::Finish() {
    _finished = true;
    if (_options.onFinished) {
        _options.onFinished();
    }
}

void Autoplay::TickBattle(const BattleProbe& battle) {
    _battleRunning = false;
    if (_levelOver) {
        // The rewards window of a won level: claimed, and the menu follows.
        if (++_winLookFrames < WinLookFrames) {
            return;
        }
        _winLookFrames = 0;
        if (auto offer = TopmostOffer()) {
            if (Pressable(offer->button) && Settled(_windowFrames, WinLookFrames)) {
                Press(*offer);
            }
        }
        return;
    }
    bool paused = false;
    if (Game::TimeScaleManager* clock = battle.Clock()) {
        _current.battleTime += clock->DeltaTime.Value();
        paused = clock->IsPause.Value();
    }
    if (!paused) {
        _battleRunning = true;
        // The level-up and fail windows pause the battle, so only the win's rewards window can
        // show while it runs; looking for it a few times a second keeps the bot's frames cheap.
        if (++_winLookFrames >= WinLookFrames) {
            _winLookFrames = 0;
            if (TopmostOffer()) {
                EndLevel(battle, true);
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
    auto offer = TopmostOffer();
    if (!offer) {
        return;
    }
    Game::SessionManager* session = battle.SessionManager();
    const bool failing = session != nullptr && session->IsFailing();
    std::string choice = offer->owner->PrimaryChoice();
    if (failing || !choice.empty()) {
        // A level-up's first card, or leaving a fallen wall (no revive): once it has settled.
        if (Pressable(offer->button) && Settled(_windowFrames, WinLookFrames)) {
            if (failing) {
                EndLevel(battle, false);
            } else {
                _current.cards.push_back({std::move(choice), _current.battleTime});
            }
            Press(*offer);
        }
        return;
    }
    // The won level's rewards: claimed once they have settled.
    EndLevel(battle, true);
}

void Autoplay::EndLevel(const BattleProbe& battle, bool won) {
    _levelOver = true;
    _windowFrames = 0;
    _current.won = won;
    if (Game::HealthController* health = battle.Health()) {
        _current.wall = health->Health.Value();
        _current.wallMax = health->MaxLiveValue();
    }
    _reports.push_back(_current);
    if (_options.out != nullptr) {
        *_options.out << Describe(_current) << std::endl;
    }
}

void Autoplay::TickMenu() {
    _battleRunning = false;
    auto offer = TopmostOffer();
    if (!offer) {
        _menuFrames = 0;
        if (std::string why = NothingLeft(); !why.empty()) {
            // The home screen says there is no level left to play: the run ends short.
            _nothingLeft = why;
            if (_options.out != nullptr) {
                *_options.out << why << std::endl;
            }
            Finish();
        }
        return;
    }
    if (!Pressable(offer->button) || !Settled(_menuFrames)) {
        return;
    }
    if (_options.levels > 0 && static_cast<int32_t>(_reports.size()) >= _options.levels) {
        Finish();
        return;
    }
    // A tutorial leads to its own purchase: the bot's shopping waits until it has ended.
    if (_shoppedAfter < _reports.size() && !offer->owner->LeadsTheScreen()) {
        _shoppedAfter = _reports.size();
        if (_reports.back().won) {
            BuyUpgrades();
        }
    }
    Press(*offer);
}

void Autoplay::BuyUpgrades() {
    Platform::Container* menu = SceneContainer(_engine, "Menu");
    if (menu == nullptr || !_options.buyUpgrades) {
        return;
    }
    const std::vector<std::string> bought = _options.buyUpgrades(*menu);
    if (bought.empty() || _options.out == nullptr) {
        return;
    }
    std::string line = "bought";
    for (size_t i = 0; i < bought.size(); ++i) {
        line += (i == 0 ? " " : ", ") + bought[i];
    }
    *_options.out << line << std::endl;
}

} // namespace Veltrane::App::Scenes
