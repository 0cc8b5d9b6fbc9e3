#include "core/panels/IPrimaryAction.h"

#include "core/panels/LiveRegistry.h"

namespace Veltrane::Core {

IPrimaryAction::IPrimaryAction() { LiveRegistry<IPrimaryAction>::Add(this); }

IPrimaryAction::IPrimaryAction(const IPrimaryAction&) { LiveRegistry<IPrimaryAction>::Add(this); }

IPrimaryAction::~IPrimaryAction() { LiveRegistry<IPrimaryAction>::Remove(this); }

const std::vector<IPrimaryAction*>& IPrimaryAction::Live() noexcept { return LiveRegistry<IPrimaryAction>::Live(); }

} // namespace Veltrane::Core
