#pragma once

#include <memory>
#include <vector>

#include "platform/di/Context.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace Platform {

// The dependency-injection context of a scene, as a component; a scene's context is the first
// one found in it (FindIn). It never runs by itself: whoever loads the scene completes its
// installer list and calls Run. Running puts the container on this scene, installs, injects every
// IInjectable component of the scene (unless turned off), then starts the container. Update and
// LateUpdate tick it; destroying the component (or the scene) disposes it. Dispose the context
// (Destroy) before unloading its scene when the disposables need the scene's objects.
class SceneContext : public Component {
public:
    SceneContext();

    Context& GetContext() { return _context; }
    Container& GetContainer() { return _context.GetContainer(); }

    // The context to fall back to (the start scene's, for a module scene).
    void SetParent(Context* parent) { _context.SetParent(parent); }
    void SetParent(SceneContext& parent) { _context.SetParent(&parent.GetContext()); }

    const std::vector<IInstaller*>& Installers() const { return _context.Installers(); }
    void SetInstallers(std::vector<IInstaller*> installers) { _context.SetInstallers(std::move(installers)); }
    void AddInstaller(IInstaller& installer) { _context.AddInstaller(installer); }
    void AddInstaller(std::shared_ptr<IInstaller> installer) { _context.AddInstaller(std::move(installer)); }

    void SetInjectSceneObjects(bool inject) { _injectSceneObjects = inject; }

    void Run();
    bool HasRun() const { return _context.HasRun(); }
    // Disposes the container now (also done when the component is destroyed).
    void Destroy() { _context.Destroy(); }

    // The first SceneContext of the scene, inactive objects included; null if none.
    static SceneContext* FindIn(Scene scene);

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    class SceneBound : public Context {
    public:
        explicit SceneBound(SceneContext& owner) : _owner(owner) {}

    protected:
        void AfterInstall() override;

    private:
        SceneContext& _owner;
    };

    SceneBound _context;
    bool _injectSceneObjects = true;
};

} // namespace Platform
