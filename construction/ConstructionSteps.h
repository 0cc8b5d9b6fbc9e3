#pragma once

#include "construction/ConstructionInfo.h"
#include "construction/ConstructionSettings.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/reactive/ReactiveProperty.h"

#include <cstdint>
#include <memory>

namespace Veltrane::Meta {

class LocationsData;

// A change of a construction: applied to its controller's model at once, then shown by its view.
// Visualizing holds an unfinished source until the view has shown the step; then it is given
// true and the property holds none.
class ConstructionStep {
public:
    using Source = std::shared_ptr<Platform::TaskCompletionSource<bool>>;

    virtual ~ConstructionStep() = default;

    Platform::ReactiveProperty<Source> Visualizing{std::make_shared<Platform::TaskCompletionSource<bool>>()};
    virtual bool IsValid() const { return _isValid; }

protected:
    bool _isValid = true;
};

// The steps hold snapshots (deep copies): later changes of LocationsData leave a queued step as it was.
class InitializeConstructionStep final : public ConstructionStep {
public:
    std::shared_ptr<::Veltrane::Meta::MetaConstructionInfo> MetaConstructionInfo;
    int32_t Price = 0;
    std::shared_ptr<::Veltrane::Meta::LocationsData> LocationsData;

    static std::shared_ptr<InitializeConstructionStep> CreateStep(const ::Veltrane::Meta::MetaConstructionInfo& info,
                                                                  const Settings::ConstructionSettings& settings,
                                                                  std::shared_ptr<::Veltrane::Meta::LocationsData> locationsData);
};

class InitializeNextConstructionStep final : public ConstructionStep {
public:
    std::shared_ptr<::Veltrane::Meta::MetaConstructionInfo> MetaConstructionInfo;
    int32_t Price = 0;
    std::shared_ptr<::Veltrane::Meta::LocationsData> LocationsData;

    static std::shared_ptr<InitializeNextConstructionStep> CreateStep(const ::Veltrane::Meta::MetaConstructionInfo& info,
                                                                      const Settings::ConstructionSettings& settings,
                                                                      std::shared_ptr<::Veltrane::Meta::LocationsData> locationsData);
};

// One point spent: the current construction after the spend; invalid when no point was spent.
class UpgradeConstructionStep final : public ConstructionStep {
public:
    std::shared_ptr<::Veltrane::Meta::MetaConstructionInfo> MetaConstructionInfo;

    static std::shared_ptr<UpgradeConstructionStep> CreateStep(::Veltrane::Meta::LocationsData& locationsData);
};

// The current construction completed; invalid while its price is not paid.
class CompleteConstructionStep final : public ConstructionStep {
public:
    // (The design's spelling.) The completion also completed the location.
    bool IsLocationCompeted = false;

    static std::shared_ptr<CompleteConstructionStep> CreateStep(::Veltrane::Meta::LocationsData& locationsData);
};

} // namespace Veltrane::Meta
