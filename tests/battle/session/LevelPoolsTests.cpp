// A config that names one kind twice would put two pools under one identifier: the battle's pools
// refuse it as they are made, naming the config and the kind.
#include "battle/spawn/BattleObjectPools.h"
#include "battle/spawn/LevelPoolsController.h"
#include "gamedata/configs/BoostersObjectsConfig.h"
#include "gamedata/configs/BulletsConfig.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/configs/TextFxConfig.h"
#include "gamedata/configs/UnitsConfig.h"
#include "platform/base/Exceptions.h"
#include "platform/json/Json.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

namespace {

// Builds a config from JSON text the way the tests need it, as a shared pointer. Each fixture
// below carries just the fields its case depends on.
template <class T>
std::shared_ptr<T> Read(const char* json) {
    return std::make_shared<T>(Platform::Json::FromText<T>(json));
}

// The level pools of an empty levels group over `units` and `boosterObjects`.
struct Pools {
    // The order of these members matters. The engine is built first and its scope second, so both
    // exist before the container, the stages and the pools, and they are destroyed after them.
    Platform::Engine engine{Platform::EngineOptions{.headless = true}};
    Platform::Engine::Scope engineScope{engine};
    Platform::Container container;
    std::shared_ptr<SubLevelsController> stages = std::make_shared<SubLevelsController>();
    LevelPoolsController pools;

    // Makes one unit factory over the fixture's container and stages. It reads both members, so it
    // may be called from the constructor's body, where all the members are already built.
    template <class F>
    std::shared_ptr<F> Factory() {
        auto factory = std::make_shared<F>();
        factory->Construct(container, {}, stages, {});
        return factory;
    }

    // The container gets its engine before anything is bound or constructed over it. The booster
    // config is handed over twice, as a binding and as an argument, so it is copied here and never
    // moved. The unit config is used once and can be moved.
    Pools(std::shared_ptr<UnitsConfig> units, std::shared_ptr<BoostersObjectsConfig> boosterObjects) {
        container.SetEngine(&engine);
        container.Bind<BoostersObjectsConfig>().FromInstance(boosterObjects);
        pools.Construct(stages, container, std::move(units), Factory<DefaultUnitFactory>(), Factory<BigGuyUnitFactory>(),
                        Factory<HelmetManUnitFactory>(), Factory<DiggerUnitFactory>(), Factory<BombermanUnitFactory>(),
                        Factory<HelmetDiggerUnitFactory>(), Factory<SnowmanUnitFactory>(), Factory<ToxicmanUnitFactory>(), std::nullopt,
                        std::nullopt, std::nullopt, boosterObjects);
    }
};

// Turns a refusal into text that can be compared. Any other exception type passes through and
// fails the test, and a run that throws nothing gives "no error", so success and refusal are
// checked with the same comparison.
std::string ErrorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const Platform::InvalidOperationException& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

// In every case skin 1 appears first and third with skin 2 between them, so a check that compares
// just neighbouring entries would not pass. The views differ ("a" and "c"), which shows that the
// kind and skin alone make a duplicate.
TEST(LevelPools, AUnitLookNamedTwiceIsRefusedWithItsKindAndSkin) {
    struct Case {
        const char* list;
        const char* error;
    };
    const std::vector<Case> cases{
        {"DefaultUnitSettings", "units_config: two entries for Default-SkinType1"},
        {"BigGuyUnitSettings", "units_config: two entries for BigGuy-SkinType1"},
        {"HelmetManUnitSettings", "units_config: two entries for HelmetMan-SkinType1"},
        {"DiggerUnitSettings", "units_config: two entries for Digger-SkinType1"},
        {"BombermanUnitSettings", "units_config: two entries for Bomberman-SkinType1"},
        {"HelmetDiggerUnitSettings", "units_config: two entries for HelmetDigger-SkinType1"},
        {"SnowmanUnitSettings", "units_config: two entries for SnowMan-SkinType1"},
        {"ToxicmanUnitSettings", "units_config: two entries for ToxicMan-SkinType1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The raw strings are joined around the list's name; for the first case the text starts
        // {"DefaultUnitSettings": [{"SkinType": 1.
        const std::string json =
            std::string(R"({")") + c.list +
            R"(": [{"SkinType": 1, "UnitView": "a"}, {"SkinType": 2, "UnitView": "b"}, {"SkinType": 1, "UnitView": "c"}]})";
        // Fresh pools for each case, with a single filled list, so the message can come from that
        // list alone.
        Pools p(Read<UnitsConfig>(json.c_str()), std::make_shared<BoostersObjectsConfig>());
        // The pools were constructed outside ErrorOf, so the refusal has to come from Initialize;
        // a throw during construction would escape and fail the test.
        EXPECT_EQ(ErrorOf([&] { p.pools.Initialize(); }), c.error);
    }
    // Distinct looks of one kind are no error.
    Pools fine(Read<UnitsConfig>(R"({"DefaultUnitSettings": [{"SkinType": 1, "UnitView": "a"}, {"SkinType": 2, "UnitView": "b"}]})"),
               std::make_shared<BoostersObjectsConfig>());
    EXPECT_EQ(ErrorOf([&] { fine.pools.Initialize(); }), "no error");
}

TEST(LevelPools, ABattleObjectKindNamedTwiceIsRefusedWithItsConfig) {
    // The unit config is empty, so the error must come from the boosters. Type 105 is repeated
    // around 106, and the message gives the kind's name, not its number.
    Pools boosters(std::make_shared<UnitsConfig>(), Read<BoostersObjectsConfig>(R"({"_boosterObjectsSettingsList": [
        {"_type": 105, "_boosterObject": ""}, {"_type": 106, "_boosterObject": ""}, {"_type": 105, "_boosterObject": ""}]})"));
    EXPECT_EQ(ErrorOf([&] { boosters.pools.Initialize(); }), "boosters_objects_config: two entries for FireBall");

    // Entries without a template are never pooled; a repeated kind is refused all the same.
    const auto bullets =
        Read<BulletsConfig>(R"({"_bulletSettingsList": [{"_bulletType": 2, "_bullet": ""}, {"_bulletType": 2, "_bullet": ""}]})");
    const auto fx = Read<FxConfig>(R"({"_fxSettingsList": [{"_fxType": 8, "_fxObject": ""}, {"_fxType": 8, "_fxObject": ""}]})");
    const auto texts =
        Read<TextFxConfig>(R"({"_textFXSettingsList": [{"_type": 20, "_tweenTextObject": ""}, {"_type": 20, "_tweenTextObject": ""}]})");
    // Empty configs fill the other two places in each call, leaving one possible source for the
    // error.
    const BulletsConfig noBullets;
    const FxConfig noFx;
    const TextFxConfig noTexts;
    // All four calls share this container. The last one has to succeed after three refusals, so a
    // refused Bind must leave nothing behind that would make a later one fail.
    Platform::Container container;
    EXPECT_EQ(ErrorOf([&] { BattleObjectPools::Bind(container, *bullets, noFx, noTexts); }), "bullets_config: two entries for IceBall");
    EXPECT_EQ(ErrorOf([&] { BattleObjectPools::Bind(container, noBullets, *fx, noTexts); }), "fx_config: two entries for Blood");
    EXPECT_EQ(ErrorOf([&] { BattleObjectPools::Bind(container, noBullets, noFx, *texts); }),
              "text_fx_config: two entries for CriticalDamage");
    EXPECT_EQ(ErrorOf([&] { BattleObjectPools::Bind(container, noBullets, noFx, noTexts); }), "no error");
}
