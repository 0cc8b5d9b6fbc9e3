/*
 * Runs the construction views, their controllers and the build button in a headless engine, frame
 * by frame. Steps change the saved model as soon as they are added to a controller, while the view
 * catches up over later frames, so the tests read model and view separately. With a location in
 * place, a held button sends objects, their arrivals build the current construction, and the
 * location moves from one construction to the next until it reports its completion. Fixtures wire
 * by hand what a container would inject: Construct comes first, then Initialize.
 */
#include "construction/BuildButton.h"
#include "construction/ConstructionSteps.h"
#include "construction/LocationsData.h"
#include "construction/MetaConstructionController.h"
#include "construction/MetaConstructionView.h"
#include "construction/MetaLocationController.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/Random.h"
#include "platform/di/Container.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

#include "tests/construction/TestViews.h"
#include "tests/core/support/RunWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Veltrane::Meta;
using ConstructionTests::CameraId;
using CoreUiTests::QuietRun;

// A headless run with a camera, the locations L1 [A 5, B 3] and L2, and views built as the
// host's templates build them (model, label on a world canvas), injected by hand.
struct ViewsFixture : ::testing::Test {
    Platform::Runtime run{QuietRun()};
    Platform::Scene scene = run.GetEngine().Scenes().CreateScene("Meta");
    Platform::Camera* camera = nullptr;
    std::shared_ptr<MetaLocationsConfig> config = std::make_shared<MetaLocationsConfig>();
    std::shared_ptr<LocationsData> data = std::make_shared<LocationsData>();
    std::shared_ptr<Platform::Material> dissolve = Platform::Material::Create("Dissolve Clip", "Dissolve");

    ViewsFixture() {
        Platform::GameObject& eye = scene.CreateGameObject("Camera");
        camera = &eye.AddComponent<Platform::Camera>();
        eye.GetTransform().SetPosition({0.0f, 8.0f, -10.0f});
        eye.GetTransform().LookAt(glm::vec3(0.0f));
        LocationConfig l1;
        l1.LocationType = LocationType::Location1;
        l1.Location = "Test";
        l1.ConstructionSettings = {{ConstructionType::Construction1, 5}, {ConstructionType::Construction2, 3}};
        // L2 takes over L1's constructions and prices, so its list can be read by the same indexes
        // once L1 is finished.
        LocationConfig l2 = l1;
        l2.LocationType = LocationType::Location2;
        config->_locationConfigs = {l1, l2};
        data->Construct(config, run.GetRandom());
        data->SetCustomDefaultValues();
        data->ModuleLoaded();
        // LocationFixture gives this name to its button as the object to spawn; a bare renderer is
        // enough to fly.
        if (!run.GetEngine().Prefabs().IsRegistered("Test/Point")) {
            run.GetEngine().Prefabs().Register("Test/Point",
                                               [](Platform::GameObject& root) { root.AddComponent<Platform::MeshRenderer>(); });
        }
    }
    // Quit runs in the destructor's body, before this fixture's members are destroyed, so the
    // data, the config and the material still exist while the run shuts down.
    ~ViewsFixture() override { run.Quit(); }

    MetaConstructionView& View(ConstructionType type, glm::vec3 at = glm::vec3(0.0f), Platform::GameObject* parent = nullptr) {
        Platform::GameObject& object = parent ? parent->CreateChild("View") : scene.CreateGameObject("View");
        object.GetTransform().SetPosition(at);
        return ConstructionTests::MakeView(object, type, *camera, dissolve);
    }
    // Reads the location that is current at the time of the call: after L1 is finished, Info(0) is
    // the first construction of L2. SettingsOf stays with L1.
    std::shared_ptr<MetaConstructionInfo> Info(size_t index) { return data->CurrentLocation.Item2->at(index); }
    const Settings::ConstructionSettings& SettingsOf(size_t index) { return config->_locationConfigs[0].ConstructionSettings[index]; }
    std::string Label(const MetaConstructionView& view) { return view._constructionPointsText->GetText(); }
    void Frames(int n) { run.RunFrames(n); }
};

