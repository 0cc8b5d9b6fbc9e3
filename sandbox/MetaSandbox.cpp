/*
 * Registers commands that set the player's equipment and talent progress and that read back what
 * the menu and the upgrade controllers show. The writing commands change the player data or the
 * wallet and then run a shared save and update step. The reading commands build one line of text,
 * compare it with the arguments when some are given, and throw with the actual text on a mismatch.
 * Readers of the menu need the Menu scene loaded, while meta.values works from the core container.
 */
#include "sandbox/MetaSandbox.h"
#include "meta/equipment/CharactersSkinPanelController.h"
#include "meta/equipment/EquipmentScreenPanelController.h"
#include "meta/equipment/EquipmentUpgradePanelControllers.h"
#include "meta/equipment/GunsEquipmentWindowController.h"
#include "meta/equipment/InMenuEquipmentsController.h"
#include "platform/scene/LayerNames.h"

#include "abilities/collectors/PassiveCollectors.h"
#include "core/util/EnumExtension.h"
#include "economy/CurrencyServant.h"
#include "gamedata/PlayerData.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/talents/UpgradeTalentsScreenPanelController.h"
#include "meta/upgrade/SupportUpgradeControllers.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/di/SceneContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "sandbox/CoreSandbox.h"
#include "sandbox/SandboxArgs.h"

#include <cmath>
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

// Ends meta.progress, meta.talents and meta.equip: the changed data is saved first, then the
// support upgrades get one update. A new command that writes progress should end with it too.
void Collect() {
    Require<PlayerData>()->SaveNow();
    Require<Upgrade::UpgradeSupportController>()->Update();
}

// Writes a tuple of whatever length as text: the values 10 and 2 become "(10 2)", and an empty
// tuple "()". The comma fold runs from left to right, so the values keep their order.
template <class Tuple>
std::string TupleText(const Tuple& values) {
    std::string text;
    std::apply([&](const auto&... value) { ((text += (text.empty() ? "" : " ") + Platform::Format("{0}", value)), ...); }, values);
    return "(" + text + ")";
}

// Starts with a comma because the result is appended to a line already begun, for example ",
// freeze (10 2)".
template <class Controller>
std::string Support(const char* name) {
    return std::string(", ") + name + " " + TupleText(Require<Controller>()->GetUpgradeBonus());
}

// The menu's talents screen, when the menu is loaded.
Upgrade::UpgradeTalentsScreenPanelController* TalentsScreen() {
    Platform::Engine* engine = Platform::Engine::TryCurrent();
    // Without an engine a default Scene takes its place, so the one test below covers both that
    // case and a menu that is not loaded. The caller gets null and words the error itself.
    Platform::Scene scene = engine != nullptr ? engine->Scenes().GetSceneByName("Menu") : Platform::Scene();
    if (!scene.IsValid() || !scene.IsLoaded()) {
        return nullptr;
    }
    auto* context = Platform::FindFirstComponentOfType<Platform::SceneContext>(scene, true);
    return context != nullptr ? context->GetContainer().TryResolvePtr<Upgrade::UpgradeTalentsScreenPanelController>() : nullptr;
}

// Gives the top and bottom sliders as rounded percentages: values of 0.456 and 1 read " [46 100]".
// A missing line adds nothing to the text, while a missing slider reads 0.
std::string Fill(const Upgrade::BaseUpgradeTalentContainer* line) {
    if (line == nullptr) {
        return {};
    }
    const auto value = [](const Platform::Slider* slider) { return slider != nullptr ? std::lround(slider->Value() * 100.0f) : 0; };
    return Platform::Format(" [{0} {1}]", value(line->_topSlider), value(line->_bottomSlider));
}

