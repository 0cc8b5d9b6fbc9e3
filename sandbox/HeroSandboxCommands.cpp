#include "sandbox/HeroSandboxCommands.h"

#include "battle/units/UnitView.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Transform.h"
#include "sandbox/HeroSandbox.h"

#include <memory>
#include <sstream>

namespace Veltrane::App::Scenes::Game {

namespace {

std::weak_ptr<HeroWorld> current;

HeroWorld& Hero() {
    auto hero = current.lock();
    if (!hero) {
        throw Platform::InvalidOperationException("no hero on the board (hero.start)");
    }
    return *hero;
}

// A failed expectation throws: the runner reports the step as failed with the text.
[[noreturn]] std::string Error(const std::string& text) { throw Platform::InvalidOperationException(text); }

const std::string& Arg(const std::vector<std::string>& args, size_t index, const char* what) {
    if (index >= args.size()) {
        throw Platform::ArgumentException(std::string("missing ") + what);
    }
    return args[index];
}

std::string Expect(HeroWorld& hero, const std::vector<std::string>& args) {
    const std::string& what = Arg(args, 0, "what");
    if (what == "magazine") {
        CartridgesController& magazine = hero.Magazine();
        const std::string shown =
            Platform::Format("{0}/{1}", magazine.CurrentBulletsCount(), magazine.StartBulletsCount());
        return shown == Arg(args, 1, "count") ? "magazine " + shown : Error("magazine " + shown + ", expected " + args[1]);
    }
    if (what == "shots") {
        const size_t shots = hero.ShotTimes().size();
        return shots == static_cast<size_t>(std::stoi(Arg(args, 1, "count")))
                   ? "shots " + args[1]
                   : Error("shots " + std::to_string(shots) + ", expected " + args[1]);
    }
    if (what == "reloading") {
        const bool expected = Arg(args, 1, "on|off") == "on";
        return hero.Magazine().IsReloadingInProgress() == expected ? "reloading " + args[1]
                                                                   : Error("reloading is not " + args[1]);
    }
    if (what == "holding") {
        const bool expected = Arg(args, 1, "on|off") == "on";
        return hero.HoldingAttack().IsHolding == expected ? "holding " + args[1] : Error("holding is not " + args[1]);
    }
    return Error("unknown hero.expect " + what);
}

} // namespace

void HeroSandboxCommands::Register(const BattleSandbox::AddCommand& addCommand) {
    addCommand("hero.start", [](const std::vector<std::string>&) {
        auto hero = std::make_shared<HeroWorld>(Platform::Runtime::Current(), BattleSandbox::World(),
                                                BattleSandbox::Abilities());
        current = hero;
        BattleSandbox::Keep(hero);
        return std::string("hero on the board");
    });
    // N still units near the wall, with health to spare and no strike.
    addCommand("hero.dummies", [](const std::vector<std::string>& args) {
        BattleWorld& world = BattleSandbox::World();
        const int count = std::stoi(Arg(args, 0, "count"));
        for (int i = 0; i < count; ++i) {
            const int lane = i % world.Board().WayCount();
            const int index = world.Place(UnitType::Default, SkinType::SkinType1, lane, 0, 100000, 0, 0.0f);
            const glm::vec3 end = world.LaneEnd(lane);
            world.View(index)->GetTransform().SetPosition({end.x, end.y, end.z - 3.0f - static_cast<float>(i / 5)});
        }
        return Platform::Format("{0} dummies", count);
    });
    addCommand("hero.complete", [](const std::vector<std::string>&) {
        Hero().CompleteLevel();
        return std::string("level complete");
    });
    addCommand("hero.expect", [](const std::vector<std::string>& args) { return Expect(Hero(), args); });
    // What the hero did, in battle seconds: "0.93 shot auto; 0.93 magazine 4/5; ...".
    addCommand("hero.trace", [](const std::vector<std::string>&) {
        std::ostringstream out;
        for (const auto& e : Hero().Events()) {
            out << Platform::Format("{0:F2} ", e.time) << e.what << "; ";
        }
        return out.str();
    });
}

} // namespace Veltrane::App::Scenes::Game
