#include "core/panels/IPrimaryAction.h"

namespace Veltrane::Core {

IPrimaryAction::IPrimaryAction() { Registry::Add(this); }

IPrimaryAction::IPrimaryAction(const IPrimaryAction&) { Registry::Add(this); }

IPrimaryAction::~IPrimaryAction() { Registry::Remove(this); }

const std::vector<IPrimaryAction*>& IPrimaryAction::Live() noexcept { return Registry::Live(); }

} // namespace Veltrane::Core
