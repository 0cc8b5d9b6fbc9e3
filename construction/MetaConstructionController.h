/*
 * Holds the state of one construction and the queue of steps its view still has to show; AddStep
 * updates the first at once and leaves the second to a single loop at a time.
 */
#pragma once

#include "construction/ConstructionController.h"
#include "construction/ConstructionInfo.h"
#include "construction/MetaConstructionView.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"

namespace Veltrane::Meta {

class MetaConstructionController final : public ConstructionController<MetaConstructionView, MetaConstructionInfo> {
public:
    MG_TYPE_NAME(MetaConstructionController, "Veltrane.Meta");

    using ConstructionController::ConstructionController;

    void Construct() {}

    void AddStep(std::shared_ptr<ConstructionStep> step) override;
    // Starts the loop that shows the queued steps, unless one runs (it will reach the new step).
    void VisualizeSteps() override;
    void ApplyStep(const std::shared_ptr<ConstructionStep>& step) override;
    // True even when ConstructionInfo is null, so the result alone does not prove that there is
    // progress.
    bool TryGetConstructionInfo(std::shared_ptr<MetaConstructionInfo>& info) override {
        info = ConstructionInfo;
        return true;
    }

private:
    Platform::Task<> ShowQueuedSteps();

    Platform::Lifetime _life;
};

} // namespace Veltrane::Meta
