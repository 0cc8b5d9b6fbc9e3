// The build button's flights and the section's writes (Release build):
//  - one frame with 200 point objects in flight (goal: under 0.2 ms a frame);
//  - a 10 s hold at 2 objects a frame on a construction that takes them all, LocationsData
//    bound to a framed data service: its writes per frame are reported (goal: at most 1).

#include "construction/BuildButton.h"
#include "construction/LocationsData.h"
#include "construction/MetaConstructionView.h"
#include "construction/MetaLocationController.h"
#include "core/data/DataServant.h"
#include "core/data/DataSettings.h"
#include "platform/anim/TweenEngine.h"
#include "platform/di/Container.h"
#include "platform/io/DataFolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

#include "tests/construction/TestViews.h"
#include "tests/core/support/RunWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Veltrane::Meta;
using ConstructionTests::CameraId;
using CoreUiTests::QuietRun;

// A camp of one construction that takes `price` points, its view, the button and a framed data
// service that keeps LocationsData.
struct Board {
    // Members are destroyed in reverse order of declaration, so the runtime, declared first,
    // outlives the scene, data and service that are made from it. The scene's initialiser already
    // calls into it, so it can't move below that line either.
    Platform::Runtime run{QuietRun()};
    Platform::Scene scene = run.GetEngine().Scenes().CreateScene("Meta");
    std::shared_ptr<MetaLocationsConfig> config = std::make_shared<MetaLocationsConfig>();
    std::shared_ptr<LocationsData> data = std::make_shared<LocationsData>();
    std::shared_ptr<Veltrane::Core::DataServant> servant;
    Platform::Container container;
    Platform::Camera* camera = nullptr;
    MetaLocationController* location = nullptr;
    MetaConstructionView* view = nullptr;
    BuildButton* button = nullptr;

    // Builds the camp in the order its parts need one another: camera, filled config, data, data
    // service, prefab, location with its view, and the button last, since it takes the camera and
    // the data. `price` is what the construction costs, `objPerFrame` how many objects a held
    // button launches in a frame, and `journeyTime` how long each one flies.
    Board(int32_t price, int32_t objPerFrame, float journeyTime) {
        Platform::GameObject& eye = scene.CreateGameObject("Camera");
        camera = &eye.AddComponent<Platform::Camera>();
        eye.GetTransform().SetPosition({0.0f, 8.0f, -10.0f});
        eye.GetTransform().LookAt(glm::vec3(0.0f));
        LocationConfig camp;
        camp.LocationType = LocationType::Location1;
        camp.Location = "Bench";
        camp.ConstructionSettings = {{ConstructionType::Construction1, price}};
        config->_locationConfigs = {camp};
        // The config has to hold its camp by now, because the current location dereferenced
        // further down comes from this data.
        data->Construct(config, run.GetRandom());
        auto settings = std::make_shared<Veltrane::Core::DataSettings>();
        settings->dataDirectory = run.Data().Root() / "datas";
        // The service starts with no modules and is given LocationsData through AddSection just
        // below. It gets the engine and the input here, which the service in data_save.cpp does
        // without.
        servant =
            std::make_shared<Veltrane::Core::DataServant>(std::vector<std::shared_ptr<Veltrane::Core::DataModule>>{}, nullptr, settings,
                                                          Platform::IClock::Current(), nullptr, &run.GetEngine(), &run.GetInput());
        servant->AddSection(data);
        // The button finds its flying object by this name, so it must match `_spawnObject` below.
        // A bare mesh renderer keeps the flight itself the main cost.
        run.GetEngine().Prefabs().Register("Bench/Point", [](Platform::GameObject& root) { root.AddComponent<Platform::MeshRenderer>(); });

        Platform::GameObject& root = scene.CreateGameObject("Camp");
        location = &root.AddComponent<MetaLocationController>();
        Platform::GameObject& object = root.CreateChild("Construction1");
        object.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
        view = &ConstructionTests::MakeView(object, ConstructionType::Construction1, *camera, Platform::Material::Create("Dissolve Clip"));
        // The view is listed before Construct and Initialize run, so that both see the camp's one
        // construction.
        location->_constructionViews = {Platform::Ref<MetaConstructionView>(view)};
        location->Construct(container, data);
        location->Initialize(*data->CurrentLocation.Item2, camp);

        button = &scene.CreateGameObject("Build").AddComponent<BuildButton>();
        // The button's settings are filled in before Construct and Initialize. Hold is what lets a
        // single press go on launching frame after frame.
        button->_buttonType = Veltrane::Core::ButtonTypes::Hold;
        button->_spawnObject = "Bench/Point";
        button->_objPerFrame = objPerFrame;
        button->_journeyTime = journeyTime;
        button->Construct(CameraId{Platform::Ref<Platform::Camera>(camera)}, data, std::nullopt, run.GetEngine(),
                          Platform::TweenEngine::Current(), run.GetRandom());
        button->Initialize();
        // Two frames pass before any press, which keeps the first frames of the new objects out of
        // what the benchmarks count.
        run.RunFrames(2);
    }
    // Quit runs in the destructor's body, while the scene, the data and the service still exist.
    ~Board() { run.Quit(); }
    // Sends only the pointer down. Nothing here sends the matching up, so the button stays held
    // for as long as the board is run.
    void Press() {
        Platform::PointerEventData pointer;
        button->OnPointerDown(pointer);
    }
};

