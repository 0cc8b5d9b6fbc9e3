/*
 * Script commands that drive the wallet, the refill window and purchases of the running start
 * scene, and check the outcome. A command turns its text arguments into enums and numbers, takes
 * the services it needs from the start container, and returns a text or throws, which fails the
 * step. Purchases pick their price from the configs by the saved progress, so buying and reading
 * progress share one helper. A refund keeps playing after its command has returned; a counter
 * shared by two of the commands tells a script when it has ended.
 */
#include "sandbox/EconomySandbox.h"

#include "core/util/EnumExtension.h"
#include "economy/CurrencyExtension.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "economy/RefillWindowController.h"
#include "economy/shop/ShopWindowController.h"
#include "flows/scenes/MainScreenTopHudPanelController.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "platform/async/Forget.h"
#include "platform/base/Exceptions.h"
#include "platform/di/SceneContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "sandbox/CoreSandbox.h"
#include "sandbox/SandboxArgs.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Veltrane::App {

namespace {

using Args = std::vector<std::string>;
using Core::SandboxArgs::Arg;
using Core::SandboxArgs::Int;

// Looked up again on each call instead of being kept, so a command works on the start scene that
// is running at that moment. Throws when nothing is bound as T, which lets callers dereference the
// result without a check.
template <class T>
std::shared_ptr<T> Require() {
    return Core::CoreSandbox::Require<T>();
}

CurrenciesType Kind(const Args& args, size_t index) {
    return Core::EnumExtension::GetEnumFromString<CurrenciesType>(Arg(args, index, "currency"));
}

// The menu's top bar, when the menu is loaded.
ICurrenciesBagHandler* MenuTopBar() {
    // Null is an ordinary answer here: no engine, no loaded menu, no scene context or no such
    // binding all end in it, and the refund command hands it on as it is.
    Platform::Engine* engine = Platform::Engine::TryCurrent();
    if (engine == nullptr) {
        return nullptr;
    }
    Platform::Scene scene = engine->Scenes().GetSceneByName("Menu");
    if (!scene.IsValid() || !scene.IsLoaded()) {
        return nullptr;
    }
    auto* context = Platform::FindFirstComponentOfType<Platform::SceneContext>(scene, true);
    // The pointer is not owned here and belongs to the menu's container, so it is fetched for each
    // refund and not stored.
    return context != nullptr ? context->GetContainer().TryResolvePtr<Scenes::MainScreenTopHudPanelController>() : nullptr;
}

// Serves both reading and checking: without an argument at `index` it just returns the value. The
// comparison is between texts, so for a balance of 7 the argument "7" passes while "07" or "7.0"
// throws.
std::string Expect(const std::string& what, int64_t actual, const Args& args, size_t index) {
    if (args.size() > index && std::to_string(actual) != args[index]) {
        throw Platform::InvalidOperationException(what + " is " + std::to_string(actual) + ", not " + args[index]);
    }
    return std::to_string(actual);
}

// The item word decides which enum the key is parsed as and which progress table is read. An
// unknown item throws, so a misspelt script fails instead of reading a zero.
int32_t Progress(const PlayerData& player, const std::string& item, const std::string& key) {
    if (item == "gun") {
        return InGamePurchasingServant::ProgressOf(player.GunsProgress, Core::EnumExtension::GetEnumFromString<GunsType>(key));
    }
    if (item == "skin") {
        return InGamePurchasingServant::ProgressOf(player.CharacterSkinEquipmentProgress,
                                                   Core::EnumExtension::GetEnumFromString<CharacterType>(key));
    }
    if (item == "support") {
        return InGamePurchasingServant::ProgressOf(player.SupportAbilityProgress, Core::EnumExtension::GetEnumFromString<AbilityType>(key));
    }
    if (item == "talent") {
        // Talents have two counters instead of a table: the exact key "special" picks one, and
        // other keys read the default one.
        return key == "special" ? player.SpecialTalentsProgress.Value() : player.DefaultTalentsProgress.Value();
    }
    throw Platform::ArgumentException("no such item: " + item);
}

// Buys one grade through the same servant calls whatever the balance; false means the servant
// declined the purchase, while an unknown item or skin throws.
bool Buy(const std::string& item, const std::string& key) {
    auto shop = Require<InGamePurchasingServant>();
    if (item == "gun") {
        const auto gun = Core::EnumExtension::GetEnumFromString<GunsType>(key);
        return shop->TryBuyUpgradeGun(gun, Require<GunsEquipmentsConfig>()->GetGun(gun).GetUpgradeConfigs());
    }
    if (item == "skin") {
        const auto skin = Core::EnumExtension::GetEnumFromString<CharacterType>(key);
        for (const auto& config : Require<CharactersEquipmentsConfig>()->CharactersEquipmentsConfigs) {
            if (config.CharacterType == skin) {
                return shop->TryBuyUpgradeCharacterSkin(skin, config.GetUpgradeConfigs());
            }
        }
        throw Platform::ArgumentException("no skin " + key);
    }
    if (item == "support") {
        const UpgradeSupportAbilityItemData levels(*Require<UpgradeSupportAbilitiesConfig>(),
                                                   Core::EnumExtension::GetEnumFromString<AbilityType>(key));
        // The call fills in both of these, but only its bool answer matters to the script.
        PurchasingUpgradeSupportAbilityResult result{};
        int32_t level = 0;
        return shop->TryBuyUpgradeSupportAbility(levels, result, level);
    }
    if (item == "talent") {
        const auto type = Core::EnumExtension::GetEnumFromString<Types::TalentType>(key);
        const auto& talents = *Require<TalentsUpgradeConfig>();
        const auto player = Require<PlayerData>();
        // The saved progress is used as the zero-based position of the talent to buy; a negative
        // one counts as 0, the first talent.
        const int32_t next = std::max(0, Progress(*player, item, key));
        int32_t index = 0;
        std::vector<InGamePrice> prices;
        // Treats the groups as one flat list, with `index` counting wrappers across group borders.
        // With groups of 3 and 4 and `next` at 4, the first group uses up 0 to 2 and the match is
        // the second wrapper of the second group. Generic, because it is called on both config
        // lists. If nothing matches, the prices stay empty.
        auto find = [&](const auto& list) {
            for (const auto& group : list) {
                for (const auto& wrapper : group.AbilitiesList) {
                    if (index++ == next && wrapper.UpgradeConfig) {
                        prices = wrapper.UpgradeConfig->InGamePrices();
                    }
                }
            }
        };
        if (type == Types::TalentType::Special) {
            find(talents.SpecialTalentsUpgradeConfigGroups);
        } else {
            find(talents.DefaultTalentsUpgradeConfigGroups);
        }
        return shop->TryBuyTalent(type, prices);
    }
    throw Platform::ArgumentException("no such item: " + item);
}

struct State {
    int refundsDone = 0;
};

// Both parameters are taken by value so that they live in the coroutine's frame: the command that
// started it has returned long before the refund ends. A refund that throws is not counted.
Platform::Task<> CountWhenDone(std::shared_ptr<State> state, Platform::Task<> refund) {
    co_await refund;
    ++state->refundsDone;
}

} // namespace