// Each live cell of the tree from the top: its data index, its talents' statuses and how full
// its lines are, in percent: "17 default Ready [0 0]", then " special Ready [0 0]".
std::string TreeText(const Upgrade::UpgradeTalentsScreenPanelController& screen) {
    using Types::TalentType;
    std::string text;
    for (const auto& [index, group] : screen.LiveGroups()) {
        const Upgrade::UpgradeTalentsGroupView* view = group->View();
        // Slot 0 is for the default line and slot 1 for the special one. A slot stays null when
        // the cell has no such container, and Fill then leaves its part out.
        const Upgrade::BaseUpgradeTalentContainer* lines[2] = {nullptr, nullptr};
        // A cell without a view loops over an empty vector, so it still prints its index and
        // statuses, only without fill values.
        for (const auto* container : view != nullptr ? view->Containers() : std::vector<Upgrade::BaseUpgradeTalentContainer*>{}) {
            // The containers are handed out by base type, so the cast tells which line each one
            // is. If two were of the same kind, the later one would be used.
            if (dynamic_cast<const Upgrade::DefaultUpgradeTalentContainer*>(container) != nullptr) {
                lines[0] = container;
            } else if (dynamic_cast<const Upgrade::SpecialUpgradeTalentContainer*>(container) != nullptr) {
                lines[1] = container;
            }
        }
        text += (text.empty() ? "" : ", ") + std::to_string(index);
        const auto* talent = group->GetUpgradeTalentController(TalentType::Default);
        text += " default " + std::string(Platform::Enums::NameOf(talent->Data().BoughtStatus).value_or("?")) + Fill(lines[0]);
        // A cell whose special data has no UpgradeConfig prints only its default part.
        if (const auto* special = group->GetUpgradeTalentController(TalentType::Special); special->Data().UpgradeConfig != nullptr) {
            text += " special " + std::string(Platform::Enums::NameOf(special->Data().BoughtStatus).value_or("?")) + Fill(lines[1]);
        }
    }
    return text;
}

// The menu's container, while the menu is loaded.
Platform::Container& MenuContainer() {
    // Unlike TalentsScreen, this throws when the menu is not there, so callers can use the result
    // without a check.
    Platform::Scene scene = Platform::Engine::Current().Scenes().GetSceneByName("Menu");
    auto* context = scene.IsValid() && scene.IsLoaded() ? Platform::FindFirstComponentOfType<Platform::SceneContext>(scene, true) : nullptr;
    if (context == nullptr) {
        throw Platform::InvalidOperationException("the menu is not loaded");
    }
    return context->GetContainer();
}

// What the menu's 3D preview shows: the container on show, the skin the hero wears, the gun in
// its hand and, with the guns on show, the turning gun's object and its layer.
std::string PreviewLook() {
    // Builds the text in a fixed order: category, skin, held gun, turning gun. Parts that do not
    // apply are left out, so equipment.preview must be given exactly the parts that are present.
    Platform::Container& menu = MenuContainer();
    auto* containers = menu.TryResolvePtr<Equipment::EquipmentContainerController>();
    auto* models = menu.TryResolvePtr<Equipment::InMenuEquipmentsController>();
    if (containers == nullptr || models == nullptr) {
        throw Platform::InvalidOperationException("the menu has no previews");
    }
    const EquipmentCategory active = containers->ActiveCategory();
    // A value without a known name prints "?" rather than failing, here and in the other texts
    // built from enums.
    std::string text = std::string(Platform::Enums::NameOf(active).value_or("?"));
    // The skin and the held gun are shown only once the character has equipment data. The gun part
    // is nested here, so it never appears without the skin.
    if (auto* character = models->CharacterController(); character != nullptr && character->EquipmentData) {
        text += ", skin " + std::string(Platform::Enums::TextOf(character->EquipmentData->CharacterType()).value_or("?"));
        if (character->CurrentGun()) {
            text += ", holds " + std::string(Platform::Enums::TextOf(character->CurrentGun()->first).value_or("?")) + " " +
                    std::to_string(character->CurrentGun()->second);
        }
    }
    // Looked up only while guns are the active category; with another category on show, the gun
    // model is not mentioned.
    if (active == EquipmentCategory::Guns) {
        if (Equipment::EquipmentView* gun = containers->Model(EquipmentCategory::Guns)) {
            Platform::GameObject& object = gun->GetGameObject();
            // The layer is stored as a number and turned into its name by the engine the object
            // belongs to.
            text += ", gun " + object.Name() + " on " + std::string(object.GetEngine().Layers().LayerToName(object.Layer()));
        }
    }
    return text;
}