TEST_F(ViewsFixture, TheInitialStateOfCurrentFutureAndCompleteConstructions) {
    struct Case {
        const char* what;
        ConstructionType type;
        int32_t fullness;
        bool model;
        bool text;
        size_t materials;
        std::string label;
    };
    // A at 3 of 5 is current; B at 0 waits; then B complete while A is current.
    for (const Case& c : {Case{"current", ConstructionType::Construction1, 3, true, true, 2, "2"},
                          Case{"future", ConstructionType::Construction2, 0, false, false, 1, "3"},
                          Case{"complete", ConstructionType::Construction2, 3, true, false, 1, "0"}}) {
        const size_t index = c.type == ConstructionType::Construction1 ? 0 : 1;
        // Construction A stays the data's current one in all three cases; only the state of the
        // viewed one changes. The label is the price less the fullness: 5 - 3 = 2, 3 - 0 = 3 and 3
        // - 3 = 0. Only the current construction carries the dissolve material on top of its own.
        Info(0)->Fullness = 3;
        Info(index)->Fullness = c.fullness;
        MetaConstructionView& view = View(c.type);
        MetaConstructionController controller(&view, Info(index), SettingsOf(index));
        controller.AddStep(InitializeConstructionStep::CreateStep(*Info(index), SettingsOf(index), data));
        EXPECT_EQ(view.IsModelShown(), c.model) << c.what;
        EXPECT_EQ(view.IsTextShown(), c.text) << c.what;
        EXPECT_EQ(view._mesh->MaterialCount(), c.materials) << c.what;
        EXPECT_EQ(Label(view), c.label) << c.what;
        if (c.materials == 2) {
            EXPECT_EQ(view._mesh->SharedMaterials()[0], dissolve);
            // The amount is the paid share of the price, 3 / 5 = 0.6.
            EXPECT_NEAR(dissolve->GetFloat("_Amount"), 0.6f, 1e-5f) << "3 of 5";
        }
    }
}

TEST_F(ViewsFixture, UpgradesQueuedAtOnceShowOneAFrameAndTheCompletionLast) {
    MetaConstructionView& view = View(ConstructionType::Construction1);
    MetaConstructionController controller(&view, Info(0), SettingsOf(0));
    controller.AddStep(InitializeConstructionStep::CreateStep(*Info(0), SettingsOf(0), data));
    data->AddConstructionPoint(5);
    for (int i = 0; i < 3; ++i) {
        // Each step is created from the data as the previous one left it, and no frame runs in
        // between: the model goes from 0 to 3 while the view still shows 0.
        controller.AddStep(UpgradeConstructionStep::CreateStep(*data));
    }
    EXPECT_EQ(controller.ConstructionInfo->Fullness, 3) << "applied to the model at once";
    std::vector<int32_t> shown;
    // Three queued steps need three frames; the fourth shows that the value then stays at 3 and
    // gives the loop a frame to end.
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        shown.push_back(view.CurrentFullness());
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(Label(view), "2");
    EXPECT_FALSE(controller.Visualizing.Value()) << "the loop ended";

    // No point left: the step is invalid.
    data->BuildingPoints.SetValue(0);
    EXPECT_FALSE(UpgradeConstructionStep::CreateStep(*data)->IsValid());

    data->AddConstructionPoint(2);
    // The two points take the fullness from 3 to 5, the full price. The completion step is created
    // only after both upgrades were added, because its validity depends on the model being fully
    // paid, not on what the view shows.
    controller.AddStep(UpgradeConstructionStep::CreateStep(*data));
    controller.AddStep(UpgradeConstructionStep::CreateStep(*data));
    auto complete = CompleteConstructionStep::CreateStep(*data);
    ASSERT_TRUE(complete->IsValid());
    controller.AddStep(complete);
    // True before a frame has run: the controller is complete in the model while two upgrades and
    // the completion still wait to be shown.
    EXPECT_TRUE(controller.IsComplete);
    Frames(4);
    EXPECT_EQ(view.CurrentFullness(), 5);
    EXPECT_FALSE(view.IsTextShown());
    EXPECT_EQ(view._mesh->MaterialCount(), 1u) << "its own material only";
    EXPECT_FALSE(complete->Visualizing.Value());
}

struct LocationFixture : ViewsFixture {
    // The order of these members matters: the views are created as children of root, and the
    // button on buttonObject, by initializers that run from top to bottom.
    Platform::GameObject& root = scene.CreateGameObject("Location");
    MetaLocationController& location = root.AddComponent<MetaLocationController>();
    MetaConstructionView& a = View(ConstructionType::Construction1, {-2.0f, 0.0f, 0.0f}, &root);
    MetaConstructionView& b = View(ConstructionType::Construction2, {2.0f, 0.0f, 0.0f}, &root);
    Platform::GameObject& buttonObject = scene.CreateGameObject("Build");
    BuildButton& button = buttonObject.AddComponent<BuildButton>();
    std::vector<int> completions;

    Platform::Container container;

