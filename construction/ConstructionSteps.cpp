/*
 * Builds the steps that controllers apply and views show. The two initialising steps only take in
 * what they are given, while creating an upgrade or completion step changes LocationsData itself
 * and records the outcome in the step. Create those two only when the change is wanted, and check
 * IsValid before using the result.
 */
#include "construction/ConstructionSteps.h"

#include "construction/LocationsData.h"
#include "core/util/ClassExtension.h"

namespace Veltrane::Meta {

namespace {

// Spending raises Fullness in place on a shared object, so without this copy a waiting step would
// change to the later value.
std::shared_ptr<MetaConstructionInfo> Snapshot(const MetaConstructionInfo& info) {
    return std::make_shared<MetaConstructionInfo>(Core::ClassExtension::DeepClone(info));
}

} // namespace

std::shared_ptr<InitializeConstructionStep>
InitializeConstructionStep::CreateStep(const ::Veltrane::Meta::MetaConstructionInfo& info, const Settings::ConstructionSettings& settings,
                                       std::shared_ptr<::Veltrane::Meta::LocationsData> locationsData) {
    auto step = std::make_shared<InitializeConstructionStep>();
    step->MetaConstructionInfo = Snapshot(info);
    step->Price = settings.Price;
    step->LocationsData = std::move(locationsData);
    return step;
}

std::shared_ptr<InitializeNextConstructionStep>
InitializeNextConstructionStep::CreateStep(const ::Veltrane::Meta::MetaConstructionInfo& info,
                                           const Settings::ConstructionSettings& settings,
                                           std::shared_ptr<::Veltrane::Meta::LocationsData> locationsData) {
    auto step = std::make_shared<InitializeNextConstructionStep>();
    step->MetaConstructionInfo = Snapshot(info);
    step->Price = settings.Price;
    step->LocationsData = std::move(locationsData);
    return step;
}

std::shared_ptr<UpgradeConstructionStep> UpgradeConstructionStep::CreateStep(::Veltrane::Meta::LocationsData& locationsData) {
    auto step = std::make_shared<UpgradeConstructionStep>();
    // The spend comes first so that the snapshot includes it: with Fullness 4 and 3 points held,
    // the step carries 5 and 2 points remain.
    if (locationsData.TrySubtractLocationPoints(1) && locationsData.CurrentConstruction) {
        step->MetaConstructionInfo = Snapshot(*locationsData.CurrentConstruction);
    } else {
        step->_isValid = false;
    }
    return step;
}

std::shared_ptr<CompleteConstructionStep> CompleteConstructionStep::CreateStep(::Veltrane::Meta::LocationsData& locationsData) {
    auto step = std::make_shared<CompleteConstructionStep>();
    bool isLocationComplete = false;
    // On success LocationsData has already moved on, so CurrentConstruction no longer refers to
    // the finished construction.
    step->_isValid = locationsData.TryCompleteCurrentConstruction(isLocationComplete);
    step->IsLocationCompeted = isLocationComplete;
    return step;
}

} // namespace Veltrane::Meta