// The character tab's skins panel, once the menu has shown the tab.
Equipment::CharactersSkinPanelController* SkinsPanel() {
    // The screen can exist before its skins panel does, so both are tested and share one error.
    auto* screen = MenuContainer().TryResolvePtr<Equipment::EquipmentScreenPanelController>();
    if (screen == nullptr || screen->CharactersSkinPanelController() == nullptr) {
        throw Platform::InvalidOperationException("the character tab has not been shown");
    }
    return screen->CharactersSkinPanelController();
}

// The grade statuses of the open upgrade popup, in grade order.
std::string PopupStatuses() {
    Equipment::CharactersSkinPanelController* skins = SkinsPanel();
    // Borrowed from the open popup, not copied, so it must be read before the popup can change or
    // close. It stays null when no popup is found.
    const std::vector<Types::BoughtStatusType>* statuses = nullptr;
    if (auto* skin = skins->UpgradePanelController()) {
        statuses = &skin->ShownStatuses();
    }
    // Gun popups hang on their own windows, so the windows are searched too. An open gun popup
    // replaces the skin popup found above, and with several the last one in the loop is taken.
    for (const auto& [key, window] : skins->EquipmentWindowControllers()) {
        if (auto* guns = dynamic_cast<Equipment::GunsEquipmentWindowController*>(window.get());
            guns != nullptr && guns->GunsEquipmentUpgradePanelController() != nullptr) {
            statuses = &guns->GunsEquipmentUpgradePanelController()->ShownStatuses();
        }
    }
    if (statuses == nullptr) {
        throw Platform::InvalidOperationException("no upgrade popup is open");
    }
    std::string text;
    for (Types::BoughtStatusType status : *statuses) {
        text += (text.empty() ? "" : " ") + std::string(Platform::Enums::NameOf(status).value_or("?"));
    }
    return text;
}

} // namespace

