#pragma once

// The bar and the souls on the battle clock, with the level-up loop over the battle's abilities.

#include "abilities/collectors/PassiveCollectors.h"
#include "abilities/experience/ExperienceSteps.h"
#include "abilities/experience/InGameExperienceController.h"
#include "abilities/experience/InGameExperienceProgressBar.h"
#include "abilities/experience/SoulsObjectsFactory.h"
#include "abilities/experience/UIUnitsController.h"
#include "abilities/window/AbilitiesUpgradingLoop.h"
#include "battle/session/GameSceneWindowsController.h"
#include "gamedata/configs/TweenAnimationConfig.h"
#include "gamedata/experience/InGameExperienceConfig.h"
#include "platform/anim/TweenEngine.h"
#include "platform/async/Waits.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "tests/battle/abilities/AbilitiesFixture.h"
#include "tests/battle/support/BattleObjectsRun.h"

#include <array>
#include <stdexcept>

namespace BattleTest {

using namespace Veltrane::App;
using namespace Veltrane::App::Abilities;

// Numbers the stages from 1 in the order given: {300, 700} becomes stage 1 at 300 and stage 2 at
// 700. The values are totals from the start of the battle, not the cost of each level; they are
// neither sorted nor checked, so a test can pass equal ones or none.
inline std::shared_ptr<InGameExperienceConfig> Curve(std::vector<int32_t> thresholds) {
    auto curve = std::make_shared<InGameExperienceConfig>();
    std::vector<InGameExperienceStage> stages;
    for (int32_t value : thresholds) {
        stages.push_back({static_cast<int32_t>(stages.size()) + 1, value});
    }
    curve->SetStages(std::move(stages));
    return curve;
}

struct ExperienceParts {
    // Answers in place of the player and records what it was asked. Each call adds one entry to
    // shown and refreshCounts, also when it then throws.
    struct Choice final : IAbilitiesChoice {
        int backgrounds = 0;
        int hides = 0;
        std::vector<int32_t> refreshCounts;
        std::vector<std::vector<SessionAbilitiesUpgradingData>> shown;
        // Answers in order; past the list the window stays open until answered by hand.
        std::vector<AbilityInGameUpgradingWindowResult::ResultType> script;
        // Read after the frame's wait, so a failing choice fails as a window that was already
        // open.
        bool throws = false;
        // Not owned. Each Choose calls through it when it ends, so it must be set before the first
        // one; the constructor of ExperienceParts does that.
        Scenes::Game::GameSceneWindowsController* windows = nullptr;
        // Holds the latest unanswered call. A test completes it with TrySetResult, and the next
        // unanswered call puts a new source in its place.
        std::optional<Platform::TaskCompletionSource<AbilityInGameUpgradingWindowResult>> open;

        void ShowBackground() override { ++backgrounds; }
        void HideBackground() override { ++hides; }
        Platform::Task<AbilityInGameUpgradingWindowResult> Choose(std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>>,
                                                                  std::vector<SessionAbilitiesUpgradingData> offers,
                                                                  int32_t refreshCount) override {
            refreshCounts.push_back(refreshCount);
            // As the registry does when a window unloads: the next blocking window gets its turn.
            struct Unload {
                // Its destructor does the work, so the turn is passed on however the coroutine
                // ends, by an answer or by the exception. Without it the next queued window would
                // wait for ever.
                Scenes::Game::GameSceneWindowsController* windows;
                ~Unload() { windows->OnRemovePanel(AbilitiesUpgradingLoop::WindowName); }
            } unload{windows};
            shown.push_back(offers);
            co_await Platform::NextFrame();
            if (throws) {
                throw std::runtime_error("broken card");
            }
            // The script is indexed by the call's number, counting calls that threw. If the first
            // call threw, the second has index 1 and takes script[1], so script[0] is passed over.
            const size_t index = shown.size() - 1;
            if (index < script.size()) {
                using R = AbilityInGameUpgradingWindowResult;
                // Any entry but Refresh takes the first offer, so a scripted selection needs a
                // list that is not empty.
                co_return script[index] == R::ResultType::Refresh ? R(R::ResultType::Refresh)
                                                                  : R(R::ResultType::AbilitySelect, offers.front());
            }
            open.emplace();
            const auto result = open->GetTask();
            co_return co_await result;
        }
    };

    // Both are references, so the run and the abilities must be built before the parts and outlive
    // them.
    BattleTest::BattleObjectsRun& base;
    BattleTest::AbilitiesBattle& abilities;
    std::shared_ptr<InGameExperienceConfig> curve = Curve({300, 700});
    std::shared_ptr<TweenAnimationConfig> tween = std::make_shared<TweenAnimationConfig>();
    std::shared_ptr<Choice> choice = std::make_shared<Choice>();
    std::shared_ptr<Scenes::Game::GameSceneWindowsController> windows = std::make_shared<Scenes::Game::GameSceneWindowsController>();
    std::shared_ptr<AbilitiesUpgradingLoop> loop = std::make_shared<AbilitiesUpgradingLoop>();
    std::shared_ptr<SoulsObjectsFactory> souls = std::make_shared<SoulsObjectsFactory>();
    std::shared_ptr<InGameExperienceController> experience = std::make_shared<InGameExperienceController>();
    // These four point at components of scene objects made in the constructor; the scene owns
    // them.
    InGameExperienceProgressBar* bar = nullptr;
    Platform::Text* stage = nullptr;
    Platform::Text* count = nullptr;
    Platform::Slider* slider = nullptr;

