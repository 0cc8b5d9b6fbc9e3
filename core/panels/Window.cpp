#include "core/panels/Window.h"

#include "core/panels/LiveRegistry.h"

namespace Veltrane::Core {

WindowFamily::WindowFamily() { LiveRegistry<WindowFamily>::Add(this); }

WindowFamily::~WindowFamily() { LiveRegistry<WindowFamily>::Remove(this); }

const std::vector<WindowFamily*>& WindowFamily::Live() noexcept { return LiveRegistry<WindowFamily>::Live(); }

} // namespace Veltrane::Core
