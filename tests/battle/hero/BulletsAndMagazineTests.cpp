/*
 * Fires pooled bullets at fake units and empties a gun's magazine, both on the battle clock.
 * BulletsRun builds a bullet template, its pool and the factory; a test takes a bullet with Fire,
 * starts it with MoveBullet and later reads what the hit and miss handlers recorded. A finished
 * bullet reports once, as a hit or as a miss, and leaves the board's bullets container.
 * MagazineRun needs no bullets: it puts the gun data behind a CartridgesController and records the
 * counts and reload starts it publishes.
 */
#include "gamedata/configs/BulletsConfig.h"
#include "hero/bullets/BulletsFactory.h"
#include "hero/bullets/CartridgesController.h"
#include "platform/json/Json.h"

#include "../support/BattleObjectsRun.h"
#include "../support/FakeUnit.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;
using BattleTest::FakeUnit;

namespace {

struct BulletsRun : BattleTest::BattleObjectsRun {
    std::shared_ptr<BulletsFactory> factory = std::make_shared<BulletsFactory>();
    std::vector<IUnitController*> hits;
    std::vector<glm::vec3> misses;

    BulletsRun() {
        run.GetEngine().Prefabs().Register("Bullets/Default", [](Platform::GameObject& root) {
            auto& bullet = root.AddComponent<DefaultBullet>();
            // The restrictions limit the height of a flight to a band from 1 to 5, and the shot is
            // held inside it. The borders below are a box instead, and a shot that leaves it
            // counts as missed.
            bullet._restrictionsMin = {0.0f, 1.0f, 0.0f};
            bullet._restrictionsMax = {0.0f, 5.0f, 0.0f};
            bullet._bordersMin = {-50.0f, -5.0f, -50.0f};
            bullet._bordersMax = {50.0f, 20.0f, 50.0f};
            auto& collider = root.AddComponent<Platform::SphereCollider>();
            collider.SetRadius(0.1f);
            bullet._collider = &collider;
            bullet._bulletEffect = &root.AddComponent<Platform::ParticleSystem>();
            bullet._particleSystems = {bullet._bulletEffect};
        });
        container.Start();
        container.BindMemoryPool<BulletPool>(
            "Default", {.initialSize = 3, .maxSize = 20, .templateKey = "Bullets/Default", .groupName = "Bullets-Pool-Default"});
        factory->Construct(&container, Platform::Ref<BoardController>(*board),
                           std::make_shared<BulletsConfig>(Platform::Json::FromText<BulletsConfig>(
                               R"({"_bulletSettingsList": [{"_bulletType": 0, "_bullet": "Bullets/Default"}]})")));
        factory->Initialize();
    }

