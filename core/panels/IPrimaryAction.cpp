#include "core/panels/IPrimaryAction.h"

#include "core/panels/Panel.h"
#include "platform/scene/Component.h"

namespace Veltrane::Core {

IPrimaryAction::IPrimaryAction() { Registry::Add(this); }

IPrimaryAction::IPrimaryAction(const IPrimaryAction&) { Registry::Add(this); }

IPrimaryAction::~IPrimaryAction() { Registry::Remove(this); }

const std::vector<IPrimaryAction*>& IPrimaryAction::Live() noexcept { return Registry::Live(); }

Platform::Component* IPrimaryAction::AsComponent() const {
    FindSelf();
    return _component;
}

const Panel* IPrimaryAction::AsPanel() const {
    FindSelf();
    return _panel;
}

void IPrimaryAction::FindSelf() const {
    // Asked only of a whole object (never from its constructor or destructor), whose type is final.
    if (_selfFound) {
        return;
    }
    _component = dynamic_cast<Platform::Component*>(const_cast<IPrimaryAction*>(this));
    _panel = dynamic_cast<const Panel*>(this);
    _selfFound = true;
}

} // namespace Veltrane::Core