void EconomySandbox::Register(const AddCommand& addCommand) {
    // One counter per registration, held by the two refund commands and by each refund still
    // playing. It is never reset, so scripts check running totals: two refunds and then one more
    // make 3.
    auto state = std::make_shared<State>();
    addCommand("economy.add", [](const Args& args) -> std::string {
        Require<CurrencyServant>()->AddResource(Kind(args, 0), Platform::Decimal(Int(args, 1, "amount")));
        return {};
    });
    addCommand("economy.set", [](const Args& args) -> std::string {
        Require<CurrencyServant>()->GetCurrencyValue(Kind(args, 0)).Value(Platform::Decimal(Int(args, 1, "amount")));
        Require<CurrenciesData>()->SaveNow();
        return {};
    });
    addCommand("economy.balance", [](const Args& args) -> std::string {
        const auto balance = Require<CurrencyServant>()->GetCurrencyValue(Kind(args, 0)).Value();
        return Expect(Arg(args, 0, "currency"), CurrencyExtension::WholeAmount(balance), args, 1);
    });
    addCommand("economy.refund", [state](const Args& args) -> std::string {
        RefillWindowController::Refund refund;
        // Arguments are read in pairs, so four of them give two entries, from positions 0 and 2.
        for (size_t i = 0; i + 1 < args.size(); i += 2) {
            refund.emplace_back(Kind(args, i), Platform::Decimal(Int(args, i + 1, "amount")));
        }
        // The money is credited before the window opens, so the balance is right even while the
        // fly-in is still playing. It also has to come before the list is moved into the window
        // call.
        auto wallet = Require<CurrencyServant>();
        for (const auto& [kind, amount] : refund) {
            wallet->AddResource(kind, amount);
        }
        Platform::Forget(CountWhenDone(state, Require<RefillWindowController>()->ShowRefillWindow(std::move(refund), MenuTopBar())));
        return {};
    });
    addCommand("economy.refunds_done",
               [state](const Args& args) -> std::string { return Expect("refunds done", state->refundsDone, args, 0); });
    addCommand("economy.flyins", [](const Args& args) -> std::string {
        // One line per queued transaction, such as "A B 5+3" for spawner A, attractor B, initial
        // count 5 and count 3. Arguments are compared with these lines whole and in queue order.
        std::vector<std::string> queued;
        for (const auto& transaction : Require<Core::RefilingServant>()->Transactions()) {
            queued.push_back(transaction->SpawnerName + " " + transaction->AttractorName + " " + std::to_string(transaction->InitialCount) +
                             "+" + std::to_string(transaction->Count));
        }
        std::string listed;
        for (const auto& line : queued) {
            listed += (listed.empty() ? "" : ", ") + line;
        }
        if (!args.empty() && std::vector<std::string>(args.begin(), args.end()) != queued) {
            throw Platform::InvalidOperationException("the fly-ins are: " + listed);
        }
        return listed;
    });
    addCommand("economy.buy", [](const Args& args) -> std::string {
        // A declined purchase is turned into an exception, since a returned text would let the
        // step pass.
        if (!Buy(Arg(args, 0, "gun|skin|support|talent"), Arg(args, 1, "key"))) {
            throw Platform::InvalidOperationException("not bought");
        }
        return "bought";
    });
    addCommand("economy.shop_source", [](const Args& args) -> std::string {
        const std::string& expected = Arg(args, 0, "source");
        const std::string& last = Require<ShopWindowController>()->LastSource();
        if (last != expected) {
            throw Platform::InvalidOperationException("the shop opened from '" + last + "'");
        }
        return expected;
    });
    addCommand("economy.progress", [](const Args& args) -> std::string {
        const std::string& item = Arg(args, 0, "gun|skin|support|talent");
        return Expect(item + " progress", Progress(*Require<PlayerData>(), item, Arg(args, 1, "key")), args, 2);
    });
}

} // namespace Veltrane::App
