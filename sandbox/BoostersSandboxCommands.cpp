/*
 * Registers the scenario commands that put the boosters on the sandbox board, raise their
 * abilities, fire and cancel them, and check what happened. `boosters.start` has to run before
 * fire, cancel and expect, since those reach the board through the file's weak pointer and throw
 * when it is empty; `boosters.take` works on the sandbox's abilities container and does not need
 * the boosters. A failed check or a refused shot becomes an exception, a passed one an answer line
 * with the values seen.
 */
#include "sandbox/BoostersSandboxCommands.h"

#include "abilities/SessionAbilitiesController.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "gamedata/configs/BoostersConfig.h"
#include "gamedata/configs/GameConfigs.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/runtime/Runtime.h"
#include "sandbox/BoostersSandbox.h"

#include <cmath>
#include <memory>
#include <sstream>

namespace Veltrane::App::Scenes::Game {

namespace {

// Weak on purpose: BattleSandbox::Keep holds the owning pointer, so this one does not prolong the
// life of the boosters and simply reads as empty once they are gone.
std::weak_ptr<BoostersWorld> current;

// The local shared pointer ends with this call, so the reference lasts only as long as the sandbox
// keeps the boosters. Fetch it anew in each command and do not store it.
BoostersWorld& Boosters() {
    auto boosters = current.lock();
    if (!boosters) {
        throw Platform::InvalidOperationException("no boosters on the board (boosters.start)");
    }
    return *boosters;
}

// Returns a string in name only, so that it can stand as one branch of a conditional expression
// whose other branch is the answer text.
[[noreturn]] std::string Error(const std::string& text) { throw Platform::InvalidOperationException(text); }

const std::string& Arg(const std::vector<std::string>& args, size_t index, const char* what) {
    if (index >= args.size()) {
        throw Platform::ArgumentException(std::string("missing ") + what);
    }
    return args[index];
}

// Accepts two spellings, the enum's ToString name and its TextOf text, and just for the eight
// types listed. Another ability, even a valid AbilityType, throws.
AbilityType Type(const std::vector<std::string>& args, size_t index) {
    const std::string& text = Arg(args, index, "ability type");
    for (AbilityType type : {AbilityType::BlastWave, AbilityType::Freeze, AbilityType::HyperAttack, AbilityType::Lightning,
                             AbilityType::FireBall, AbilityType::IceBall, AbilityType::ToxicBall, AbilityType::Saw}) {
        if (Platform::Enums::ToString(type) == text || Platform::Enums::TextOf(type).value_or("") == text) {
            return type;
        }
    }
    throw Platform::ArgumentException("not an active ability: " + text);
}

// The length of the type's last finished show, or -1.
double LastShow(const BoostersWorld& boosters, AbilityType type) {
    // Events are walked in order and the last complete pair wins. Start 2.0, end 3.5, start 5.0
    // gives 1.5: the show still running changes `start` but not `length`.
    double start = -1.0;
    double length = -1.0;
    for (const auto& e : boosters.Events()) {
        if (e.type != type) {
            continue;
        }
        if (e.started) {
            start = e.time;
        } else if (start >= 0.0) {
            length = e.time - start;
        }
    }
    return length;
}

std::string Expect(BoostersWorld& boosters, const std::vector<std::string>& args) {
    const std::string& what = Arg(args, 0, "what");
    if (what == "busy") {
        const AbilityType type = Type(args, 1);
        const bool expected = Arg(args, 2, "on|off") == "on";
        return boosters.Booster(type).Visualizing().has_value() == expected ? "busy " + args[2] : Error("busy is not " + args[2]);
    }
    if (what == "objects") {
        const AbilityType type = Type(args, 1);
        const int active = boosters.ActiveObjects(type);
        const int idle = boosters.IdleObjects(type);
        // The idle count is compared only when a fourth argument is given; the answer text shows
        // both counts either way.
        const bool ok = active == std::stoi(Arg(args, 2, "active")) && (args.size() < 4 || idle == std::stoi(args[3]));
        const std::string shown = Platform::Format("objects {0} out, {1} idle", active, idle);
        return ok ? shown : Error(shown);
    }
    if (what == "band") {
        // The reference cast throws if the controller registered for BlastWave is of another
        // class.
        auto& wave = dynamic_cast<BlastWaveBoosterController&>(boosters.Booster(AbilityType::BlastWave));
        std::ostringstream shown;
        // Lanes are joined by commas without spaces, in the order the wave holds them, and
        // compared as text. Lanes 1, 2, 3 match "1,2,3" but not "3,2,1".
        for (size_t i = 0; i < wave.LastBand().size(); ++i) {
            shown << (i > 0 ? "," : "") << wave.LastBand()[i];
        }
        return shown.str() == Arg(args, 1, "lanes") ? "band " + shown.str() : Error("band " + shown.str());
    }
    if (what == "show") {
        const AbilityType type = Type(args, 1);
        const double expected = std::stod(Arg(args, 2, "seconds"));
        const double tolerance = args.size() > 3 ? std::stod(args[3]) : 0.05;
        // With no finished show the length is -1 and the failure reads "show -1.000 s". With the
        // default tolerance an expected 1.5 accepts 1.53 (0.03 off) and refuses 1.56.
        const double length = LastShow(boosters, type);
        const std::string shown = Platform::Format("show {0:F3} s", length);
        return std::abs(length - expected) <= tolerance ? shown : Error(shown + ", expected " + args[2]);
    }
    return Error("unknown boosters.expect " + what);
}

} // namespace

void BoostersSandboxCommands::Register(const BattleSandbox::AddCommand& addCommand) {
    addCommand("boosters.start", [](const std::vector<std::string>& args) {
        auto timings = GameConfigs::LoadFile<BoostersConfig>(GameConfigs::FindFolder(Platform::Runtime::TryCurrent()) /
                                                             GameConfigs::FileName(BoostersConfig::AssetName));
        // The two timings are taken only as a pair; a single argument leaves the configuration as
        // loaded. They are written before the boosters are built, because the constructor receives
        // this same object.
        if (args.size() >= 2) {
            timings->SawSpawnDelay = std::stof(args[0]);
            timings->MovingDuration = std::stof(args[1]);
        }
        auto boosters =
            std::make_shared<BoostersWorld>(Platform::Runtime::Current(), BattleSandbox::World(), BattleSandbox::Abilities(), timings);
        current = boosters;
        // Without this the last owner would be the local pointer, and `current` would be empty as
        // soon as the command returned.
        BattleSandbox::Keep(boosters);
        return std::string("boosters on the board");
    });
    addCommand("boosters.take", [](const std::vector<std::string>& args) {
        const AbilityType type = Type(args, 0);
        const int times = args.size() > 1 ? std::stoi(args[1]) : 1;
        Platform::Container& abilities = BattleSandbox::Abilities();
        auto owned = abilities.Resolve<Abilities::SessionAbilitiesController>();
        auto upgrading = abilities.Resolve<Abilities::SessionAbilitiesUpgradingController>();
        for (int i = 0; i < times; ++i) {
            // Looked up again on each turn because the grade rises as it goes: an ability not yet
            // owned asks for grade 1, one at grade 2 asks for grade 3.
            const Abilities::IAbilityController* ability = owned->TryGetAbility(type);
            upgrading->SelectAbility(upgrading->GetAbilitiesUpgradingData(type, ability != nullptr ? ability->Grade() + 1 : 1));
        }
        const Abilities::IAbilityController* ability = owned->TryGetAbility(type);
        return Platform::Format("{0} grade {1}", Platform::Enums::ToString(type), ability != nullptr ? ability->Grade() : 0);
    });
    addCommand("boosters.fire", [](const std::vector<std::string>& args) {
        const AbilityType type = Type(args, 0);
        // Fire does the whole step itself, reload included, so a successful command leaves the
        // booster reloading.
        return Boosters().Fire(type) ? "fired " + Platform::Enums::ToString(type)
                                     : Error(Platform::Enums::ToString(type) + " is not ready");
    });
    addCommand("boosters.cancel", [](const std::vector<std::string>& args) {
        const AbilityType type = Type(args, 0);
        Boosters().Booster(type).Cancel();
        return "cancelled " + Platform::Enums::ToString(type);
    });
    addCommand("boosters.expect", [](const std::vector<std::string>& args) { return Expect(Boosters(), args); });
}

} // namespace Veltrane::App::Scenes::Game
