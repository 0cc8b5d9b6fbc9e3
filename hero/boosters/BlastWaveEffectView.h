#pragma once

#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Veltrane::App::Scenes::Game {

// The blast wave rolling up the board; units are thrown when its root passes them.
class BlastWaveEffectView : public Platform::Component {
public:
    MG_TYPE_NAME(BlastWaveEffectView, "Veltrane.App.Scenes.Game");

    bool IsActive() const { return GetGameObject().ActiveInHierarchy(); }
    // The moving front; the object itself when none is set.
    Platform::Transform& Root() const {
        Platform::Transform* root = _root.Get();
        return root != nullptr ? *root : GetTransform();
    }
    void SetRoot(Platform::Transform* root) { _root = root; }

private:
    Platform::Ref<Platform::Transform> _root;
};

} // namespace Veltrane::App::Scenes::Game
