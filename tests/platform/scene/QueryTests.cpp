/*
 * Covers finding components by type in a scene, in a subtree, up the parent chain and across
 * loaded scenes. Markers carry an id, so a result can be compared as one string that shows both
 * which components were found and in what order. The walk goes through roots in order and depth
 * first below them, and it leaves out inactive objects unless told otherwise. The last part looks
 * up interfaces instead of component classes.
 */
#include "SceneTestSupport.h"

#include "platform/scene/Queries.h"

namespace Platform::SceneTests {
namespace {

using QueryTest = SceneFixture;

class Marker : public Component {
public:
    explicit Marker(std::string id) : id(std::move(id)) {}
    std::string id;
};

class Other : public Component {};

// Each id is followed by a space, the last one too, so expected strings end in a space.
std::string Ids(const std::vector<Marker*>& markers) {
    std::string s;
    for (Marker* m : markers) {
        s += m->id + " ";
    }
    return s;
}

// Roots R1 (m1, children A(a1,a2) -> A1(a11), B inactive (b) -> B1 (b1)), R2 inactive (r2), R3 (r3).
class QueryOrder : public QueryTest {
protected:
    QueryOrder() {
        GameObject& r1 = scene.CreateGameObject("R1");
        r1.AddComponent<Marker>("m1");
        GameObject& a = r1.CreateChild("A");
        a.AddComponent<Marker>("a1");
        a.AddComponent<Other>();
        a.AddComponent<Marker>("a2");
        a.CreateChild("A1").AddComponent<Marker>("a11");
        GameObject& b = r1.CreateChild("B");
        b.AddComponent<Marker>("b");
        b.CreateChild("B1").AddComponent<Marker>("b1");
        // Only B's own flag is cleared. B1 stays active itself but is inactive in the hierarchy,
        // so b1 is left out along with b.
        b.SetActive(false);
        GameObject& r2 = scene.CreateGameObject("R2");
        r2.AddComponent<Marker>("r2");
        r2.SetActive(false);
        scene.CreateGameObject("R3").AddComponent<Marker>("r3");
    }

