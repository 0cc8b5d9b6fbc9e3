/*
 * Tests the table that maps layer names to indices 0 to 31 and the bit masks built from it, where
 * layer n is bit n. Each test makes its own LayerNames, so names set in one do not reach another.
 */
#include "platform/base/Exceptions.h"
#include "platform/scene/LayerNames.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

TEST(LayerNames, BuiltInNamesMapBothWays) {
    LayerNames layers;
    const struct {
        const char* name;
        int index;
    } table[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}, {"Enemy", 8}, {"3DModelUI", 9}};
    for (const auto& row : table) {
        EXPECT_EQ(layers.NameToLayer(row.name), row.index) << row.name;
        EXPECT_EQ(layers.LayerToName(row.index), row.name) << row.index;
    }
    EXPECT_EQ(layers.NameToLayer("Nope"), -1);
    EXPECT_EQ(layers.NameToLayer(""), -1);
    // Index 3 is valid but unnamed, and gives the same empty string as the out-of-range -1 and 32.
    EXPECT_EQ(layers.LayerToName(3), "");
    EXPECT_EQ(layers.LayerToName(-1), "");
    EXPECT_EQ(layers.LayerToName(32), "");
}

TEST(LayerNames, RegisteringRenamingAndClearing) {
    LayerNames layers;
    layers.SetName(12, "Bullets");
    EXPECT_EQ(layers.NameToLayer("Bullets"), 12);
    EXPECT_NE(layers.EveryNamedLayer() & LayerNames::MaskOf(12), 0u);

    // A layer has one name: setting a new one makes the old one unknown.
    layers.SetName(12, "Shots");
    EXPECT_EQ(layers.NameToLayer("Bullets"), -1);
    EXPECT_EQ(layers.NameToLayer("Shots"), 12);

    // An empty name clears the layer, which also drops its bit from EveryNamedLayer.
    layers.SetName(12, "");
    EXPECT_EQ(layers.NameToLayer("Shots"), -1);
    EXPECT_EQ(layers.EveryNamedLayer() & LayerNames::MaskOf(12), 0u);

    // Renaming a layer to its own name is fine; taking another layer's name is not.
    layers.SetName(8, "Enemy");
    // A name belongs to one layer at most, so lookups by name stay unambiguous.
    EXPECT_THROW(layers.SetName(13, "Enemy"), ArgumentException);
    EXPECT_THROW(layers.SetName(32, "Far"), ArgumentOutOfRangeException);
    EXPECT_THROW(layers.SetName(-1, "Below"), ArgumentOutOfRangeException);
}

TEST(LayerNames, MasksFromNames) {
    LayerNames layers;
    EXPECT_EQ(layers.GetMask({"Enemy"}), 1u << 8);
    // Bits 0, 8 and 9: 1 + 256 + 512 = 769.
    EXPECT_EQ(layers.GetMask({"Default", "Enemy", "3DModelUI"}), (1u << 0) | (1u << 8) | (1u << 9));
    // An unknown name adds nothing (and is logged).
    EXPECT_EQ(layers.GetMask({"Enemy", "Missing"}), 1u << 8);
    EXPECT_EQ(layers.GetMask({}), 0u);
}

TEST(LayerNames, EveryNamedLayerAndDefaultMask) {
    LayerNames layers;
    uint32_t expected = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5) | (1u << 8) | (1u << 9);
    EXPECT_EQ(layers.EveryNamedLayer(), expected);
    // 31 is the highest layer, the top bit of the 32-bit mask, hence the unsigned shifts.
    layers.SetName(31, "Top");
    EXPECT_EQ(layers.EveryNamedLayer(), expected | (1u << 31));

    EXPECT_FALSE(LayerNames::Contains(LayerNames::DefaultRaycastLayers, LayerNames::IgnoreRaycastLayer));
    // Layers 3 and 31 are included although this mask does not depend on names; only the ignore
    // layer was left out above.
    for (int layer : {0, 1, 3, 8, 31}) {
        EXPECT_TRUE(LayerNames::Contains(LayerNames::DefaultRaycastLayers, layer)) << layer;
    }
    // An index outside the range yields an empty mask, where a plain shift by 40 or -3 would be
    // undefined.
    EXPECT_EQ(LayerNames::MaskOf(40), 0u);
    EXPECT_EQ(LayerNames::MaskOf(-3), 0u);
}
