#pragma once

// Drives the battle's fail and pause windows of a running game as a player's presses would: the
// wall falls, the pause opens from the bottom bar, and the windows' buttons are pressed once
// their windows stand. It also reads what the windows leave behind (the clock's holds, the
// dimming backgrounds, the windows the registry still holds). No test framework: benchmarks use
// it too.

#include "battle/health/HealthController.h"
#include "battle/hud/BottomHUDPanel.h"
#include "battle/session/GameSceneWindowsController.h"
#include "battle/time/TimeScaleManager.h"
#include "core/panels/AddressablePanelController.h"
#include "core/panels/IPrimaryAction.h"
#include "core/systempanels/SystemPanelsController.h"
#include "economy/CurrencyServant.h"
#include "flows/level/FailWindow.h"
#include "flows/pause/PauseWindows.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

#include <cmath>
#include <functional>
#include <memory>
#include <typeinfo>

namespace BattleTest {

struct BattleWindowsDriver {
    Platform::Runtime& run;
    Platform::Container& battle;
    std::shared_ptr<Veltrane::Core::AddressablePanelController> panels = battle.Resolve<Veltrane::Core::AddressablePanelController>();
    std::shared_ptr<Veltrane::App::Scenes::Game::TimeScaleManager> clock = battle.Resolve<Veltrane::App::Scenes::Game::TimeScaleManager>();
    std::shared_ptr<Veltrane::App::Scenes::Game::HealthController> health = battle.Resolve<Veltrane::App::Scenes::Game::HealthController>();
    std::shared_ptr<Veltrane::App::Scenes::Game::GameSceneWindowsController> queue =
        battle.Resolve<Veltrane::App::Scenes::Game::GameSceneWindowsController>();
    std::shared_ptr<Veltrane::App::CurrencyServant> wallet = battle.Resolve<Veltrane::App::CurrencyServant>();
    Veltrane::Core::SystemPanelsController* system =
        Platform::FindObjectOfType<Veltrane::Core::SystemPanelsController>(run.GetEngine().Scenes(), true);

    bool FramesUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            run.RunFrames(1);
        }
        return done();
    }

    // The battle's window of T while it is loaded (shown or on its way), else null.
    template <class T>
    T* Loaded() {
        T* found = nullptr;
        panels->TryGetPanel(found);
        return found;
    }
    // The window of T once its show has settled (null when it does not within the frames).
    template <class T>
    T* Shown(int frames = 600) {
        T* panel = nullptr;
        FramesUntil([&] { return (panel = Loaded<T>()) != nullptr && panel->CurrentState() == Veltrane::Core::PanelState::Showing; },
                    frames);
        return panel != nullptr && panel->CurrentState() == Veltrane::Core::PanelState::Showing ? panel : nullptr;
    }

    // The wall falls as its last strike makes it.
    void WallFalls() { health->RemoveLives(static_cast<int>(std::ceil(health->Health.Value())) + 1); }
    Veltrane::App::Scenes::Game::BottomHUDPanel* BottomBar() {
        return Platform::FindObjectOfType<Veltrane::App::Scenes::Game::BottomHUDPanel>(run.GetEngine().Scenes(), true);
    }
    // The pause button of the bottom bar; false when there is none.
    bool PressPause() {
        auto* bar = BottomBar();
        if (bar == nullptr || bar->_pauseMenu.Get() == nullptr) {
            return false;
        }
        bar->_pauseMenu->Press();
        return true;
    }
    void SetDiamonds(int value) { wallet->GetCurrencyValue(Veltrane::App::CurrenciesType::Diamonds).Value(Platform::Decimal(value)); }

    // Any other window standing in the battle (the level-up choice after a revive's strike) gets
    // its primary action pressed, as the bot presses it.
    void AnswerOtherWindows() {
        for (const auto& entry : panels->Panels) {
            Veltrane::Core::Panel* panel = entry.Get();
            // Both windows are final: their exact type tells them apart, without a cast a frame.
            if (panel == nullptr || panel->CurrentState() != Veltrane::Core::PanelState::Showing ||
                typeid(*panel) == typeid(Veltrane::App::Scenes::Game::FailWindow) ||
                typeid(*panel) == typeid(Veltrane::App::Scenes::Game::PauseWindow)) {
                continue;
            }
            if (auto* primary = Platform::Detail::ComponentCast<Veltrane::Core::IPrimaryAction>(panel)) {
                if (Platform::Button* button = primary->PrimaryAction()) {
                    button->Press();
                }
            }
        }
    }

    // Frames until the battle runs with no window up, answering any other window on the way.
    bool Settle(int frames = 600) {
        return FramesUntil(
            [&] {
                AnswerOtherWindows();
                return NothingLeft();
            },
            frames);
    }

    size_t Backgrounds() const { return system != nullptr ? system->PanelsBackgroundCount() : 0; }
    bool Paused() const { return clock->IsPause.Value(); }
    // Nothing the fail and pause windows brought is left: no window loaded, no dimming, the clock
    // running and no request on it.
    bool NothingLeft() {
        // The plain reads first: the cycles measured by the soak bench include this check.
        return Backgrounds() == 0 && !Paused() && clock->TimeScale.Value() > 0.0f &&
               Loaded<Veltrane::App::Scenes::Game::FailWindow>() == nullptr &&
               Loaded<Veltrane::App::Scenes::Game::PauseWindow>() == nullptr &&
               Loaded<Veltrane::App::Scenes::Game::LoseLiveWindow>() == nullptr;
    }
};

} // namespace BattleTest
