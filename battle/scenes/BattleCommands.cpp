/*
 * Registers text commands that let a scenario drive and check a running battle from outside its
 * scene. A command asks for the current engine when it runs, finds the battle's probe or searches
 * the scenes, checks its arguments, then acts or compares and answers in text, with "error: " in
 * front of a refusal or a failed check. Work that spans frames is left to components placed in the
 * battle's scene, one killing units at an interval and one running a tutorial. Watch commands keep
 * their subscriptions and counts in function-local statics, so a later command can read what an
 * earlier one began to record.
 */
#include "battle/scenes/BattleCommands.h"

#include "abilities/SessionAbilitiesController.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "abilities/collectors/ISessionCollector.h"
#include "abilities/window/AbilitiesUpgradingWindow.h"
#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/experience/InGameExperienceConfig.h"
#include "hero/PlayerAutoAttackController.h"
#include "hero/boosters/BoostersController.h"
#include "platform/base/EnumInfo.h"
#include "platform/scene/Queries.h"
#include "platform/ui/Button.h"

#include "battle/health/HealthController.h"
#include "battle/hud/TapHintController.h"
#include "battle/scenes/BattleProbe.h"
#include "battle/session/SessionManager.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/stages/SessionController.h"
#include "battle/texts/TweenTextFXController.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/IUnitController.h"
#include "battle/units/UnitSteps.h"
#include "battle/units/UnitsController.h"
#include "core/panels/IPrimaryAction.h"
#include "flows/tutorial/IntroductoryConcreteTutorial.h"
#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/configs/TutorialsConfig.h"
#include "meta/equipment/EquipmentViews.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>

namespace Veltrane::App::Scenes {

namespace {

using namespace Game;

// The probe lookup and the helper objects made here (BattleAutoKill, IntroductoryRun) both go
// through this name, so the helpers sit in the same scene the battle is read from.
constexpr const char* BattleScene = "Game";

// The running battle's probe; null with no battle. The commands reach the battle from outside it,
// through what its probe was given.
BattleProbe* Probe(Platform::Engine& engine) { return BattleProbe::Of(engine.Scenes().GetSceneByName(BattleScene)); }

// One part of the running battle, read through its probe; null with no battle.
template <class T>
T* BattlePart(Platform::Engine& engine, T* (BattleProbe::*read)() const) {
    // A missing battle and a part the probe gives as null come out the same here. Callers that use
    // this helper therefore answer "no battle" in both cases.
    const BattleProbe* battle = Probe(engine);
    return battle != nullptr ? (battle->*read)() : nullptr;
}

// The live unit closest to the wall; null when none is.
IUnitController* Nearest(const BattleProbe& battle) {
    // Rescans the active units on each call and keeps nothing between calls, so a kill that
    // follows at once acts on the board as it stands now.
    UnitsContainersController* units = battle.UnitContainers();
    if (units == nullptr) {
        return nullptr;
    }
    IUnitController* nearest = nullptr;
    // Starting at the largest float lets the first eligible unit take the lead. The strict
    // comparison below keeps the earlier of two equal units: with distances 7, 4 and 4 the second
    // unit is returned, not the third. The view is dereferenced for its distance only after the
    // skip above has ruled out a null one.
    float best = std::numeric_limits<float>::max();
    for (IUnitController* unit : units->GetActiveControllers()) {
        // A digger under ground takes no hits: the next unit is taken instead.
        if (unit->IsDestroyed() || unit->GetView() == nullptr || unit->IsAnyStepsVisualizing({typeid(HidingUnitStep)})) {
            continue;
        }
        const float distance = unit->GetView()->GetDistanceToTarget();
        if (distance < best) {
            best = distance;
            nearest = unit;
        }
    }
    return nearest;
}

// Kills through the unit's ordinary damage step instead of removing it, so the death takes the
// path a hit would take. The damage is half the int range, 1073741823, which can still be doubled
// without overflowing an int.
void KillUnit(IUnitController& unit) {
    unit.TakeDamageUnitStep(DamageType::Auto, std::numeric_limits<int>::max() / 2, 0, 0.0f, false, false);
}

// The result tells whether there was a unit to hit. BattleAutoKill relies on it to decide if its
// timer starts over, and "battle.kill" to choose its answer.
bool Kill(const BattleProbe& battle) {
    IUnitController* unit = Nearest(battle);
    if (unit == nullptr) {
        return false;
    }
    KillUnit(*unit);
    return true;
}

// Kills on the battle clock, so pauses hold it and the speed-up hastens it.
class BattleAutoKill final : public Platform::Component {
public:
    MG_TYPE_NAME(BattleAutoKill, "Veltrane.App.Scenes");

