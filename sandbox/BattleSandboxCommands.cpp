/*
 * Builds the BattleSandbox scene and turns text commands into calls on the battle world that the
 * scene holds. Register hands out the scene builder and the commands; building the scene creates a
 * root component that owns the ability collectors, the world and an optional extension, and puts
 * it in one file-level pointer. The commands find the world through that pointer, so a command run
 * before a scene is built, or after its root is destroyed, throws. A failed check comes back as
 * text that starts with "error: ", while a missing argument is thrown as an exception.
 */
#include "sandbox/BattleSandbox.h"

#include "hero/boosters/BoosterObjectTemplates.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"

#include <glm/geometric.hpp>

#include "abilities/SessionAbilitiesBindings.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "battle/board/BoardController.h"
#include "battle/health/WallController.h"
#include "battle/session/SubLevelsController.h"
#include "battle/units/UnitSteps.h"
#include "battle/units/UnitView.h"
#include "core/widgets/UiKit.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/configs/RewardsConfig.h"
#include "meta/MetaBindings.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "sandbox/CoreSandbox.h"

#include <cmath>

namespace Veltrane::App::Scenes::Game {

namespace {

// Lives on the sandbox scene: the world ends with it.
class BattleSandboxRoot final : public Platform::Component {
public:
    MG_TYPE_NAME(BattleSandboxRoot, "Veltrane.App.Scenes.Game");
    // Declared ahead of the world, which is built on this object's container: members are
    // destroyed in reverse order, so the world goes first even without OnDestroy.
    std::unique_ptr<SandboxAbilities> abilities;
    std::unique_ptr<BattleWorld> world;
    // The shared pointer remembers how to destroy the object it was made from, so the root can end
    // an extension without knowing its type.
    std::shared_ptr<void> extension;
    Platform::Ref<HealthPanel> panel;