    Bullet& Fire(const glm::vec3& from) { return *factory->Create(Veltrane::App::Scenes::BulletType::Default, from); }
    Bullet::HitHandler OnHit() {
        // The handlers capture the fixture by pointer, so it must outlive the flights started with
        // them.
        return [this](IUnitController* unit) { hits.push_back(unit); };
    }
    Bullet::MissHandler OnMiss() {
        return [this](glm::vec3 at) { misses.push_back(at); };
    }
    size_t Flying() const { return board->BulletsContainer()->GetGameObject().ChildCount(); }
};

TEST(Bullets, AStraightShotHitsTheFirstUnitOnItsWayAtAnySpeed) {
    for (float speed : {5.0f, 60.0f, 900.0f}) {
        SCOPED_TRACE(speed);
        BulletsRun run;
        // At 60 frames a second the speed of 900 covers 15 units in one frame, past both units at
        // 10 and 14. The path between two positions must therefore be tested, and the nearer unit
        // must win. The slowest shot covers 20 units in the 4 s, enough to arrive.
        FakeUnit& near = FakeUnit::Make(run.scene, {0.0f, 2.0f, 10.0f}, 0.2f);
        FakeUnit::Make(run.scene, {0.0f, 2.0f, 14.0f}, 0.2f);
        Bullet& bullet = run.Fire({0.0f, 2.0f, 0.0f});
        // The point only gives the direction: the bullet flies through it.
        bullet.MoveBullet(glm::vec3(0.0f, 2.0f, 1.0f), speed, run.OnHit(), run.OnMiss());
        run.Seconds(4.0f);
        ASSERT_EQ(run.hits.size(), 1u);
        EXPECT_EQ(run.hits[0], &near);
        EXPECT_TRUE(run.misses.empty());
        EXPECT_EQ(run.Flying(), 0u);
    }
}

TEST(Bullets, StraightShotsWithoutATargetAreLostAtTheBordersOrAtOnce) {
    BulletsRun run;
    // Aimed down: it descends to the bottom of its band, then keeps that height.
    Bullet& low = run.Fire({0.0f, 3.0f, 0.0f});
    // The aim slopes down at 45 degrees, so at speed 20 the shot would fall about 7 units in 0.5
    // s, from 3 to -4; the band stops it at 1.
    low.MoveBullet(glm::vec3(0.0f, -7.0f, 10.0f), 20.0f, run.OnHit(), run.OnMiss());
    run.Seconds(0.5f);
    EXPECT_GE(low.GetTransform().Position().y, 1.0f);
    EXPECT_LT(low.GetTransform().Position().y, 3.0f);
    run.Seconds(5.0f);
    ASSERT_EQ(run.misses.size(), 1u);
    // The reported point lies beyond the border at 50, since the loss is noticed after the step
    // that crossed it.
    EXPECT_GT(run.misses[0].z, 50.0f);
    EXPECT_GE(run.misses[0].y, 1.0f);

    // Aimed at where it stands: no direction, lost where it is.
    Bullet& still = run.Fire({1.0f, 2.0f, 1.0f});
    still.MoveBullet(glm::vec3(1.0f, 2.0f, 1.0f), 20.0f, run.OnHit(), run.OnMiss());
    // No frame has run since MoveBullet, so the miss is reported inside that call.
    ASSERT_EQ(run.misses.size(), 2u);
    EXPECT_EQ(run.misses[1], glm::vec3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(run.Flying(), 0u);
    // A second dispose of a returned bullet is harmless and reports nothing.
    still.Dispose();
    still.Dispose();
    EXPECT_EQ(run.misses.size(), 2u);
}

TEST(Bullets, AHomingShotFollowsItsUnitAndFliesOnWhenItDies) {
    BulletsRun run;
    FakeUnit& target = FakeUnit::Make(run.scene, {0.0f, 2.0f, 10.0f});
    Bullet& bullet = run.Fire({0.0f, 2.0f, 0.0f});
    bullet.MoveBullet(&target, 10.0f, run.OnHit(), run.OnMiss());
    // Paused: it holds.
    run.clock->Pause(true);
    run.Seconds(1.0f);
    EXPECT_EQ(bullet.GetTransform().Position(), glm::vec3(0.0f, 2.0f, 0.0f));
    run.clock->Pause(false);
    run.Seconds(0.3f);
    // After 0.3 s the shot is near z = 3. The moved unit is then about 8 units away, which speed
    // 10 covers within the next second if the shot turns towards it.
    target.GetTransform().SetPosition({4.0f, 2.0f, 10.0f});
    run.Seconds(1.0f);
    ASSERT_EQ(run.hits.size(), 1u);
    EXPECT_EQ(run.hits[0], &target);

    // Another shot whose unit dies on the way touches the unit behind it.
    FakeUnit& dying = FakeUnit::Make(run.scene, {0.0f, 2.0f, -10.0f});
    // This pair stands on the -z side, away from the first target.
    FakeUnit& behind = FakeUnit::Make(run.scene, {0.0f, 2.0f, -16.0f});
    Bullet& second = run.Fire({0.0f, 2.0f, 0.0f});
    second.MoveBullet(&dying, 10.0f, run.OnHit(), run.OnMiss());
    // Five of the ten units are flown when the target dies. The 2 s after that cover 20 more,
    // enough to reach the unit at z = -16.
    run.Seconds(0.5f);
    dying.Destroy();
    run.Seconds(2.0f);
    ASSERT_EQ(run.hits.size(), 2u);
    EXPECT_EQ(run.hits[1], &behind);
}

struct MagazineRun : BattleTest::BattleObjectsRun {
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<GunsEquipmentsConfig> guns = std::make_shared<GunsEquipmentsConfig>();
    std::shared_ptr<Equipment::EquipmentController> equipment = std::make_shared<Equipment::EquipmentController>();
    CartridgesController magazine;
    std::vector<std::pair<int, int>> counts;
    std::vector<float> reloads;
    // Declared last and so destroyed first, before the vectors that the handlers write to and the
    // magazine they listen to.
    Platform::CompositeDisposable subscriptions;

    explicit MagazineRun(int size, int plus = 0) {
        GunConfig gun;
        gun.GunType = GunsType::Gun01;
        gun.CartridgesCount = size;
        GunsUpgradeConfig grade;
        grade.PlusCartridgesCount = plus;
        gun.GunUpgradeConfigs.push_back(grade);
        guns->GunsConfigs.push_back(gun);
        // Progress 0 picks the first grade, whose bonus is added to the gun's own size: 3 + 2
        // gives 5 cartridges.
        player->GunsProgress[GunsType::Gun01] = 0;
        equipment->Construct(std::make_shared<CharactersEquipmentsConfig>(), guns, player, nullptr);
        magazine.Construct(clock, player, equipment);
        magazine.Initialize();
        subscriptions.Add(magazine.BulletsCountChange().Subscribe([this](std::pair<int, int> c) { counts.push_back(c); }));
        subscriptions.Add(magazine.StartReloading().Subscribe([this](float s) { reloads.push_back(s); }));
    }
};

TEST(Magazine, FiveShotsEmptyItAndItRefillsAfterFourSecondsOfBattleTime) {
    MagazineRun run(3, 2);
    using Counts = std::vector<std::pair<int, int>>;
    EXPECT_EQ(run.counts, (Counts{{5, 5}})); // a late subscriber still sees the size
    for (int i = 0; i < 5; ++i) {
        run.magazine.RemoveBullet();
    }
    EXPECT_EQ(run.counts, (Counts{{5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5}}));
    // Taking the last cartridge starts the reload by itself; no separate call asks for it.
    EXPECT_EQ(run.reloads, std::vector<float>{4.0f});
    EXPECT_TRUE(run.magazine.IsReloadingInProgress());
    run.magazine.RemoveBullet(); // ignored while reloading
    run.Seconds(2.0f);
    run.clock->Pause(true);
    run.Seconds(3.0f);
    run.clock->Pause(false);
    // The paused 3 s do not count, so the reload stands at 2.0 + 1.9 = 3.9 s here, and the next
    // 0.2 s carry it over the 4 s mark.
    run.Seconds(1.9f);
    EXPECT_TRUE(run.magazine.IsReloadingInProgress());
    run.Seconds(0.2f);
    EXPECT_FALSE(run.magazine.IsReloadingInProgress());
    EXPECT_EQ(run.counts.back(), std::make_pair(5, 5));
    // One starting count, five shots and one refill make seven; the shot ignored during the reload
    // published nothing.
    EXPECT_EQ(run.counts.size(), 7u);
}

TEST(Magazine, AnEmptyGunReloadsAfterEveryShot) {
    MagazineRun run(0);
    // With size 0 there is no cartridge to take, yet the shot still starts a reload.
    run.magazine.RemoveBullet();
    EXPECT_EQ(run.reloads.size(), 1u);
    // Longer than the 4 s reload, because a shot taken during it would be ignored and start no
    // second one.
    run.Seconds(4.2f);
    run.magazine.RemoveBullet();
    EXPECT_EQ(run.reloads.size(), 2u);
}

} // namespace
