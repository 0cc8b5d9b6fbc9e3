#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Core {

// What the core's scenario scripts need besides the game itself: a test window, and debug
// commands that drive and check the system panels of the running start scene. Registered with
// the scenario runner only (through the two functions given), so a player never meets them.
//
// Commands (`debug <name> [args]` in a script); the expect ones fail the step when they do not hold:
//   core.watch_splash                       start noting the first module's start and the splash's hide
//   core.expect_splash_after_module N       the splash was up when the first module ran its context
//                                           and started hiding N frames later
//   core.open_test_window                   loads CoreTestWindow through the start scene's registry and
//                                           shows it, awaiting its result
//   core.expect_test_window RESULT STATE    the result it gave and the window's state at that moment
//   core.expect_registry EVENT...           what the registry published since the window was opened
//                                           ("add:CoreTestWindow", "remove:CoreTestWindow")
//   core.expect_panel / core.expect_no_panel  TryGetPanel<CoreTestWindow> finds one / none
//   core.spinner_show NAME, core.spinner_dispose NAME   a spinner handle by name
//   core.toast "TEXT"                       a toast
//   core.no_internet, core.ad_error         the no-internet window, the ad-error window (no retry)
//   core.set_music Enabled|Muted            AppData.Music
//   connectivity.simulate on|off            the connection service's simulated-offline switch
//   connectivity.expect_probes N            N connection probes ran since the last count
struct CoreSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static constexpr const char* TestWindowTemplate = "Tests/CoreTestWindow";
    static constexpr const char* TestWindowTitle = "Test window";

    static void Register(const AddCommand& addCommand);
    // Its test scenes: "PlantedWindow", the test window standing on a canvas of its own with no
    // primary action (a window the bot cannot answer).
    using AddScene = std::function<void(std::string name, std::function<void(Platform::Scene)> builder)>;
    static void RegisterScenes(const AddScene& addScene);
    // The container of the running start scene; throws until its context has run.
    static Platform::Container& StartContainer();
    // What the start container binds as T; throws (failing the step) when nothing is.
    template <class T>
    static std::shared_ptr<T> Require() {
        auto found = StartContainer().TryResolve<T>();
        if (!found) {
            throw Platform::InvalidOperationException("nothing bound as " + std::string(Platform::TypeName<T>()));
        }
        return found;
    }
    // A command's argument; throws (failing the step) naming `what` when it is missing.
    static const std::string& Arg(const std::vector<std::string>& args, size_t index, const char* what);
};

} // namespace Veltrane::Core
