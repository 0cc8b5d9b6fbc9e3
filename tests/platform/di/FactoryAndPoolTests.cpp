/*
 * Checks two ways of getting objects from a Container: custom factories reached through the
 * Factory wrapper, and plain-object memory pools. A Speed binding feeds both, so a made Bullet or
 * Shot shows that the factory or the pooled item was injected. The pool subclass counts its hook
 * calls, and the tests compare those counts with the pool's idle and active numbers. Lifetime
 * matters too: once its container is gone, a pool still held by a test refuses to spawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Container.h"

using namespace Platform;

namespace {

struct Speed {
    float value = 2.0f;
};

struct Bullet {
    int type = 0;
    float x = 0;
    float speed = 0;
};

// The custom class behind the factory; takes injection like any binding.
class BulletsFactory : public IFactory<std::shared_ptr<Bullet>, int, float> {
public:
    void Construct(Speed* speed) { _speed = speed; }
    // _speed is null until Construct has run, so the factory can create only after the container
    // has injected it.
    std::shared_ptr<Bullet> Create(int type, float x) override {
        ++made;
        return std::make_shared<Bullet>(Bullet{type, x, _speed->value});
    }
    int made = 0;

private:
    Speed* _speed = nullptr;
};

struct Gun {
    void Construct(Factory<std::shared_ptr<Bullet>, int, float>* bullets) { this->bullets = bullets; }
    Factory<std::shared_ptr<Bullet>, int, float>* bullets = nullptr;
};

TEST(Factory, ConsumersCreateThroughTheCustomFactoryResolvedByTheContainer) {
    Container container;
    container.Bind<Speed>();
    container.BindFactory<BulletsFactory>();
    container.Bind<Gun>();

    // Type and x come from the call, while 2.0 comes from the default Speed injected into the
    // factory, so the result is {3, 1.5, 2.0}.
    auto bullet = container.ResolvePtr<Gun>()->bullets->Create(3, 1.5f);
    EXPECT_EQ(bullet->type, 3);
    EXPECT_EQ(bullet->x, 1.5f);
    EXPECT_EQ(bullet->speed, 2.0f);
    // The custom class is one instance, reachable as itself (pool controllers initialise it).
    EXPECT_EQ(container.ResolvePtr<BulletsFactory>()->made, 1);
    using BulletFactoryInterface = IFactory<std::shared_ptr<Bullet>, int, float>;
    EXPECT_EQ(container.ResolvePtr<BulletFactoryInterface>(), container.ResolvePtr<BulletsFactory>());
}

class OneArgumentFactory : public IFactory<std::string, int> {
public:
    std::string Create(int n) override { return std::to_string(n); }
};

TEST(Factory, OneArgumentFactory) {
    Container container;
    container.BindFactory<OneArgumentFactory>();
    EXPECT_EQ((container.ResolvePtr<Factory<std::string, int>>()->Create(42)), "42");
}

// ---- Plain-object pools ---------------------------------------------------------------------

struct Shot {
    void Construct(Speed* speed) { this->speed = speed; }
    Speed* speed = nullptr;
    int spawns = 0;
};

class ShotPool : public MemoryPool<Shot> {
public:
    int created = 0, despawned = 0;

protected:
    void OnCreated(Shot&) override { ++created; }
    void OnSpawned(Shot& shot) override { ++shot.spawns; }
    void OnDespawned(Shot&) override { ++despawned; }
};

TEST(MemoryPool, InitialInstancesAtBindReuseOnSpawnAndAMaximumOfIdleOnes) {
    Container container;
    container.Bind<Speed>();
    container.Start();
    auto pool = container.BindMemoryPool<ShotPool>("Shots", {.initialSize = 2, .maxSize = 3});
    EXPECT_EQ(pool->created, 2);
    EXPECT_EQ(pool->InactiveCount(), 2u);
    EXPECT_EQ(container.ResolvePtr<ShotPool>("Shots"), pool.get());

    std::vector<Shot*> shots;
    // The first two spawns use up the idle pair and the other three create, so created goes from 2
    // to 5. Five are then active although maxSize is 3, because the limit counts idle instances.
    for (int i = 0; i < 5; ++i) shots.push_back(pool->Spawn());
    EXPECT_EQ(pool->created, 5);
    EXPECT_EQ(pool->ActiveCount(), 5u);
    EXPECT_EQ(pool->InactiveCount(), 0u);
    EXPECT_EQ(shots[0]->speed, container.ResolvePtr<Speed>());

    // OnDespawned runs for all five returns, yet just three instances stay idle; the other two are
    // beyond the maximum.
    for (Shot* shot : shots) pool->Despawn(shot);
    EXPECT_EQ(pool->despawned, 5);
    EXPECT_EQ(pool->InactiveCount(), 3u);
    EXPECT_EQ(pool->ActiveCount(), 0u);

    // A second return of one instance changes nothing.
    Shot* again = pool->Spawn();
    pool->Despawn(again);
    pool->Despawn(again);
    EXPECT_EQ(pool->InactiveCount(), 3u);
    EXPECT_EQ(pool->created, 5);
    // One spawn in the loop plus one here make 2; the count survives the return because the
    // instance is reused, not remade.
    EXPECT_EQ(again->spawns, 2);
}

TEST(MemoryPool, AReturnIntoADisposedPoolIsIgnored) {
    // Declared outside the block so that the pool object outlives its container.
    std::shared_ptr<ShotPool> pool;
    Shot* shot = nullptr;
    {
        Container container;
        container.Bind<Speed>();
        container.Start();
        pool = container.BindMemoryPool<ShotPool>("Shots", {.initialSize = 1});
        shot = pool->Spawn();
    }
    EXPECT_TRUE(pool->IsDisposed());
    pool->Despawn(shot);
    EXPECT_EQ(pool->despawned, 0);
    EXPECT_THROW(pool->Spawn(), InvalidOperationException);
}

} // namespace