    // Seconds of battle time between kills, written by "battle.autokill". Zero or less turns the
    // whole Update off, including the taking of cards, while the component stays in place for a
    // later command to switch on again.
    float Interval = 0.5f;
    bool TakeCards = false;
    // Resolved again on each Update, which does nothing when it gives null.
    Platform::Ref<BattleProbe> Battle;

private:
    void Update() override {
        const BattleProbe* battle = Battle.Get();
        if (battle == nullptr || Interval <= 0.0f) {
            return;
        }
        if (_clock == nullptr) {
            // The clock is looked up until the probe has one and then kept. Until that happens no
            // time is counted and no unit is killed, so the first interval starts with the clock.
            _clock = battle->Clock();
            if (_clock == nullptr) {
                return;
            }
        }
        // A level-up window pauses the battle; only then is there a card to look for.
        // A look every few frames: the frame a card is taken on sets the rest of the run, so
        // scenarios and benchmarks that autokill replay alike.
        if (TakeCards && _clock->IsPause.Value() && ++_pausedFrames % CardLookFrames == 0) {
            TakeFirstCard(GetGameObject().GetEngine());
        }
        // The timer goes back to zero only after a kill. On an empty board it keeps growing, so
        // the next unit to appear is killed on the first update that finds it. Time past the
        // interval is dropped, not carried over: with Interval 0.5 and steps of 0.2 the kills come
        // at 0.6 and 1.2, not at 0.6 and 1.0.
        _elapsed += _clock->DeltaTime.Value();
        if (_elapsed >= Interval && Kill(*battle)) {
            _elapsed = 0.0f;
        }
    }

    // A level-up window pauses the battle: once its reels stop, the first card is taken. The
    // windows come from the primary-action registry, so no look walks the scenes; their cards
    // are met as a walk would meet them (a window's cards are its root's children, in order).
    static void TakeFirstCard(Platform::Engine& engine) {
        // Lets only level-up windows through the registry, which is why the reference cast in the
        // loop below cannot throw. A filter that admitted other owners would make that cast fail
        // with std::bad_cast.
        const auto levelUp = [](Core::IPrimaryAction& owner, Platform::Component&) {
            return dynamic_cast<Abilities::AbilitiesUpgradingWindow*>(&owner) != nullptr;
        };
        for (Core::IPrimaryAction* owner : Platform::InWalkOrder(engine, Core::IPrimaryAction::Live(), levelUp)) {
            for (auto* card : dynamic_cast<Abilities::AbilitiesUpgradingWindow&>(*owner).Cards()) {
                // A card counts only when it is active, its reel has stopped and its button exists
                // and can be pressed. Cards that fail are passed over, so the one taken is the
                // first that is ready. If none is, nothing happens and a later look tries again.
                if (card->GetGameObject().ActiveInHierarchy() && card->IsStopped() && card->_button != nullptr &&
                    card->_button->IsInteractable()) {
                    // One press per look, then out. Going on would press further cards after the
                    // choice has been made.
                    card->_button->Press();
                    return;
                }
            }
        }
    }

