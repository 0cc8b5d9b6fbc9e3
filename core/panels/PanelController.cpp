#include "core/panels/PanelController.h"

#include "core/panels/Window.h"
#include "platform/async/WhenAll.h"

namespace Veltrane::Core {

Platform::Task<Panel*> PanelController::LoadPanelRequest(Platform::AssetReference, Platform::Transform*, PanelRequest) {
    co_return nullptr;
}

Platform::Task<> PanelController::HideAllWindows() {
    // A snapshot: a hide that ends at once unregisters its window while the others are started.
    std::vector<Platform::Ref<Panel>> windows;
    for (const auto& entry : Panels) {
        if (dynamic_cast<Window*>(entry.Get()) != nullptr) {
            windows.push_back(entry);
        }
    }
    std::vector<Platform::Task<>> hides;
    for (const auto& entry : windows) {
        if (Panel* window = entry.Get()) {
            hides.push_back(window->HideAsync());
        }
    }
    if (!hides.empty()) {
        co_await Platform::WhenAll(hides);
    }
}

} // namespace Veltrane::Core
