/*
 * Registers commands that put a hero on the sandbox battle, give it targets and check what it did.
 * The commands share three values in this file: the current hero, the gun for the next start and
 * the last mark. hero.gun must run before the hero.start it is meant for, and mark, complete,
 * expect and trace need a started hero. Checks read the hero's recorded events, shot times and
 * magazine, or the view's aim and arrow. A check that holds returns a short text for the step, and
 * one that does not throws.
 */
#include "sandbox/HeroSandboxCommands.h"

#include <algorithm>
#include <string_view>

#include "battle/board/BoardController.h"
#include "battle/units/UnitView.h"
#include "hero/PlayerAnimationController.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Maths.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "sandbox/HeroSandbox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

namespace Veltrane::App::Scenes::Game {

namespace {

// Weak on purpose: this pointer does not keep the hero alive. Once its owners let go, lock() gives
// null and Hero() reports that there is no hero.
std::weak_ptr<HeroWorld> current;
// The gun the next hero.start shoots, when hero.gun named one.
std::optional<HeroWorld::Gun> nextGun;

// The lock taken here ends on return, so the reference counts on another owner holding the hero.
// Use it within one command and do not store it.
HeroWorld& Hero() {
    auto hero = current.lock();
    if (!hero) {
        throw Platform::InvalidOperationException("no hero on the board (hero.start)");
    }
    return *hero;
}

// A failed expectation throws: the runner reports the step as failed with the text.
[[noreturn]] std::string Error(const std::string& text) { throw Platform::InvalidOperationException(text); }

// Gives back a reference into args, so it lives as long as the step's argument list. The name in
// what is used only for the error text.
const std::string& Arg(const std::vector<std::string>& args, size_t index, const char* what) {
    if (index >= args.size()) {
        throw Platform::ArgumentException(std::string("missing ") + what);
    }
    return args[index];
}

// What hero.mark saw: the shots fired and the magazine.
struct Mark {
    size_t shots = 0;
    int magazine = 0;
};
Mark mark;

// Builds the same pair for hero.mark and for the later comparison, so both sides are always
// measured alike.
Mark Now(HeroWorld& hero) { return {hero.ShotTimes().size(), hero.Magazine().CurrentBulletsCount()}; }

// The n-th (from 1) event whose text is `what`.
const HeroWorld::Event& Nth(HeroWorld& hero, const std::string& what, const std::string& n) {
    // Counts down once per matching event. With events A, B, A and n = 2, the first A leaves 1, B
    // is skipped, and the second A reaches 0 and is returned. For n = 0 the first match already
    // gives -1, so the search ends in the error.
    int left = std::stoi(n);
    for (const HeroWorld::Event& e : hero.Events()) {
        if (e.what == what && --left == 0) {
            return e;
        }
    }
    Error("no event \"" + what + "\" number " + n);
}

// Joins the texts with "; " and without times, so a trace check can span neighbouring events, such
// as "shot auto; magazine 4/5".
std::string Texts(HeroWorld& hero) {
    std::string texts;
    for (const HeroWorld::Event& e : hero.Events()) {
        texts += (texts.empty() ? "" : "; ") + e.what;
    }
    return texts;
}

// Two frames either way.
constexpr double Slack = 2.0 / 60.0;

// Picks the check by the first word. Error never returns but is declared to give a string, which
// lets it stand as the failing arm of the ?: expressions below.
std::string Expect(HeroWorld& hero, const std::vector<std::string>& args) {
    const std::string& what = Arg(args, 0, "what");
    // after A N B M SECONDS [battle] [atleast]: the M-th B came that long after the N-th A (or at
    // least that long), in seconds of play (a pause counts) or of battle time.
    if (what == "after") {
        // The two events are looked up independently, so the gap has a sign: a B that came before
        // its A gives a negative number.
        const HeroWorld::Event& a = Nth(hero, Arg(args, 1, "event"), Arg(args, 2, "number"));
        const HeroWorld::Event& b = Nth(hero, Arg(args, 3, "event"), Arg(args, 4, "number"));
        const double expected = std::stod(Arg(args, 5, "seconds"));
        // Flags may follow the seconds in either order. The size test must come first, because
        // begin() + 6 would lie past the end of a shorter list.
        auto flag = [&args](std::string_view word) {
            return args.size() > 6 && std::find(args.begin() + 6, args.end(), word) != args.end();
        };
        const bool battle = flag("battle");
        const bool atLeast = flag("atleast");
        const double gap = battle ? b.time - a.time : b.playTime - a.playTime;
        const std::string shown = Platform::Format("{0:F3} s", gap);
        if (atLeast) {
            // There is no upper bound here, and Slack is not applied. The tiny margin only absorbs
            // floating-point rounding when the gap equals the expected time.
            return gap >= expected - 1e-6 ? shown : Error(shown + ", expected at least " + args[5]);
        }
        // Slack is about 0.033 s, so an expected 0.5 accepts gaps from about 0.467 to 0.533.
        return std::abs(gap - expected) <= Slack ? shown : Error(shown + ", expected " + args[5]);
    }
    // every A FROM TO SECONDS: the A events FROM..TO came that far apart in battle time.
    if (what == "every") {
        // Reading arguments 2 to 4 through Arg also proves that args[1] exists, which the loop
        // then uses directly.
        const int from = std::stoi(Arg(args, 2, "from"));
        const int to = std::stoi(Arg(args, 3, "to"));
        const double expected = std::stod(Arg(args, 4, "seconds"));
        // FROM 1 TO 4 checks three gaps: 1 to 2, 2 to 3 and 3 to 4. Each is judged alone, so a
        // long gap cannot be evened out by a short one.
        for (int i = from; i < to; ++i) {
            const double gap = Nth(hero, args[1], std::to_string(i + 1)).time - Nth(hero, args[1], std::to_string(i)).time;
            if (std::abs(gap - expected) > Slack) {
                Error(Platform::Format("{0} {1} to {2}: {3:F3} s, expected {4}", args[1], i, i + 1, gap, args[4]));
            }
        }
        return Platform::Format("{0} every {1} s", args[1], args[4]);
    }
    if (what == "trace") {
        const std::string& part = Arg(args, 1, "text");
        const std::string texts = Texts(hero);
        return texts.find(part) != std::string::npos ? "trace holds it" : Error("trace is: " + texts);
    }
    // Since hero.mark: no shot and the same magazine (unchanged), or more shots (changed).
    if (what == "unchanged" || what == "changed") {
        const Mark now = Now(hero);
        const bool same = now.shots == mark.shots && now.magazine == mark.magazine;
        const std::string shown = Platform::Format("{0} shots, magazine {1}", now.shots, now.magazine);
        // Marked at 3 shots and magazine 2, a state of 3 shots and magazine 5 fails both words: it
        // is not the same, yet no shot was added. Only a higher shot count satisfies changed.
        return same == (what == "unchanged") && (same || now.shots > mark.shots) ? shown : Error(shown);
    }
    // aim DEGREES [within D]: the gun's side angle (within two tenths of a degree, or D).
    if (what == "aim") {
        const float angle = hero.View().AnimationController()->PlayerAnimatorController()->GetFloat("HorAimAngle");
        // D is read only when the word within and a value after it are both there; otherwise the
        // tolerance stays at 0.2.
        const float within = args.size() > 3 && args[2] == "within" ? std::stof(args[3]) : 0.2f;
        const std::string shown = Platform::Format("aim {0:F1}", angle);
        return std::abs(angle - std::stof(Arg(args, 1, "degrees"))) <= within ? shown : Error(shown + ", expected " + args[1]);
    }
    // arrow DEGREES: the shown aim arrow's turn (its head points along the sprite's up axis).
    if (what == "arrow") {
        const Platform::GameObject* arrow = BattleSandbox::World().Board().AttackArrow.Get();
        // ActiveInHierarchy also takes the parents into account, so an arrow under a switched-off
        // parent counts as not shown.
        if (arrow == nullptr || !arrow->ActiveInHierarchy()) {
            Error("no arrow shown");
        }
        const glm::vec3 up = arrow->GetTransform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        // Measured on the ground plane from -Z: a head pointing along -Z reads 0, and one along -X
        // reads 90.
        const float angle = std::atan2(-up.x, -up.z) * Platform::Maths::Rad2Deg;
        const std::string shown = Platform::Format("arrow {0:F1}", angle);
        return std::abs(angle - std::stof(Arg(args, 1, "degrees"))) <= 0.2f ? shown : Error(shown + ", expected " + args[1]);
    }
    if (what == "aiming") {
        const float duration = hero.View().AimDuration();
        return duration > 0.0f ? Platform::Format("aiming for {0:F2} s", duration) : Error("not aiming");
    }
    if (what == "magazine") {
        CartridgesController& magazine = hero.Magazine();
        const std::string shown = Platform::Format("{0}/{1}", magazine.CurrentBulletsCount(), magazine.StartBulletsCount());
        // Compared as text, so the count must be written just as shown, for example 4/5.
        return shown == Arg(args, 1, "count") ? "magazine " + shown : Error("magazine " + shown + ", expected " + args[1]);
    }
    if (what == "shots") {
        const size_t shots = hero.ShotTimes().size();
        return shots == static_cast<size_t>(std::stoi(Arg(args, 1, "count")))
                   ? "shots " + args[1]
                   : Error("shots " + std::to_string(shots) + ", expected " + args[1]);
    }
    if (what == "reloading") {
        // Only the exact word on expects a reload; another word is read as off. The holding check
        // below works the same way.
        const bool expected = Arg(args, 1, "on|off") == "on";
        return hero.Magazine().IsReloadingInProgress() == expected ? "reloading " + args[1] : Error("reloading is not " + args[1]);
    }
    if (what == "holding") {
        const bool expected = Arg(args, 1, "on|off") == "on";
        return hero.HoldingAttack().IsHolding == expected ? "holding " + args[1] : Error("holding is not " + args[1]);
    }
    return Error("unknown hero.expect " + what);
}

} // namespace

// The lambdas capture nothing and work on the values at the top of the file, so the order of
// registration is free while the order in a script matters.
void HeroSandboxCommands::Register(const BattleSandbox::AddCommand& addCommand) {
    addCommand("hero.start", [](const std::vector<std::string>&) {
        // The exchange takes the gun and clears it in one step, so hero.gun serves a single start.
        // A later start without it passes no gun.
        auto hero = std::make_shared<HeroWorld>(Platform::Runtime::Current(), BattleSandbox::World(), BattleSandbox::Abilities(),
                                                std::exchange(nextGun, std::nullopt));
        hero->WatchCountdown();
        current = hero;
        // The local pointer ends with this lambda and current is weak, so the hero needs this
        // further owner to be found by later commands.
        BattleSandbox::Keep(hero);
        return std::string("hero on the board");
    });
    addCommand("hero.gun", [](const std::vector<std::string>& args) {
        const int magazine = std::stoi(Arg(args, 0, "magazine"));
        const float cooldown = std::stof(Arg(args, 1, "cooldown"));
        // Checked before nextGun is written, so a refused gun leaves an earlier choice in place.
        if (magazine < 1 || cooldown < 0.0f) {
            throw Platform::ArgumentException("a gun needs a round and a cooldown of 0 or more");
        }
        nextGun = HeroWorld::Gun{magazine, cooldown};
        return Platform::Format("gun of {0} rounds, {1} s apart", magazine, cooldown);
    });
    // N still units near the wall, with health to spare and no strike.
    addCommand("hero.dummies", [](const std::vector<std::string>& args) {
        BattleWorld& world = BattleSandbox::World();
        const int count = std::stoi(Arg(args, 0, "count"));
        for (int i = 0; i < count; ++i) {
            // Units are dealt to the lanes in turn, and every five units the distance from the
            // lane's end grows by one. With 5 lanes, i = 7 goes to lane 2 and stands 3 + 1 = 4
            // before the end.
            const int lane = i % world.Board().WayCount();
            const int index = world.Place(UnitType::Default, SkinType::SkinType1, lane, 0, 100000, 0, 0.0f);
            const glm::vec3 end = world.LaneEnd(lane);
            world.View(index)->GetTransform().SetPosition({end.x, end.y, end.z - 3.0f - static_cast<float>(i / 5)});
        }
        return Platform::Format("{0} dummies", count);
    });
    // One still unit at a board point (X, Z), far from a lane when wanted.
    addCommand("hero.dummy", [](const std::vector<std::string>& args) {
        BattleWorld& world = BattleSandbox::World();
        // Both coordinates are parsed before Place runs, so a bad number leaves no unit behind.
        const float x = std::stof(Arg(args, 0, "x"));
        const float z = std::stof(Arg(args, 1, "z"));
        const int index = world.Place(UnitType::Default, SkinType::SkinType1, 0, 0, 100000, 0, 0.0f);
        // The unit is placed in lane 0 and then moved; the lane's end only lends its height. The
        // returned index is the one to pass to hero.kill.
        const glm::vec3 end = world.LaneEnd(0);
        world.View(index)->GetTransform().SetPosition({x, end.y, z});
        return Platform::Format("dummy {0}", index);
    });
    // Kills a placed unit (by index) or every one left (all), not by the hero.
    addCommand("hero.kill", [](const std::vector<std::string>& args) {
        BattleWorld& world = BattleSandbox::World();
        const std::string& which = Arg(args, 0, "index|all");
        int killed = 0;
        for (int i = 0; i < world.Count(); ++i) {
            // The index is matched as text, so one that fits no unit still succeeds with "0
            // killed". Removed, absent and already destroyed units are skipped and not counted.
            if ((which == "all" || std::to_string(i) == which) && !world.IsRemoved(i) && world.Unit(i) != nullptr &&
                !world.Unit(i)->IsDestroyed()) {
                world.Unit(i)->TakeDamageUnitStep(DamageType::Tap, 1000000, 0, 0.0f, false, false);
                ++killed;
            }
        }
        return Platform::Format("{0} killed", killed);
    });
    addCommand("hero.mark", [](const std::vector<std::string>&) {
        mark = Now(Hero());
        return Platform::Format("{0} shots, magazine {1}", mark.shots, mark.magazine);
    });
    addCommand("hero.complete", [](const std::vector<std::string>&) {
        Hero().CompleteLevel();
        return std::string("level complete");
    });
    // Hero() runs before Expect looks at the arguments, so without a hero the step reports that
    // first.
    addCommand("hero.expect", [](const std::vector<std::string>& args) { return Expect(Hero(), args); });
    // What the hero did, in battle seconds: "0.93 shot auto; 0.93 magazine 4/5; ...".
    addCommand("hero.trace", [](const std::vector<std::string>&) {
        std::ostringstream out;
        for (const auto& e : Hero().Events()) {
            // Times are rounded to two decimals for reading only; the after and every checks use
            // the unrounded values.
            out << Platform::Format("{0:F2} ", e.time) << e.what << "; ";
        }
        return out.str();
    });
}

} // namespace Veltrane::App::Scenes::Game
