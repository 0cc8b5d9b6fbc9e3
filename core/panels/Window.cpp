/*
 * Windows join the process-wide live list when constructed and leave it when destroyed, shown or
 * not.
 */
#include "core/panels/Window.h"

namespace Veltrane::Core {

WindowFamily::WindowFamily() { Registry::Add(this); }

WindowFamily::~WindowFamily() { Registry::Remove(this); }

const std::vector<WindowFamily*>& WindowFamily::Live() noexcept { return Registry::Live(); }

} // namespace Veltrane::Core
