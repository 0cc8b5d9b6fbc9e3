/*
 * Covers materials from the property store up to their effect on drawing. A Material keeps named
 * floats, vectors and colours, and a MaterialLibrary finds materials by path.
 * DrawList::ApplyMaterial turns well-known properties into fields of a draw item, depending on the
 * shader name. A renderer holds materials in slots, shared through pointers until GetMaterial or
 * GetMaterials puts copies of its own there. The tests change one holder and check which of the
 * others see it.
 */
#include "RenderTestSupport.h"

#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Platform::RenderTests {
namespace {

TEST(MaterialTest, PropertiesByKindAndUnsetDefaults) {
    Material m("Custom/Unit");
    m.SetFloat("_Amount", 0.3f);
    m.SetVector("_OffsetScale", {0.1f, 0.2f, 4.0f, 4.0f});
    m.SetColor("_AlbedoColor", {1.0f, 0.5f, 0.25f, 1.0f});
    EXPECT_FLOAT_EQ(m.GetFloat("_Amount"), 0.3f);
    // Looking up by id reaches the same entry as looking up by name.
    EXPECT_FLOAT_EQ(m.GetFloat(Material::PropertyId("_Amount")), 0.3f);
    EXPECT_EQ(m.GetVector("_OffsetScale"), glm::vec4(0.1f, 0.2f, 4.0f, 4.0f));
    EXPECT_EQ(m.GetColor("_AlbedoColor"), glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    // Kinds are separate: a float of that name is not a vector.
    EXPECT_FALSE(m.HasVector("_Amount"));
    EXPECT_EQ(m.GetVector("_Amount"), glm::vec4(0.0f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    // Color() is white here although _AlbedoColor is set, so it does not read that property. An
    // unset colour defaults to white, while unset floats and vectors read as zero.
    EXPECT_EQ(m.Color(), glm::vec4(1.0f));
    // Reading _Missing above did not create an entry; the list still has the one float that was
    // set.
    EXPECT_EQ(m.FloatNames(), std::vector<std::string>{"_Amount"});
}

TEST(MaterialTest, CopyIsIndependentWhileSharedPointersAreNot) {
    auto original = Material::Create("Custom/ScrollSync", "Road");
    original->SetVector("_ScrollOffset", {0.0f, 0.0f, 0.0f, 0.0f});
    // A second pointer to the same material, unlike the copy made on the next line, which has its
    // own properties.
    auto shared = original;
    auto copy = original->Copy();
    EXPECT_EQ(copy->Name(), "Road (Instance)");
    EXPECT_EQ(copy->ShaderName(), "Custom/ScrollSync");
    copy->SetVector("_ScrollOffset", {0.5f, 0.0f, 0.0f, 0.0f});
    // Written through shared after the copy was made, so original sees the multiplier and the copy
    // does not have it.
    shared->SetFloat("_ScrollMultiplier", 2.0f);
    EXPECT_EQ(original->GetVector("_ScrollOffset"), glm::vec4(0.0f));
    EXPECT_FLOAT_EQ(original->GetFloat("_ScrollMultiplier"), 2.0f);
    EXPECT_FALSE(copy->HasFloat("_ScrollMultiplier"));
    // Takes over the property values but not the name: original stays Road and does not become
    // Road (Instance).
    original->CopyPropertiesFrom(*copy);
    EXPECT_EQ(original->GetVector("_ScrollOffset"), glm::vec4(0.5f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(original->Name(), "Road");
}

TEST(MaterialTest, ShaderNameSubstringLookup) {
    Material a("UI/ScrollSyncTiled");
    Material b("UI/Default");
    EXPECT_TRUE(a.ShaderNameContains("ScrollSync"));
    EXPECT_FALSE(b.ShaderNameContains("ScrollSync"));
    // The match is case sensitive.
    EXPECT_FALSE(a.ShaderNameContains("scrollsync"));
}

TEST(MaterialTest, LibraryFindsByPathAndNamesWhatIsMissing) {
    MaterialLibrary lib;
    auto brush = Material::Create("Hidden/ScratchBrushErase");
    lib.Register("Materials/ScratchCard_DefaultBrush", brush);
    EXPECT_EQ(lib.Find("Materials/ScratchCard_DefaultBrush"), brush);
    EXPECT_EQ(lib.Find("Materials/Other"), nullptr);
    try {
        // Find answers a missing path with null, whereas Get throws and puts the path in the
        // message, so a failed lookup can be traced to its asset.
        lib.Get("Materials/Other");
        FAIL() << "expected KeyNotFoundException";
    } catch (const KeyNotFoundException& e) {
        EXPECT_NE(std::string(e.what()).find("Materials/Other"), std::string::npos);
    }
}

// What each well-known material property does to a drawing.
TEST(MaterialEffectTest, WellKnownPropertiesChangeTheDrawing) {
    // Items from one list are used in turn. Each reference returned by an Add call is finished
    // with before the next item is added, so nothing here relies on it surviving a later Add.
    DrawList list;
    auto tex = Texture::Create(4, 4);

    Material tint("Standard");
    tint.SetColor("_AlbedoColor", {1.0f, 0.0f, 0.0f, 1.0f});
    tint.SetColor("_Color", {0.0f, 1.0f, 0.0f, 1.0f});
    DrawItem& a = list.AddTexture(Rect(0, 0, 10, 10), tex, {0.5f, 0.5f, 0.5f, 1.0f});
    DrawList::ApplyMaterial(a, tint);
    // The material colour multiplies the item's own: 0.5 * 1 stays in red, and green and blue
    // become 0. Had _Color been used, the 0.5 would stand in green.
    EXPECT_EQ(a.color, glm::vec4(0.5f, 0.0f, 0.0f, 1.0f)) << "albedo wins over _Color";

    Material dissolve("Custom/Dissolve");
    // For this shader _Amount becomes the opacity, and clipAmount stays at 1.
    dissolve.SetFloat("_Amount", 0.25f);
    DrawItem& b = list.AddTexture(Rect(0, 0, 10, 10), tex);
    DrawList::ApplyMaterial(b, dissolve);
    EXPECT_FLOAT_EQ(b.color.a, 0.25f);
    EXPECT_FLOAT_EQ(b.clipAmount, 1.0f);

    Material clip("Custom/ClipDissolve");
    // The same property name acts differently under this shader: it goes to clipAmount and leaves
    // alpha at 1.
    clip.SetFloat("_Amount", 0.4f);
    DrawItem& c = list.AddTexture(Rect(0, 0, 10, 10), tex);
    DrawList::ApplyMaterial(c, clip);
    EXPECT_FLOAT_EQ(c.color.a, 1.0f);
    EXPECT_FLOAT_EQ(c.clipAmount, 0.4f);

    Material scroll("UI/ScrollSync");
    scroll.SetVector("_ScrollOffset", {0.25f, 0.5f, 0.0f, 0.0f});
    scroll.SetFloat("_ScrollMultiplier", 2.0f);
    DrawItem& d = list.AddTexture(Rect(0, 0, 10, 10), tex);
    DrawList::ApplyMaterial(d, scroll);
    // The offset is scaled by the multiplier, 0.25 * 2 and 0.5 * 2.
    EXPECT_EQ(d.uvOffset, glm::vec2(0.5f, 1.0f));

    Material spot("UI/EllipseMask");
    spot.SetColor("_Shade", {0.0f, 0.0f, 0.0f, 0.8f});
    spot.SetVector("_Center", {0.3f, 0.7f, 0.0f, 0.0f});
    spot.SetFloat("_Width", 0.2f);
    spot.SetFloat("_Height", 0.1f);
    spot.SetFloat("_Softness", 0.05f);
    DrawItem& e = list.AddQuad(Rect(0, 0, 540, 960), {1.0f, 1.0f, 1.0f, 0.5f});
    DrawList::ApplyMaterial(e, spot);
    EXPECT_EQ(e.kind, DrawKind::EllipseMask);
    // The shade multiplies the quad's colour, alpha included: 0.8 * 0.5 = 0.4.
    EXPECT_EQ(e.color, glm::vec4(0.0f, 0.0f, 0.0f, 0.4f));
    EXPECT_EQ(e.maskCenter, glm::vec2(0.3f, 0.7f));
    // _Width and _Height are taken as half sizes as they stand, without being halved.
    EXPECT_EQ(e.maskHalfSize, glm::vec2(0.2f, 0.1f));
}

class RendererMaterialTest : public RenderFixture {};

TEST_F(RendererMaterialTest, SharedMaterialIsSharedUntilAnInstanceIsAsked) {
    auto shared = Material::Create("Standard", "Body");
    shared->SetColor("_AlbedoColor", {1.0f, 1.0f, 1.0f, 1.0f});
    auto& r1 = scene.CreateGameObject("U1").AddComponent<MeshRenderer>();
    auto& r2 = scene.CreateGameObject("U2").AddComponent<MeshRenderer>();
    r1.SetSharedMaterial(shared);
    r2.SetSharedMaterial(shared);
    EXPECT_EQ(r1.SharedMaterial(), r2.SharedMaterial());

    // The first call copies the shared material and puts the copy into the slot; later calls
    // return that same copy. Changes made through own therefore stay away from shared and from r2.
    auto own = r1.GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(r1.GetMaterial(), own) << "one instance per slot";
    EXPECT_TRUE(r1.IsInstanceMaterial(0));
    own->SetColor("_AlbedoColor", {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(shared->GetColor("_AlbedoColor"), glm::vec4(1.0f));
    EXPECT_EQ(r2.SharedMaterial(), shared);

    // Assigning a material makes it the renderer's without a copy.
    r2.SetMaterial(own);
    EXPECT_EQ(r2.SharedMaterial(), own);
    // Both renderers now point to one material, so a change to it shows on both. The instance flag
    // stays false for r2 because the copy was made by r1.
    EXPECT_FALSE(r2.IsInstanceMaterial(0));
}

TEST_F(RendererMaterialTest, MaterialArraySwapAndInstances) {
    auto dissolve = Material::Create("Custom/Dissolve", "Dissolve");
    auto normal = Material::Create("Standard", "Wall");
    auto& r = scene.CreateGameObject("Wall").AddComponent<MeshRenderer>();
    r.SetSharedMaterial(normal);
    // Dissolve first (shared), then a copy of the current material.
    r.SetSharedMaterials({dissolve, r.SharedMaterial()->Copy()});
    // The argument list was built before the slots were replaced, so SharedMaterial() still
    // returned Wall there and its copy went into the second slot.
    ASSERT_EQ(r.MaterialCount(), 2u);
    EXPECT_EQ(r.SharedMaterials()[0], dissolve);
    EXPECT_EQ(r.SharedMaterials()[1]->Name(), "Wall (Instance)");
    auto all = r.GetMaterials();
    // The first slot held dissolve itself, so asking for the materials had to copy it; changing
    // the result leaves the shared dissolve alone.
    EXPECT_NE(all[0], dissolve);
    EXPECT_EQ(r.SharedMaterials()[1], all[1]) << "the instances take the slots";
    EXPECT_TRUE(r.IsInstanceMaterial(0));
    EXPECT_TRUE(r.IsInstanceMaterial(1));
    // The single getter stands for slot 0 and reuses the instance that GetMaterials made.
    EXPECT_EQ(r.GetMaterial(), all[0]);
}

} // namespace
} // namespace Platform::RenderTests
