/*
 * Supplies panels whose answers the test decides, templates that build them, and a world that
 * joins both to the panel registry. RegistryWorld registers the templates first, then runs a
 * context whose installer binds the registry, and resolves the registry last. Load asks that
 * registry for a template by key and steps frames until the task ends, so the type given to Load
 * has to match the component which the key's template adds.
 */
#pragma once

// Test panels, a container with the registry, and templates registered for the tests.

#include "core/panels/AddressablePanelController.h"
#include "core/panels/Window.h"
#include "core/widgets/UiKit.h"
#include "platform/async/Forget.h"
#include "platform/di/Context.h"
#include "platform/di/Installer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"
#include "tests/core/support/RunWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace CoreUiTests {

using namespace Veltrane::Core;

// A plain window answered by the test.
class TestWindow final : public Window {
    MG_CLASS(TestWindow, "CoreUiTests");
    int initialized = 0;
    int disposed = 0;
    void Initialize() override {
        Window::Initialize();
        ++initialized;
    }
    // Counts before the base class tears down, the mirror of Initialize, which counts after the
    // base has set up.
    void Dispose() override {
        ++disposed;
        Window::Dispose();
    }
    Platform::Task<> Answer(WindowResult result) { return SetResult(result); }
};

enum class Choice { Keep = 0, Retry = 1, Leave = 2 };

// A window of its own result type; dismissed, it leaves.
class ChoiceWindow final : public WindowOf<Choice> {
    MG_CLASS(ChoiceWindow, "CoreUiTests");
    Platform::Task<> Answer(Choice choice) { return SetResult(choice); }

protected:
    // Leave is not the zero value, so a dismissal can be told apart from a default-initialized
    // Choice, which would be Keep.
    Choice DismissalResult() const override { return Choice::Leave; }
};

// A screen: a panel that is no window.
class TestScreen final : public Panel {
    MG_CLASS(TestScreen, "CoreUiTests");
};

// What the container injects into a template's panel.
struct Greeting {
    std::string text = "hello";
};

class GreetedWindow final : public Window {
    MG_CLASS(GreetedWindow, "CoreUiTests");
    std::shared_ptr<Greeting> greeting;
    // Until this has run, greeting is null, which lets a test see whether injection reached the
    // panel.
    void Construct(std::shared_ptr<Greeting> g) { greeting = std::move(g); }
};

inline void RegisterTestTemplates(Platform::PrefabRegistry& prefabs) {
    // The first builder registered for a key wins; calling the function again on the same registry
    // changes nothing.
    auto once = [&prefabs](const std::string& key, Platform::PrefabBuilder builder) {
        if (!prefabs.IsRegistered(key)) prefabs.Register(key, std::move(builder));
    };
    once("Tests/TestWindow", [](Platform::GameObject& root) {
        root.AddComponent<Platform::RectTransform>().Stretch();
        auto& window = root.AddComponent<TestWindow>();
        UiKit::AddFade(window, 0.2f);
    });
    once("Tests/ChoiceWindow", [](Platform::GameObject& root) {
        root.AddComponent<Platform::RectTransform>().Stretch();
        root.AddComponent<ChoiceWindow>();
    });
    once("Tests/TestScreen", [](Platform::GameObject& root) {
        root.AddComponent<Platform::RectTransform>().Stretch();
        root.AddComponent<TestScreen>();
    });
    once("Tests/GreetedWindow", [](Platform::GameObject& root) {
        root.AddComponent<Platform::RectTransform>().Stretch();
        root.AddComponent<GreetedWindow>();
    });
    // This root carries no panel component, for tests of a key that exists but yields no panel.
    once("Tests/NoPanel", [](Platform::GameObject& root) { root.AddComponent<Platform::RectTransform>(); });
}

class LambdaInstaller final : public Platform::IInstaller {
public:
    explicit LambdaInstaller(std::function<void(Platform::Container&)> install) : _install(std::move(install)) {}
    // The function must not be empty, because calling an empty std::function throws.
    void InstallBindings(Platform::Container& container) override { _install(container); }

private:
    std::function<void(Platform::Container&)> _install;
};

// A run with a canvas, the test templates and a context holding a registry.
struct RegistryWorld {
    // Declared first and so destroyed last: the registry pointer and the context go while the
    // engine and the canvas still exist.
    RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    Platform::Context context;
    std::shared_ptr<AddressablePanelController> registry;

    explicit RegistryWorld(std::function<void(Platform::Container&)> more = {}) {
        RegisterTestTemplates(world.Engine().Prefabs());
        // The installer holds its own copy of more, so it does not depend on the constructor's
        // parameter staying alive.
        context.AddInstaller(std::make_shared<LambdaInstaller>([more](Platform::Container& c) {
            c.BindInterfacesAndSelfTo<AddressablePanelController>().NonLazy();
            c.Bind<Greeting>().FromInstance(std::make_shared<Greeting>());
            if (more) more(c);
        }));
        context.Run();
        registry = context.GetContainer().Resolve<AddressablePanelController>();
    }

    // Loads and waits; fails the test when the load does not end within a few frames.
    template <class T>
    T* Load(const std::string& key) {
        // The panel is parented to the canvas. FramesUntil tests the task before each frame and
        // once more after the tenth, so a load that is already complete costs no frame.
        Platform::Task<T*> load = registry->LoadPanel<T>(Platform::AssetReference(key), &canvas.GetTransform());
        if (!world.FramesUntil([&] { return load.IsCompleted(); }, 10)) {
            ADD_FAILURE() << "the load of " << key << " did not end";
            return nullptr;
        }
        return load.Result();
    }
};

} // namespace CoreUiTests
