/*
 * Turns asset references into live panels and takes them down again. A load fetches the template,
 * has the container instantiate it, then files the panel twice: in Panels, which lookups walk, and
 * in _operationHandles, which maps the panel's address to its load handle and hide subscription.
 * The panel's own hide event leads to UnloadPanel, which undoes both records and destroys the
 * object; Dispose does the same for whatever is left. The weak reference carried by each load and
 * each hide callback lets them outlive the registry.
 */
#include "core/panels/AddressablePanelController.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/runtime/TemplateAsset.h"

#include <algorithm>

namespace Veltrane::Core {

AddressablePanelController::AddressablePanelController() = default;

AddressablePanelController::~AddressablePanelController() {
    _life.End();
    Dispose();
}

void AddressablePanelController::Dispose() {
    // Each entry ends its hide subscription; a panel still here goes with the registry, then its
    // load is given back. A panel made under a root that outlives the registry (the battle's
    // windows under the system panels root) would otherwise stay for ever once its hide, which
    // nobody hears any more, had ended.
    for (auto& [panel, entry] : _operationHandles) {
        entry.onHide.Dispose();
    }
    // The list is emptied before anything is destroyed, so code run by a destruction finds no
    // registered panel and can't change the vector being walked.
    std::vector<Platform::Ref<Panel>> left;
    left.swap(Panels);
    for (const Platform::Ref<Panel>& entry : left) {
        if (Panel* panel = entry.Get()) {
            panel->GetGameObject().Destroy();
        }
    }
    // With both containers empty, the destructor's call after an explicit Dispose finds nothing to
    // do.
    _operationHandles.clear();
}

Platform::Task<Panel*> AddressablePanelController::LoadPanelRequest(Platform::AssetReference obj, Platform::Transform* root,
                                                                    PanelRequest request) {
    // This method is no coroutine, so the exception reaches the caller at the call itself, not
    // through the task.
    if (_assets == nullptr) {
        throw Platform::InvalidOperationException("The panel registry has no asset loader: can't load " + obj.RuntimeKey);
    }
    // Whether a root was given is kept as a flag, because after the load a destroyed root and no
    // root at all would both read as an empty reference.
    return Load(_life.Weak(this), *_assets, std::move(obj), Platform::Ref<Platform::Transform>(root), root != nullptr, request);
}

Platform::Task<Panel*> AddressablePanelController::Load(Platform::WeakRef<AddressablePanelController> self, Platform::AssetLoader& assets,
                                                        Platform::AssetReference obj, Platform::Ref<Platform::Transform> root, bool hasRoot,
                                                        PanelRequest request) {
    // The load is given back by the handle wherever this ends without registering the panel.
    auto [asset, handle] = co_await AssetReferenceExtensions::LoadAssetReferenceWithHandle<Platform::TemplateAsset>(assets, obj);
    AddressablePanelController* registry = self.Get();
    if (registry == nullptr || registry->DiContainer == nullptr) {
        throw Platform::InvalidOperationException("The panel registry is gone: can't load " + obj.RuntimeKey);
    }
    if (!asset) {
        throw Platform::InvalidOperationException("'" + obj.RuntimeKey + "' is not a panel template");
    }
    if (hasRoot && !root.IsAlive()) {
        throw Platform::InvalidOperationException("The parent of " + obj.RuntimeKey + " was destroyed while it loaded");
    }
    Platform::GameObject* instance = &registry->DiContainer->InstantiateTemplate(asset->key, hasRoot ? &root->GetGameObject() : nullptr);
    Panel* panel = request.find(*instance);
    // Nothing is registered yet, so neither UnloadPanel nor Dispose would ever reach this
    // instance: it has to be destroyed here.
    if (panel == nullptr) {
        instance->Destroy();
        throw Platform::InvalidOperationException("The template '" + asset->key + "' has no root component " + std::string(request.name));
    }
    Entry entry;
    entry.onHide = panel->OnHide().Subscribe([self](Panel* hidden) {
        if (AddressablePanelController* owner = self.Get()) {
            owner->UnloadPanel(*hidden);
        }
    });
    instance->SetActive(false);
    panel->Initialize();
    registry->Panels.push_back(Platform::Ref<Panel>(panel));
    entry.handle = std::move(handle);
    registry->_operationHandles.emplace(panel, std::move(entry));
    // Published once both records are in place, so a subscriber can already find the panel through
    // TryGetPanel or HandleOf.
    registry->_onAddPanel.OnNext(std::string(request.name));
    co_return panel;
}

void AddressablePanelController::UnloadPanel(Panel& panel) {
    auto found = _operationHandles.find(&panel);
    // A panel that was never registered, or was already unloaded, throws here before anything is
    // touched.
    if (found == _operationHandles.end()) {
        throw Platform::KeyNotFoundException("The given key '" + panel.Type() + "' was not present in the dictionary.");
    }
    // Dropped first, so a hide raised during the teardown can't start a second unload.
    found->second.onHide.Dispose();
    panel.Dispose();
    // Copied now because the name is published after the panel is destroyed.
    const std::string name = panel.Type();
    {
        // Given back at the end of this block, once the panel's object is destroyed.
        Platform::AssetHandle handle = std::move(found->second.handle);
        _operationHandles.erase(found);
        // The sweep also drops references whose panels were destroyed elsewhere.
        Panels.erase(std::remove_if(Panels.begin(), Panels.end(),
                                    [&panel](const Platform::Ref<Panel>& entry) { return entry.Get() == &panel || !entry.IsAlive(); }),
                     Panels.end());
        panel.GetGameObject().Destroy();
    }
    _onRemovePanel.OnNext(name);
}

// The pointer leads into the map entry, so it holds only until that panel is unloaded or the
// registry disposed.
const Platform::AssetHandle* AddressablePanelController::HandleOf(const Panel& panel) const {
    auto found = _operationHandles.find(&panel);
    return found == _operationHandles.end() ? nullptr : &found->second.handle;
}

bool AddressablePanelController::IsWindowFamily(const Panel& panel) {
    Platform::Log::Debug(Platform::Format("{0}", panel.Type()));
    // Windows of any result type, and every other panel too: all registered panels count.
    return true;
}

bool AddressablePanelController::IsException(const Panel& panel, std::span<const PanelClass> exceptions) {
    return std::any_of(exceptions.begin(), exceptions.end(), [&panel](const PanelClass& c) { return c.matches(panel); });
}

// With a screen in Showing and a window still in Show, the answer is true; with the screen's class
// excepted it is false until the window's tween ends and it reaches Showing too.
bool AddressablePanelController::IsAnyWindowShown(std::span<const PanelClass> exceptions) const {
    for (const auto& entry : Panels) {
        const Panel* panel = entry.Get();
        if (panel != nullptr && IsWindowFamily(*panel) && !IsException(*panel, exceptions) &&
            panel->CurrentState() == PanelState::Showing) {
            return true;
        }
    }
    return false;
}

} // namespace Veltrane::Core