    LocationFixture() {
        location._constructionViews = {Platform::Ref<MetaConstructionView>(&a), Platform::Ref<MetaConstructionView>(&b)};
        location.Construct(container, data);
        location.Initialize(*data->CurrentLocation.Item2, config->_locationConfigs[0]);
        // With Hold, a single pointer-down keeps sending objects frame after frame until the
        // pointer goes up.
        button._buttonType = Veltrane::Core::ButtonTypes::Hold;
        button._spawnObject = "Test/Point";
        // Kept short so that the objects in flight land well within the 30 or 40 frames the tests
        // wait.
        button._journeyTime = 0.1f;
        button.Construct(CameraId{Platform::Ref<Platform::Camera>(camera)}, data, std::nullopt, run.GetEngine(),
                         Platform::TweenEngine::Current(), run.GetRandom());
        button.Initialize();
        // Records one entry per event, so a location that reported its end twice would show in the
        // size.
        location.LocationCompleted().Subscribe(location, [this](Platform::Unit) { completions.push_back(1); });
    }
    void Press() {
        Platform::PointerEventData pointer;
        button.OnPointerDown(pointer);
    }
    void Release() {
        Platform::PointerEventData pointer;
        button.OnPointerUp(pointer);
    }
};

struct SpawnCase {
    const char* what;
    int32_t points;
    int framesHeld;
    int32_t award;
    int32_t spawnAfterAward;
    int32_t counterAfterAward;
};

struct SpawnCounts : LocationFixture, ::testing::WithParamInterface<SpawnCase> {};

// A costs 5: the count is min(5 - fullness, points) less what flies; the counter is the points
// less what flies.
TEST_P(SpawnCounts, CountObjectsInFlightAndFollowAnAward) {
    const SpawnCase& c = GetParam();
    data->BuildingPoints.SetValue(c.points);
    location.AddBuildButton(button);
    EXPECT_EQ(button.SpawnCount(), std::min(5, c.points));
    Press();
    // One frame less than held, because the press itself sends the first object.
    Frames(c.framesHeld - 1);
    const int32_t sent = std::min(c.framesHeld, std::min(5, c.points));
    // None has landed yet. Objects in flight are not spent points: the model still holds them all,
    // and only the button's two counts leave them out.
    EXPECT_EQ(button.InFlight(), sent);
    EXPECT_EQ(button.ConstructionPointsCount(), c.points - sent);
    data->AddConstructionPoint(c.award);
    EXPECT_EQ(button.SpawnCount(), c.spawnAfterAward);
    EXPECT_EQ(button.ConstructionPointsCount(), c.counterAfterAward);
    Release();
    Frames(30);
    EXPECT_EQ(button.InFlight(), 0);
    // A stays below its price of 5 in each case, so Info(0) is still A and the points not yet
    // spent plus A's fullness must give the whole sum.
    EXPECT_EQ(data->BuildingPoints.Value() + Info(0)->Fullness, c.points + c.award) << "every point is spent or kept";
}

// First row: 2 points, both sent, then 10 awarded, so the count is min(5, 12) - 2 = 3 and the
// counter 12 - 2 = 10. Second row: 2 of 9 sent, then 4 awarded, so min(5, 13) - 2 = 3 and 13 - 2 =
// 11. Third row: nothing to send at first, and the awarded point raises both to 1.
INSTANTIATE_TEST_SUITE_P(Table, SpawnCounts,
                         ::testing::Values(SpawnCase{"points short, then enough", 2, 2, 10, 3, 10},
                                           SpawnCase{"enough from the start", 9, 2, 4, 3, 11}, SpawnCase{"none at first", 0, 1, 1, 1, 1}));

TEST_F(LocationFixture, ArrivalsBuildTheCurrentConstructionThenTheNextThenEndTheLocation) {
    int arrivals = 0;
    button.MoveFinished().Subscribe(button, [&](Platform::Unit) { ++arrivals; });
    // One point more than A costs: five arrivals finish A and the sixth has to land on B, whose
    // label then shows 3 - 1 = 2.
    data->AddConstructionPoint(6);
    location.AddBuildButton(button);
    Press();
    Frames(40);
    EXPECT_EQ(arrivals, 6);
    EXPECT_EQ(Info(0)->Fullness, 5);
    EXPECT_EQ(Info(1)->Fullness, 1);
    EXPECT_EQ(data->CurrentConstruction, Info(1)) << "the section moved on";
    ASSERT_EQ(location.CurrentConstructionController->ConstructionView.Get(), &b);
    EXPECT_TRUE(b.IsModelShown());
    EXPECT_EQ(Label(b), "2");
    EXPECT_TRUE(completions.empty());

    // The button is still held from the first press, so the new points are sent without another
    // one. They bring B from 1 to 3, its price, and end the location.
    data->AddConstructionPoint(2);
    Frames(40);
    EXPECT_EQ(completions.size(), 1u) << "published once, after the last completion was shown";
    EXPECT_TRUE(location.CurrentConstructionController->IsComplete) << "no next construction was started";
    EXPECT_EQ(data->CurrentLocation.Item1, LocationType::Location2);
    EXPECT_EQ(data->BuildingPoints.Value(), 0);
    // An arrival after the location ended does nothing.
    data->AddConstructionPoint(1);
    // Called directly, as an arrival would. The data has already moved on to L2, so Info(0) is
    // L2's first construction: the finished location must not spend the new point on it.
    location.Build();
    EXPECT_EQ(Info(0)->Fullness, 0);
    EXPECT_EQ(data->BuildingPoints.Value(), 1);
    Release();
}

