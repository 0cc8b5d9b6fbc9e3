#pragma once

#include "core/panels/Panel.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/io/AssetReference.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::Core {

// The base of panel registries. Panels are made by the container that made the registry.
//
// C++ has no virtual member templates: LoadPanel<TPanel> is a template over the virtual
// LoadPanelRequest, which receives the requested class's name and a finder of its component.
class PanelController : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(PanelController, "Veltrane.Core");

    // Registered panels in registration order (entries read as gone once their panel is).
    std::vector<Platform::Ref<Panel>> Panels;
    Platform::Container* DiContainer = nullptr;

    virtual ~PanelController() = default;

    void Construct(Platform::Container& diContainer) { DiContainer = &diContainer; }

    void Initialize() override = 0;
    void Dispose() override = 0;

    // Completes at once with no panel.
    template <class TPanel>
    Platform::Task<TPanel*> LoadPanel() {
        co_return nullptr;
    }
    // A new panel of class TPanel from the template `obj` under `root` (null: a root of the
    // active scene). The base registry completes at once with none.
    template <class TPanel>
    Platform::Task<TPanel*> LoadPanel(Platform::AssetReference obj, Platform::Transform* root) {
        Panel* panel = co_await LoadPanelRequest(std::move(obj), root, PanelRequest::For<TPanel>());
        co_return static_cast<TPanel*>(panel);
    }

    // Unregisters and destroys a registered panel and releases its load.
    virtual void UnloadPanel(Panel& panel) = 0;
    // Hides every registered plain window (Window or a subclass; typed windows and screens stay),
    // in registration order, and completes when all those hides have.
    virtual Platform::Task<> HideAllWindows();

protected:
    struct PanelRequest {
        std::string_view name;
        Panel* (*find)(Platform::GameObject& root);

        template <class TPanel>
        static PanelRequest For() {
            return {Platform::TypeName<TPanel>(), [](Platform::GameObject& root) -> Panel* { return root.GetComponent<TPanel>(); }};
        }
    };

    virtual Platform::Task<Panel*> LoadPanelRequest(Platform::AssetReference obj, Platform::Transform* root, PanelRequest request);
};

} // namespace Veltrane::Core