void MetaSandbox::Register(const AddCommand& addCommand) {
    // "equipment.popup [STATUS...]": the open popup's grade statuses, checked against the list when given.
    addCommand("equipment.popup", [](const Args& args) -> std::string {
        const std::string shown = PopupStatuses();
        std::string want;
        for (const std::string& arg : args) {
            want += (want.empty() ? "" : " ") + arg;
        }
        // Only the beginning has to match: if the popup shows "A B C", the arguments A B pass. A
        // list longer than the one shown fails, because the cut text is then shorter than the
        // wanted one.
        if (!args.empty() && shown.substr(0, want.size()) != want) {
            throw Platform::InvalidOperationException("the popup shows " + shown);
        }
        return shown;
    });
    // "equipment.preview [TEXT]": what the menu's preview shows, checked against TEXT when given.
    addCommand("equipment.preview", [](const Args& args) -> std::string {
        const std::string look = PreviewLook();
        std::string want;
        for (const std::string& arg : args) {
            want += (want.empty() ? "" : " ") + arg;
        }
        // The whole text must match here, unlike in equipment.popup. The arguments are joined with
        // single spaces, so the text may be given with or without quotes.
        if (!args.empty() && look != want) {
            throw Platform::InvalidOperationException("the preview shows " + look);
        }
        return look;
    });
    addCommand("meta.progress", [](const Args& args) -> std::string {
        const std::string& item = Arg(args, 0, "gun|skin|support");
        const std::string& key = Arg(args, 1, "type");
        // The number replaces the stored progress; it is not added to it.
        const int32_t progress = Int(args, 2, "progress");
        auto player = Require<PlayerData>();
        if (item == "gun") {
            player->GunsProgress[Core::EnumExtension::GetEnumFromString<GunsType>(key)] = progress;
        } else if (item == "skin") {
            player->CharacterSkinEquipmentProgress[Core::EnumExtension::GetEnumFromString<CharacterType>(key)] = progress;
        } else if (item == "support") {
            player->SupportAbilityProgress[Core::EnumExtension::GetEnumFromString<AbilityType>(key)] = progress;
        } else {
            // Thrown before Collect, so an unknown item neither changes nor saves anything.
            throw Platform::ArgumentException("no such item: " + item);
        }
        Collect();
        return {};
    });
    addCommand("meta.talents", [](const Args& args) -> std::string {
        const std::string& line = Arg(args, 0, "default|special");
        auto player = Require<PlayerData>();
        // Must come before the choice below, which takes every word other than special as default.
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
            // The gun is added to the bought ones before it becomes the current one, so the
            // equipped gun is also owned. Skins follow the same order.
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
    addCommand("meta.tree", [](const Args& args) -> std::string {
        Upgrade::UpgradeTalentsScreenPanelController* screen = TalentsScreen();
        if (screen == nullptr) {
            throw Platform::InvalidOperationException("no talents screen: the menu is not loaded");
        }
        const std::string text = TreeText(*screen);
        // Only the first argument is looked for, so a text with spaces must come as one argument,
        // such as "17 default Ready". With no argument the tree is just printed.
        if (!args.empty() && text.find(args[0]) == std::string::npos) {
            throw Platform::InvalidOperationException("the tree is: " + text);
        }
        return text;
    });
    addCommand("meta.values", [](const Args& args) -> std::string {
        // The shared pointers are temporary and end with these statements. The references stay
        // valid because the container keeps its own hold on both objects.
        const auto& equipment = *Require<Equipment::EquipmentController>();
        const auto& player = *Require<PlayerData>();
        using Abilities::EquipmentStart;
        const auto gun = player.CurrentGunType;
        // The magazine is summed right here from the fourth base value and the fourth upgrade
        // bonus, so 5 and 2 print "magazine 7". The other figures come from EquipmentStart, the
        // same helpers for gun and skin.
        std::string text = Platform::Format(
            "gun damage {0}, critical {1}, chance {2}, magazine {3}, distance {4}, cooldown {5}; skin health {6}, repair {7}",
            EquipmentStart::GunDamage(equipment, player), EquipmentStart::GunCriticalDamage(equipment, player),
            EquipmentStart::GunCriticalDamageChance(equipment, player),
            std::get<3>(equipment.GetGunBaseValues(gun)) + std::get<3>(equipment.GetGunUpgradeBonusValues(gun)),
            EquipmentStart::GunAttackDistance(equipment, player), EquipmentStart::GunCooldown(equipment, player),
            EquipmentStart::SkinHealth(equipment, player), EquipmentStart::SkinRepair(equipment, player));
        // The order of these lines is the order in the text, so moving one can break a script that
        // looks for two neighbouring entries.
        text += Support<Upgrade::FireBallSupportUpgradeController>("fireball");
        text += Support<Upgrade::IceBallSupportUpgradeController>("iceball");
        text += Support<Upgrade::ToxicBallSupportUpgradeController>("toxicball");
        text += Support<Upgrade::LightningSupportUpgradeController>("lightning");
        text += Support<Upgrade::SawSupportUpgradeController>("saw");
        text += Support<Upgrade::BlastWaveSupportUpgradeController>("blast_wave");
        text += Support<Upgrade::FreezeSupportUpgradeController>("freeze");
        text += Support<Upgrade::HyperAttackSupportUpgradeController>("hyper_attack");
        // Printed one higher than stored: a StageNumber of 0 reads as player level 1.
        text += "; player level " + std::to_string(player.PlayerExperienceState.Value().StageNumber + 1);
        // A plain text search, so "magazine 7" would also be found in "magazine 70". Including the
        // comma that follows, as in "magazine 7,", pins the exact value.
        if (!args.empty() && text.find(args[0]) == std::string::npos) {
            throw Platform::InvalidOperationException("the values are: " + text);
        }
        return text;
    });
}

} // namespace Veltrane::App