void BM_TwoHundredObjectsInFlight(benchmark::State& state) {
    // One frame may launch 200 objects and there are 200 points to spend, so the first frame after
    // the press sends them all. The journey of 1000 is long enough to keep them in the air while
    // frames are timed, and the price of 1000 can't be met by 200 points.
    Board board(1000, 200, 1000.0f);
    board.data->AddConstructionPoint(200);
    board.location->AddBuildButton(*board.button);
    board.Press();
    board.run.RunFrames(1);
    // Checked before the loop: with fewer objects in the air the timing would look good and mean
    // nothing.
    if (board.button->InFlight() != 200) {
        state.SkipWithError("not 200 in flight");
        return;
    }
    for (auto _ : state) {
        board.run.RunFrames(1);
    }
    state.counters["in_flight"] = board.button->InFlight();
}
BENCHMARK(BM_TwoHundredObjectsInFlight)->Unit(benchmark::kMillisecond);

void BM_TenSecondHoldWritesAtMostOncePerFrame(benchmark::State& state) {
    double writesPerFrame = 0.0;
    int32_t spent = 0;
    for (auto _ : state) {
        // The board is built and torn down inside the timed loop, so the time shown covers set-up
        // too; the counters are the result to read. The price of 5000 stays out of reach of the
        // 1300 points, so the construction can't fill up in the middle of the hold.
        Board board(5000, 2, 0.6f);
        board.data->AddConstructionPoint(1300);
        board.location->AddBuildButton(*board.button);
        // Counted from here, so that writes already made during set-up are left out.
        const size_t before = board.servant->WriteCount();
        board.Press();
        // Ten seconds at 60 frames each, and one second more. At 2 objects a frame that is at most
        // 1320 launches, just over the 1300 points given, so the supply lasts for nearly the whole
        // hold.
        const int frames = 600 + 60;
        board.run.RunFrames(frames);
        // An average over all 660 frames: 660 writes would give exactly 1, the limit of the goal.
        // A burst in one frame can hide behind quiet ones.
        writesPerFrame = static_cast<double>(board.servant->WriteCount() - before) / frames;
        // Reported to show that the hold really spent points; 0 also stands for having no current
        // construction.
        spent = board.data->CurrentConstruction ? board.data->CurrentConstruction->Fullness : 0;
    }
    state.counters["writes_per_frame"] = writesPerFrame;
    state.counters["points_spent"] = spent;
}
BENCHMARK(BM_TenSecondHoldWritesAtMostOncePerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