    // Counted in paused frames only, because the increment in Update comes last in its condition.
    // The count is not reset between pauses: after a pause of 7 frames, the first look of the next
    // pause comes on its 3rd frame.
    static constexpr int CardLookFrames = 10;
    TimeScaleManager* _clock = nullptr;
    float _elapsed = 0.0f;
    int _pausedFrames = 0;
};

// "Type grade: label label" per owned ability, in the order gained, from its collector.
std::string CollectorValues(const BattleProbe& battle) {
    std::string out;
    Abilities::SessionAbilitiesController* owned = battle.Abilities();
    if (owned == nullptr) {
        return out;
    }
    // May be null. The abilities are then still listed with their grades but without values, just
    // as for a type that has no collector: "Saw 2:" instead of, say, "Saw 2: 5 3".
    Abilities::SessionAbilitiesUpgradingController* upgrading = battle.Upgrading();
    for (const auto& [type, grade] : owned->GetCurrentAbilities()) {
        out += (out.empty() ? "" : "; ") + std::string(Platform::Enums::ToString(type)) + " " + std::to_string(grade) + ":";
        if (const auto collector = upgrading != nullptr ? upgrading->CollectorOf(type) : nullptr) {
            for (const auto& [kind, label] : collector->GetParameters()) {
                out += " " + label;
            }
        }
    }
    return out;
}

// An active ability by its name or its text ("Saw", "saw", "FireBall", "fire_ball").
std::optional<AbilityType> ActiveAbility(const std::string& text) {
    // Only active abilities are searched, so the name of a passive one gives nullopt and
    // "battle.booster" answers with its usage line.
    for (AbilityType type : AbilityUtils::ActiveAbilities()) {
        if (Platform::Enums::ToString(type) == text || Platform::Enums::TextOf(type).value_or("") == text) {
            return type;
        }
    }
    return std::nullopt;
}

// The frame of each booster's last use since "battle.booster watch".
struct BoosterUses {
    // Absolute engine frames, one per type, overwritten by each new use. The text in seen instead
    // keeps every use in order, with frames counted from the watch.
    std::map<AbilityType, int64_t> lastFrame;
    std::string seen;
    Platform::Disposable subscription;
};

// One shared record for the process, made on first use. It outlasts the single command call, which
// lets "uses" and "used" read what the subscription made by "watch" has written.
BoosterUses& Uses() {
    static BoosterUses uses;
    return uses;
}

// The introductory tutorial started by "tutorial.intro", with a config whose attack-tutorial
// entry is its template (the game's own is the aiming hint's); it goes with the battle.
class IntroductoryRun final : public Platform::Component {
public:
    MG_TYPE_NAME(IntroductoryRun, "Veltrane.App.Scenes");

    // Compared word for word by "tutorial.intro_expect", so the values "running", "done" and
    // "failed" are part of that command's wording. It reads "running" from construction on, and
    // "tutorial.intro" refuses a new start while it finds a run in that state.
    std::string State = "running";

    // Call once, right after the component is added. The config must hold its template entry
    // before Construct takes it over, and the tutorial must be constructed before the task that
    // awaits it is started.
    void Begin(Platform::Container& container) {
        auto config = std::make_shared<TutorialsConfig>();
        config->_tutorialSettings.push_back(
            {TutorialType::AttackTutorial, TemplateKey(std::string(IntroductoryConcreteTutorialManager::TemplateKey))});
        _tutorial = std::make_shared<IntroductoryConcreteTutorial>();
        _tutorial->Construct(std::move(config), container);
        StartTask(Run());
    }

private:
    // Turns the way the tutorial ends into a State that another command can read. An ordinary
    // exception stops here and is seen only as "failed".
    Platform::Task<> Run() {
        try {
            co_await _tutorial->StartAndWait();
            State = "done";
        } catch (const Platform::OperationCanceledException&) {
            // Cancellation is passed on so that the task ends as cancelled and is not mistaken for
            // a failed tutorial. State stays "running" in that case.
            throw;
        } catch (...) {
            State = "failed";
        }
    }

