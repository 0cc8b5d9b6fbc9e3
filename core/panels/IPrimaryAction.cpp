#include "core/panels/IPrimaryAction.h"

#include <algorithm>

namespace Veltrane::Core {

namespace {

std::vector<IPrimaryAction*>& Registry() {
    static std::vector<IPrimaryAction*> live;
    return live;
}

} // namespace

IPrimaryAction::IPrimaryAction() { Registry().push_back(this); }

IPrimaryAction::IPrimaryAction(const IPrimaryAction&) { Registry().push_back(this); }

IPrimaryAction::~IPrimaryAction() {
    std::vector<IPrimaryAction*>& live = Registry();
    if (auto it = std::find(live.begin(), live.end(), this); it != live.end()) {
        *it = live.back();
        live.pop_back();
    }
}

const std::vector<IPrimaryAction*>& IPrimaryAction::Live() noexcept { return Registry(); }

} // namespace Veltrane::Core
