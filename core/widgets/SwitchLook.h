#pragma once

#include "core/widgets/Switch.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Veltrane::Core {

// How a switch reads at a glance: its knob at the right on a green track when on, at the left on
// a grey one when off. It follows the switch's state every frame, so a state forced before the
// switch was shown reads right too.
class SwitchLook final : public Platform::Component {
public:
    MG_TYPE_NAME(SwitchLook, "Veltrane.Core");

    // Authored.
    Platform::Ref<Switch> _switch;
    Platform::Ref<Platform::Image> _track;
    Platform::Ref<Platform::RectTransform> _knob;
    Platform::Color _onColor;
    Platform::Color _offColor;
    // The knob's x at each end.
    float _offX = 0.0f;
    float _onX = 0.0f;

protected:
    void LateUpdate() override;
};

} // namespace Veltrane::Core
