#include "battle/board/ObjectFinder.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

#include <array>

namespace Veltrane::App::Scenes::Game {

const std::vector<Platform::Collider*>& ObjectFinder::FindObjects(const glm::vec3& position) {
    _found.clear();
    if (_physics == nullptr) {
        return _found;
    }
    std::array<Platform::Collider*, MaxHits> hits{};
    const int count = _physics->OverlapSphere(position, _radius, _layerMask, hits);
    for (int i = 0; i < count; ++i) {
        Platform::Collider* collider = hits[static_cast<size_t>(i)];
        if (collider == nullptr || collider->IsDestroyed()) {
            continue;
        }
        const Platform::GameObject& object = collider->GetGameObject();
        if ((!_tag.empty() && !object.CompareTag(_tag)) || (!_name.empty() && object.Name() != _name)) {
            continue;
        }
        _found.push_back(collider);
    }
    return _found;
}

} // namespace Veltrane::App::Scenes::Game
