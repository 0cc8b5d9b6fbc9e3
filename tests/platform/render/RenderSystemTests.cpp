/*
 * Checks what the render system records for a frame. Tests set up cameras and renderers in a
 * scene, let the engine run a frame, then read the draw items back from LastFrame instead of
 * comparing pixels. An item holds the projected rect, depth, texture and visibility of one draw,
 * and its place in the screen list is its paint order. Headless frames are built lazily: reading
 * the last frame, a text query, Flush or a screenshot builds the lists and runs the overlay
 * drawers, so their side effects appear only after such a look.
 */
#include "RenderTestSupport.h"

#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteShapes.h"

#include <algorithm>
#include <random>

namespace Platform::RenderTests {
namespace {

// Every test gets a fresh engine, scene and render system, plus one registered sprite to share. As
// that sprite is 1 by 0.5 world units, the expected sizes, tile counts and view edges below follow
// from those two numbers.
class RenderSystemTest : public RenderFixture {
protected:
    RenderSystemTest() {
        SpriteDescription d;
        d.width = 100;
        d.height = 50;
        d.shapes.push_back(Shape::Box({1.0f, 1.0f, 1.0f, 1.0f}));
        // 1 x 0.5 world units.
        box = render->Sprites().Register("Box", d);
    }

    SpriteRenderer& MakeSprite(const std::string& name, glm::vec3 position, GameObject* parent = nullptr) {
        GameObject& o = parent ? parent->CreateChild(name) : scene.CreateGameObject(name);
        // SetPosition takes world coordinates, also for a child: Gun, under a model at x = 100, is
        // itself placed at x = 100 and lands in the middle of a camera standing there.
        o.GetTransform().SetPosition(position);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(box);
        return r;
    }

    // Throws when the item is missing, since a fatal gtest assertion cannot be used in a function
    // that returns a value. The reference points into the frame's own list, so fetch the item
    // again after running another frame.
    const DrawItem& Item(const std::string& name) {
        const DrawItem* item = render->LastFrame().FindNamed(name);
        if (!item) {
            throw std::runtime_error("no item named " + name);
        }
        return *item;
    }

    // Gives the names in paint order, so one comparison checks what was drawn, what was left out
    // and how it was sorted. Culled items are listed too.
    std::vector<std::string> Names(const DrawList& list) {
        std::vector<std::string> names;
        for (const DrawItem& i : list) {
            names.push_back(i.name);
        }
        return names;
    }

