/*
 * Registers a command that marks a tutorial as done, through the loaded menu's tutorial manager
 * when there is one and otherwise directly in the saved tutorial data.
 */
#include "sandbox/MenuSandbox.h"

#include "flows/tutorial/TutorialManager.h"
#include "gamedata/TutorialData.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/di/SceneContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "sandbox/CoreSandbox.h"
#include "sandbox/SandboxArgs.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltrane::App {

void MenuSandbox::Register(std::function<Platform::Engine&()> engineOf, const AddCommand& addCommand) {
    // engineOf is copied into the command and called when it runs, so registering needs no engine
    // yet.
    addCommand("tutorial.record", [engineOf](const std::vector<std::string>& args) -> std::string {
        const std::string& name = Core::SandboxArgs::Arg(args, 0, "type");
        const std::optional<TutorialType> type = Platform::Enums::Parse<TutorialType>(name);
        // None is refused along with unknown names, since it stands for no tutorial.
        if (!type || *type == TutorialType::None) {
            throw Platform::ArgumentException("no such tutorial: " + name);
        }
        Platform::Scene menu = engineOf().Scenes().GetSceneByName("Menu");
        if (menu.IsValid() && menu.IsLoaded()) {
            if (auto* context = Platform::FindFirstComponentOfType<Platform::SceneContext>(menu, true)) {
                if (auto manager = context->GetContainer().TryResolve<TutorialManager>()) {
                    manager->Record(*type);
                    return "recorded " + name + " in the menu";
                }
            }
        }
        // Reached when the menu, its context or its manager is absent. The manager path returns
        // earlier, so only one of the two records the tutorial.
        Core::CoreSandbox::Require<TutorialData>()->SetComplete(*type);
        return "recorded " + name;
    });
}

} // namespace Veltrane::App
