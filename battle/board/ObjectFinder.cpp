#include "battle/board/ObjectFinder.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Veltrane::App::Scenes::Game {

namespace {

// Invariant lower case: only A-Z change, whatever the locale.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

} // namespace

const std::vector<Platform::Collider*>& ObjectFinder::FindObjects(const glm::vec3& position) {
    _found.clear();
    if (_physics == nullptr) {
        return _found;
    }
    const std::string name = Lower(_name);
    std::array<Platform::Collider*, MaxHits> hits{};
    const int count = _physics->OverlapSphere(position, _radius, _layerMask, hits);
    for (int i = 0; i < count; ++i) {
        Platform::Collider* collider = hits[static_cast<size_t>(i)];
        if (collider == nullptr || collider->IsDestroyed()) {
            continue;
        }
        // A unit's collider may sit on a part: the tag and the name are its root object's.
        Platform::GameObject& root = collider->GetGameObject().Root();
        if ((!_tag.empty() && !root.CompareTag(_tag)) || (!name.empty() && Lower(root.Name()).find(name) == std::string::npos)) {
            continue;
        }
        _found.push_back(collider);
    }
    return _found;
}

} // namespace Veltrane::App::Scenes::Game
