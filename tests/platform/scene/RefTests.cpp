/*
 * Shows when a Ref stops counting as alive. A handle remembers its target together with the
 * generation it was made in, so it goes stale either when the object is destroyed or when a pooled
 * object is renewed for its next user. Copies, base-class views and interface views all follow the
 * same target.
 */
#include "SceneTestSupport.h"

#include <unordered_set>

namespace Platform::SceneTests {
namespace {

using RefTest = SceneFixture;

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};

class Unit : public Component, public IDamageable {
public:
    int Health() const override { return 7; }
};

TEST_F(RefTest, ReadsAsGoneAfterDestroyForEveryCopyAndView) {
    GameObject& o = scene.CreateGameObject("U");
    auto& unit = o.AddComponent<Unit>();
    Ref<Unit> ref(unit);
    Ref<Unit> copy = ref;
    Ref<Component> asBase = ref;
    Ref<IDamageable> asInterface = ref.As<IDamageable>();
    // Bind takes the object that decides liveness and the interface pointer separately; the result
    // matches the one from As.
    Ref<IDamageable> bound = Ref<IDamageable>::Bind(unit, &unit);
    ASSERT_TRUE(asInterface);
    EXPECT_EQ(asInterface->Health(), 7);
    EXPECT_EQ(bound.Get(), asInterface.Get());
    EXPECT_TRUE(copy == ref);
    EXPECT_EQ(asBase.Get(), &unit);

    o.Destroy();
    // All five read as gone straight after Destroy, before any frame has run.
    for (bool alive : {ref.IsAlive(), copy.IsAlive(), asBase.IsAlive(), asInterface.IsAlive(), bound.IsAlive()}) {
        EXPECT_FALSE(alive);
    }
    EXPECT_EQ(ref.Get(), nullptr);
    // Get returns null for a dead target, while the arrow operator throws instead of passing on a
    // null pointer.
    EXPECT_THROW(ref->Health(), InvalidOperationException);
    // The handles stay safe to check after the memory is gone.
    engine->RunFrames(1);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(copy == nullptr);
}

TEST_F(RefTest, RefToADestroyedObjectIsEmptyFromTheStart) {
    GameObject& o = scene.CreateGameObject("U");
    o.Destroy();
    Ref<GameObject> ref(o);
    EXPECT_FALSE(ref);
    Ref<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(Ref<GameObject>(nullptr));
}

TEST_F(RefTest, RespawnedPooledObjectTurnsEarlierRefsStale) {
    GameObject& pooled = scene.CreateGameObject("Pooled");
    auto& unit = pooled.AddComponent<Unit>();
    GameObject& part = pooled.CreateChild("Part");
    Ref<GameObject> objectRef(pooled);
    Ref<Unit> unitRef(unit);
    Ref<GameObject> partRef(part);
    const uint32_t before = pooled.Generation();

    // Despawn, then spawn again for a new user.
    pooled.SetActive(false);
    // Deactivation alone leaves handles valid; RenewGeneration is what makes them stale.
    EXPECT_TRUE(objectRef);
    pooled.RenewGeneration();
    pooled.SetActive(true);

    EXPECT_NE(pooled.Generation(), before);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(unitRef);
    // Renewing the root also covers its components and its children.
    EXPECT_FALSE(partRef);
    Ref<Unit> fresh(unit);
    EXPECT_TRUE(fresh);
    // Both handles point to the same Unit and differ only in generation, which is enough to make
    // them unequal.
    EXPECT_FALSE(fresh == unitRef);
}

TEST_F(RefTest, HashesAndComparesByObjectAndGeneration) {
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    std::unordered_set<Ref<GameObject>> set;
    set.insert(Ref<GameObject>(a));
    set.insert(Ref<GameObject>(a));
    set.insert(Ref<GameObject>(b));
    // Two separate handles to the same object hash and compare alike, so three insertions leave
    // two entries.
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.contains(Ref<GameObject>(b)));
    EXPECT_FALSE(Ref<GameObject>(a) == Ref<GameObject>(b));
}

} // namespace
} // namespace Platform::SceneTests
