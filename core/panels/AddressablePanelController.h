#pragma once

#include "core/panels/AssetReferenceExtensions.h"
#include "core/panels/PanelController.h"
#include "core/panels/Window.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/io/AssetLoader.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace Veltrane::Core {

// A class of panel as IsAnyWindowShown's exceptions name it.
struct PanelClass {
    std::string name;
    std::function<bool(const Panel&)> matches;

    // The class T, its subclasses and, for an interface, its implementations.
    template <class T>
    static PanelClass Of() {
        return {std::string(Platform::TypeName<T>()), [](const Panel& panel) { return dynamic_cast<const T*>(&panel) != nullptr; }};
    }
    // The generic window, WindowOf<TResult>: windows of every result type.
    static PanelClass AnyWindow() {
        return {"WindowOf", [](const Panel& panel) { return dynamic_cast<const WindowFamily*>(&panel) != nullptr; }};
    }
};

// The registry that makes panels from templates on demand: it loads a template through the
// asset loader, has its container make and inject the panel under a given parent, keeps the
// panel with its load, finds panels by class, tells whether one is fully shown, and unloads a
// panel (destroys it and releases its load) as soon as it has hidden. Every load makes a new
// panel; features that keep one ask TryGetPanel first.
//
// Registries are scoped by scene container: the start scene has one, each module binds its own.
class AddressablePanelController final : public PanelController {
public:
    MG_TYPE_NAME(AddressablePanelController, "Veltrane.Core");
    using InjectBase = PanelController;

    AddressablePanelController();

    // The loader the panels' templates come from (the run's; none in a run without assets).
    void Construct(Platform::AssetLoader* assets) { _assets = assets; }
    ~AddressablePanelController() override;

    void Initialize() override {}
    // Panels still registered are destroyed and the loads they hold given back, so that none
    // stays after the container has gone (wherever its root is).
    void Dispose() override;

    // The first registered panel that is a TPanel (the class or a subclass).
    template <class TPanel>
    bool TryGetPanel(TPanel*& panel) const {
        for (const auto& entry : Panels) {
            if (auto* found = dynamic_cast<TPanel*>(entry.Get())) {
                panel = found;
                return true;
            }
        }
        panel = nullptr;
        return false;
    }

    void UnloadPanel(Panel& panel) override;

    // Whether a registered panel that is not of an excepted class is fully shown (Showing). Every
    // registered panel counts, screens as well as windows.
    bool IsAnyWindowShown(std::span<const PanelClass> exceptions = {}) const;

    // The class name of every panel registered and of every panel unloaded.
    Platform::Observable<std::string> OnAddPanel() const { return _onAddPanel.AsObservable(); }
    Platform::Observable<std::string> OnRemovePanel() const { return _onRemovePanel.AsObservable(); }

    // The load behind a registered panel (tests, the exit report).
    const Platform::AssetHandle* HandleOf(const Panel& panel) const;

protected:
    Platform::Task<Panel*> LoadPanelRequest(Platform::AssetReference obj, Platform::Transform* root, PanelRequest request) override;

private:
    static Platform::Task<Panel*> Load(Platform::WeakRef<AddressablePanelController> self, Platform::AssetLoader& assets,
                                       Platform::AssetReference obj, Platform::Ref<Platform::Transform> root, bool hasRoot,
                                       PanelRequest request);
    static bool IsWindowFamily(const Panel& panel);
    static bool IsException(const Panel& panel, std::span<const PanelClass> exceptions);

    struct Entry {
        Platform::AssetHandle handle;
        Platform::Disposable onHide;
    };
    Platform::AssetLoader* _assets = nullptr;
    std::map<const Panel*, Entry> _operationHandles;
    Platform::Subject<std::string> _onAddPanel;
    Platform::Subject<std::string> _onRemovePanel;
    // Ended first in the destructor: loads that finish later find the registry gone.
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core