    std::shared_ptr<Sprite> box;
};

// The camera at z = -10 looks along +Z, so Near at z = 0 has depth 10 and Far at z = 10 has depth
// 20. Size falls with depth, hence half the width for Far, and an object on the camera's axis
// lands at the middle of the 540 by 960 screen, (270, 480).
TEST_F(RenderSystemTest, ObjectIsProjectedAndSizedByDepth) {
    Camera& cam = MakeCamera("Cam", {0.0f, 0.0f, -10.0f});
    MakeSprite("Near", {0.0f, 0.0f, 0.0f});
    MakeSprite("Far", {2.0f, 0.0f, 10.0f});
    engine->RunFrames(1);

    const DrawItem& n = Item("Near");
    EXPECT_EQ(n.source, DrawSource::World);
    EXPECT_TRUE(n.visible);
    float ppu = cam.PixelsPerUnitAt(10.0f);
    EXPECT_NEAR(n.rect.Center().x, 270.0f, 1e-3f);
    EXPECT_NEAR(n.rect.Center().y, 480.0f, 1e-3f);
    EXPECT_NEAR(n.rect.width, 1.0f * ppu, 1e-2f);
    EXPECT_NEAR(n.rect.height, 0.5f * ppu, 1e-2f);
    EXPECT_FLOAT_EQ(n.depth, 10.0f);

    const DrawItem& f = Item("Far");
    EXPECT_NEAR(f.rect.width, n.rect.width * 0.5f, 1e-2f) << "twice as far, half as big";
    glm::vec3 expected = cam.WorldToScreenPoint({2.0f, 0.0f, 10.0f});
    EXPECT_NEAR(f.rect.Center().x, expected.x, 1e-3f);
    // Far first: painted before the near one.
    EXPECT_LT(f.sequence, n.sequence);
    EXPECT_EQ(render->LastFrame().frame, 1);
}

// The sorting layer outranks the order, and the order outranks the distance. Fx comes last despite
// its order of -100 because Effects lies after the default layer; within the default layer -1, 0
// and 5 give NearLow, Plain, FarHigh, although FarHigh is the farthest of the three.
TEST_F(RenderSystemTest, SortingLayerThenOrderThenDistance) {
    MakeCamera("Cam");
    render->Sorting().Add("Effects");
    auto& nearLow = MakeSprite("NearLow", {0.0f, 0.0f, 0.0f});
    auto& farHigh = MakeSprite("FarHigh", {0.0f, 0.0f, 20.0f});
    auto& fx = MakeSprite("Fx", {0.0f, 0.0f, 30.0f});
    auto& plain = MakeSprite("Plain", {0.0f, 0.0f, 5.0f});
    farHigh.SetSortingOrder(5);
    fx.SetSortingLayerName("Effects");
    fx.SetSortingOrder(-100);
    nearLow.SetSortingOrder(-1);
    // A layer name that is not registered yet counts as the default layer, but the renderer keeps
    // the name: once NoSuchLayer is inserted at index 0, Plain moves ahead of everything else
    // without being touched.
    plain.SetSortingLayerName("NoSuchLayer");
    engine->RunFrames(1);
    EXPECT_EQ(Names(render->LastFrame().screen), (std::vector<std::string>{"NearLow", "Plain", "FarHigh", "Fx"}));
    // A layer named later, and a renderer moved to another layer, sort anew.
    render->Sorting().Insert(0, "NoSuchLayer");
    fx.SetSortingLayerName("Default");
    engine->RunFrames(1);
    EXPECT_EQ(Names(render->LastFrame().screen), (std::vector<std::string>{"Plain", "Fx", "NearLow", "FarHigh"}));
}

// Each frame's order is sorted from the last one's: draws that swap places, a whole crowd that
// turns round, and a draw added between frames still come out far first.
TEST_F(RenderSystemTest, DepthOrderFollowsMovesFromFrameToFrame) {
    MakeCamera("Cam");
    constexpr int Count = 40;
    std::vector<Transform*> crowd;
    for (int i = 0; i < Count; ++i) {
        crowd.push_back(&MakeSprite("U" + std::to_string(i), {0.0f, 0.0f, static_cast<float>(i)}).GetTransform());
    }
    // Equal depths pass, since only a nearer item before a farther one breaks the rule. The size
    // check keeps an empty list from passing; being an ASSERT inside a lambda, it leaves only the
    // lambda and not the test.
    auto expectFarFirst = [&](const char* when) {
        const DrawList& list = render->LastFrame().screen;
        ASSERT_GT(list.Size(), 0u) << when;
        for (size_t k = 1; k < list.Size(); ++k) {
            EXPECT_GE(list[k - 1].depth, list[k].depth) << when << ": " << list[k - 1].name << " before " << list[k].name;
        }
    };
    engine->RunFrames(1);
    expectFarFirst("first frame");
    // Two neighbours cross.
    crowd[10]->SetPosition({0.0f, 0.0f, 11.5f});
    engine->RunFrames(1);
    expectFarFirst("after a swap");
    EXPECT_LT(Item("U10").sequence, Item("U11").sequence);
    // Everybody turns round: far more moves than a nearly sorted frame needs.
    for (int i = 0; i < Count; ++i) {
        crowd[static_cast<size_t>(i)]->SetPosition({0.0f, 0.0f, static_cast<float>(Count - i) + 0.25f});
    }
    engine->RunFrames(1);
    expectFarFirst("after the crowd turned");
    EXPECT_LT(Item("U0").sequence, Item("U39").sequence);
    MakeSprite("Newcomer", {0.0f, 0.0f, 100.0f});
    engine->RunFrames(1);
    expectFarFirst("after one more");
    EXPECT_EQ(render->LastFrame().screen[0].name, "Newcomer");
    // Draws come and go every frame: one leaves, then in one frame it comes back from the pool
    // while the farthest jumps nearest, the nearest farthest, one is destroyed and two land
    // among the rest.
    GameObject& pooled = crowd[5]->GetGameObject();
    pooled.SetActive(false);
    engine->RunFrames(1);
    expectFarFirst("after one left");
    EXPECT_EQ(render->LastFrame().FindNamed("U5"), nullptr);
    pooled.SetActive(true);
    // U0 drops from 40.25 to 0.75 and becomes the nearest, while U39 goes from 1.25 to 60 and is
    // second only to Newcomer at 100.
    crowd[0]->SetPosition({0.0f, 0.0f, 0.75f});
    crowd[39]->SetPosition({0.0f, 0.0f, 60.0f});
    crowd[20]->GetGameObject().Destroy();
    MakeSprite("Second", {0.0f, 0.0f, 20.6f});
    MakeSprite("Third", {0.0f, 0.0f, 7.1f});
    engine->RunFrames(1);
    expectFarFirst("after the churn");
    // The crowd of 40 plus Newcomer, Second and Third, less the destroyed U20, makes 42.
    EXPECT_EQ(render->LastFrame().screen.Size(), static_cast<size_t>(Count + 2));
    EXPECT_EQ(render->LastFrame().FindNamed("U20"), nullptr);
    EXPECT_EQ(render->LastFrame().screen[1].name, "U39");
}

// A renderer that is culled or fully transparent still gets an item, with visible set to false;
// one on an inactive object gets none. A null item therefore means that the draw was never
// submitted, not merely that it was out of view.
TEST_F(RenderSystemTest, CulledAndHiddenObjectsAreRecordedButNotVisible) {
    MakeCamera("Cam");
    auto& behind = MakeSprite("Behind", {0.0f, 0.0f, -20.0f});
    auto& aside = MakeSprite("Aside", {500.0f, 0.0f, 0.0f});
    auto& clear = MakeSprite("Clear", {0.0f, 0.0f, 0.0f});
    auto& shown = MakeSprite("Shown", {0.0f, 1.0f, 0.0f});
    // The view's right edge lies at x = 3.25 here: one reaching over it is drawn, one just past it
    // is culled.
    auto& edge = MakeSprite("Edge", {3.6f, 0.0f, 0.0f});
    // The sprite reaches 0.5 to each side of its centre: Edge at 3.6 starts at 3.1, inside the
    // view, while Past at 3.9 starts at 3.4, outside it.
    auto& past = MakeSprite("Past", {3.9f, 0.0f, 0.0f});
    auto& off = MakeSprite("Off", {0.0f, 0.0f, 0.0f});
    clear.SetAlpha(0.0f);
    off.GetGameObject().SetActive(false);
    engine->RunFrames(1);
    EXPECT_FALSE(Item("Behind").visible);
    EXPECT_FALSE(Item("Aside").visible);
    EXPECT_FALSE(Item("Clear").visible);
    EXPECT_TRUE(Item("Shown").visible);
    EXPECT_TRUE(Item("Edge").visible);
    EXPECT_FALSE(Item("Past").visible);
    EXPECT_EQ(render->LastFrame().FindNamed("Off"), nullptr) << "inactive objects are not submitted";
    EXPECT_FALSE(behind.IsVisible());
    EXPECT_FALSE(aside.IsVisible());
    EXPECT_TRUE(shown.IsVisible());
    EXPECT_TRUE(edge.IsVisible());
    EXPECT_FALSE(past.IsVisible());
}

// Items are reused from frame to frame, so one may still hold the texture of the draw that filled
// its place earlier. The test shifts draws between places and changes sprites to bring that out.
TEST_F(RenderSystemTest, EachDrawCarriesTheTextureItHasNowWhateverItsPlaceHeldBefore) {
    MakeCamera("Cam");
    SpriteDescription d;
    d.width = 100;
    d.height = 50;
    d.shapes.push_back(Shape::Circle({1.0f, 0.0f, 0.0f, 1.0f}));
    const std::shared_ptr<Sprite> disc = render->Sprites().Register("Disc", d);
    auto& near = MakeSprite("Near", {0.0f, 0.0f, 0.0f});
    auto& far = MakeSprite("Far", {0.0f, 0.0f, 1.0f});
    far.SetSprite(disc);
    auto& mesh = MakeSprite("Mesh", {1.0f, 0.0f, 0.5f}).GetGameObject().AddComponent<MeshRenderer>();
    // The object now has two renderers under one name; switching the sprite renderer off leaves
    // only the mesh renderer's draw for Item("Mesh") to find.
    mesh.GetGameObject().GetComponent<SpriteRenderer>()->SetEnabled(false);
    // Both frame buffers in turn, so each holds the textures of the frame before.
    auto expectTextures = [&](const char* when) {
        for (int frame = 0; frame < 2; ++frame) {
            engine->RunFrames(1);
            EXPECT_EQ(Item("Near").texture, near.GetSprite()->GetTexture()) << when;
            EXPECT_EQ(Item("Far").texture, far.GetSprite()->GetTexture()) << when;
            EXPECT_EQ(Item("Mesh").texture, mesh.GetSprite() ? mesh.GetSprite()->GetTexture() : render->ShapeTexture(MeshShape::Box))
                << when;
        }
    };
    expectTextures("first frames");
    // The two trade places in the draw order, and so each other's items.
    near.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    // Near now lies behind both Far at z = 1 and Mesh at 0.5, so it goes from the last place to
    // the first and the other two shift by one.
    expectTextures("after a swap");
    near.SetSprite(disc);
    mesh.SetSprite(box);
    expectTextures("after new sprites");
    mesh.SetSprite(nullptr);
    engine->RunFrames(1);
    EXPECT_EQ(Item("Mesh").texture, render->ShapeTexture(MeshShape::Box));
    // Off the view: recorded without a texture, and drawn with its own again when back.
    far.GetTransform().SetPosition({500.0f, 0.0f, 1.0f});
    for (int frame = 0; frame < 2; ++frame) {
        engine->RunFrames(1);
        EXPECT_FALSE(Item("Far").visible);
        EXPECT_EQ(Item("Far").texture, nullptr);
    }
    far.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    engine->RunFrames(1);
    EXPECT_TRUE(Item("Far").visible);
    EXPECT_EQ(Item("Far").texture, disc->GetTexture());
}

// The expected order is depth first: a parent before its children, and siblings by index.
TEST_F(RenderSystemTest, EveryFrameDrawsWhatTheScenesHoldNow) {
    MakeCamera("Cam");
    // All at one depth: ties keep the order of the scenes' walk, so that order shows too.
    GameObject& pool = scene.CreateGameObject("Pool");
    auto& a = MakeSprite("A", {0.0f, 0.0f, 0.0f}, &pool);
    auto& b = MakeSprite("B", {0.0f, 0.0f, 0.0f}, &pool);
    auto& c = MakeSprite("C", {0.0f, 0.0f, 0.0f});
    auto drawn = [&] {
        engine->RunFrames(1);
        return Names(render->LastFrame().screen);
    };
    using List = std::vector<std::string>;
    EXPECT_EQ(drawn(), (List{"A", "B", "C"}));
    EXPECT_EQ(drawn(), (List{"A", "B", "C"})) << "a frame that changes nothing";

    // Pooled: put away and taken out again, whole objects or just their renderers.
    a.GetGameObject().SetActive(false);
    EXPECT_EQ(drawn(), (List{"B", "C"}));
    a.GetGameObject().SetActive(true);
    b.SetEnabled(false);
    EXPECT_EQ(drawn(), (List{"A", "C"}));
    b.SetEnabled(true);
    pool.SetActive(false);
    EXPECT_EQ(drawn(), (List{"C"}));
    pool.SetActive(true);
    EXPECT_EQ(drawn(), (List{"A", "B", "C"}));
    // Put away, moved and taken out again between two frames: drawn where it is now.
    a.GetGameObject().SetActive(false);
    a.GetGameObject().SetParent(&c.GetGameObject());
    a.GetGameObject().SetActive(true);
    EXPECT_EQ(drawn(), (List{"B", "C", "A"}));
    a.GetGameObject().SetParent(&pool);
    // SetParent appends A behind B, so it has to be moved to the front to restore the first order.
    a.GetGameObject().SetAsFirstSibling();
    EXPECT_EQ(drawn(), (List{"A", "B", "C"}));
    // Put away and moved in one frame (a pool taking it back), taken out in a later one; and
    // moved out from under a parent put away.
    a.GetGameObject().SetActive(false);
    a.GetGameObject().SetParent(&c.GetGameObject());
    EXPECT_EQ(drawn(), (List{"B", "C"}));
    a.GetGameObject().SetActive(true);
    EXPECT_EQ(drawn(), (List{"B", "C", "A"}));
    a.GetGameObject().SetParent(&pool);
    a.GetGameObject().SetAsFirstSibling();
    EXPECT_EQ(drawn(), (List{"A", "B", "C"}));
    pool.SetActive(false);
    // Pool is off and hides both A and B; moving B under the active C makes it active in the scene
    // again, while A stays hidden.
    b.GetGameObject().SetParent(&c.GetGameObject());
    EXPECT_EQ(drawn(), (List{"C", "B"})) << "back at once, under C";
    pool.SetActive(true);
    b.GetGameObject().SetParent(&pool);
    EXPECT_EQ(drawn(), (List{"A", "B", "C"}));
    // Taken out of a pool and parented in one frame, as the pools do.
    GameObject& spare = MakeSprite("D", {0.0f, 0.0f, 0.0f}).GetGameObject();
    spare.SetActive(false);
    EXPECT_EQ(drawn(), (List{"A", "B", "C"}));
    spare.SetActive(true);
    spare.SetParent(&pool);
    EXPECT_EQ(drawn(), (List{"A", "B", "D", "C"}));
    spare.Destroy();
    EXPECT_EQ(drawn(), (List{"A", "B", "C"}));

    // Reordered and moved to another parent.
    b.GetGameObject().SetAsFirstSibling();
    EXPECT_EQ(drawn(), (List{"B", "A", "C"}));
    a.GetGameObject().SetParent(&c.GetGameObject());
    EXPECT_EQ(drawn(), (List{"B", "C", "A"}));

    // Destroyed, and spawned again in its place.
    a.GetGameObject().Destroy();
    EXPECT_EQ(drawn(), (List{"B", "C"}));
    MakeSprite("A", {0.0f, 0.0f, 0.0f}, &pool);
    EXPECT_EQ(drawn(), (List{"B", "A", "C"}));
    // This destroys the renderer alone and not its object, as the call is on b and not on its
    // GameObject.
    b.Destroy();
    EXPECT_EQ(drawn(), (List{"A", "C"}));
    // Pool gets a renderer later than its children got theirs, but is drawn before them, since the
    // walk visits an object before what hangs under it.
    pool.AddComponent<SpriteRenderer>().SetSprite(box);
    EXPECT_EQ(drawn(), (List{"Pool", "A", "C"}));
}

TEST_F(RenderSystemTest, AfterAnyRunOfChangesTheDrawOrderIsTheWalkOfTheScenes) {
    MakeCamera("Cam");
    // Everything at one depth: ties are drawn in the order a walk of the scenes meets the
    // renderers, so any draw put in the wrong place, left out or kept after it went shows.
    std::mt19937 random(5);
    // The fixed seed of mt19937 gives the same changes on every run, so a failing frame can be
    // reproduced. pick returns 0 to n - 1 and needs n above zero.
    auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<GameObject*> objects;
    int made = 0;
    auto make = [&](GameObject* parent) {
        objects.push_back(&MakeSprite("S" + std::to_string(made++), {0.0f, 0.0f, 0.0f}, parent).GetGameObject());
    };
    for (int i = 0; i < 24; ++i) {
        // The empty check comes first, because pick(0) would divide by zero. After the first
        // object about one in three becomes a root and the rest hang under an earlier one.
        make(objects.empty() || pick(3) == 0 ? nullptr : objects[pick(objects.size())]);
    }
    // Builds the expected list without the render system: roots in order, each walked from the
    // top, with one name for each enabled SpriteRenderer, so an object that gained a second one is
    // listed twice. The callback never asks whether an object is active; it relies on the final
    // false argument of Visit to leave out the branches that are switched off.
    auto walked = [&] {
        std::vector<std::string> names;
        for (size_t r = 0; r < scene.RootCount(); ++r) {
            scene.Root(r).Visit(
                [&names](GameObject& o) {
                    for (size_t i = 0; i < o.ComponentCount(); ++i) {
                        const auto* sprite = dynamic_cast<const SpriteRenderer*>(&o.ComponentAt(i));
                        if (sprite != nullptr && sprite->IsEnabled()) {
                            names.push_back(o.Name());
                        }
                    }
                    return true;
                },
                false);
        }
        return names;
    };
    for (int frame = 0; frame < 300; ++frame) {
        for (size_t change = pick(4); change > 0; --change) {
            GameObject& o = *objects[pick(objects.size())];
            switch (pick(10)) {
            case 0:
            case 1: o.SetActive(!o.ActiveSelf()); break;
            case 2:
            case 3: {
                auto* sprite = o.GetComponent<SpriteRenderer>();
                sprite->SetEnabled(!sprite->IsEnabled());
                break;
            }
            case 4:
            case 5: make(pick(4) == 0 ? nullptr : &o); break;
            case 6: o.AddComponent<SpriteRenderer>().SetSprite(box); break;
            case 7:
                if (objects.size() > 8) {
                    o.Destroy();
                    // Destroying an object takes its children with it, so every destroyed entry is
                    // dropped and not just o. This has to happen before the next frame frees them,
                    // as IsDestroyed would then read a dead object.
                    std::erase_if(objects, [](GameObject* x) { return x->IsDestroyed(); });
                }
                break;
            case 8: o.SetSiblingIndex(static_cast<int>(pick(4))); break;
            default: {
                GameObject* parent = objects[pick(objects.size())];
                bool inside = false;
                // Climbs from the candidate parent to its root and refuses it if o is on the way,
                // the candidate itself included; otherwise o would become its own ancestor. About
                // a third of the candidates that pass are used.
                for (GameObject* p = parent; p != nullptr; p = p->Parent()) {
                    inside = inside || p == &o;
                }
                if (!inside && pick(3) == 0) {
                    o.SetParent(parent);
                }
                break;
            }
            }
        }
        engine->RunFrames(1);
        ASSERT_EQ(Names(render->LastFrame().screen), walked()) << "frame " << frame;
    }
}

// Live() lists the existing renderers or cameras, whether or not they can be drawn, so pooling
// must not change it and only freeing the object may.
TEST_F(RenderSystemTest, RenderersAndCamerasLeaveTheRegistryWhenFreedNotWhenPooled) {
    auto live = [](const auto& list, const auto* item) { return std::find(list.begin(), list.end(), item) != list.end(); };
    Camera& cam = MakeCamera("Cam");
    auto& unit = MakeSprite("Unit", {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(live(Renderer::Live(), &unit));
    EXPECT_TRUE(live(Camera::Live(), &cam));

    // Pooled: still registered, not drawn.
    unit.GetGameObject().SetActive(false);
    engine->RunFrames(1);
    EXPECT_TRUE(live(Renderer::Live(), &unit));
    EXPECT_EQ(render->LastFrame().FindNamed("Unit"), nullptr);

    // A camera switched off draws nothing; switched on again it does.
    unit.GetGameObject().SetActive(true);
    cam.SetEnabled(false);
    engine->RunFrames(1);
    EXPECT_EQ(render->LastFrame().FindNamed("Unit"), nullptr);
    cam.SetEnabled(true);
    engine->RunFrames(1);
    EXPECT_NE(render->LastFrame().FindNamed("Unit"), nullptr);

    // Destroyed: gone from the drawing at once and from the registry once freed.
    const size_t renderers = Renderer::Live().size();
    unit.GetGameObject().Destroy();
    engine->RunFrames(1);
    EXPECT_EQ(render->LastFrame().FindNamed("Unit"), nullptr);
    EXPECT_EQ(Renderer::Live().size(), renderers - 1);
    cam.GetGameObject().Destroy();
    MakeSprite("Respawned", {0.0f, 0.0f, 0.0f});
    engine->RunFrames(1);
    EXPECT_EQ(render->LastFrame().FindNamed("Respawned"), nullptr) << "no camera";
    MakeCamera("Again");
    engine->RunFrames(1);
    EXPECT_NE(render->LastFrame().FindNamed("Respawned"), nullptr);
}

TEST_F(RenderSystemTest, PlanarSpriteRotatesAndForeshortens) {
    MakeCamera("Cam");
    auto& rolled = MakeSprite("Rolled", {0.0f, 0.0f, 0.0f});
    rolled.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    auto& tilted = MakeSprite("Tilted", {0.0f, 0.0f, 0.0f});
    tilted.GetTransform().SetEulerAngles({60.0f, 0.0f, 0.0f});
    auto& mirrored = MakeSprite("Mirrored", {0.0f, 0.0f, 0.0f});
    mirrored.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    engine->RunFrames(1);
    EXPECT_NEAR(Item("Rolled").rotation, 90.0f, 1e-3f);
    // The untilted ratio is 0.5 and the cosine of 60 degrees is 0.5, which gives 0.25. The
    // tolerance leaves room for perspective, as the sprite's top and bottom edges lie at different
    // depths.
    const DrawItem& t = Item("Tilted");
    // Tipped back by 60 degrees: about half its height seen from the front.
    EXPECT_NEAR(t.rect.height / t.rect.width, 0.5f * 0.5f, 0.05f);
    // Seen from behind, the picture is mirrored.
    const DrawItem& m = Item("Mirrored");
    // Exactly one axis must be flipped. Which one does not matter, because flipping the other axis
    // and turning by 180 degrees gives the same picture.
    EXPECT_NE(m.flipX, m.flipY);
}

TEST_F(RenderSystemTest, TiledSlicedAndFlippedSpritesCarryTheirDrawing) {
    MakeCamera("Cam");
    auto& path = MakeSprite("Path", {0.0f, 0.0f, 0.0f});
    path.SetDrawMode(SpriteDrawMode::Tiled);
    path.SetSize({1.0f, 2.0f});
    path.SetFlipX(true);
    auto mat = Material::Create("UI/ScrollSync");
    mat->SetVector("_ScrollOffset", {0.0f, 0.25f, 0.0f, 0.0f});
    path.SetSharedMaterial(mat);
    engine->RunFrames(1);
    const DrawItem& p = Item("Path");
    // The area is 1 by 2 units and a tile 1 by 0.5, so the sprite repeats once across and four
    // times up.
    EXPECT_EQ(p.tiles, glm::vec2(1.0f, 4.0f));
    EXPECT_TRUE(p.flipX);
    EXPECT_EQ(p.uvOffset, glm::vec2(0.0f, 0.25f));
    EXPECT_EQ(p.texture, box->GetTexture());
}

TEST_F(RenderSystemTest, MeshStandInDrawsActivePartsWithTheirMaterials) {
    MakeCamera("Cam");
    GameObject& o = scene.CreateGameObject("Hero");
    auto& mesh = o.AddComponent<MeshRenderer>();
    // The number after each part's size is the index of its material: Body takes slot 0 and Hat
    // slot 1.
    mesh.SetParts({MeshPart{"Body", MeshShape::Capsule, {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, 0, true},
                   MeshPart{"Hat", MeshShape::Sphere, {0.0f, 2.2f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1, true}});
    auto body = Material::Create("Standard", "Body");
    body->SetColor("_AlbedoColor", {1.0f, 0.0f, 0.0f, 1.0f});
    auto hat = Material::Create("Standard", "Hat");
    hat->SetColor("_Color", {0.0f, 0.0f, 1.0f, 1.0f});
    mesh.SetSharedMaterials({body, hat});
    engine->RunFrames(1);
    auto items = render->LastFrame().screen.AllNamed("Hero");
    ASSERT_EQ(items.size(), 2u);
    // The hat is nearer the camera's height line? Both at the same depth: submission order.
    EXPECT_EQ(items[0]->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(items[1]->color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(items[0]->texture, render->ShapeTexture(MeshShape::Capsule));
    EXPECT_NEAR(items[0]->rect.height / items[0]->rect.width, 2.0f, 1e-3f);

    mesh.SetPartActive("Hat", false);
    EXPECT_FALSE(mesh.IsPartActive("Hat"));
    // A third material is drawn over the last part as well.
    auto dissolve = Material::Create("Custom/Dissolve");
    dissolve->SetFloat("_Amount", 0.3f);
    // With three materials for two parts, the extra one adds a draw over the last part. Body is
    // switched off below, so the two items are Hat itself and Hat once more with dissolve, whose
    // _Amount of 0.3 ends up as the alpha.
    mesh.SetSharedMaterials({body, hat, dissolve});
    mesh.SetPartActive("Hat", true);
    mesh.SetPartActive("Body", false);
    engine->RunFrames(1);
    items = render->LastFrame().screen.AllNamed("Hero");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->texture, render->ShapeTexture(MeshShape::Sphere));
    EXPECT_FLOAT_EQ(items[1]->color.a, 0.3f);
}

TEST_F(RenderSystemTest, CullingMaskAndRenderTextureCamera) {
    Camera& main = MakeCamera("Main");
    main.SetCullingMask(~LayerNames::MaskOf(9));
    Camera& preview = MakeCamera("Preview", {100.0f, 0.0f, -5.0f});
    auto texture = Texture::CreateRenderTarget(256, 256, "Preview");
    preview.SetTargetTexture(texture);
    preview.SetCullingMask(render->Layers().GetMask({"3DModelUI"}));
    GameObject& model = scene.CreateGameObject("Model");
    model.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    MakeSprite("Gun", {100.0f, 0.0f, 0.0f}, &model);
    MakeSprite("Ground", {0.0f, 0.0f, 0.0f});
    render->Layers().SetLayerRecursively(model, "3DModelUI");
    EXPECT_EQ(model.GetChild(0).Layer(), 9);
    // A raw image showing the texture, drawn by the canvas.
    auto drawer = render->AddOverlayDrawer([&](DrawList& list) { list.AddTexture(Rect(10, 10, 100, 100), texture).name = "RawImage"; });
    engine->RunFrames(1);

    const FrameData& f = render->LastFrame();
    // A sprite outside the view would still be recorded, so the null shows that the mask kept Gun
    // off the screen list, not its distance from Main. This search covers the screen only, as Gun
    // is present in the pass below.
    EXPECT_EQ(f.FindNamed("Gun"), nullptr);
    EXPECT_NE(f.FindNamed("Ground"), nullptr);
    const TargetPass* pass = f.PassInto(*texture);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->camera, "Preview");
    ASSERT_NE(pass->list.FindNamed("Gun"), nullptr);
    EXPECT_NEAR(pass->list.FindNamed("Gun")->rect.Center().x, 128.0f, 1e-3f) << "in the texture's pixels";
    EXPECT_EQ(pass->list.FindNamed("Ground"), nullptr);
    EXPECT_EQ(f.FindNamed("RawImage")->texture, texture);
    // An unknown layer name throws here, whereas an unknown sorting layer name is accepted.
    EXPECT_THROW(render->Layers().SetLayerRecursively(model, "NoSuchLayer"), ArgumentException);
}

// The drawing keeps each renderer's name and layer: a rename or a move to another layer shows in
// the next frame.
TEST_F(RenderSystemTest, ARenamedOrRelayeredObjectDrawsAsItIsNow) {
    Camera& main = MakeCamera("Main");
    main.SetCullingMask(~LayerNames::MaskOf(9));
    GameObject& crate = MakeSprite("Crate", {0.0f, 0.0f, 0.0f}).GetGameObject();
    engine->RunFrames(1);
    EXPECT_EQ(Item("Crate").layer, 0);

    crate.SetName("Barrel");
    engine->RunFrames(1);
    EXPECT_EQ(render->LastFrame().FindNamed("Crate"), nullptr);
    EXPECT_TRUE(Item("Barrel").visible);

    crate.SetLayer(9);
    engine->RunFrames(1);
    EXPECT_EQ(render->LastFrame().FindNamed("Barrel"), nullptr) << "off the camera's mask";
    crate.SetLayer(3);
    engine->RunFrames(1);
    EXPECT_EQ(Item("Barrel").layer, 3);
}

// Base cameras draw in order of depth, not of creation: FirstBase at -1 precedes SecondBase at 1
// though it was made later. System draws straight after FirstBase, whose stack it is in, and
// LooseOverlay draws nothing because no stack holds it.
TEST_F(RenderSystemTest, CameraStackDrawsBasesByDepthEachFollowedByItsOverlays) {
    Camera& second = MakeCamera("SecondBase");
    second.SetDepth(1.0f);
    Camera& first = MakeCamera("FirstBase");
    first.SetDepth(-1.0f);
    Camera& system = MakeCamera("System");
    Camera& loose = MakeCamera("LooseOverlay");
    system.SetRenderType(CameraRenderType::Overlay);
    loose.SetRenderType(CameraRenderType::Overlay);
    first.StackAppend(system);
    // Each camera sees its own layer only.
    const std::pair<Camera*, int> layers[] = {{&first, 10}, {&second, 11}, {&system, 12}, {&loose, 13}};
    for (auto [cam, layer] : layers) {
        cam->SetCullingMask(LayerNames::MaskOf(layer));
        auto& r = MakeSprite(cam->GetGameObject().Name() + "Thing", {0.0f, 0.0f, 0.0f});
        r.GetGameObject().SetLayer(layer);
    }
    std::vector<std::string> drawn;
    // Drawers tied to a stacked camera run right after that camera, the others after all cameras.
    // Within each group the lower order goes first, and equal orders keep the order in which they
    // were added.
    auto a = render->AddOverlayDrawer([&](DrawList&) { drawn.push_back("canvas"); }, 0);
    auto b = render->AddOverlayDrawer([&](DrawList&) { drawn.push_back("system canvas"); }, 0, &system);
    auto c = render->AddOverlayDrawer([&](DrawList& l) { l.AddQuad(Rect(0, 0, 1, 1), glm::vec4(1.0f)).name = "early"; }, -5);
    auto d = render->AddOverlayDrawer([&](DrawList& l) { l.AddQuad(Rect(0, 0, 1, 1), glm::vec4(1.0f)).name = "mark"; }, 0, &system);
    engine->RunFrames(1);
    std::vector<std::string> names = Names(render->LastFrame().screen);
    // The first base camera's clear colour clears the screen; the second clears with a quad.
    EXPECT_EQ(names, (std::vector<std::string>{"FirstBaseThing", "SystemThing", "mark", "SecondBase", "SecondBaseThing", "early"}));
    EXPECT_EQ(drawn, (std::vector<std::string>{"system canvas", "canvas"}));
    EXPECT_EQ(render->LastFrame().clearColor, first.BackgroundColor());

    // Taking the overlay out of the stack: it no longer draws, its canvas falls back to the top.
    first.StackRemove(system);
    drawn.clear();
    engine->RunFrames(1);
    names = Names(render->LastFrame().screen);
    EXPECT_EQ(std::count(names.begin(), names.end(), "SystemThing"), 0);
    // Both now run at the top with order 0, so canvas, which was added first, comes first.
    EXPECT_EQ(drawn, (std::vector<std::string>{"canvas", "system canvas"}));
}

TEST_F(RenderSystemTest, OverlayDrawersRunByOrderAndMayRemoveEachOtherWhileDrawing) {
    std::vector<int> calls;
    Disposable second;
    auto first = render->AddOverlayDrawer(
        [&](DrawList& list) {
            calls.push_back(1);
            second.Dispose();
            list.PushClip(Rect(0, 0, 10, 10));
        },
        1);
    second = render->AddOverlayDrawer([&](DrawList&) { calls.push_back(2); }, 2);
    Disposable later;
    auto zero = render->AddOverlayDrawer(
        [&](DrawList&) {
            calls.push_back(0);
            if (later.IsEmpty()) {
                later = render->AddOverlayDrawer([&](DrawList&) { calls.push_back(3); }, 3);
            }
        },
        0);
    engine->RunFrames(1);
    // Reading the last frame builds it and so runs the drawers, which is why this line has to
    // precede the check of calls.
    EXPECT_EQ(render->LastFrame().screen.ClipDepth(), 0u) << "a drawer's unbalanced clips are popped";
    EXPECT_EQ(calls, (std::vector<int>{0, 1})) << "removed one skipped, added one waits";
    calls.clear();
    engine->RunFrames(1);
    // Flush builds the pending frame without reading it; without this call the list would still be
    // empty in the next check.
    render->Flush();
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 3}));
    zero.Dispose();
    first.Dispose();
    later.Dispose();
    calls.clear();
    engine->RunFrames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RenderSystemTest, DrawerThatThrowsIsLoggedAndTheFrameGoesOn) {
    // Both drawers have the default order, so the throwing one runs first. The text query builds
    // the frame, and only then can the error be in the log.
    auto bad = render->AddOverlayDrawer([](DrawList&) { throw std::runtime_error("boom"); });
    auto good = render->AddOverlayDrawer([](DrawList& l) { l.AddText(Rect(0, 0, 100, 40), "Still here", {}); });
    engine->RunFrames(1);
    EXPECT_TRUE(render->FindText("Still here").has_value());
    EXPECT_TRUE(sink->Contains(LogLevel::Error, "boom"));
}

// Text queries work on the recorded items with the markup stripped, so the tagged label is found
// as Play. FindText needs the whole text, which is why Pla fails, and FindTextContaining accepts a
// part. Hidden items are skipped, while Level 12 counts as visible though only a 50 by 50 corner
// of it lies inside the clip.
TEST_F(RenderSystemTest, HeadlessRecordsTextsForQueries) {
    auto drawer = render->AddOverlayDrawer([](DrawList& list) {
        TextStyle style;
        style.fontSize = 40.0f;
        list.AddText(Rect(100, 200, 300, 80), "<color=#FF0000>Play</color>", style).name = "PlayLabel";
        list.AddText(Rect(100, 100, 300, 80), "Hidden", style).visible = false;
        list.PushClip(Rect(0, 0, 50, 50));
        list.AddText(Rect(0, 0, 300, 80), "Level 12", style);
        list.PopClip();
    });
    engine->RunFrames(1);
    const FrameData& f = render->LastFrame();
    auto play = f.FindText("Play");
    ASSERT_TRUE(play.has_value());
    EXPECT_EQ(*play, Rect(100, 200, 300, 80));
    EXPECT_FALSE(f.FindText("Hidden").has_value());
    EXPECT_FALSE(f.FindText("Pla").has_value());
    EXPECT_TRUE(f.FindTextContaining("Level").has_value());
    EXPECT_TRUE(f.screen.FindText("Level 12")->clipped);
    EXPECT_EQ(f.screen.FindText("Level 12")->clip, Rect(0, 0, 50, 50));
    EXPECT_EQ(f.VisibleTexts(), (std::vector<std::string>{"Play", "Level 12"}));
}

// The level is kept within 0 and 6, so 9 becomes 6 and -3 becomes 0. The settings component passes
// its level on to the render system, where 4 is read back.
TEST_F(RenderSystemTest, QualityLevelIsClampedAndRecorded) {
    auto& settings = scene.CreateGameObject("Upscaler").AddComponent<UpscalerSettings>();
    settings.SetQualityLevel(4);
    EXPECT_EQ(render->QualityLevel(), 4);
    settings.SetQualityLevel(9);
    EXPECT_EQ(settings.QualityLevel(), 6);
    render->SetQualityLevel(-3);
    EXPECT_EQ(render->QualityLevel(), 0);
}

TEST_F(RenderSystemTest, HeadlessFramesAreBuiltOnlyWhenLookedAt) {
    int frames = 0;
    auto d = render->AddOverlayDrawer([&](DrawList&) { ++frames; });
    engine->RunFrames(3);
    EXPECT_EQ(frames, 0) << "nobody looked";
    // Frames are counted as the engine runs them, whether or not they are built.
    EXPECT_EQ(render->FrameCount(), 3);
    EXPECT_EQ(render->LastFrame().frame, 3) << "built from the frame that ran last";
    render->LastFrame();
    render->FindText("x");
    EXPECT_EQ(frames, 1) << "built once per frame";
    engine->RunFrames(1);
    render->Screenshot(std::string());
    EXPECT_EQ(frames, 2) << "a screenshot looks too";
    // Once detached, the render system no longer follows the engine, so the frame it already built
    // stays the last one and the drawer is not called again.
    render->Detach();
    engine->RunFrames(1);
    render->LastFrame();
    EXPECT_EQ(frames, 2);
}

} // namespace
} // namespace Platform::RenderTests
