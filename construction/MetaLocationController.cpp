/*
 * Runs the building of one location: pairs each construction view with its progress and config,
 * then turns arrivals at the build button into steps for the current construction's controller. An
 * arrival goes through Build to an upgrade step and, when one is valid, a completion step. Once
 * the view has shown the completion, the next construction becomes current or the end of the
 * location is announced. LocationsData is the shared state behind this, so Construct comes first,
 * then Initialize, then AddBuildButton.
 */
#include "construction/MetaLocationController.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"

#include <algorithm>

namespace Veltrane::Meta {

namespace {

// Gives the name of an enum value, or its number when it has no name, so an error message can
// still identify it.
template <class E>
std::string TextOf(E value) {
    return std::string(Platform::Enums::TextOf(value).value_or(std::to_string(static_cast<int>(value))));
}

} // namespace

void MetaLocationController::Construct(Platform::Container& diContainer, std::shared_ptr<::Veltrane::Meta::LocationsData> locationsData) {
    DiContainer = &diContainer;
    LocationsData = std::move(locationsData);
}

void MetaLocationController::Initialize(const std::vector<std::shared_ptr<MetaConstructionInfo>>& constructionInfos,
                                        const LocationConfig& locationConfig) {
    const std::string location = TextOf(locationConfig.LocationType);
    // Each configured construction is checked for a view before the first controller is made.
    for (const auto& settings : locationConfig.ConstructionSettings) {
        const bool shown = std::any_of(_constructionViews.begin(), _constructionViews.end(),
                                       [&](const auto& view) { return view && view->ConstructionType() == settings.ConstructionType; });
        if (!shown) {
            throw Platform::InvalidOperationException("The location " + location + " has no view of " + TextOf(settings.ConstructionType));
        }
    }
    for (const auto& ref : _constructionViews) {
        MetaConstructionView* view = ref.Get();
        if (view == nullptr) {
            throw Platform::InvalidOperationException("The location " + location + " lists a construction view that is gone");
        }
        std::shared_ptr<MetaConstructionInfo> info;
        for (const auto& entry : constructionInfos) {
            if (entry && entry->ConstructionType == view->ConstructionType()) {
                info = entry;
                break;
            }
        }
        const Settings::ConstructionSettings* settings = locationConfig.FindSettings(view->ConstructionType());
        if (!info || settings == nullptr) {
            throw Platform::InvalidOperationException("The location " + location + " has a view of " + TextOf(view->ConstructionType()) +
                                                      (settings == nullptr ? " that is not configured" : " without progress"));
        }
        InitializeConstruction(*view, info, *settings);
    }
}

void MetaLocationController::InitializeConstruction(MetaConstructionView& view, const std::shared_ptr<MetaConstructionInfo>& info,
                                                    const Settings::ConstructionSettings& settings) {
    auto controller = std::make_shared<MetaConstructionController>(&view, info, settings);
    if (DiContainer != nullptr) {
        // Injection precedes the first step, because adding that step already starts the display
        // loop.
        DiContainer->Inject(*controller);
    }
    if (!ConstructionControllers) {
        ConstructionControllers.emplace();
    }
    (*ConstructionControllers)[info->ConstructionType] = controller;
    controller->AddStep(InitializeConstructionStep::CreateStep(*info, settings, LocationsData));
    // Compared by type. When CurrentConstruction is null, no controller is picked here, and Build
    // does nothing while none is set.
    if (LocationsData->CurrentConstruction && info->ConstructionType == LocationsData->CurrentConstruction->ConstructionType) {
        CurrentConstructionController = controller;
    }
}

void MetaLocationController::AddBuildButton(BuildButton& buildButton) {
    _buildButton = Platform::Ref<BuildButton>(&buildButton);
    buildButton.MoveFinished().Subscribe(Disposable, [this](Platform::Unit) { Build(); });
    // Stored before subscribing, so a notification that repeats the present value does not count
    // as a rise. Later, points going from 3 to 2 to 5 set the button up once, at the 5.
    _lastPoints = LocationsData->BuildingPoints.Value();
    // Points awarded while the scene runs are sent too, not only after a completion.
    LocationsData->BuildingPoints.Subscribe(Disposable, [this](int32_t points) {
        const bool rose = points > _lastPoints;
        _lastPoints = points;
        if (rose) {
            SetupSpawners();
        }
    });
    // Covers points that were already held when the button was added.
    SetupSpawners();
}

// IsComplete turns true when the completion step is added, not when it has been shown, so objects
// arriving during that display build nothing. The upgrade goes first so that the completion check
// sees its result, and the controller's queue shows the two in that order.
void MetaLocationController::Build() {
    if (!CurrentConstructionController || CurrentConstructionController->IsComplete) {
        return;
    }
    TryUpgradeConstruction();
    TryCompleteConstruction();
}

// Needs CurrentConstructionController to be set, which Build checks beforehand; an invalid step is
// dropped without reaching the queue.
bool MetaLocationController::TryUpgradeConstruction() {
    auto step = UpgradeConstructionStep::CreateStep(*LocationsData);
    if (!step->IsValid()) {
        return false;
    }
    CurrentConstructionController->AddStep(step);
    return true;
}

bool MetaLocationController::TryCompleteConstruction() {
    auto step = CompleteConstructionStep::CreateStep(*LocationsData);
    if (!step->IsValid()) {
        return false;
    }
    // Watched before it is queued: a completion shown at once is not missed.
    auto seen = std::make_shared<bool>(false);
    // The callback belongs to the step's own property, so a strong pointer would let the step keep
    // itself alive.
    std::weak_ptr<::Veltrane::Meta::CompleteConstructionStep> weak = step;
    step->Visualizing.Subscribe(Disposable, [this, seen, weak](const ConstructionStep::Source&) {
        // The first notification is only noted. The next one, sent when the view sets Visualizing
        // to null, means the completion was shown.
        if (!*seen) {
            *seen = true;
            return;
        }
        if (auto shown = weak.lock()) {
            OnConstructionComplete(shown->IsLocationCompeted);
        }
    });
    CurrentConstructionController->AddStep(step);
    return true;
}

void MetaLocationController::OnConstructionComplete(bool isLocationComplete) { StartTask(CompleteAsync(isLocationComplete)); }

Platform::Task<> MetaLocationController::CompleteAsync(bool isLocationComplete) {
    Platform::LogService::Status("Construction Complete");
    if (isLocationComplete) {
        co_await OnLocationComplete();
        co_return;
    }
    // By now CurrentConstruction has to name the construction that follows; its type finds the
    // controller made during Initialize.
    const auto& current = LocationsData->CurrentConstruction;
    if (!current || !ConstructionControllers) {
        co_return;
    }
    auto found = ConstructionControllers->find(current->ConstructionType);
    if (found == ConstructionControllers->end()) {
        Platform::Log::Error("The next construction " + TextOf(current->ConstructionType) + " has no view");
        co_return;
    }
    CurrentConstructionController = found->second;
    CurrentConstructionController->AddStep(InitializeNextConstructionStep::CreateStep(
        *CurrentConstructionController->ConstructionInfo, CurrentConstructionController->ConstructionSettings, LocationsData));
    SetupSpawners();
}

Platform::Task<> MetaLocationController::OnLocationComplete() {
    Platform::LogService::Status("Location Complete");
    _locationCompleted.OnNext(Platform::Unit{});
    co_return;
}

// Price 10, fullness 4, 9 points and 2 objects in flight give min(6, 9) - 2 = 4 more objects; with
// 1 point it is 1 - 2 = -1, raised to 0. Objects in flight are subtracted because they build only
// on arrival and are not in the fullness yet. Without points or an open construction the button is
// left as it is.
void MetaLocationController::SetupSpawners() {
    BuildButton* button = _buildButton.Get();
    if (button == nullptr || LocationsData->BuildingPoints.Value() <= 0 || !CurrentConstructionController ||
        CurrentConstructionController->IsComplete || !CurrentConstructionController->ConstructionInfo) {
        return;
    }
    const MetaConstructionController& current = *CurrentConstructionController;
    const int32_t missing = current.ConstructionSettings.Price - current.ConstructionInfo->Fullness;
    const int32_t count = std::min(missing, LocationsData->BuildingPoints.Value()) - button->InFlight();
    button->SetupSpawners(current.ConstructionView.Get(), std::max(0, count));
}

} // namespace Veltrane::Meta
