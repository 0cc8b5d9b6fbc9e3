#pragma once

#include "platform/anim/Animator.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

namespace Veltrane::Meta {

// The build button's look of its animator's "Pressed" state: a little larger while in it.
class PressedScale final : public Platform::Component {
public:
    MG_TYPE_NAME(PressedScale, "Veltrane.Meta");

    Platform::Ref<Platform::Animator> _animator;
    float _pressedScale = 1.08f;

protected:
    void LateUpdate() override {
        if (const Platform::Animator* animator = _animator.Get()) {
            GetTransform().SetLocalScale(glm::vec3(animator->IsInState("Pressed") ? _pressedScale : 1.0f));
        }
    }
};

} // namespace Veltrane::Meta
