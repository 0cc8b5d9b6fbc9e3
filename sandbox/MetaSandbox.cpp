#include "sandbox/MetaSandbox.h"

#include "abilities/collectors/PassiveCollectors.h"
#include "core/util/EnumExtension.h"
#include "economy/CurrencyServant.h"
#include "gamedata/PlayerData.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/upgrade/SupportUpgradeControllers.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "sandbox/CoreSandbox.h"
#include "sandbox/SandboxArgs.h"

#include <memory>
#include <string>
#include <tuple>

namespace Veltrane::App {

namespace {

using Args = std::vector<std::string>;
using Core::SandboxArgs::Arg;
using Core::SandboxArgs::Int;

template <class T>
std::shared_ptr<T> Require() {
    return Core::CoreSandbox::Require<T>();
}

void Collect() {
    Require<PlayerData>()->SaveNow();
    Require<Upgrade::UpgradeSupportController>()->Update();
}

template <class Tuple>
std::string TupleText(const Tuple& values) {
    std::string text;
    std::apply([&](const auto&... value) { ((text += (text.empty() ? "" : " ") + Platform::Format("{0}", value)), ...); }, values);
    return "(" + text + ")";
}

template <class Controller>
std::string Support(const char* name) {
    return std::string(", ") + name + " " + TupleText(Require<Controller>()->GetUpgradeBonus());
}

} // namespace

void MetaSandbox::Register(const AddCommand& addCommand) {
    addCommand("meta.progress", [](const Args& args) -> std::string {
        const std::string& item = Arg(args, 0, "gun|skin|support");
        const std::string& key = Arg(args, 1, "type");
        const int32_t progress = Int(args, 2, "progress");
        auto player = Require<PlayerData>();
        if (item == "gun") {
            player->GunsProgress[Core::EnumExtension::GetEnumFromString<GunsType>(key)] = progress;
        } else if (item == "skin") {
            player->CharacterSkinEquipmentProgress[Core::EnumExtension::GetEnumFromString<CharacterType>(key)] = progress;
        } else if (item == "support") {
            player->SupportAbilityProgress[Core::EnumExtension::GetEnumFromString<AbilityType>(key)] = progress;
        } else {
            throw Platform::ArgumentException("no such item: " + item);
        }
        Collect();
        return {};
    });
    addCommand("meta.talents", [](const Args& args) -> std::string {
        const std::string& line = Arg(args, 0, "default|special");
        auto player = Require<PlayerData>();
        if (line != "default" && line != "special") {
            throw Platform::ArgumentException("no such talent line: " + line);
        }
        (line == "special" ? player->SpecialTalentsProgress : player->DefaultTalentsProgress).Value(Int(args, 1, "count"));
        Collect();
        return {};
    });
    addCommand("meta.equip", [](const Args& args) -> std::string {
        const std::string& item = Arg(args, 0, "gun|skin");
        const std::string& key = Arg(args, 1, "type");
        auto wallet = Require<CurrencyServant>();
        if (item == "gun") {
            const auto gun = Core::EnumExtension::GetEnumFromString<GunsType>(key);
            wallet->AddBoughtGun(gun);
            wallet->UpdateCurrentGun(gun);
        } else if (item == "skin") {
            const auto skin = Core::EnumExtension::GetEnumFromString<CharacterType>(key);
            wallet->AddBoughtCharacter(skin);
            wallet->UpdateCurrentCharacter(skin);
        } else {
            throw Platform::ArgumentException("no such item: " + item);
        }
        Collect();
        return {};
    });
    addCommand("meta.values", [](const Args& args) -> std::string {
        const auto& equipment = *Require<Equipment::EquipmentController>();
        const auto& player = *Require<PlayerData>();
        using Abilities::EquipmentStart;
        const auto gun = player.CurrentGunType;
        std::string text = Platform::Format(
            "gun damage {0}, critical {1}, chance {2}, magazine {3}, distance {4}, cooldown {5}; skin health {6}, repair {7}",
            EquipmentStart::GunDamage(equipment, player), EquipmentStart::GunCriticalDamage(equipment, player),
            EquipmentStart::GunCriticalDamageChance(equipment, player),
            std::get<3>(equipment.GetGunBaseValues(gun)) + std::get<3>(equipment.GetGunUpgradeBonusValues(gun)),
            EquipmentStart::GunAttackDistance(equipment, player), EquipmentStart::GunCooldown(equipment, player),
            EquipmentStart::SkinHealth(equipment, player), EquipmentStart::SkinRepair(equipment, player));
        text += Support<Upgrade::FireBallSupportUpgradeController>("fireball");
        text += Support<Upgrade::IceBallSupportUpgradeController>("iceball");
        text += Support<Upgrade::ToxicBallSupportUpgradeController>("toxicball");
        text += Support<Upgrade::LightningSupportUpgradeController>("lightning");
        text += Support<Upgrade::SawSupportUpgradeController>("saw");
        text += Support<Upgrade::BlastWaveSupportUpgradeController>("blast_wave");
        text += Support<Upgrade::FreezeSupportUpgradeController>("freeze");
        text += Support<Upgrade::HyperAttackSupportUpgradeController>("hyper_attack");
        text += "; player level " + std::to_string(player.PlayerExperienceState.Value().StageNumber + 1);
        if (!args.empty() && text.find(args[0]) == std::string::npos) {
            throw Platform::InvalidOperationException("the values are: " + text);
        }
        return text;
    });
}

} // namespace Veltrane::App