    std::string Found(bool includeInactive) {
        std::vector<Marker*> all;
        // Iterates the query directly, so the result keeps the walk's own order.
        for (Marker* m : FindComponentsOfType<Marker>(scene, includeInactive)) {
            all.push_back(m);
        }
        return Ids(all);
    }
};

TEST_F(QueryOrder, RootsInOrderDepthFirstWithOrWithoutInactiveObjects) {
    EXPECT_EQ(Found(true), "m1 a1 a2 a11 b b1 r2 r3 ");
    EXPECT_EQ(Found(false), "m1 a1 a2 a11 r3 ");
}

TEST_F(QueryOrder, FirstAndFirstWithPredicateStopEarly) {
    EXPECT_EQ(FindFirstComponentOfType<Marker>(scene, false)->id, "m1");
    int checked = 0;
    Marker* found = FindFirstComponentOfType<Marker>(
        scene,
        [&checked](Marker& m) {
            ++checked;
            return m.id[0] == 'b';
        },
        true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, "b");
    // The predicate sees m1, a1, a2, a11 and b, then the walk stops: five calls. The Other on A is
    // filtered out by type and never reaches it.
    EXPECT_EQ(checked, 5);
    // The marker b exists, but its object is inactive, and the predicate is not asked about
    // inactive objects here.
    EXPECT_EQ(FindFirstComponentOfType<Marker>(
                  scene, [](Marker& m) { return m.id == "b"; }, false),
              nullptr);
}

TEST_F(QueryOrder, DestroyedObjectsAreSkippedEvenMidWalk) {
    std::vector<Marker*> seen;
    // The walk is still at a1 when A1 and R2 are destroyed, both ahead of it. It goes on with a2
    // on the same object and skips a11 and r2, so a loop body may destroy objects not yet visited.
    for (Marker* m : FindComponentsOfType<Marker>(scene, true)) {
        seen.push_back(m);
        if (m->id == "a1") {
            scene.Root(0).GetChild(0).GetChild(0).Destroy(); // A1
            scene.Root(1).Destroy();                         // R2
        }
    }
    EXPECT_EQ(Ids(seen), "m1 a1 a2 b b1 r3 ");
}

TEST_F(QueryOrder, GetComponentInChildrenAndInParent) {
    GameObject& r1 = scene.Root(0);
    GameObject& b1 = r1.GetChild(1).GetChild(0);
    EXPECT_EQ(r1.GetComponentInChildren<Other>(), r1.GetChild(0).GetComponent<Other>());
    // Four are m1, a1, a2 and a11; including inactive objects adds b and b1.
    EXPECT_EQ(r1.GetComponentsInChildren<Marker>().size(), 4u);
    EXPECT_EQ(r1.GetComponentsInChildren<Marker>(true).size(), 6u);
    // The starting object gets no exception: B is inactive, so even its own marker is not found
    // without the flag.
    EXPECT_EQ(r1.GetChild(1).GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(r1.GetChild(1).GetComponentInChildren<Marker>(true)->id, "b");
    // Inactive objects on the way up are passed over.
    EXPECT_EQ(b1.GetComponentInParent<Marker>()->id, "m1");
    // The upward search begins at the object itself, so b1 is found before b and m1.
    EXPECT_EQ(b1.GetComponentInParent<Marker>(true)->id, "b1");
    EXPECT_EQ(r1.GetChild(0).GetChild(0).GetComponentInParent<Other>(), r1.GetChild(0).GetComponent<Other>());
    Other* other = nullptr;
    // Looks at this object alone. R1 has no Other of its own, and the one on its child A doesn't
    // count.
    EXPECT_FALSE(r1.TryGetComponent(other));
    EXPECT_TRUE(r1.GetChild(0).TryGetComponent(other));
}

TEST_F(QueryTest, InvalidSceneYieldsNothing) {
    // A default-constructed Scene refers to nothing; queries on it give null or an empty range
    // instead of throwing.
    Scene invalid;
    EXPECT_EQ(FindFirstComponentOfType<Marker>(invalid, true), nullptr);
    int count = 0;
    for (Marker* m : FindComponentsOfType<Marker>(invalid, true)) {
        (void)m;
        ++count;
    }
    EXPECT_EQ(count, 0);
}

TEST_F(QueryTest, FindObjectOfTypeLooksThroughEveryLoadedSceneAndKeptObjects) {
    Scene second = engine->Scenes().CreateScene("Second");
    second.CreateGameObject("S").AddComponent<Marker>("second");
    GameObject& kept = scene.CreateGameObject("Kept");
    kept.AddComponent<Other>();
    // Moves the object out of its scene, yet the search over all scenes must still reach it.
    engine->Scenes().DontDestroyOnLoad(kept);
    EXPECT_EQ(FindObjectOfType<Marker>()->id, "second");
    EXPECT_EQ(FindObjectOfType<Other>(), kept.GetComponent<Other>());
    scene.CreateGameObject("F").AddComponent<Marker>("first");
    // Scenes are searched in load order, so a marker added later to the earlier scene now comes
    // first.
    EXPECT_EQ(FindObjectOfType<Marker>()->id, "first");
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    // Inactive objects are left out here too, which brings the count from two to one.
    second.Root(0).SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

// Interfaces at different offsets in different classes: the cached cast must land on each
// class's own interface part, every time, and refuse classes without one.
class IScore {
public:
    virtual ~IScore() = default;
    virtual int Score() const = 0;
};
class IName {
public:
    virtual ~IName() = default;
    virtual std::string Name() const = 0;
};
class ScoreOnly : public Component, public IScore {
public:
    int Score() const override { return 1; }
};
// The IName base comes before IScore, so the IScore part lies at another offset than in ScoreOnly.
// A cast offset remembered for one class would be wrong for the other.
class NameThenScore : public Component, public IName, public IScore {
public:
    std::string Name() const override { return "both"; }
    int Score() const override { return 2; }
    double padding = 0.0;
};

TEST_F(QueryTest, InterfaceQueriesFindTheRightPartOfEveryClass) {
    GameObject& o = scene.CreateGameObject("Mixed");
    auto& first = o.AddComponent<ScoreOnly>();
    o.AddComponent<Other>();
    auto& second = o.AddComponent<NameThenScore>();
    // The second round repeats the same queries once earlier results can have been cached, and
    // must give the same pointers.
    for (int round = 0; round < 2; ++round) {
        std::vector<IScore*> scores = o.GetComponents<IScore>();
        ASSERT_EQ(scores.size(), 2u);
        EXPECT_EQ(scores[0], static_cast<IScore*>(&first));
        EXPECT_EQ(scores[1], static_cast<IScore*>(&second));
        // Calls through both pointers, 1 + 2 = 3, so each one has to lead to its own class's
        // Score.
        EXPECT_EQ(scores[0]->Score() + scores[1]->Score(), 3);
        EXPECT_EQ(o.GetComponent<IName>(), static_cast<IName*>(&second));
        EXPECT_EQ(FindFirstComponentOfType<IName>(scene, false)->Name(), "both");
        EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    }
}

} // namespace
} // namespace Platform::SceneTests
