/*
 * Collects installers, then has Run hand the container to each in turn before starting it. The
 * list holds raw pointers, so an installer added by reference must stay alive until Run has used
 * it.
 */
#include "platform/di/Context.h"

namespace Platform {

Context::Context(Context* parent) {
    if (parent) SetParent(parent);
}

Context::~Context() = default;

void Context::SetParent(Context* parent) {
    // The container goes first: if this call throws, _parent keeps its old value.
    _container.SetParent(parent ? &parent->GetContainer() : nullptr);
    _parent = parent;
}

void Context::SetInstallers(std::vector<IInstaller*> installers) {
    // Also refused during Run, whose loop is walking this list; AddInstaller only appends, so it
    // stays allowed there.
    if (_running || _hasRun) throw InjectionException("the installers of a context cannot change once it has run");
    _installers = std::move(installers);
}

void Context::AddInstaller(IInstaller& installer) {
    if (_hasRun) throw InjectionException("an installer was added to a context that has already run");
    _installers.push_back(&installer);
}

void Context::AddInstaller(std::shared_ptr<IInstaller> installer) {
    if (!installer) throw InjectionException("AddInstaller was given no installer");
    // Must precede the move, which empties installer; if this throws, no ownership is taken.
    AddInstaller(*installer);
    _ownedInstallers.push_back(std::move(installer));
}

void Context::Run() {
    if (_running || _hasRun) throw InjectionException("the context has already run");
    _running = true;
    // Clears _running even when an installer throws.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_running};
    // An installer may add installers; they run after the ones already listed.
    for (std::size_t i = 0; i < _installers.size(); ++i) {
        // Copied out because InstallBindings may append and reallocate the vector.
        IInstaller* installer = _installers[i];
        if (!installer) throw InjectionException("the installer list of the context has an empty entry");
        // An installer that is also a scene component is not injected again with its scene.
        if (_container.MarkInjected(dynamic_cast<const void*>(installer))) installer->InjectInstaller(_container);
        installer->InstallBindings(_container);
    }
    AfterInstall();
    _container.Start();
    _hasRun = true;
}

} // namespace Platform
