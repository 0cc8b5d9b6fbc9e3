#pragma once

#include "construction/ConstructionSettings.h"
#include "construction/ConstructionSteps.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/scene/Ref.h"

#include <deque>
#include <memory>

namespace Veltrane::Meta {

// The model of one construction: steps are applied to it as they are added and queued for its
// view, which shows them one at a time.
template <class TView, class TInfo>
class ConstructionController {
public:
    using Source = ConstructionStep::Source;

    ConstructionController(TView* constructionView, std::shared_ptr<TInfo> constructionInfo,
                           Settings::ConstructionSettings constructionSettings)
        : ConstructionSettings(constructionSettings), ConstructionView(constructionView), ConstructionInfo(std::move(constructionInfo)) {}
    ConstructionController(const ConstructionController&) = delete;
    ConstructionController& operator=(const ConstructionController&) = delete;
    virtual ~ConstructionController() = default;

    // Holds a source while a visualisation loop runs; none otherwise.
    Platform::ReactiveProperty<Source> Visualizing{nullptr};
    Settings::ConstructionSettings ConstructionSettings;
    Platform::Ref<TView> ConstructionView;
    std::shared_ptr<TInfo> ConstructionInfo;
    std::deque<std::shared_ptr<ConstructionStep>> ConstructionSteps;
    bool IsComplete = false;

    virtual void AddStep(std::shared_ptr<ConstructionStep> step) = 0;
    virtual void VisualizeSteps() = 0;
    virtual void ApplyStep(const std::shared_ptr<ConstructionStep>& step) = 0;
    virtual bool TryGetConstructionInfo(std::shared_ptr<TInfo>& info) = 0;
};

} // namespace Veltrane::Meta