    void OnDestroy() override;
};

// Root of the sandbox scene built last, not owned. It is set only after the abilities and the
// world exist, so a constructor that throws leaves it as it was.
BattleSandboxRoot* current = nullptr;

void BattleSandboxRoot::OnDestroy() {
    // A newer scene may have put its own root here before this one is destroyed, so only the root
    // that is still current clears the pointer.
    if (current == this) {
        current = nullptr;
    }
    // Dependents go first: the extension may use the world, and the world was built on the
    // container inside the abilities. Any other order would leave one of them holding something
    // already gone.
    extension.reset();
    world.reset();
    abilities.reset();
}

// Makes the audio container optional: any standard exception from the core sandbox becomes null,
// and the world is then built without it.
std::shared_ptr<Platform::Container> StartContainerOrNull() {
    try {
        Platform::Container& start = Core::CoreSandbox::StartContainer();
        // The empty deleter makes this a borrowed pointer: dropping the last copy must not delete
        // a container that was only handed out by reference. The container therefore has to
        // outlive the world that receives it.
        return std::shared_ptr<Platform::Container>(&start, [](Platform::Container*) {});
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Runs once for each load of the scene. The abilities come before the world because the world
// takes their container, and the label and panel come last because they read the world's health.
void BuildScene(Platform::Scene scene) {
    Platform::Runtime& run = Platform::Runtime::Current();
    Platform::GameObject& rootObject = scene.CreateGameObject("BattleSandbox");
    auto& root = rootObject.AddComponent<BattleSandboxRoot>();
    root.abilities = std::make_unique<SandboxAbilities>(run.GetRandom());
    root.world = std::make_unique<BattleWorld>(run, scene, root.abilities->context.GetContainer(), StartContainerOrNull());
    current = &root;

    // The wall's health in the top corner, as the battle's bar shows it.
    Platform::GameObject& canvasObject = scene.CreateGameObject("BattleSandboxCanvas");
    Core::UiKit::MakeCanvas(canvasObject, 10);
    Core::UiKit::MakeLabel(canvasObject, "Wall", 54.0f, Platform::Color{1, 1, 1, 1}, {300, 80}, {-360, 880}, true);
    Platform::Text& lives =
        Core::UiKit::MakeLabel(canvasObject, "", 54.0f, Platform::Color{1, 0.9f, 0.5f, 1}, {300, 80}, {-160, 880}, true);
    auto& panel = canvasObject.AddComponent<HealthPanel>();
    panel._livesText = &lives;
    root.panel = &panel;
    HealthController& health = root.world->Health();
    // Draws the starting health directly, so the label is right before the first change arrives.
    panel.UpdateProgress(health.Health.Value(), health.MaxLiveValue());
    // The callback holds plain references to the panel and the health controller, so both must be
    // alive whenever it runs. It reads the maximum again each time, so a changed maximum shows
    // with the next health change.
    health.Health.Subscribe(panel, [&panel, &health](float value) { panel.UpdateProgress(value, health.MaxLiveValue()); });
}

// Bounds-checked access on which the number and enum parsers below are built. `what` names the
// missing argument in the exception, and the returned reference is valid only as long as `args`
// is.
const std::string& Arg(const std::vector<std::string>& args, size_t index, const char* what) {
    if (index >= args.size()) {
        throw Platform::ArgumentException(std::string("missing ") + what);
    }
    return args[index];
}

// std::stoi reads the leading number and ignores what follows, so "12abc" gives 12. Text without a
// number throws std::invalid_argument, and a number too large for an int throws std::out_of_range.
int Int(const std::vector<std::string>& args, size_t index, const char* what) { return std::stoi(Arg(args, index, what)); }
float Float(const std::vector<std::string>& args, size_t index, const char* what) { return std::stof(Arg(args, index, what)); }
// Takes an enumerator by name or by number. The name is tried first; other text is read as an
// integer and cast without a check that the enum declares that value. A misspelt name thus ends as
// std::invalid_argument from std::stoi.
template <class T>
T EnumArg(const std::vector<std::string>& args, size_t index, const char* what) {
    const std::string& text = Arg(args, index, what);
    if (std::optional<T> parsed = Platform::Enums::Parse<T>(text)) {
        return *parsed;
    }
    return static_cast<T>(std::stoi(text));
}

// Turns the index answered by battle.place into a controller. A null from the world becomes an
// exception here, so callers can use the reference without a check of their own.
IUnitController& UnitArg(BattleWorld& world, const std::vector<std::string>& args, size_t index) {
    IUnitController* unit = world.Unit(Int(args, index, "unit"));
    if (unit == nullptr) {
        throw Platform::InvalidOperationException("no unit " + Arg(args, index, "unit") + " on the board");
    }
    return *unit;
}

std::string Error(const std::string& text) { return "error: " + text; }

// The bound is inclusive, and a NaN on either side compares false, so it never passes as near.
bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// The first argument picks the check, and each check reads the rest by position. The direct uses
// of args[1] and args[2] in the answers rely on a parser having read the same index before, which
// has already thrown if it was missing.
std::string Expect(BattleWorld& world, const std::vector<std::string>& args) {
    const std::string& what = Arg(args, 0, "what");
    if (what == "wall") {
        const float expected = Float(args, 1, "health");
        const float health = world.Health().Health.Value();
        const float max = world.Health().MaxLiveValue();
        if (!Near(health, expected, 0.01)) {
            return Error("wall " + std::to_string(health) + ", expected " + args[1]);
        }
        // The bar is health divided by maximum, so 50 of 200 matches 0.25. A maximum of zero or
        // less is compared as an empty bar, which keeps the division out of the test.
        if (args.size() > 2 && !Near(max > 0 ? health / max : 0.0f, Float(args, 2, "bar"), 0.001)) {
            return Error("bar " + std::to_string(health / max) + ", expected " + args[2]);
        }
        return "wall " + args[1];
    }
    if (what == "sound") {
        return world.HasSound() ? "the wall sounds" : Error("the wall is silent");
    }
    if (what == "wall_above") {
        const float health = world.Health().Health.Value();
        // The comparison is strict: a wall at exactly the given health fails.
        return health > Float(args, 1, "health") ? "wall above " + args[1]
                                                 : Error("wall " + std::to_string(health) + ", not above " + args[1]);
    }
    if (what == "strike") {
        const int n = Int(args, 1, "strike");
        const auto& times = world.StrikeTimes();
        // n counts from 1. Zero would slip past the size test and make n - 1 index before the
        // first entry, so it is refused separately.
        if (n < 1 || static_cast<size_t>(n) > times.size()) {
            return Error("only " + std::to_string(times.size()) + " strikes");
        }
        // Both values are battle time. With a placement at 3.0 and a strike at 4.5 the result is
        // 1.5. Each new placement moves the reference, so strikes recorded before it come out
        // negative.
        const double at = times[static_cast<size_t>(n - 1)] - world.PlacedAt();
        const double tolerance = args.size() > 3 ? Float(args, 3, "tolerance") : 1.0 / 60.0;
        return Near(at, Float(args, 2, "seconds"), tolerance)
                   ? "strike " + args[1] + " at " + args[2]
                   : Error("strike " + args[1] + " at " + std::to_string(at) + ", expected " + args[2]);
    }
    if (what == "unit") {
        const int index = Int(args, 1, "unit");
        const std::string& state = Arg(args, 2, "health|dead|removed");
        // Leaving the board and being destroyed are asked separately, so "removed" is settled
        // before the controller is looked at.
        if (state == "removed") {
            return world.IsRemoved(index) ? "removed" : Error("unit " + args[1] + " is on the board");
        }
        // An index at or past the number of placed units gives null, and null counts as dead in
        // both tests below.
        IUnitController* unit = index < world.Count() ? world.Unit(index) : nullptr;
        if (state == "dead") {
            return unit == nullptr || unit->IsDestroyed() ? "dead" : Error("unit " + args[1] + " lives");
        }
        if (unit == nullptr || unit->IsDestroyed()) {
            return Error("unit " + args[1] + " is dead");
        }
        // Only here is the state read as a number, since the words "removed" and "dead" have
        // returned by now.
        const int health = world.UnitHealth(index);
        return health == std::stoi(state) ? "health " + state
                                          : Error("unit " + args[1] + " health " + std::to_string(health) + ", expected " + state);
    }
    if (what == "strikes") {
        return world.Strikes() == Int(args, 1, "count") ? "strikes " + args[1]
                                                        : Error("strikes " + std::to_string(world.Strikes()) + ", expected " + args[1]);
    }
    if (what == "fails") {
        return world.Fails() == Int(args, 1, "count") ? "fails " + args[1]
                                                      : Error("fails " + std::to_string(world.Fails()) + ", expected " + args[1]);
    }
    if (what == "steps") {
        const size_t steps = world.VisualizingSteps(Int(args, 1, "unit"));
        return steps == static_cast<size_t>(Int(args, 2, "count")) ? "steps " + args[2]
                                                                   : Error("steps " + std::to_string(steps) + ", expected " + args[2]);
    }
    if (what == "attackers") {
        const size_t count = world.Attackers().AttackersCount();
        return count == static_cast<size_t>(Int(args, 1, "count")) ? "attackers " + args[1]
                                                                   : Error("attackers " + std::to_string(count) + ", expected " + args[1]);
    }
    if (what == "z") {
        UnitView* view = world.View(Int(args, 1, "unit"));
        if (view == nullptr) {
            return Error("no unit " + args[1]);
        }
        // Reads the transform of the view, not a value from the controller, so this checks where
        // the unit is shown.
        const float z = view->GetTransform().Position().z;
        const float tolerance = args.size() > 3 ? Float(args, 3, "tolerance") : 0.05f;
        return Near(z, Float(args, 2, "z"), tolerance) ? "z " + args[2] : Error("z " + std::to_string(z) + ", expected " + args[2]);
    }
    if (what == "time") {
        const double tolerance = args.size() > 2 ? Float(args, 2, "tolerance") : 1.0 / 60.0;
        return Near(world.BattleTime(), Float(args, 1, "seconds"), tolerance)
                   ? "time " + args[1]
                   : Error("battle time " + std::to_string(world.BattleTime()) + ", expected " + args[1]);
    }
    if (what == "target") {
        // Starts as null, so if the call below writes nothing, that reads as no target.
        IUnitController* target = nullptr;
        world.Units().GetPlayerTarget(target);
        if (args.size() > 1 && args[1] == "none") {
            return target == nullptr ? "no target" : Error("a target");
        }
        IUnitController* expected = world.Unit(Int(args, 1, "unit"));
        // The null test matters: without it, having no target would match a unit that is no longer
        // on the board, because both pointers would be null.
        return target != nullptr && target == expected ? "target " + args[1] : Error("another target");
    }
    return Error("unknown check " + what);
}

} // namespace

// The data behind the collectors. It is only declared in the header, which therefore needs none of
// these config and player types.
struct SandboxAbilities::Content {
    // Loaded while Content is being constructed, so a load that throws ends the SandboxAbilities
    // constructor before anything is bound.
    GameConfigs configs = GameConfigs::Load(GameConfigs::FindFolder(Platform::Runtime::TryCurrent()));
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<LevelProgressData> progress = std::make_shared<LevelProgressData>();
    std::shared_ptr<SubLevelsController> stages = std::make_shared<SubLevelsController>();
};

SandboxAbilities::SandboxAbilities(Platform::Random& random) : _content(std::make_unique<Content>()) {
    _content->stages->Initialize(0, {LevelData()});
    Platform::Container& c = context.GetContainer();
    _content->configs.Bind(c);
    c.Bind<PlayerData>().FromInstance(_content->player);
    c.Bind<LevelProgressData>().FromInstance(_content->progress);
    c.Bind<SubLevelsController>().FromInstance(_content->stages);
    // Bound by address: the random generator stays the caller's and must outlive the use of this
    // context.
    c.Bind<Platform::Random>().FromInstance(&random);
    BindMetaValueQueries(c);
    Abilities::BindSessionAbilities(c);
    // The bindings are complete before the context runs, and the upgrading controller is resolved
    // and initialized only afterwards, when everything it may ask for can be found.
    context.Run();
    c.Resolve<Abilities::SessionAbilitiesUpgradingController>()->Initialize();
}

// Defined here because destroying the unique_ptr needs the complete Content type, which the header
// does not have.
SandboxAbilities::~SandboxAbilities() = default;

BattleWorld& BattleSandbox::World() {
    if (current == nullptr || !current->world) {
        throw Platform::InvalidOperationException("no BattleSandbox scene is loaded");
    }
    return *current->world;
}

Platform::Container& BattleSandbox::Abilities() {
    // Called for its check alone: it throws when no scene is loaded, so the line below never
    // follows a null pointer.
    World();
    return current->abilities->context.GetContainer();
}

void BattleSandbox::Keep(std::shared_ptr<void> extension) {
    World();
    // There is one slot: a second call replaces the earlier extension and drops this reference to
    // it.
    current->extension = std::move(extension);
}

// Registers without touching a world. Each command looks the world up when it runs, so
// registration can come before the first scene, and after a reload the commands act on the new
// one.
void BattleSandbox::Register(const AddScene& addScene, const AddCommand& addCommand) {
    addScene(SceneName, BuildScene);
    addCommand("battle.place", [](const std::vector<std::string>& args) {
        BattleWorld& world = World();
        const auto kind = EnumArg<UnitType>(args, 0, "kind");
        const auto skin = EnumArg<SkinType>(args, 1, "skin");
        // Optional arguments go by position, so a speed can be given only after health and damage.
        // With five arguments ending in 50, the unit gets health 50, damage 10 and speed 1.6.
        const int health = args.size() > 4 ? Int(args, 4, "health") : 10;
        const int damage = args.size() > 5 ? Int(args, 5, "damage") : 10;
        const float speed = args.size() > 6 ? Float(args, 6, "speed") : 1.6f;
        const int index = world.Place(kind, skin, Int(args, 2, "lane"), Int(args, 3, "row"), health, damage, speed);
        return "unit " + std::to_string(index);
    });
    addCommand("battle.hit", [](const std::vector<std::string>& args) {
        IUnitController& unit = UnitArg(World(), args, 0);
        const auto type = args.size() > 2 ? EnumArg<DamageType>(args, 2, "damage type") : DamageType::Auto;
        unit.TakeDamageUnitStep(type, Int(args, 1, "damage"), 0, 0.0f, false, false);
        return "hit";
    });
    addCommand("battle.freeze", [](const std::vector<std::string>& args) {
        UnitArg(World(), args, 0).FreezeBoosterUnitStep(Int(args, 1, "damage"), 1, Float(args, 2, "seconds"));
        return "frozen";
    });
    addCommand("battle.throw", [](const std::vector<std::string>& args) {
        BattleWorld& world = World();
        // Called for its check alone: a unit that is not on the board throws here, before the
        // world is asked to throw it.
        UnitArg(world, args, 0);
        world.Throw(Int(args, 0, "unit"), Float(args, 1, "distance"), args.size() > 2 ? Int(args, 2, "damage") : 0);
        return "thrown";
    });
    addCommand("battle.ball", [](const std::vector<std::string>& args) {
        const std::string& kind = Arg(args, 0, "fire|ice|toxic");
        IUnitController& unit = UnitArg(World(), args, 1);
        if (kind == "fire") {
            unit.FireBallUnitStep(1, Int(args, 2, "damage"), Float(args, 3, "radius"), Int(args, 4, "near"), 0.0f);
        } else if (kind == "ice") {
            unit.IceBallUnitStep(1, Float(args, 2, "seconds"), Float(args, 3, "radius"), true, 0.0f, {});
        } else if (kind == "toxic") {
            // The command lists damage, count, delay, radius, near, while the step takes radius
            // and near ahead of count and delay, hence the crossed indices. "toxic 0 5 3 0.5" hits
            // unit 0 with damage 5, count 3 and delay 0.5, leaving radius and near at zero.
            unit.ToxicBallUnitStep(1, Int(args, 2, "damage"), args.size() > 5 ? Float(args, 5, "radius") : 0.0f, true,
                                   args.size() > 6 ? Int(args, 6, "near") : 0, Int(args, 3, "count"), Float(args, 4, "delay"), {}, 0.0f);
        } else {
            return Error("unknown ball " + kind);
        }
        return kind + " ball";
    });
    addCommand("battle.revive", [](const std::vector<std::string>&) {
        BattleWorld& world = World();
        HealthController& health = world.Health();
        // The configured value is used as a fraction of the maximum, not of the current health: a
        // fraction of 0.5 on a maximum of 200 would add 100. It comes from a default-made config,
        // not from the loaded files. Health is added first, so the session and the wall resume
        // with it in place.
        health.AddHealth(HealthUpdateType::ReviveLives, health.MaxLiveValue() * RewardsConfig().DefaultHealthAdRewardPercent);
        world.Session().Continue();
        world.Wall().OnRevive();
        return "revived";
    });
    addCommand("battle.pause", [](const std::vector<std::string>& args) {
        // Only the exact word "on" pauses; any other word resumes.
        World().Clock().Pause(Arg(args, 0, "on|off") == "on");
        return "pause " + args[0];
    });
    addCommand("battle.speed", [](const std::vector<std::string>& args) {
        // The number is passed on as parsed, so scales other than 1 and 2 reach the clock too.
        World().Clock().TimeScale.Value(Float(args, 0, "scale"));
        return "speed " + args[0];
    });
    addCommand("battle.ring", [](const std::vector<std::string>& args) {
        DistanceController& distance = World().Distance();
        const std::string& which = Arg(args, 0, "player|abilities|off");
        // Hiding first means a switch between the two distances starts from a hidden ring, and
        // "off" needs nothing more. Any word other than "off" and "player" shows the abilities
        // distance.
        distance.HideDistanceView();
        if (which != "off") {
            distance.ShowPlayerAttackDistance(which == "player");
        }
        return "ring " + which;
    });
    addCommand("battle.where", [](const std::vector<std::string>& args) {
        BattleWorld& world = World();
        UnitView* view = world.View(Int(args, 0, "unit"));
        Platform::Camera* camera = world.Camera();
        if (view == nullptr || camera == nullptr) {
            return Error("nothing to place");
        }
        const glm::vec3 p = view->GetTransform().Position();
        // The z of the screen point is what the answer prints as depth.
        const glm::vec3 screen = camera->WorldToScreenPoint(p);
        return Platform::Format("world {0:F2},{1:F2},{2:F2} screen {3:F0},{4:F0} depth {5:F1}", p.x, p.y, p.z, screen.x, screen.y,
                                screen.z);
    });
    addCommand("battle.booster_look", [](const std::vector<std::string>& args) {
        BattleWorld& world = World();
        const std::string& kind = Arg(args, 0, "BlastWave|Freeze|HyperAttack|Saw");
        const std::string key = BoosterObjectTemplates::LookKey("Boosters/" + kind);
        Platform::PrefabRegistry& prefabs = Platform::Engine::Current().Prefabs();
        // Tested before instantiating, so an unknown kind gives an error text and creates no
        // object.
        if (!prefabs.IsRegistered(key)) {
            return Error("no booster look " + kind);
        }
        Platform::Transform* effects = world.Board().FXContainer();
        // When the board has no effects container the look is created with a null parent.
        Platform::GameObject& object = prefabs.Instantiate(key, effects != nullptr ? &effects->GetGameObject() : nullptr);
        // So far from the wall's end of the lane, towards the spawn.
        const int lane = Int(args, 1, "lane");
        const glm::vec3 end = world.LaneEnd(lane);
        // Normalized, so the distance argument counts in world units: with the lane's end at z 0
        // and row 0 straight ahead at z 20, a distance of 5 lands at z 5. The two points must
        // differ, or there is no direction to normalize.
        const glm::vec3 away = glm::normalize(world.Cell(lane, 0) - end);
        object.GetTransform().SetPosition(end + away * Float(args, 2, "distance"));
        return "look " + kind;
    });
    addCommand("battle.expect", [](const std::vector<std::string>& args) { return Expect(World(), args); });
}

} // namespace Veltrane::App::Scenes::Game
