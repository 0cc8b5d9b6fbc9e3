/*
 * Builds by hand a battle in which boosters can fire: a five-lane board, a container of units the
 * test adds itself, the lightning, and a drone when one is asked for. BoostersRun joins two object
 * graphs: `abilities` brings the collectors and the session's abilities, while the run's own
 * container serves the units, buttons and panel. A test adds units with Unit, pushes them through
 * `entering` to bring them into the abilities area, then reads `used` to see what fired.
 */
#pragma once

// The boosters controller over a board of fixed units, with the lightning and a booster whose
// cooldown cannot be read.

#include "abilities/collectors/ActiveCollectors.h"
#include "abilities/collectors/PassiveCollectors.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/units/UnitsController.h"
#include "gamedata/configs/BoostersButtonsConfig.h"
#include "hero/boosters/BoostersController.h"
#include "hero/boosters/LightningBoosterController.h"
#include "platform/base/LogSinks.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"

#include "tests/battle/abilities/AbilitiesFixture.h"
#include "tests/battle/support/BattleObjectsRun.h"
#include "tests/battle/support/FakeUnit.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace BattleTest {

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

// The units every container holds.
struct FixedUnits final : IUnitsContainer {
    // Plain pointers, not owned: Clear forgets the units without destroying them.
    std::vector<IUnitController*> units;
    std::vector<IUnitController*> GetControllers() const override { return units; }
    void Clear() override { units.clear(); }
};

// A booster whose cooldown cannot be read.
struct BrokenBooster final : IBoosterController {
    App::AbilityType AbilityType() const override { return App::AbilityType::Freeze; }
    // Both getters return references, so the empty optionals have to be members; a local would
    // dangle.
    const std::optional<Platform::TaskCompletionSource<>>& Visualizing() const override { return none; }
    const std::optional<Platform::CancellationTokenSource>& VisualizingCancellationTokenSource() const override { return noSource; }
    void Use(App::AbilityType) override { ++uses; }
    // The booster reports itself ready and not reloading, so this throw is what keeps `uses` at 0
    // in the tests.
    float GetCooldownTime() override { throw std::runtime_error("no freeze grade"); }
    void StartReloading(BoosterButton*, float) override {}
    bool IsReadyToUse() override { return true; }
    bool IsReloading() const override { return false; }
    glm::vec3 Target() const override { return {}; }
    void Cancel() override {}
    int uses = 0;
    std::optional<Platform::TaskCompletionSource<>> none;
    std::optional<Platform::CancellationTokenSource> noSource;
};

// The prefab is registered and the buttons config filled under this same key; the two must stay
// equal.
constexpr const char* ButtonKey = "Tests/BoosterButton";

// The constructor's lambdas capture `this`, so a run has to stay where it was built: do not copy
// or move it.
struct BoostersRun : BattleTest::BattleObjectsRun {
    BattleTest::AbilitiesBattle abilities{[](BattleTest::AbilitiesContent& content) {
        for (auto& config : content.defaults->DefaultAbilitiesConfigs) {
            // The cast gives null for configs of other types, which keep their defaults.
            if (auto* lightning = dynamic_cast<LightningDefaultConfig*>(config.get())) {
                // With three units in the area, a strike of count 2 leaves two hits of 30 in
                // total.
                lightning->Damage = 30;
                lightning->Count = 2;
                // At a time scale of 2 this reload takes 2 s of real time: still running after 1.9
                // s, fired again by 2.1 s.
                lightning->CooldownSec = 4.0f;
            }
        }
        for (AbilityType type : {AbilityType::Lightning, AbilityType::Freeze}) {
            AbilitiesIconConfig icon;
            icon.AbilityType = type;
            content.icons->AbilitiesIconConfigs.push_back(icon);
        }
        // Zero percent leaves the reload at the 4 s set above, which the timed tests count on.
        BattleTest::AddGrade(content.grades->LightingConfigs, "{damage}", [](auto& r) { r.CooldownPercent = 0.0f; });
    }};
    std::shared_ptr<UnitsController> units = std::make_shared<UnitsController>();
    std::shared_ptr<FixedUnits> onBoard = std::make_shared<FixedUnits>();
    std::shared_ptr<UnitsContainersController> containers = std::make_shared<UnitsContainersController>();
    std::shared_ptr<LightningBoosterController> lightning = std::make_shared<LightningBoosterController>();
    std::shared_ptr<BrokenBooster> broken = std::make_shared<BrokenBooster>();
    std::shared_ptr<BoostersController> boosters = std::make_shared<BoostersController>();
    // What shows the fired boosters (none: nothing holds them back).
    std::shared_ptr<IBoosterStepsView> drone;
    Platform::Subject<IUnitController*> entering;
    // Declared after `units` and `entering`, so it is destroyed before them.
    Platform::Disposable area;
    Platform::PhysicsWorld physics;
    std::vector<std::pair<AbilityType, glm::vec3>> used;
    // Declared last, so it goes first on destruction, while `used` and `boosters` still exist.
    Platform::Disposable usedSubscription;