TEST_F(LocationFixture, AViewWithoutItsSettingIsRefusedWithTheReason) {
    LocationConfig partial = config->_locationConfigs[0];
    // The saved constructions passed below are complete; only the setting for B is taken away, so
    // view b is left without a price.
    partial.ConstructionSettings.pop_back();
    Platform::GameObject& other = scene.CreateGameObject("Other");
    auto& second = other.AddComponent<MetaLocationController>();
    second._constructionViews = {Platform::Ref<MetaConstructionView>(&a), Platform::Ref<MetaConstructionView>(&b)};
    second.Construct(container, data);
    EXPECT_THROW(second.Initialize(*data->CurrentLocation.Item2, partial), Platform::InvalidOperationException);
    LocationConfig more = config->_locationConfigs[0];
    // The opposite mismatch: both views have their settings, and a third one, of type None,
    // belongs to neither.
    more.ConstructionSettings.push_back({ConstructionType::None, 4});
    EXPECT_THROW(second.Initialize(*data->CurrentLocation.Item2, more), Platform::InvalidOperationException);
}

TEST_F(ViewsFixture, DragsReportWorldDeltasBetweenPointerEvents) {
    // An orthographic camera without rotation maps screen x and y straight onto world x and y at
    // one scale, so the expected distances are pixels times unitsPerPixel.
    camera->SetOrthographic(true);
    camera->GetGameObject().GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->GetGameObject().GetTransform().SetRotation(Platform::Maths::Identity());
    MetaConstructionView& view = View(ConstructionType::Construction1);
    std::vector<std::pair<DragState, glm::vec2>> seen;
    view.DragObservable().Subscribe(
        view, [&](const std::pair<DragInfo, ConstructionView*>& drag) { seen.emplace_back(drag.first.State, drag.first.DragDistance); });
    Platform::PointerEventData pointer;
    pointer.pointerPressRaycast.camera = camera;
    const float unitsPerPixel = 1.0f / camera->PixelsPerUnitAt(0.0f);
    pointer.position = {100.0f, 100.0f};
    view.OnPointerDown(pointer);
    pointer.position = {110.0f, 100.0f};
    view.OnDrag(pointer);
    // Only y changes since the last event. The reported distance must be these 30 pixels alone, as
    // each drag is measured from the event before it, not from the press.
    pointer.position = {110.0f, 130.0f};
    view.OnDrag(pointer);
    view.OnPointerUp(pointer);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, DragState::Start);
    EXPECT_NEAR(seen[1].second.x, 10.0f * unitsPerPixel, 1e-4f);
    EXPECT_NEAR(seen[1].second.y, 0.0f, 1e-4f);
    EXPECT_NEAR(seen[2].second.y, 30.0f * unitsPerPixel, 1e-4f);
    EXPECT_EQ(seen[3].first, DragState::End);
    // Compared exactly: the end of a drag reports no movement at all, so a listener that adds up
    // the distances gets nothing extra from it.
    EXPECT_EQ(seen[3].second, glm::vec2(0.0f));
}

TEST_F(ViewsFixture, APressWhoseRayMissesTheGroundStartsAtTheOrigin) {
    Platform::GameObject& object = scene.CreateGameObject("Build");
    auto& canvas = object.AddComponent<Platform::Canvas>();
    (void)canvas;
    auto& button = object.CreateChild("Button").AddComponent<BuildButton>();
    button._spawnPosition = button.GetGameObject().GetComponent<Platform::RectTransform>();
    button.Construct(CameraId{Platform::Ref<Platform::Camera>(camera)}, data, std::nullopt, run.GetEngine(),
                     Platform::TweenEngine::Current(), run.GetRandom());
    // Looking up into the sky: the ground lies behind the ray.
    camera->GetGameObject().GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    // Almost straight up, but with 1 of z against 10 of y: a look direction parallel to the up
    // axis would leave the camera's roll undefined. No point of the ground is ahead of the ray,
    // and the result must be exactly the origin.
    camera->GetGameObject().GetTransform().LookAt(glm::vec3(0.0f, 15.0f, 1.0f));
    EXPECT_EQ(button.GetMouseWorldPosition(), glm::vec3(0.0f));
    // Looking down: the ground point under the screen point.
    camera->GetGameObject().GetTransform().SetPosition({0.0f, 8.0f, -10.0f});
    camera->GetGameObject().GetTransform().LookAt(glm::vec3(0.0f));
    // Only the height is checked, since x and z depend on where the button lies on the screen.
    EXPECT_NEAR(button.GetMouseWorldPosition().y, 0.0f, 1e-3f);
}

} // namespace
