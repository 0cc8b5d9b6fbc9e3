#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/Installer.h"

namespace Platform {

// A container with its installer list: the start (project) context of a run, or the heart of a
// scene's SceneContext. A child context resolves through its parent.
//
//   Context context;
//   auto installers = context.Installers();   // authored ones first
//   installers.push_back(&coreInstaller);
//   context.SetInstallers(installers);
//   context.GetContainer().Bind<SceneToken>().FromInstance(token);   // outside bindings
//   context.Run();
class Context {
public:
    explicit Context(Context* parent = nullptr);
    virtual ~Context();

    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Container& GetContainer() { return _container; }
    const Container& GetContainer() const { return _container; }

    Context* Parent() const { return _parent; }
    void SetParent(Context* parent);

    // The installers in installation order; not owned unless added as shared pointers.
    const std::vector<IInstaller*>& Installers() const { return _installers; }
    void SetInstallers(std::vector<IInstaller*> installers);
    void AddInstaller(IInstaller& installer);
    void AddInstaller(std::shared_ptr<IInstaller> installer);
    template <class T, class... A>
    T& AddNewInstaller(A&&... args) {
        auto installer = std::make_shared<T>(std::forward<A>(args)...);
        T& result = *installer;
        AddInstaller(std::move(installer));
        return result;
    }

    // Injects and installs each installer in list order, then starts the container (queued
    // injection, non-lazy instances, Initialize). Once only.
    void Run();
    bool HasRun() const { return _hasRun; }

    void Tick() { _container.Tick(); }
    void LateTick() { _container.LateTick(); }
    // Disposes the container (children first); later calls do nothing.
    void Destroy() { _container.Dispose(); }

protected:
    // Runs between installing and starting the container.
    virtual void AfterInstall() {}

private:
    Container _container;
    Context* _parent = nullptr;
    std::vector<IInstaller*> _installers;
    std::vector<std::shared_ptr<IInstaller>> _ownedInstallers;
    bool _running = false;
    bool _hasRun = false;
};

} // namespace Platform