    // `drone` is made over the run's container (the boosters controller is bound there); it is
    // initialised after the boosters.
    explicit BoostersRun(std::function<std::shared_ptr<IBoosterStepsView>(BoostersRun&)> makeDrone = {}) {
        run.GetEngine().Prefabs().Register(ButtonKey, [](Platform::GameObject& root) {
            root.AddComponent<Platform::RectTransform>();
            auto& button = root.AddComponent<TimerActivatedBoosterButton>();
            button._progressImage = &root.CreateChild("Progress").AddComponent<Platform::Image>();
        });
        for (int lane = 0; lane < 5; ++lane) {
            Platform::GameObject& target = scene.CreateGameObject("Target" + std::to_string(lane));
            // Lanes 0 to 4 stand at x = -4, -2, 0, 2 and 4, all at z = -10, the z the lane group
            // test expects for its start.
            target.GetTransform().SetPosition({static_cast<float>(lane) * 2.0f - 4.0f, 0.0f, -10.0f});
            board->_targets.push_back(Platform::Ref<Platform::Transform>(target.GetTransform()));
        }
        board->_tilesContainer = Platform::Ref<Platform::Transform>(scene.CreateGameObject("Tiles").GetTransform());
        units->Construct(Platform::Ref<BoardController>(*board), run.GetRandom());
        // Unit only lists a unit on the board; a test must also raise it on `entering` for it to
        // come into the abilities area.
        area = units->SubscribeOnAbilitiesAreaEnter(entering.AsObservable());
        container.Bind<IUnitsContainer>().FromInstance(std::static_pointer_cast<IUnitsContainer>(onBoard));
        auto buttons = std::make_shared<BoostersButtonsConfig>();
        buttons->TimerActivatedBoosterButton = TemplateKey(ButtonKey);
        container.Bind<BoostersButtonsConfig>().FromInstance(buttons);
        container.Bind<IconsConfig>().FromInstance(abilities.content.icons);
        Platform::GameObject& panel = scene.CreateGameObject("Boosters");
        container.Bind<BoostersPanel>().FromInstance(&panel.AddComponent<BoostersPanel>());
        container.Start();
        containers->Construct(container);
        containers->Initialize();
        // This is the abilities' container, not the run's own: the lightning and the boosters
        // controller must share the session that Take changes.
        auto& c = abilities.run.context.GetContainer();
        // The base Construct is named in full because the lightning has its own Construct, called
        // next with just its collector.
        lightning->ActiveBoosterControllerBase::Construct(
            clock, units, containers, nullptr, Platform::Ref<BoardController>(*board), c.Resolve<Abilities::SessionAbilitiesController>(),
            c.Resolve<Abilities::SessionAcceleratedActiveAbilityCollector>(), run.GetRandom(), physics);
        lightning->Construct(c.Resolve<Abilities::SessionLightningCollector>());
        // Made here by hand: the container hands it out as it is.
        container.Bind<BoostersController>().FromMethod([this](Platform::Container&) { return boosters; });
        // The drone is made after the binding above, so a lazy lookup of the boosters controller
        // can find it, and before Construct below, which takes the drone. An empty function skips
        // this step.
        if (makeDrone) {
            drone = makeDrone(*this);
        }
        // A null drone is passed as nullopt, not as an optional that holds a null pointer.
        boosters->Construct(drone ? std::optional<std::shared_ptr<IBoosterStepsView>>(drone) : std::nullopt, container,
                            c.Resolve<Abilities::SessionAbilitiesController>(), {broken, lightning}, clock);
        boosters->Initialize();
        usedSubscription = boosters->AbilityUsed().Subscribe([this](std::pair<AbilityType, glm::vec3> use) { used.push_back(use); });
    }

    // The unit stays at the origin whatever the arguments; lane and nearness come from `way` and
    // `distance`. Order of calls matters on a tie: after Unit(3, 2) and Unit(1, 2) the lane group
    // starts at lane 3.
    BattleTest::FakeUnit& Unit(int way, float distance) {
        auto& unit = BattleTest::FakeUnit::Make(scene, {0.0f, 0.0f, 0.0f});
        unit.way = way;
        unit.distance = distance;
        onBoard->units.push_back(&unit);
        return unit;
    }
};

} // namespace BattleTest
