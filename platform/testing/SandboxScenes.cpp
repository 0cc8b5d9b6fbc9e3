#include "platform/testing/SandboxScenes.h"

#include "platform/testing/ScenarioRunner.h"

namespace Platform {

void RegisterSandboxScenes(ScenarioRunner&) {}

} // namespace Platform
