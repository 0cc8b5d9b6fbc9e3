#pragma once

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Veltrane::Core {

class RefilingServant;

// A place a fly-in starts from (a reward item of a win panel, a shop item). Implemented by
// scene components of the screens; it registers itself for one fly-in at a time.
class IRefillingSpawnPositionInfo {
public:
    virtual ~IRefillingSpawnPositionInfo() = default;

    virtual const std::string& SpawnerName() const = 0;
    // The particles start from the origin (pivot) of this rectangle.
    virtual Platform::RectTransform* SpawnRectTransform() const = 0;
    // When set, DestroyedObject goes once the fly-in from here has ended.
    virtual bool DestroyOnFinished() const = 0;
    virtual Platform::GameObject* DestroyedObject() const = 0;
    virtual RefilingServant* GetRefilingServant() const = 0;
    // Registers with the servant (AddRefillSpawnerPosition).
    virtual void AddToRefilingServant() = 0;
};

} // namespace Veltrane::Core