    // Held as a member so the tutorial lives on while Run is suspended in its await, after Begin
    // has returned.
    std::shared_ptr<IntroductoryConcreteTutorial> _tutorial;
};

// Pauses and releases of the battle clock since "battle.pauses watch".
struct PauseCount {
    int paused = 0;
    int released = 0;
    Platform::Disposable subscription;
};

// Kept between commands for the same reason as the booster record: "watch" starts the count and a
// later call compares it.
PauseCount& Pauses() {
    static PauseCount count;
    return count;
}

} // namespace

// Each command captures its own copy of engineOf, since the reference passed in may be gone by the
// time the command runs. It is called inside the command and not here, so after a restart the
// commands reach the new run's engine. Storing the engine at registration would tie them to the
// first run.
void BattleCommands::Register(const EngineOf& engineOf, const AddCommand& addCommand) {
    addCommand("battle.autokill", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        BattleProbe* battle = Probe(engine);
        if (battle == nullptr) {
            return "error: no battle";
        }
        // Empty both for a missing argument and for text that is not a number, so one check below
        // covers the two. Zero passes that check, as it is the way to switch the killer off.
        const std::optional<double> seconds = args.empty() ? std::nullopt : Platform::ParseDouble(args[0]);
        const bool cards = args.size() > 1 && args[1] == "cards";
        if (!seconds || *seconds < 0.0 || (args.size() > 1 && !cards)) {
            return "error: battle.autokill SECONDS [cards]";
        }
        Platform::Scene scene = engine.Scenes().GetSceneByName(BattleScene);
        // An existing killer is reused, so a second command changes its pace instead of adding
        // another killer beside it. Its running time is kept: going from 5 seconds to 1 after 3
        // seconds have passed kills on the next update, if a unit is there.
        auto* killer = Platform::FindFirstComponentOfType<BattleAutoKill>(scene, true);
        if (killer == nullptr) {
            killer = &scene.CreateGameObject("BattleAutoKill").AddComponent<BattleAutoKill>();
        }
        killer->Interval = static_cast<float>(*seconds);
        killer->TakeCards = cards;
        killer->Battle = Platform::Ref<BattleProbe>(*battle);
        return *seconds > 0.0 ? "autokill on" : "autokill off";
    });
    addCommand("battle.kill", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        BattleProbe* battle = Probe(engine);
        if (battle == nullptr) {
            return "error: no battle";
        }
        // The only word accepted is "target". Without it the unit nearest the wall is killed,
        // which need not be the one the hero aims at.
        if (!args.empty() && (args.size() > 1 || args[0] != "target")) {
            return "error: battle.kill [target]";
        }
        if (args.empty()) {
            return Kill(*battle) ? "killed" : "error: no unit on the board";
        }
        // The unit the hero's shots and the tap hint go for.
        UnitsController* units = battle->Units();
        IUnitController* target = nullptr;
        // The order matters: target is filled in by GetPlayerTarget and is dereferenced only once
        // that call has answered true.
        if (units == nullptr || !units->GetPlayerTarget(target) || target->IsDestroyed()) {
            return "error: the hero has no target";
        }
        KillUnit(*target);
        return "killed";
    });
    addCommand("battle.experience", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        BattleProbe* battle = Probe(engine);
        if (battle == nullptr) {
            return "error: no battle";
        }
        // The whole list is read before the battle's table is touched, so a bad argument leaves
        // the old thresholds in force. With no arguments the loop is skipped and an empty list is
        // set.
        std::vector<InGameExperienceStage> stages;
        for (const std::string& arg : args) {
            const std::optional<double> value = Platform::ParseDouble(arg);
            // Each threshold must be above zero and above the one before it, because the values
            // are running totals: "10 25 45" is accepted, "10 10" is refused at its second number.
            if (!value || *value <= 0.0 || (!stages.empty() && *value <= stages.back().Value)) {
                return "error: battle.experience THRESHOLD... (cumulative, ascending)";
            }
            // The level number comes from the size before the push, so levels count from 1: "10 25
            // 45" becomes level 1 at 10, level 2 at 25 and level 3 at 45. Fractions are cut off.
            stages.push_back({static_cast<int32_t>(stages.size()) + 1, static_cast<int32_t>(*value)});
        }
        InGameExperienceConfig* experience = battle->Experience();
        if (experience == nullptr) {
            return "error: the battle has no experience table";
        }
        experience->SetStages(std::move(stages));
        return "thresholds set";
    });
    addCommand("battle.hero_fire", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        BattleProbe* battle = Probe(engine);
        if (battle == nullptr) {
            return "error: no battle";
        }
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
            return "error: battle.hero_fire on|off";
        }
        PlayerAutoAttackController* fire = battle->HeroFire();
        if (fire == nullptr) {
            return "error: the battle has no hero fire";
        }
        // The switch is inverted: "off" sets the pause and "on" clears it.
        fire->Pause = args[0] == "off";
        return "hero fire " + args[0];
    });
    // How the hero at the wall is dressed: its skin, face and the gun's model.
    addCommand("battle.hero_look", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        if (Probe(engine) == nullptr) {
            return "error: no battle";
        }
        auto* view =
            Platform::FindFirstComponentOfType<Equipment::CharacterEquipmentView>(engine.Scenes().GetSceneByName(BattleScene), true);
        if (view == nullptr) {
            return "error: no hero model";
        }
        // Checks the model before describing it: a part must be switched on exactly when its skin
        // is the one shown. The object's own flag is read, so a hidden parent does not count as a
        // wrong part. Empty references are skipped.
        for (const Equipment::CharacterEntity& entity : view->CharacterSkinEntities) {
            for (const auto& part : entity.Entities) {
                const Platform::GameObject* object = part.Get();
                if (object != nullptr && object->ActiveSelf() != (entity.CharacterType == view->ShownSkin())) {
                    return "error: the parts of skin " + ConfigLookup::KeyText(entity.CharacterType) + " show wrongly";
                }
            }
        }
        const std::string skin = view->ShownSkin() == CharacterType::None ? "none" : ConfigLookup::KeyText(view->ShownSkin());
        const std::string look = "skin " + skin + ", face " + view->FaceMaterialName() + ", gun " + view->CurrentGunTemplate();
        std::string expected;
        // The expected text contains spaces and may arrive as several arguments, so they are
        // joined again with single spaces. It has to match the whole description, commas included;
        // with no arguments the look is just reported.
        for (const std::string& arg : args) {
            expected += (expected.empty() ? "" : " ") + arg;
        }
        if (!expected.empty() && expected != look) {
            return "error: the hero shows \"" + look + "\"";
        }
        return look;
    });
    addCommand("battle.collectors", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        BattleProbe* battle = Probe(engine);
        if (battle == nullptr) {
            return "error: no battle";
        }
        const std::string values = CollectorValues(*battle);
        // Only the first argument is compared, so the expected text must come as one argument. The
        // comparison uses the raw list, which is empty when nothing is owned; "no abilities" is
        // put in only for the answer.
        if (!args.empty() && values != args[0]) {
            return "error: collectors show \"" + values + "\"";
        }
        return values.empty() ? "no abilities" : values;
    });
    addCommand("battle.cards", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        // Looks through the engine's scenes for the window itself and does not ask the probe.
        // Exactly one window must be found, since with two it would be unclear whose cards are
        // meant.
        auto windows = Platform::FindObjectsOfType<Abilities::AbilitiesUpgradingWindow>(engine.Scenes());
        if (windows.size() != 1) {
            return "error: " + std::to_string(windows.size()) + " level-up windows";
        }
        std::string out;
        bool active = false;
        for (const auto* card : windows.front()->Cards()) {
            const AbilityType type = card->Data().AbilityType;
            // The flag turns on at the first active card and stays on, so a passive card after
            // that breaks the order. Passive, active, active passes; passive, active, passive
            // fails at the third card.
            if (active && AbilityUtils::IsPassiveAbility(type)) {
                return "error: a passive card after an active one";
            }
            active = active || AbilityUtils::IsActiveAbility(type);
            out += (out.empty() ? "" : " ") + std::string(Platform::Enums::ToString(type));
        }
        // Without a number the limit is 3. A window with no cards at all is an error too, whatever
        // the limit.
        const size_t most = args.empty() ? 3 : static_cast<size_t>(Platform::ParseDouble(args[0]).value_or(3));
        if (windows.front()->Cards().empty() || windows.front()->Cards().size() > most) {
            return "error: " + std::to_string(windows.front()->Cards().size()) + " cards";
        }
        return out;
    });
    // An ability taken as a card would be, without the window: one grade per call, or GRADES.
    // Grants an ability up to GRADE (1 by default) as its chosen cards would.
    addCommand("battle.take", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        BattleProbe* battle = Probe(engine);
        if (battle == nullptr) {
            return "error: no battle";
        }
        // An unknown name becomes None instead of failing here. The check below then accepts only
        // a type that is active or passive.
        const AbilityType type =
            args.empty() ? AbilityType::None : Platform::Enums::Parse<AbilityType>(args[0]).value_or(AbilityType::None);
        // The grade is a level to reach, not a number of steps to add. An ability already at grade
        // 2 is left alone by a call for 1 or 2, and the answer gives its present grade.
        const std::optional<double> grade = args.size() > 1 ? Platform::ParseDouble(args[1]) : std::optional<double>(1.0);
        if (!(AbilityUtils::IsActiveAbility(type) || AbilityUtils::IsPassiveAbility(type)) || !grade || *grade < 1.0 || args.size() > 2) {
            return "error: battle.take ABILITY [GRADE]";
        }
        Abilities::SessionAbilitiesController* owned = battle->Abilities();
        Abilities::SessionAbilitiesUpgradingController* upgrading = battle->Upgrading();
        if (owned == nullptr || upgrading == nullptr) {
            return "error: the battle has no abilities";
        }
        // Asks the controller anew on each call, because the ability may not exist before the
        // first card is taken; an ability not owned counts as grade 0.
        auto current = [&] {
            const Abilities::IAbilityController* ability = owned->TryGetAbility(type);
            return ability != nullptr ? ability->Grade() : 0;
        };
        // Climbs one grade at a time, as chosen cards would: from 0 to 3 it selects the data for
        // grades 1, 2 and 3 in turn.
        for (int32_t before = current(); before < static_cast<int32_t>(*grade); before = current()) {
            upgrading->SelectAbility(upgrading->GetAbilitiesUpgradingData(type, before + 1));
            // Without this check a selection that does not raise the grade would repeat forever.
            if (current() == before) {
                return "error: " + Platform::Enums::ToString(type) + " stays at grade " + std::to_string(before);
            }
        }
        return Platform::Enums::ToString(type) + " grade " + std::to_string(current());
    });
    addCommand("battle.pauses", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        BattleProbe* battle = Probe(engine);
        if (battle == nullptr) {
            return "error: no battle";
        }
        PauseCount& count = Pauses();
        if (args.size() == 1 && args[0] == "watch") {
            // The old subscription goes first, so it cannot add to the counts once they are
            // cleared. A repeated "watch" thus starts again from zero with a single listener.
            count.subscription.Dispose();
            count.paused = 0;
            count.released = 0;
            TimeScaleManager* clock = battle->Clock();
            if (clock == nullptr) {
                return "error: the battle has no clock";
            }
            // The state at the start is remembered so that only real changes count. Should the
            // subscription report the current value at once, or the same value twice, nothing is
            // added: starting unpaused, the values false, true, true, false give 1 paused and 1
            // released.
            bool last = clock->IsPause.Value();
            count.subscription = clock->IsPause.Subscribe([&count, last](bool paused) mutable {
                if (paused != last) {
                    (paused ? count.paused : count.released) += 1;
                    last = paused;
                }
            });
            return "watching";
        }
        // Built before the comparison so that a mismatch can report the actual counts in its
        // error.
        const std::string seen = std::to_string(count.paused) + " paused, " + std::to_string(count.released) + " released";
        if (args.size() == 2) {
            const auto paused = Platform::ParseDouble(args[0]);
            const auto released = Platform::ParseDouble(args[1]);
            if (!paused || !released) {
                return "error: battle.pauses watch | battle.pauses [PAUSED RELEASED]";
            }
            if (static_cast<int>(*paused) != count.paused || static_cast<int>(*released) != count.released) {
                return "error: " + seen;
            }
        }
        return seen;
    });
    // Takes the ability's cards as a level-up would, up to the grade.
    // "watch" notes the boosters' uses from now on ("uses" lists them with their frames since);
    // "TYPE used" holds in the frame right after TYPE was used.
    addCommand("battle.booster", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        BattleProbe* battle = Probe(engine);
        if (battle == nullptr) {
            return "error: no battle";
        }
        BoosterUses& uses = Uses();
        // Read once per call. For "watch" the subscription captures it as the zero point of its
        // listing; for "used" it is the present frame that the last use is measured against.
        const int64_t frame = engine.Time().FrameCount();
        if (args.size() == 1 && args[0] == "watch") {
            uses.lastFrame.clear();
            uses.seen.clear();
            uses.subscription.Dispose();
            BoostersController* boosters = battle->Boosters();
            if (boosters == nullptr) {
                return "error: the battle has no boosters";
            }
            uses.subscription = boosters->AbilityUsed().Subscribe([&engine, &uses, frame](const std::pair<AbilityType, glm::vec3>& use) {
                const int64_t now = engine.Time().FrameCount();
                // Stores the absolute frame for the "used" check, while the text gets the distance
                // from the watch: a Saw used at frame 130 after a watch at frame 100 is listed as
                // "Saw@30".
                uses.lastFrame[use.first] = now;
                uses.seen += (uses.seen.empty() ? "" : " ") + Platform::Enums::ToString(use.first) + "@" + std::to_string(now - frame);
            });
            return "watching";
        }
        if (args.size() == 1 && args[0] == "uses") {
            return uses.seen.empty() ? "no uses" : uses.seen;
        }
        const std::optional<AbilityType> type = args.empty() ? std::nullopt : ActiveAbility(args[0]);
        if (!type || args.size() != 2 || args[1] != "used") {
            return "error: battle.booster watch | battle.booster uses | battle.booster ACTIVE_ABILITY used";
        }
        const auto last = uses.lastFrame.find(*type);
        if (last == uses.lastFrame.end()) {
            return "error: " + Platform::Enums::ToString(*type) + " not used yet";
        }
        // A difference of 0 or 1 passes. For a use in frame 130 the check holds in frames 130 and
        // 131; in frame 132 it answers that the use was 2 frames ago.
        if (frame - last->second > 1) {
            return "error: " + Platform::Enums::ToString(*type) + " used " + std::to_string(frame - last->second) + " frames ago";
        }
        return "used";
    });
    // The kill streak of the floating texts; with COUNT, an error unless it is that long.
    addCommand("battle.streak", [engineOf](const std::vector<std::string>& args) -> std::string {
        Platform::Engine& engine = engineOf();
        TweenTextFXController* texts = BattlePart(engine, &BattleProbe::Texts);
        if (texts == nullptr) {
            return "error: no battle";
        }
        const int kills = texts->KillsCount();
        const std::optional<double> expected = args.empty() ? std::nullopt : Platform::ParseDouble(args[0]);
        if (args.size() > 1 || (!args.empty() && !expected)) {
            return "error: battle.streak [COUNT]";
        }
        if (expected && static_cast<int>(*expected) != kills) {
            return "error: a streak of " + std::to_string(kills);
        }
        return "a streak of " + std::to_string(kills);
    });
    // A strike on the wall for DAMAGE, as a unit at the wall gives it.
    addCommand("battle.strike", [engineOf](const std::vector<std::string>& args) -> std::string {
        HealthController* health = BattlePart(engineOf(), &BattleProbe::Health);
        if (health == nullptr) {
            return "error: no battle";
        }
        const std::optional<double> damage = args.size() == 1 ? Platform::ParseDouble(args[0]) : std::nullopt;
        if (!damage || *damage < 0.0) {
            return "error: battle.strike DAMAGE";
        }
        // The damage loses its fraction, so 12.9 strikes for 12. The health in the answer is read
        // after the strike and is cut to a whole number as well.
        health->RemoveLives(static_cast<int>(*damage));
        return "wall at " + std::to_string(static_cast<int>(health->Health.Value()));
    });
    // The wall's health (whole), checked against HEALTH when given.
    addCommand("battle.health", [engineOf](const std::vector<std::string>& args) -> std::string {
        HealthController* health = BattlePart(engineOf(), &BattleProbe::Health);
        if (health == nullptr) {
            return "error: no battle";
        }
        // Cut down, not rounded, before it is compared: a wall at 37.6 matches 37 and not 38.
        const int now = static_cast<int>(health->Health.Value());
        const std::optional<double> expected = args.size() == 1 ? Platform::ParseDouble(args[0]) : std::nullopt;
        if (args.size() > 1 || (args.size() == 1 && !expected)) {
            return "error: battle.health [HEALTH]";
        }
        if (expected && static_cast<int>(*expected) != now) {
            return "error: the wall at " + std::to_string(now);
        }
        return "wall at " + std::to_string(now);
    });
    addCommand("battle.win", [engineOf](const std::vector<std::string>&) -> std::string {
        SessionController* session = BattlePart(engineOf(), &BattleProbe::Session);
        if (session == nullptr) {
            return "error: no battle";
        }
        session->CompleteSession();
        return "won";
    });
    addCommand("battle.fail", [engineOf](const std::vector<std::string>&) -> std::string {
        const BattleProbe* battle = Probe(engineOf());
        // The session manager is required even when the wall's health does the work below, because
        // it is the way to fail a battle whose wall has no health to take.
        SessionManager* session = battle != nullptr ? battle->SessionManager() : nullptr;
        if (session == nullptr) {
            return "error: no battle";
        }
        // The wall falls, as its last strike would make it (the fail follows from it).
        HealthController* health = battle->Health();
        if (health != nullptr && health->Health.Value() > 0.0f) {
            // Rounding up and adding one takes more than is left, whatever the fraction: at 37.2
            // the strike is for 39.
            health->RemoveLives(static_cast<int>(std::ceil(health->Health.Value())) + 1);
        } else {
            // With no health controller, or a wall already at zero, there is no strike left to
            // bring the fall about, so the session is failed directly.
            session->Fail(FailType::Death);
        }
        return "failed";
    });
    addCommand("tutorial.intro", [engineOf](const std::vector<std::string>&) -> std::string {
        Platform::Engine& engine = engineOf();
        BattleProbe* battle = Probe(engine);
        if (battle == nullptr) {
            return "error: no battle";
        }
        Platform::Scene scene = engine.Scenes().GetSceneByName(BattleScene);
        if (auto* run = Platform::FindFirstComponentOfType<IntroductoryRun>(scene, true); run != nullptr && run->State == "running") {
            return "error: the introductory tutorial runs";
        }
        // Each start gets a new object with its own State. Finished runs are not removed here,
        // which is why "tutorial.intro_expect" goes through all it finds and keeps the last.
        scene.CreateGameObject("IntroductoryRun").AddComponent<IntroductoryRun>().Begin(*battle->BattleContainer());
        return "introductory tutorial started";
    });
    addCommand("tutorial.intro_expect", [engineOf](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) {
            return "error: tutorial.intro_expect running|done|failed";
        }
        IntroductoryRun* run = nullptr;
        for (IntroductoryRun* each : Platform::FindObjectsOfType<IntroductoryRun>(engineOf().Scenes(), true)) {
            run = each; // the latest
        }
        if (run == nullptr) {
            return "error: tutorial.intro has not run";
        }
        return run->State == args[0] ? run->State : "error: the introductory tutorial is " + run->State;
    });
    addCommand("tutorial.taphint", [engineOf](const std::vector<std::string>&) -> std::string {
        TapHintController* hints = BattlePart(engineOf(), &BattleProbe::TapHints);
        if (hints == nullptr) {
            return "error: no battle";
        }
        hints->StartChecking();
        return "tap hint every " + Platform::ToString(TapHintController::CheckInterval) + " s";
    });
    addCommand("tutorial.taphint_expect", [engineOf](const std::vector<std::string>& args) -> std::string {
        const bool shown = !args.empty() && args[0] == "shown";
        const bool moved = args.size() > 1 && args[1] == "new";
        // "new" is accepted only after "shown", since a hidden hint has no unit to compare:
        // "shown", "shown new" and "hidden" pass, "hidden new" gets the usage line.
        if (args.empty() || (!shown && args[0] != "hidden") || (args.size() > 1 && !(shown && moved)) || args.size() > 2) {
            return "error: tutorial.taphint_expect shown [new] | hidden";
        }
        const BattleProbe* battle = Probe(engineOf());
        TapHintController* hints = battle != nullptr ? battle->TapHints() : nullptr;
        TapHint* hint = hints != nullptr ? hints->Hint() : nullptr;
        if (hint == nullptr) {
            return "error: no tap hint (tutorial.taphint starts it)";
        }
        IUnitController* target = hint->Target();
        // For "hidden" only the marker matters; neither a target nor the cameras are needed, and
        // the remembered unit is left as it was.
        if (!shown) {
            return hint->IsMarkerVisible() ? "error: the hint is shown" : "hidden";
        }
        if (!hint->IsMarkerVisible() || target == nullptr || target->GetView() == nullptr) {
            return "error: the hint is hidden";
        }
        // Over the target's aiming point on the screen, as of this frame's placement.
        CamerasController* cameras = battle->Cameras();
        if (cameras == nullptr) {
            return "error: the battle has no cameras";
        }
        const glm::vec3 at = cameras->WorldToScreenPoint(target->GetView()->AttackPoint().Position());
        const glm::vec3 placed = hint->RectTransform.Get()->Position();
        // Only x and y are compared, as the projected point's z is not a position on the screen. A
        // gap of up to 40 is accepted: 30 across and 20 down is about 36 and passes, 30 and 30 is
        // about 42 and fails.
        if (glm::distance(glm::vec2(at), glm::vec2(placed)) > 40.0f) {
            return "error: the hint is at " + Platform::ToString(placed.x) + "," + Platform::ToString(placed.y) + ", its target at " +
                   Platform::ToString(at.x) + "," + Platform::ToString(at.y);
        }
        // The unit of the last successful "shown" check, kept between calls and used only for
        // comparing addresses. A plain "shown" updates it too, so a following "shown new" asks for
        // a different unit from that one; a failed check leaves it unchanged.
        static const IUnitController* last = nullptr;
        if (moved && target == last) {
            return "error: the hint is over the same unit";
        }
        last = target;
        return "shown";
    });
}

} // namespace Veltrane::App::Scenes
