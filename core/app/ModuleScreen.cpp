/*
 * Builds a module's canvas object and links its end button to the module's IModuleEnd.
 */
#include "core/app/ModuleScreen.h"

#include "core/widgets/UiKit.h"
#include "platform/scene/Scene.h"

namespace Veltrane::Core {

ModuleScreen& ModuleScreen::Create(Platform::Scene scene, std::string canvasName) {
    Platform::GameObject& root = scene.CreateGameObject(std::move(canvasName));
    root.AddComponent<Platform::RectTransform>();
    UiKit::MakeCanvas(root, 0);
    return root.AddComponent<ModuleScreen>();
}

void ModuleScreen::Construct(std::shared_ptr<IModuleEnd> moduleEnd) {
    // The button must be set before injection; without one nothing is subscribed. The handler
    // shares ownership of the module end.
    if (Platform::Button* button = _endButton.Get()) {
        button->OnClick().Subscribe(*this, [moduleEnd = std::move(moduleEnd)] { moduleEnd->EndModule(); });
    }
}

} // namespace Veltrane::Core
