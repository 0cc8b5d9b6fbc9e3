/*
 * Lets scenarios award building points on the running construction scene and check its state
 * through the host's one-line status. Each command finds the host afresh, so none of them holds a
 * pointer across a scene reload. An absent scene, refused points, a wrong value or an unknown
 * field all end in an exception.
 */
#include "sandbox/ConstructionSandbox.h"

#include "construction/host/MetaConstructionHost.h"
#include "construction/host/MetaConstructionInstaller.h"
#include "platform/base/Exceptions.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "sandbox/SandboxArgs.h"

#include <sstream>

namespace Veltrane::Meta {

namespace {

using Args = std::vector<std::string>;
using Core::SandboxArgs::Arg;
using Core::SandboxArgs::Int;

// The scene must be valid and loaded before it is searched; no engine, no such scene or no host in
// it all lead to the same exception, so callers need no null check.
MetaConstructionHost& Host() {
    Platform::Engine* engine = Platform::Engine::TryCurrent();
    Platform::Scene scene = engine != nullptr ? engine->Scenes().GetSceneByName(MetaConstructionInstaller::SceneName) : Platform::Scene();
    MetaConstructionHost* host =
        scene.IsValid() && scene.IsLoaded() ? Platform::FindFirstComponentOfType<MetaConstructionHost>(scene, true) : nullptr;
    if (host == nullptr) {
        throw Platform::InvalidOperationException("the MetaConstruction scene is not running");
    }
    return *host;
}

} // namespace

void ConstructionSandbox::Register(const AddCommand& addCommand) {
    addCommand("construction.points", [](const Args& args) -> std::string {
        if (!Host().AwardPoints(Int(args, 0, "points"))) {
            throw Platform::InvalidOperationException("the points were refused");
        }
        return Host().Status();
    });
    addCommand("construction.status", [](const Args&) -> std::string { return Host().Status(); });
    addCommand("construction.expect", [](const Args& args) -> std::string {
        const std::string& field = Arg(args, 0, "field");
        const std::string& expected = Arg(args, 1, "value");
        const std::string status = Host().Status();
        std::istringstream words(status);
        std::string key;
        std::string value;
        // The status is read as alternating names and values, so a value with a space in it would
        // shift the pairs after it. From "points 10 counter 2", the field "counter" yields "2".
        // Comparison is by text: "2" does not equal "02".
        while (words >> key >> value) {
            if (key == field) {
                if (value != expected) {
                    throw Platform::InvalidOperationException(field + " is " + value + ", not " + expected + " (" + status + ")");
                }
                return status;
            }
        }
        throw Platform::ArgumentException("no field " + field + " in: " + status);
    });
}

} // namespace Veltrane::Meta
