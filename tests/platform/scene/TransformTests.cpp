/*
 * Checks transforms through scene objects: axis and angle conventions, poses composed down a
 * hierarchy, parenting, sibling order, replaced transforms and world matrices. Tests build a small
 * hierarchy in the fixture's scene, change poses and read world values back, often in a chosen
 * order, because a read may fill a cached value that a later move above must make stale. Most
 * poses are compared within a tolerance, while the matrix tests compare bytes with a product built
 * from glm alone. No frame is run here, so the results come straight from the calls.
 */
#include "SceneTestSupport.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstring>
#include <limits>

namespace Platform::SceneTests {
namespace {

using TransformTest = SceneFixture;

// Compares component by component with an absolute tolerance, so a failure names the axis that is
// off and the other axes are still checked.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Takes degrees. The rightmost factor of a quaternion product turns a vector first, so the factors
// stand in the reverse of the order in which they act. Built from glm alone, it gives the tests a
// reference that does not depend on the transform's own angle conversion.
glm::quat Euler(float x, float y, float z) {
    // Z first, then X, then Y.
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

TEST_F(TransformTest, AxesFollowTheConvention) {
    Transform& t = scene.CreateGameObject("T").GetTransform();
    ExpectNear(t.Forward(), {0, 0, 1});
    ExpectNear(t.Right(), {1, 0, 0});
    ExpectNear(t.Up(), {0, 1, 0});
    t.SetEulerAngles({0, 90, 0}); // turning right about Y: forward goes to +X
    ExpectNear(t.Forward(), {1, 0, 0});
    // The same quarter turn that takes +Z to +X takes +X to -Z, which fixes the sense of rotation
    // about Y.
    ExpectNear(t.Right(), {0, 0, -1});
    t.SetEulerAngles({90, 0, 0}); // pitching about X: forward goes down
    ExpectNear(t.Forward(), {0, -1, 0});
}

struct EulerCase {
    glm::vec3 degrees;
};

// Joins the scene fixture to a parameter, so each angle case starts with its own engine and scene.
class EulerRoundTrip : public SceneFixture, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(EulerRoundTrip, SetThenReadGivesTheSameRotation) {
    Transform& t = scene.CreateGameObject("T").GetTransform();
    t.SetLocalEulerAngles(GetParam().degrees);
    const glm::quat expected = Euler(GetParam().degrees.x, GetParam().degrees.y, GetParam().degrees.z);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. For unit quaternions a magnitude of 1 means equal rotations.
    EXPECT_NEAR(std::abs(glm::dot(t.LocalRotation(), expected)), 1.0f, 1e-5f);
    // Reading back and setting again lands on the same rotation (angles may differ by a wrap).
    Transform& u = scene.CreateGameObject("U").GetTransform();
    u.SetLocalEulerAngles(t.LocalEulerAngles());
    EXPECT_NEAR(std::abs(glm::dot(u.LocalRotation(), expected)), 1.0f, 1e-4f);
    const glm::vec3 read = t.LocalEulerAngles();
    // The range is half open: a full turn must read as 0, and an angle set as a negative number
    // must come back wrapped into the range.
    for (float angle : {read.x, read.y, read.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
}

// With X at 90 or 270 degrees the Y and Z turns share one axis, so many pairs of angles give the
// same rotation. That is why the test compares rotations and not the angles it set.
INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{10, 20, 30}}, EulerCase{{0, 270, 0}}, EulerCase{{45, 0, 0}},
                                           EulerCase{{-30, 100, 15}}, EulerCase{{90, 30, 0}}, EulerCase{{270, 10, 0}},
                                           EulerCase{{0, 0, 180}}));

TEST_F(TransformTest, ReadsExactEulerAnglesForPlainTurns) {
    Transform& t = scene.CreateGameObject("T").GetTransform();
    t.SetLocalEulerAngles({10, 20, 30});
    // The tolerance is in degrees here and looser than the default, to allow for the trip through
    // a quaternion and back.
    ExpectNear(t.LocalEulerAngles(), {10, 20, 30}, 1e-3f);
    t.SetLocalEulerAngles({0, -90, 0});
    // -90 reads back as 360 - 90 = 270.
    ExpectNear(t.LocalEulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchyAndUpdatesWhenAParentMoves) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = parent.CreateChild("C");
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about Y to (2, 0, 0),
    // then moved by the parent's (10, 0, 0) to (12, 0, 0).
    ExpectNear(c.Position(), {12, 0, 0});
    ExpectNear(c.Forward(), {1, 0, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    // Cached values follow the parent.
    p.SetPosition({0, 5, 0});
    ExpectNear(c.Position(), {2, 5, 0});
    // Setting the world position of a child goes back through the parent.
    c.SetPosition({0, 5, 4});
    // The way back runs in reverse: (0, 5, 4) less the parent's (0, 5, 0) is (0, 0, 4), undoing
    // the turn gives (-4, 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
    ExpectNear(c.LocalPosition(), {-2, 0, 0});
    // The three kinds of mapping differ in what they apply. A point takes scale, turn and
    // position, a direction takes the turn alone and keeps its length, and a vector takes scale
    // and turn but no position. So (0, 0, 1) becomes (2, 5, 0), (1, 0, 0) and (2, 0, 0), and each
    // inverse must lead back to (0, 0, 1).
    ExpectNear(p.TransformPoint({0, 0, 1}), {2, 5, 0});
    ExpectNear(p.InverseTransformPoint({2, 5, 0}), {0, 0, 1});
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(p.InverseTransformVector({2, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    GameObject& parent = scene.CreateGameObject("P");
    parent.GetTransform().SetPosition({5, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});

    GameObject& kept = scene.CreateGameObject("Kept");
    kept.GetTransform().SetPosition({1, 2, 3});
    kept.GetTransform().SetLocalScale({4, 4, 4});
    const glm::quat worldRotation = kept.GetTransform().Rotation();
    kept.SetParent(&parent, true);
    ExpectNear(kept.GetTransform().Position(), {1, 2, 3});
    EXPECT_NEAR(std::abs(glm::dot(kept.GetTransform().Rotation(), worldRotation)), 1.0f, 1e-5f);
    ExpectNear(kept.GetTransform().LossyScale(), {4, 4, 4});
    // To keep a world scale of 4 under a parent scaled by 2, the local scale has to become 4 / 2 =
    // 2.
    ExpectNear(kept.GetTransform().LocalScale(), {2, 2, 2});

    GameObject& local = scene.CreateGameObject("Local");
    local.GetTransform().SetPosition({1, 2, 3});
    local.SetParent(&parent, false);
    ExpectNear(local.GetTransform().LocalPosition(), {1, 2, 3});
    // With the local values kept, the world position changes: (1, 2, 3) scaled by 2 is (2, 4, 6),
    // turned it is (6, 4, -2), and the parent's (5, 0, 0) makes it (11, 4, -2).
    ExpectNear(local.GetTransform().Position(), parent.GetTransform().TransformPoint({1, 2, 3}));

    // Back to a root while keeping the world pose.
    local.GetTransform().SetParent(nullptr, true);
    // A root has no parent pose to compose with, so its local position must now equal the world
    // position it had under the parent.
    ExpectNear(local.GetTransform().LocalPosition(), parent.GetTransform().TransformPoint({1, 2, 3}));
}

TEST_F(TransformTest, LookAtTurnsForwardToThePointAndIgnoresItsOwnPosition) {
    Transform& t = scene.CreateGameObject("T").GetTransform();
    t.SetPosition({1, 0, 1});
    t.LookAt(glm::vec3(1, 0, 5));
    ExpectNear(t.Forward(), {0, 0, 1});
    t.LookAt(glm::vec3(-3, 0, 1));
    ExpectNear(t.Forward(), {-1, 0, 0});
    ExpectNear(t.Up(), {0, 1, 0});
    t.LookAt(glm::vec3(4, 4, 1));
    // From (1, 0, 1) to (4, 4, 1) is (3, 4, 0), of length 5, so forward is (0.6, 0.8, 0).
    ExpectNear(t.Forward(), glm::normalize(glm::vec3(3, 4, 0)));
    const glm::quat before = t.Rotation();
    // Looking at its own position gives a zero direction, which cannot be normalized, so the call
    // must leave the rotation as it was.
    t.LookAt(t.Position());
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), before)), 1.0f, 1e-6f);
    // Straight up: still a valid rotation facing up.
    t.LookAt(t.Position() + glm::vec3(0, 3, 0));
    // The direction is parallel to the Y axis here, so crossing the two yields no sideways axis. A
    // rotation built from that zero vector would be NaN and fail this comparison.
    ExpectNear(t.Forward(), {0, 1, 0});
    Transform& target = scene.CreateGameObject("Target").GetTransform();
    target.SetPosition({1, 0, -9});
    t.LookAt(target);
    ExpectNear(t.Forward(), {0, 0, -1});
}

TEST_F(TransformTest, TranslateRotateAndRotateAround) {
    Transform& t = scene.CreateGameObject("T").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 2});
    // Without a space argument the move follows the transform's own axes: after the turn, local +Z
    // is world +X, so (0, 0, 2) moves it by (2, 0, 0).
    ExpectNear(t.Position(), {2, 0, 0});
    t.Translate({0, 0, 2}, Space::World);
    ExpectNear(t.Position(), {2, 0, 2});
    t.Rotate({0, 90, 0});
    // Another 90 degrees on top of the first 90 makes a half turn, so forward is -Z.
    ExpectNear(t.Forward(), {0, 0, -1});
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A quarter turn about Y through the origin carries +X to -Z, so the position itself moves
    // from (1, 0, 0) to (0, 0, -1).
    ExpectNear(t.Position(), {0, 0, -1});
}

TEST_F(TransformTest, HasChangedIsRaisedByOwnAndParentMoves) {
    GameObject& parent = scene.CreateGameObject("P");
    Transform& c = parent.CreateChild("C").GetTransform();
    c.SetHasChanged(false);
    parent.GetTransform().SetHasChanged(false);
    parent.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(c.HasChanged());
    // The second round shows that clearing the flag arms it again. No pose is read between the
    // moves, so the flag must not depend on a read to be raised.
    c.SetHasChanged(false);
    parent.GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_TRUE(c.HasChanged());
}

TEST_F(TransformTest, EveryDescendantSeesEachMoveAboveItWhateverItReadsFirst) {
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& a = root.CreateChild("A");
    Transform& b = a.CreateChild("B").GetTransform();
    b.SetLocalPosition({0, 0, 1});
    ExpectNear(b.Position(), {0, 0, 1});
    // Kept to show later that moves above b raise its stamp, though b's own local values stay the
    // same.
    const uint64_t read = b.ChangeStamp();

    // Three moves between two reads.
    root.GetTransform().SetLocalPosition({1, 0, 0});
    a.GetTransform().SetLocalPosition({0, 1, 0});
    root.GetTransform().SetLocalPosition({2, 0, 0});
    // With no turns or scales the local positions just add up: (2, 0, 0) + (0, 1, 0) + (0, 0, 1).
    // The root's earlier (1, 0, 0) must leave no trace.
    ExpectNear(b.Position(), {2, 1, 1});
    ExpectNear(b.InverseTransformPoint({2, 1, 1}), {0, 0, 0});
    EXPECT_GT(b.ChangeStamp(), read);

    // The middle read first, then the inverse alone after the next move above: neither keeps a
    // matrix made before that move.
    ExpectNear(a.GetTransform().Position(), {2, 1, 0});
    root.GetTransform().SetLocalPosition({1, 0, 0});
    // The root is back at x = 1, so b sits at (1, 1, 1) and that point maps to its local origin.
    // An inverse left over from x = 2 would give (-1, 0, 0).
    ExpectNear(b.InverseTransformPoint({1, 1, 1}), {0, 0, 0});
    ExpectNear(a.GetTransform().Position(), {1, 1, 0});
    root.GetTransform().SetLocalPosition({2, 0, 0});

    // Cleared while still dirty, the flag rises again with the next move above.
    root.GetTransform().SetLocalPosition({3, 0, 0});
    b.SetHasChanged(false);
    EXPECT_FALSE(b.HasChanged());
    root.GetTransform().SetLocalPosition({4, 0, 0});
    EXPECT_TRUE(b.HasChanged());
    ExpectNear(b.Position(), {4, 1, 1});

    // A new parent is a change too, and a sibling's move is not.
    GameObject& other = scene.CreateGameObject("Other");
    other.GetTransform().SetPosition({0, 5, 0});
    b.SetHasChanged(false);
    const uint64_t before = b.ChangeStamp();
    root.CreateChild("Sibling").GetTransform().SetLocalPosition({9, 9, 9});
    EXPECT_FALSE(b.HasChanged());
    EXPECT_EQ(b.ChangeStamp(), before);
    b.SetParent(&other.GetTransform());
    EXPECT_TRUE(b.HasChanged());
    // By default the new parent keeps the world pose: under Other at (0, 5, 0) the local position
    // becomes (4, -4, 1). Raising Other by 1 then lifts b to (4, 2, 1).
    ExpectNear(b.Position(), {4, 1, 1});
    other.GetTransform().SetPosition({0, 6, 0});
    ExpectNear(b.Position(), {4, 2, 1});
    ExpectNear(b.InverseTransformPoint({4, 2, 1}), {0, 0, 0});
}

TEST_F(TransformTest, AWorldRotationFollowsEachTurnAboveItWhateverIsReadFirst) {
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& a = root.CreateChild("A");
    Transform& b = a.CreateChild("B").GetTransform();
    a.GetTransform().SetLocalRotation(Euler(0, 90, 0));
    ExpectNear(b.Forward(), {1, 0, 0});

    // The matrix read first after a turn above, then the rotation.
    root.GetTransform().SetLocalRotation(Euler(0, 90, 0));
    // Column 2 of the matrix is where local +Z lands. The root's 90 degrees and A's 90 degrees add
    // up to 180, hence -Z.
    ExpectNear(glm::vec3(b.LocalToWorldMatrix()[2]), {0, 0, -1});
    ExpectNear(b.Forward(), {0, 0, -1});

    // A position in between, the middle one's rotation first, then its own turn.
    root.GetTransform().SetLocalRotation(Euler(0, -90, 0));
    ExpectNear(b.Position(), {0, 0, 0});
    // The root's -90 cancels A's 90, so A faces +Z again. Reading A before b checks that
    // refreshing the middle does not make b look up to date.
    ExpectNear(a.GetTransform().Forward(), {0, 0, 1});
    ExpectNear(b.Forward(), {0, 0, 1});
    b.SetLocalRotation(Euler(0, 90, 0));
    ExpectNear(b.Forward(), {1, 0, 0});

    // A new parent keeping the local pose: the rotation is the new chain's.
    GameObject& other = scene.CreateGameObject("Other");
    other.GetTransform().SetLocalRotation(Euler(0, 180, 0));
    b.SetParent(&other.GetTransform(), false);
    // Other's 180 degrees plus b's own 90 make 270, which turns +Z to -X.
    ExpectNear(b.Forward(), {-1, 0, 0});
    const glm::quat expected = glm::normalize(other.GetTransform().Rotation() * b.LocalRotation());
    const glm::quat rotation = b.Rotation();
    // Compares bytes, so the rotation must be exactly the normalized product of the parent's
    // rotation and the local one. One reached by another route could differ in the last bits and
    // still pass a tolerance.
    EXPECT_EQ(std::memcmp(&rotation, &expected, sizeof expected), 0);

    // Walks above keep the rotation made; a parent that turned before it was made still counts.
    GameObject& early = scene.CreateGameObject("Early");
    early.GetTransform().SetLocalRotation(Euler(0, -90, 0));
    // A move and a scale change leave the parent's rotation alone, so b's forward below must still
    // come from 180 + 90 degrees, with these changes pending.
    other.GetTransform().SetLocalPosition({3, 0, 0});
    other.GetTransform().SetLocalScale({2, 2, 2});
    b.SetLocalRotation(Euler(0, 90, 0));
    b.SetLocalPosition({0, 1, 0});
    ExpectNear(b.Forward(), {-1, 0, 0});
    b.SetParent(&early.GetTransform(), false);
    // Early's -90 and b's 90 cancel. Early turned before b joined it, so b has to pick up that
    // turn on joining, without a fresh change from its new parent.
    ExpectNear(b.Forward(), {0, 0, 1});
    b.SetParent(&other.GetTransform(), true);
    ExpectNear(b.Forward(), {0, 0, 1});
    const glm::quat kept = glm::normalize(other.GetTransform().Rotation() * b.LocalRotation());
    const glm::quat keptRotation = b.Rotation();
    EXPECT_EQ(std::memcmp(&keptRotation, &kept, sizeof kept), 0);
}

TEST_F(TransformTest, HierarchyThroughTheTransform) {
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& a = root.CreateChild("A");
    GameObject& b = root.CreateChild("B");
    b.CreateChild("Deep");
    Transform& t = root.GetTransform();
    // Deep is a grandchild and does not count: only direct children do. Find, in contrast, goes
    // down a path with a slash between names and gives null when a step has no match.
    EXPECT_EQ(t.ChildCount(), 2u);
    EXPECT_EQ(&t.GetChild(1), &b.GetTransform());
    EXPECT_EQ(t.Find("B/Deep"), &b.GetChild(0).GetTransform());
    EXPECT_EQ(t.Find("B/Nope"), nullptr);
    EXPECT_EQ(b.GetChild(0).GetTransform().Parent(), &b.GetTransform());
    EXPECT_TRUE(b.GetChild(0).GetTransform().IsChildOf(t));
    EXPECT_EQ(&b.GetChild(0).GetTransform().Root(), &t);
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(b.SiblingIndex(), 0);
    EXPECT_EQ(a.SiblingIndex(), 1);
}

TEST_F(TransformTest, SiblingOrderMovesAndClamps) {
    GameObject& p = scene.CreateGameObject("P");
    for (const char* n : {"a", "b", "c", "d"}) {
        p.CreateChild(n);
    }
    auto names = [&p] {
        std::string s;
        for (GameObject* c : p.Children()) {
            s += c->Name();
        }
        return s;
    };
    // The index is the place the child ends up in once it has been taken out: removing a from
    // "abcd" leaves "bcd", and putting it at 2 gives "bcad".
    p.GetChild(0).SetSiblingIndex(2);
    EXPECT_EQ(names(), "bcad");
    p.GetChild(3).SetSiblingIndex(0);
    EXPECT_EQ(names(), "dbca");
    p.GetChild(1).SetAsLastSibling();
    EXPECT_EQ(names(), "dcab");
    // Past the end clamps to the last place and, below, a negative index clamps to the first, so
    // neither throws.
    p.GetChild(2).SetSiblingIndex(99);
    EXPECT_EQ(names(), "dcba");
    p.GetChild(2).SetSiblingIndex(-5);
    EXPECT_EQ(names(), "bdca");
    // Roots have sibling order in their scene too.
    GameObject& second = scene.CreateGameObject("Second");
    // P is the scene's first root, so a second root starts at index 1.
    EXPECT_EQ(second.SiblingIndex(), 1);
    second.SetAsFirstSibling();
    EXPECT_EQ(&scene.Root(0), &second);
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantThrows) {
    GameObject& p = scene.CreateGameObject("P");
    GameObject& c = p.CreateChild("C");
    // Either call would close a loop in the hierarchy, and a walk up the parents would then never
    // reach a root. The last check shows that the refused calls leave the existing parent in
    // place.
    EXPECT_THROW(p.SetParent(&c), InvalidOperationException);
    EXPECT_THROW(p.SetParent(&p), InvalidOperationException);
    EXPECT_EQ(c.Parent(), &p);
}

// The UI's kind of transform: replaces the plain one and hears hierarchy changes.
class TestRectTransform : public Transform {
public:
    // Counted by the overrides below, so a test can see that a change is reported once and not
    // twice.
    int parentChanges = 0;
    int childChanges = 0;

protected:
    void OnParentChanged() override { ++parentChanges; }
    void OnChildrenChanged() override { ++childChanges; }
};

// Any other component on the same object.
class Marker : public Component {};

TEST_F(TransformTest, SubclassReplacesThePlainTransformKeepingThePose) {
    GameObject& o = scene.CreateGameObject("Panel");
    o.GetTransform().SetLocalPosition({3, 4, 5});
    Ref<Transform> oldRef(o.GetTransform());
    auto& rect = o.AddComponent<TestRectTransform>();
    EXPECT_EQ(&o.GetTransform(), &rect);
    EXPECT_EQ(o.GetComponent<TestRectTransform>(), &rect);
    EXPECT_EQ(o.GetComponent<Transform>(), &rect);
    // A reference taken to the plain transform turns empty when that transform is replaced; it
    // does not move over to the new one. Code that holds one has to fetch the transform again.
    EXPECT_FALSE(oldRef);
    ExpectNear(rect.LocalPosition(), {3, 4, 5});
    // The replacement takes the old transform's place, so the object still has exactly one
    // component. Adding the same kind again throws, as the last check shows.
    EXPECT_EQ(o.ComponentCount(), 1u);
    o.CreateChild("Child");
    EXPECT_EQ(rect.childChanges, 1);
    GameObject& other = scene.CreateGameObject("Other");
    o.SetParent(&other);
    EXPECT_EQ(rect.parentChanges, 1);
    EXPECT_THROW(o.AddComponent<TestRectTransform>(), InvalidOperationException);
}

// A transform's parent is the parent object's transform through every change of either: a
// replaced transform above children or below a parent, a re-parent, a destroyed child.
TEST_F(TransformTest, ParentFollowsTheObjectsThroughReplacementsAndMoves) {
    GameObject& top = scene.CreateGameObject("Top");
    GameObject& panel = top.CreateChild("Panel");
    GameObject& child = panel.CreateChild("Child");
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // A component already there reaches the replacing transform, as does one added after it.
    auto& before = panel.AddComponent<Marker>();
    auto& rect = panel.AddComponent<TestRectTransform>();
    auto& after = panel.AddComponent<Marker>();
    EXPECT_EQ(&before.GetTransform(), &rect);
    EXPECT_EQ(&after.GetTransform(), &rect);
    EXPECT_EQ(&rect.GetTransform(), &rect);
    // The child was attached while Panel still had its plain transform, so its parent link has to
    // be redirected to the replacement.
    EXPECT_EQ(child.GetTransform().Parent(), &rect);
    EXPECT_EQ(rect.Parent(), &top.GetTransform());
    rect.SetLocalPosition({0, 2, 0});
    ExpectNear(child.GetTransform().Position(), {1, 2, 0});
    auto& topRect = top.AddComponent<TestRectTransform>();
    EXPECT_EQ(rect.Parent(), &topRect);
    topRect.SetLocalPosition({0, 0, 3});
    ExpectNear(child.GetTransform().Position(), {1, 2, 3});
    // topRect made the latest change on the chain and the child has not changed since, so the
    // child reports that same stamp.
    EXPECT_EQ(child.GetTransform().ChangeStamp(), topRect.ChangeStamp());

    child.SetParent(nullptr, false);
    EXPECT_EQ(child.GetTransform().Parent(), nullptr);
    ExpectNear(child.GetTransform().Position(), {1, 0, 0});
    child.SetParent(&top, false);
    EXPECT_EQ(child.GetTransform().Parent(), &topRect);
    // Straight under Top the child adds just (0, 0, 3) to its own (1, 0, 0). Panel's y of 2 no
    // longer counts.
    ExpectNear(child.GetTransform().Position(), {1, 0, 3});
    child.Destroy();
    // Read right after Destroy, with no frame in between: the link to the parent is cut at once,
    // while the transform can still be read.
    EXPECT_EQ(child.GetTransform().Parent(), nullptr);
}

// The world matrix is glm's product to the bit, signed zeros included: replays rely on every
// float being the same on every build.
TEST_F(TransformTest, WorldMatrixIsTheProductOfTheLocalPosesToTheBit) {
    // The values are picked to expose reordered arithmetic: negative zeros, and sizes from 1e-30
    // to 1e20, where another grouping rounds differently. The scales add a mirrored axis and a
    // flattened one.
    const glm::vec3 positions[] = {{-0.0f, 0.0f, -0.0f}, {1.5f, -2.25f, 1e-30f}, {1e20f, -1e-20f, 0.3f}};
    const glm::quat rotations[] = {glm::quat(1, 0, 0, 0), Euler(10, 20, 30), Euler(-30, 100, 15), Euler(0, 180, 0)};
    const glm::vec3 scales[] = {{1.0f, 1.0f, 1.0f}, {2.0f, -0.5f, 0.0f}};
    GameObject& parent = scene.CreateGameObject("Parent");
    GameObject& child = parent.CreateChild("Child");
    // The reference order is scale first, then rotation, then translation, reading the product
    // from the right. The rotation is normalized because it comes straight from the table; the
    // next test reads the stored rotation and uses it as it is.
    auto local = [](const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
        return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(glm::normalize(q)) * glm::scale(glm::mat4(1.0f), s);
    };
    for (const glm::vec3& p : positions) {
        for (const glm::quat& q : rotations) {
            for (const glm::vec3& s : scales) {
                parent.GetTransform().SetLocalPositionAndRotation(-p * 0.7f, glm::conjugate(q));
                parent.GetTransform().SetLocalScale(s);
                child.GetTransform().SetLocalPositionAndRotation(p, q);
                const glm::mat4 expected = local(-p * 0.7f, glm::conjugate(q), s) * local(p, q, glm::vec3(1.0f));
                const glm::mat4& world = child.GetTransform().LocalToWorldMatrix();
                // Comparing bytes tells -0 from 0, which == on floats does not.
                EXPECT_EQ(std::memcmp(&world, &expected, sizeof expected), 0);
            }
        }
    }
}

// A walk makes only the translation columns again; the other columns take the translation's
// signs into their zeros, so moves across zero and far away and back must still give the product.
TEST_F(TransformTest, WorldMatricesThroughMovesAloneStayTheProductToTheBit) {
    const glm::quat turns[] = {glm::quat(1, 0, 0, 0), Euler(0, 180, 0), Euler(-30, 100, 15)};
    const glm::vec3 scales[] = {{1.0f, 1.0f, 1.0f}, {-1.0f, 2.0f, -0.0f}};
    // A mover starts from half the previous entry, so neighbours decide which signs change: (1, 2,
    // 3) to (1.5, 2, 3) flips none, the next entry flips x, and (-0, -2, 0) to (0, -2, 0) flips
    // nothing but the sign of a zero.
    const glm::vec3 moves[] = {{1.0f, 2.0f, 3.0f},
                               {1.5f, 2.0f, 3.0f},
                               {-1.0f, 2.0f, 3.0f},
                               {-0.0f, -2.0f, 0.0f},
                               {0.0f, -2.0f, 0.0f},
                               {-1e-30f, 0.5f, -3.0f},
                               {1e30f, 0.0f, 1.0f},
                               {2.0f, 0.0f, -1.0f},
                               {2.0f, 1.0f, -1.0f},
                               // Not finite: the matrices turn NaN, and come back whole with the next move.
                               {std::numeric_limits<float>::infinity(), 1.0f, 0.0f},
                               {2.0f, 1.0f, -1.0f}};
    GameObject& top = scene.CreateGameObject("Top");
    GameObject& middle = top.CreateChild("Middle");
    GameObject& bottom = middle.CreateChild("Bottom");
    Transform* chain[] = {&top.GetTransform(), &middle.GetTransform(), &bottom.GetTransform()};
    auto local = [](const Transform& t) {
        return glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
               glm::scale(glm::mat4(1.0f), t.LocalScale());
    };
    auto expectProducts = [&](const char* what) {
        // Built up from the top as (top * middle) * bottom. Float matrix products are not
        // associative to the last bit, so grouping them the other way could fail the byte
        // comparison.
        glm::mat4 expected = local(*chain[0]);
        for (int level = 0; level < 3; ++level) {
            if (level > 0) {
                expected = expected * local(*chain[level]);
            }
            const glm::mat4& world = chain[level]->LocalToWorldMatrix();
            // Bytes also let NaN results be compared, where == would reject a NaN even against
            // itself.
            EXPECT_EQ(std::memcmp(&world, &expected, sizeof expected), 0) << what << " level " << level;
        }
    };
    for (const glm::quat& q : turns) {
        for (const glm::vec3& s : scales) {
            // A plain top: its translation's signs then reach the zeros of an odd scale below.
            for (Transform* t : chain) {
                t->SetLocalRotation(q);
                t->SetLocalScale(t == chain[0] ? glm::vec3(1.0f) : s);
                t->SetLocalPosition({0.5f, 0.5f, 1.0f});
            }
            expectProducts("turned");
            // Each level moves alone, then all together, read from the bottom or from the top.
            for (const glm::vec3& p : moves) {
                // Moving one level at a time checks both sides of it: the levels above must keep
                // their matrices and those below must follow.
                for (int mover = 0; mover < 3; ++mover) {
                    chain[mover]->SetLocalPosition(p);
                    expectProducts("one moved");
                }
                // The three moves come with no read between them, so a single read has to take in
                // all of them.
                for (Transform* t : chain) {
                    t->SetLocalPosition(p * 0.5f);
                }
                if (std::isfinite(p.x)) {
                    // An infinite one turns the whole product NaN, as glm's does.
                    EXPECT_EQ(chain[0]->Position(), p * 0.5f);
                }
                expectProducts("all moved");
            }
        }
    }
    // Destroyed, the middle leaves its parent: its next move makes it a root's matrix.
    middle.Destroy();
    // The transforms are still read after Destroy. Bottom stays under Middle, so its matrix below
    // is Middle's local pose times its own, with nothing left of Top.
    ASSERT_EQ(chain[1]->Parent(), nullptr);
    chain[1]->SetLocalPosition({1.0f, 2.0f, -3.0f});
    const glm::mat4 alone = local(*chain[1]);
    const glm::mat4 below = alone * local(*chain[2]);
    EXPECT_EQ(std::memcmp(&chain[1]->LocalToWorldMatrix(), &alone, sizeof alone), 0);
    EXPECT_EQ(std::memcmp(&chain[2]->LocalToWorldMatrix(), &below, sizeof below), 0);
}

TEST_F(TransformTest, LayerMustBeAValidIndex) {
    GameObject& o = scene.CreateGameObject("O");
    // Valid layers run from 0 to 31; the first values outside on both sides, 32 and -1, must
    // throw.
    o.SetLayer(31);
    EXPECT_EQ(o.Layer(), 31);
    EXPECT_THROW(o.SetLayer(32), ArgumentOutOfRangeException);
    EXPECT_THROW(o.SetLayer(-1), ArgumentOutOfRangeException);
    EXPECT_EQ(o.Tag(), "Untagged");
    o.SetTag("Player");
    EXPECT_TRUE(o.CompareTag("Player"));
}

} // namespace
} // namespace Platform::SceneTests
