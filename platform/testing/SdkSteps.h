#pragma once

#include <string>

namespace Platform {

class SdkServices;
struct ScenarioExpectation;
struct ScenarioStep;

struct SdkStepResult {
    bool ok = true;
    std::string detail;
};

// The scenario steps that script the SDK stand-ins (`ad`, `store`, `alert`, `remote`; see
// README.md) and the `expect sdk CALL [arg=value...] [absent]` expectation on their records.
SdkStepResult RunSdkStep(SdkServices& sdk, const ScenarioStep& step, double frameStep);
SdkStepResult ExpectSdkCall(SdkServices& sdk, const ScenarioExpectation& expectation);

} // namespace Platform
