/*
 * Checks the search for components in a scene's object tree, and the loading and unloading of a
 * scene by name. SetUp builds a small tree in which each marker carries its own label, so a search
 * result reads as a list of words that shows both what was found and in which order. Loads and
 * unloads are tasks, so the world has to run frames before their outcome is read.
 */
#include "core/startup/SceneExtensions.h"
#include "core/startup/SceneTools.h"

#include "platform/scene/GameObject.h"
#include "tests/core/support/CoreTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veltrane::Core;

namespace {

class Marker : public Platform::Component {
public:
    std::string label;
};

struct SceneUtilities : ::testing::Test {
    CoreTests::World world;
    Platform::Scene scene;
    void SetUp() override {
        scene = world.Scenes().CreateScene("S");
        auto& a = scene.CreateGameObject("A");
        a.AddComponent<Marker>().label = "a";
        auto& hidden = a.CreateChild("Hidden");
        hidden.AddComponent<Marker>().label = "under inactive";
        hidden.SetActive(false);
        // Deep itself is never switched off. It counts as inactive just because its parent is, so
        // it shows whether a search skips the whole branch or merely the inactive object.
        hidden.CreateChild("Deep").AddComponent<Marker>().label = "deep";
        a.CreateChild("Visible").AddComponent<Marker>().label = "visible";
        scene.CreateGameObject("B").AddComponent<Marker>().label = "b";
    }
    static std::vector<std::string> Labels(const Platform::Scene& s, bool includeInactive) {
        std::vector<std::string> labels;
        for (Marker* m : SceneExtensions::FindComponentsOfType<Marker>(s, includeInactive)) labels.push_back(m->label);
        return labels;
    }
};

TEST_F(SceneUtilities, SearchesWalkRootsInOrderAndSkipInactiveBranchesUnlessAsked) {
    EXPECT_EQ(Labels(scene, false), (std::vector<std::string>{"a", "visible", "b"}));
    // The walk goes down before it goes on: a, then Hidden with Deep below it, then Visible, and
    // the second root B last.
    EXPECT_EQ(Labels(scene, true), (std::vector<std::string>{"a", "under inactive", "deep", "visible", "b"}));
    // A default-constructed scene is a valid argument: the searches give an empty list or nullptr.
    EXPECT_TRUE(Labels(Platform::Scene(), true).empty());
    EXPECT_EQ(SceneExtensions::FindFirstComponentOfType<Marker>(Platform::Scene(), true), nullptr);
    auto* deep = SceneExtensions::FindFirstComponentOfType<Marker>(
        scene, [](const Marker& m) { return m.label == "deep"; }, true);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(SceneExtensions::FindFirstComponentOfType<Marker>(
                  scene, [](const Marker& m) { return m.label == "deep"; }, false),
              nullptr);
}

TEST_F(SceneUtilities, LoadSceneFindsAComponentOnAnInactiveObjectAndCanMakeTheSceneActive) {
    world.Scenes().Register("WithHidden", [](Platform::Scene s) {
        auto& o = s.CreateGameObject("Off");
        // The one marker in the scene sits on an inactive object, so the load has to search
        // inactive objects too, or it would have no component to return.
        o.SetActive(false);
        o.AddComponent<Marker>().label = "found";
    });
    auto load = SceneTools::LoadScene<Marker>(world.Scenes(), "WithHidden", true);
    world.Run(2);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(load.Result()->label, "found");
    EXPECT_EQ(world.Scenes().GetActiveScene().Name(), "WithHidden");

    auto unload = SceneTools::UnloadScene(world.Scenes(), world.Scenes().GetSceneByName("WithHidden"), Platform::AssetLoader::TryCurrent());
    world.Run(2);
    EXPECT_TRUE(unload.IsCompletedSuccessfully());
    EXPECT_FALSE(world.Scenes().GetSceneByName("WithHidden").IsValid());
}

} // namespace
