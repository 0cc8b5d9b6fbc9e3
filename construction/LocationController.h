#pragma once

#include "construction/ConstructionSteps.h"
#include "construction/ConstructionType.h"
#include "construction/LocationConfig.h"
#include "construction/LocationsData.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Container.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::Meta {

// A location's scene object: one construction controller per construction view; it turns point
// arrivals into steps and a shown completion into the next construction or the location's end.
template <class TView, class TController, class TInfo>
class LocationController : public Platform::Component {
public:
    // Authored: the location's construction views.
    std::vector<Platform::Ref<TView>> _constructionViews;

    std::shared_ptr<TController> CurrentConstructionController;
    // None until the first controller is added.
    std::optional<std::map<ConstructionType, std::shared_ptr<TController>>> ConstructionControllers;

    Platform::Observable<Platform::Unit> LocationCompleted() const { return _locationCompleted.AsObservable(); }

    virtual void Initialize(const std::vector<std::shared_ptr<TInfo>>& constructionInfos, const LocationConfig& locationConfig) = 0;
    virtual void AddStep(ConstructionType constructionType, std::shared_ptr<ConstructionStep> step) {
        if (!ConstructionControllers) {
            return;
        }
        auto found = ConstructionControllers->find(constructionType);
        if (found != ConstructionControllers->end()) {
            found->second->AddStep(std::move(step));
        }
    }
    virtual void InitializeConstruction(TView& view, const std::shared_ptr<TInfo>& info,
                                        const Settings::ConstructionSettings& settings) = 0;
    virtual void Build() = 0;
    virtual bool TryCompleteConstruction() = 0;
    virtual bool TryUpgradeConstruction() = 0;
    virtual void OnConstructionComplete(bool isLocationComplete) = 0;
    virtual Platform::Task<> OnLocationComplete() = 0;
    // Ends the button's and the steps' subscriptions (also when the object goes).
    virtual void Dispose() { Disposable.End(); }

protected:
    void OnDestroy() override { Dispose(); }

    Platform::Container* DiContainer = nullptr;
    std::shared_ptr<::Veltrane::Meta::LocationsData> LocationsData;
    Platform::Subject<Platform::Unit> _locationCompleted;
    // The subscriptions of the button and the steps.
    Platform::Lifetime Disposable;
};

} // namespace Veltrane::Meta