    // Over a run's container and the abilities of its battle; `soulsPool` souls of the Default
    // look can fly at once.
    ExperienceParts(BattleTest::BattleObjectsRun& base, BattleTest::AbilitiesBattle& abilities, size_t soulsPool = 5)
        : base(base), abilities(abilities) {
        Platform::Runtime& run = base.run;
        Platform::Container& container = base.container;
        run.GetEngine().Prefabs().Register("Souls/Soul", [](Platform::GameObject& root) {
            auto& soul = root.AddComponent<SoulObject>();
            // The trail starts hidden, so a test that finds it active knows the flight has turned
            // it on.
            soul._trail = &root.CreateChild("Trail");
            soul._trail->SetActive(false);
        });
        // The pool below is bound to a running container. One the caller has started already is
        // left as it is.
        if (!container.IsStarted()) {
            container.Start();
        }
        // The pool's id is made from the skin and unit type, and tests look the pool up with the
        // same pair. Initial and maximum size are equal, so it does not grow beyond soulsPool.
        container.BindMemoryPool<StackObjectsPool>(
            SoulsObjectsFactory::PoolId(SkinType::None, UnitType::Default),
            {.initialSize = soulsPool, .maxSize = soulsPool, .templateKey = "Souls/Soul", .groupName = "StackObjects-Pool"});
        // Half a second of flight puts a check at 0.2 s in mid-air, and the linear ease keeps the
        // speed even.
        tween->DurationFromField = 0.5f;
        tween->MoveShift = 2.0f;
        tween->EaseMove = Platform::Ease::Linear;
        Platform::GameObject& hud = base.scene.CreateGameObject("Experience");
        auto& mover = hud.AddComponent<UIUnitsController>();
        bar = &hud.AddComponent<InGameExperienceProgressBar>();
        stage = &hud.CreateChild("Stage").AddComponent<Platform::Text>();
        count = &hud.CreateChild("Count").AddComponent<Platform::Text>();
        slider = &hud.CreateChild("Slider").AddComponent<Platform::Slider>();
        bar->_stageText = stage;
        bar->_soulsCountText = count;
        bar->_progressSlider = slider;
        Platform::GameObject& drone = hud.CreateChild("Drone");
        drone.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        bar->_drone = &drone.GetTransform();
        souls->Construct(&container, nullptr);
        // Given the same curve object the controller gets below, so after SetStages the texts and
        // the level steps follow one table.
        bar->Construct(tween, Platform::Ref<UIUnitsController>(mover), souls, curve, base.clock, run.Tweens(),
                       Platform::AssetLoader::TryCurrent());
        // There is no panel registry here, which is why Choice has to report the end of a window
        // itself.
        windows->Construct(nullptr);
        choice->windows = windows.get();
        windows->Initialize();
        loop->Construct(base.clock, windows, abilities.run.context.GetContainer().Resolve<SessionAbilitiesUpgradingController>(),
                        abilities.run.context.GetContainer().Resolve<SessionAbilitiesController>(), choice, std::nullopt);
        // The view is a shared pointer without an owner: it points at the bar but never deletes
        // it, since the bar belongs to its scene object.
        experience->Construct(curve, std::shared_ptr<IExperienceStepsView>(std::shared_ptr<void>(), bar), loop,
                              abilities.run.context.GetContainer().Resolve<SessionAcceleratedExperienceCollector>(), std::nullopt);
    }

    // Initialize rebuilds the table from the level data; these battles use a fixed one.
    void Start(std::vector<int32_t> thresholds, std::optional<InGameExperienceState> saved = std::nullopt) {
        // The order matters: Initialize replaces the table, so the fixed stages go in after it,
        // and the text is drawn last from those stages.
        experience->Initialize({}, 0, std::nullopt);
        auto fixed = Curve(thresholds);
        curve->SetStages(fixed->ExperienceStages());
        bar->ChangeTextAmount(0, 0);
        if (saved) {
            // As a continued level starts: the saved state over the same table.
            experience->Initialize({}, 0, saved);
            // Put back a second time because the Initialize with the saved state has rebuilt the
            // table again.
            curve->SetStages(fixed->ExperienceStages());
            bar->ChangeTextAmount(saved->ExpCount, saved->StageNumber);
        }
    }
    // Goes through the controller as a real kill does, at the origin. A Default unit is worth 100
    // points in these battles, so three of them reach a threshold of 300.
    void Kill(UnitType type = UnitType::Default) { experience->AddSoul(SoulInfo{type, SkinType::None, {0.0f, 0.0f, 0.0f}}); }
    // Level and count in one string, such as "01 0/300".
    std::string Shown() const { return stage->GetText() + " " + count->GetText(); }
};

// A base rather than a member of ExperienceRun: bases are built in the order they are listed, so
// the abilities exist before ExperienceParts takes its reference to them, and are destroyed after
// it.
struct OwnAbilities {
    BattleTest::AbilitiesBattle abilityRun;
};

// The parts over a run of their own.
struct ExperienceRun : BattleTest::BattleObjectsRun, OwnAbilities, ExperienceParts {
    // The adjustment is passed on to the abilities battle, which is built before the parts resolve
    // its controllers.
    explicit ExperienceRun(BattleTest::AbilitiesBattle::Adjust adjust = {})
        : OwnAbilities{BattleTest::AbilitiesBattle(std::move(adjust))}, ExperienceParts(*this, abilityRun) {}
};

} // namespace BattleTest
