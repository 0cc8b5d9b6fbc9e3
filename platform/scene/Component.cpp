/*
 * Holds the parts of a component that need the full GameObject and Lifecycle types: owner access,
 * enabling, destruction and the type name used in logs. State changes are handed to
 * Detail::Lifecycle, while the base Update and LateUpdate only set a flag that the engine's frame
 * loop reads.
 */
#include "platform/scene/Component.h"

#include "platform/base/Exceptions.h"
#include "platform/base/TypeName.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Platform {

Component::Component() = default;
Component::~Component() = default;

GameObject& Component::GetGameObject() const {
    if (!_owner) {
        throw InvalidOperationException("The component " + TypeName() +
                                        " is not attached to a GameObject yet (use Awake, not the constructor)");
    }
    return *_owner;
}

Transform& Component::TransformOfOwner() const { return GetGameObject().GetTransform(); }

void Component::SetEnabled(bool enabled) {
    // Setting the current value again returns early, so it triggers no structure change and no
    // refresh.
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    Detail::Lifecycle::StructureChanged();
    Detail::Lifecycle::RefreshComponent(*this);
}

void Component::Destroy() { Detail::Lifecycle::DestroyComponent(*this); }

// Not overridden: leave the frame list for good.
void Component::Update() { _noUpdate = true; }

// Engine::RunUpdates reads this flag right after the call and drops the list entry;
// Engine::Register checks it too, so enabling the component again does not bring the entry back.
void Component::LateUpdate() { _noLateUpdate = true; }

std::string Component::TypeName() const {
    std::string name = Demangle(typeid(*this).name());
    // Drop namespaces (not inside template arguments).
    int depth = 0;
    // Ends up just past the last "::" outside angle brackets. For "Platform::Foo<Bar::Baz>" it is
    // 10, giving "Foo<Bar::Baz>"; the inner "::" is seen at depth 1 and ignored.
    size_t cut = std::string::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        if (ch == '<') {
            ++depth;
        } else if (ch == '>') {
            --depth;
        } else if (depth == 0 && ch == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            cut = i + 2;
        }
    }
    return cut == std::string::npos ? name : name.substr(cut);
}

} // namespace Platform
