#pragma once

#include "core/flyin/BaseRefillingAttractor.h"
#include "platform/anim/Tween.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>

namespace Veltrane::Meta {

// The build button as the target of the awarded points' fly-in. It only animates: the button's
// counter follows the building points themselves.
class BuildButtonAttractor final : public Core::BaseRefillingAttractor {
public:
    MG_TYPE_NAME(BuildButtonAttractor, "Veltrane.Meta");

    static constexpr const char* Name = "meta_build_button";

    // Authored: what pulses as an icon arrives (the button's counter).
    Platform::Ref<Platform::Transform> _pulse;

    std::string AttractorName() const override { return Name; }
    void Prepare(const std::shared_ptr<Core::RefillTransaction>& transaction) override;
    void OnParticleFinish(Core::BaseRefillingSpawner& spawner) override;
    void OnLastParticleFinish(Core::BaseRefillingSpawner& spawner) override;

    int Arrivals() const noexcept { return _arrivals; }

private:
    Platform::Tween _pulseTween;
    int _arrivals = 0;
};

} // namespace Veltrane::Meta
