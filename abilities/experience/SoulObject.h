#pragma once

#include "abilities/experience/ExperienceSteps.h"
#include "platform/async/CancellationToken.h"
#include "platform/di/ComponentPool.h"
#include "platform/scene/Component.h"

#include <optional>

namespace Platform {
class GameObject;
}

namespace Veltrane::App::Abilities {

// The soul a kill releases; it flies to the experience bar with a trail that shows a moment after
// the launch.
class SoulObject final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(SoulObject, "Veltrane.App.Abilities");

    void PreInitialize(SkinType skinType, UnitType unitType);
    void Initialize(const SoulInfo& info);
    void Dispose();

    // Authored.
    Platform::GameObject* _trail = nullptr;

    SoulInfo TileInfo;
    bool IsVisualizing = false;

private:
    void OnDestroy() override { Dispose(); }

    float _baseScale = 1.0f;
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
};

// The souls of one unit look.
class StackObjectsPool final : public Platform::ComponentPool<SoulObject> {
public:
    MG_TYPE_NAME(StackObjectsPool, "Veltrane.App.Abilities");
};

} // namespace Veltrane::App::Abilities
