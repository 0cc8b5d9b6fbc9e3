#include "core/app/ModuleScreen.h"

#include "core/ui/UiKit.h"
#include "platform/scene/Scene.h"

namespace Veltrane::Core {

void ModuleScreen::EndOnClick(std::function<void()> end) {
    if (Platform::Button* button = _endButton.Get()) {
        button->OnClick().Subscribe(std::move(end)).AddTo(Lifetime());
    }
}

Platform::GameObject& ModuleScreen::NewCanvas(Platform::Scene scene, std::string name) {
    Platform::GameObject& root = scene.CreateGameObject(std::move(name));
    root.AddComponent<Platform::RectTransform>();
    UiKit::MakeCanvas(root, 0);
    return root;
}

} // namespace Veltrane::Core
