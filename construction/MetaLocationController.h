#pragma once

#include "construction/BuildButton.h"
#include "construction/LocationController.h"
#include "construction/MetaConstructionController.h"
#include "construction/MetaConstructionView.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Injector.h"

namespace Veltrane::Meta {

class MetaLocationController final : public LocationController<MetaConstructionView, MetaConstructionController, MetaConstructionInfo>,
                                     public Platform::IInjectable {
    MG_CLASS(MetaLocationController, "Veltrane.Meta");

    void Construct(Platform::Container& diContainer, std::shared_ptr<::Veltrane::Meta::LocationsData> locationsData);

    // Every view must have its progress entry and setting, and every setting its view: a
    // location that does not fit its config throws InvalidOperationException naming the gap.
    void Initialize(const std::vector<std::shared_ptr<MetaConstructionInfo>>& constructionInfos,
                    const LocationConfig& locationConfig) override;
    void InitializeConstruction(MetaConstructionView& view, const std::shared_ptr<MetaConstructionInfo>& info,
                                const Settings::ConstructionSettings& settings) override;
    // Arrivals of the button's objects build; new points set the button up again.
    void AddBuildButton(BuildButton& buildButton);
    void Build() override;
    bool TryCompleteConstruction() override;
    bool TryUpgradeConstruction() override;
    void OnConstructionComplete(bool isLocationComplete) override;
    Platform::Task<> OnLocationComplete() override;
    // Hands the button the current construction and what it still needs, less what is on its way.
    void SetupSpawners();

    BuildButton* Button() const { return _buildButton.Get(); }

private:
    Platform::Task<> CompleteAsync(bool isLocationComplete);

    Platform::Ref<BuildButton> _buildButton;
    int32_t _lastPoints = 0;
};

} // namespace Veltrane::Meta
