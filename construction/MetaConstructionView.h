#pragma once

#include "construction/ConstructionView.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Id.h"
#include "platform/di/Injector.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>

namespace Veltrane::Meta {

// Shows a construction: hidden while it waits its turn, rising through the dissolve material as
// its price is paid, plain once complete; above it the missing points, turned the way the meta
// camera looks.
class MetaConstructionView final : public ConstructionView, public Platform::IInjectable {
    MG_CLASS(MetaConstructionView, "Veltrane.Meta");

    void Construct(Platform::Id<"MetaCameraId", Platform::Ref<Platform::Camera>> metaCamera, Platform::TweenEngine& tweens);

    // Authored.
    std::shared_ptr<Platform::Material> _dissolveMaterial;
    Platform::Ref<Platform::MeshRenderer> _mesh;
    Platform::Ref<Platform::Text> _constructionPointsText;

    Platform::Task<> VisualizeStep(std::shared_ptr<ConstructionStep> step) override;

    void AddDissolveMaterial();
    void RemoveDissolveMaterial();
    void SetProgression(float value);
    void UpdateConstructionPoints();
    void LookAtCamera();

    int32_t CurrentFullness() const noexcept { return _currentFullness; }
    int32_t Price() const noexcept { return _price; }
    bool IsModelShown() const;
    bool IsTextShown() const;

private:
    void InitializeConstruction(const InitializeConstructionStep& step);
    void InitializeNextConstruction(const InitializeNextConstructionStep& step);
    Platform::Task<> Upgrade(const UpgradeConstructionStep& step);
    // The class of the same name is written Veltrane::Meta::CompleteConstructionStep in here.
    void CompleteConstructionStep(const ::Veltrane::Meta::CompleteConstructionStep& step);
    void ShowModel(bool shown);
    void ShowText(bool shown);
    Platform::Task<> LookAtCameraAsync();

    int32_t _currentFullness = 0;
    int32_t _targetFullness = 0;
    int32_t _price = 0;
    bool _isUpgradeVisualizing = false;
    Platform::Ref<Platform::Camera> _metaCamera;
    Platform::TweenEngine* _tweens = nullptr;
};

} // namespace Veltrane::Meta
