/*
 * Covers the layer above the container: a Context owns one, runs a list of installers that fill
 * it, and then starts it. The tests follow that sequence of binding outside objects, adding
 * installers, setting the parent and calling Run once, and check the order through lines written
 * to a Journal. A child context resolves through its parent and is disposed before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Context.h"

using namespace Platform;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

struct Root {
    std::string name;
};

// The name comes from whoever creates the object, the journal from injection. Both hooks
// dereference _journal, so Construct has to run before them.
class Recorder : public IInitializable, public IDisposable {
public:
    explicit Recorder(std::string name) : _name(std::move(name)) {}
    void Construct(Journal* journal) { _journal = journal; }
    void Initialize() override { _journal->lines.push_back("initialize " + _name); }
    void Dispose() override { _journal->lines.push_back("dispose " + _name); }

private:
    std::string _name;
    Journal* _journal = nullptr;
};

// Installer that records its turn and binds one recorder under its name.
class NamedInstaller : public Installer<NamedInstaller> {
public:
    NamedInstaller(std::string name, Journal& journal) : _name(std::move(name)), _journal(&journal) {}
    void InstallBindings(Container& container) override {
        _journal->lines.push_back("install " + _name);
        // The recorder is built by hand, yet it still receives its journal, because the container
        // also injects into instances it is given. The identifier keeps recorders of several
        // installers apart in one container.
        container.Bind<Recorder>().WithId(_name).FromInstance(std::make_shared<Recorder>(_name));
    }

private:
    std::string _name;
    Journal* _journal;
};

TEST(Context, InstallersRunInListOrderWithTheAppendedOneLast) {
    Journal journal;
    {
        Context context;
        context.GetContainer().Bind<Journal>().FromInstance(&journal);
        NamedInstaller game("game", journal), other("other", journal), core("core", journal);
        context.SetInstallers({&game, &other});
        // Edits a copy of the list; the appended installer counts only once the copy is set again.
        auto installers = context.Installers();
        installers.push_back(&core);
        context.SetInstallers(installers);
        context.Run();
        EXPECT_TRUE(context.HasRun());
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"install game", "install other", "install core", "initialize game",
                                                           "initialize other", "initialize core"}));
        journal.lines.clear();
        // Run works once. The final check finds nothing but dispose lines, so the refused call ran
        // no installer.
        EXPECT_THROW(context.Run(), InjectionException);
    }
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"dispose core", "dispose other", "dispose game"}));
}

// Installer injected from what is bound before it: the parent context's identified root.
class RootInstaller : public Installer<RootInstaller> {
public:
    // Called before InstallBindings, which reads _root->name and would otherwise dereference null.
    void Construct(Id<"SystemPanelsRoot", Root*> root) { _root = root; }
    void InstallBindings(Container& container) override { container.Bind<std::string>().WithId("root name").FromValue(_root->name); }

private:
    Root* _root = nullptr;
};

TEST(Context, InstallersAreInjectedBeforeInstallingAndChildResolvesThroughParent) {
    Root panels{"panels"};
    Context start;
    start.GetContainer().Bind<Root>().WithId("SystemPanelsRoot").FromInstance(&panels);
    start.Run();

    Context module;
    // The parent must be set before Run, as the installer takes its root from there.
    module.SetParent(&start);
    module.AddNewInstaller<RootInstaller>();
    module.Run();
    EXPECT_EQ(*module.GetContainer().Resolve<std::string>("root name"), "panels");
    EXPECT_EQ(module.GetContainer().ResolvePtr<Root>("SystemPanelsRoot"), &panels);
}

// Outside bindings (a token, a cancellation token) go in before Run.
template <class TToken>
class TokenInstaller : public IInstaller {
public:
    // Shares ownership of the token, so caller and module work on the same object and either may
    // let go first.
    explicit TokenInstaller(std::shared_ptr<TToken> token) : _token(std::move(token)) {}
    void InstallBindings(Container& container) override { container.Bind<TToken>().FromInstance(_token); }

private:
    std::shared_ptr<TToken> _token;
};

struct MenuToken {
    int result = 0;
};

struct MenuManager {
    void Construct(std::shared_ptr<MenuToken> token) { this->token = std::move(token); }
    std::shared_ptr<MenuToken> token;
};

TEST(Context, AnInstallerAddedBeforeRunHandsATokenToTheModule) {
    auto token = std::make_shared<MenuToken>();
    Context start;
    start.Run();
    Context module(&start);
    // The manager is bound before its token is. That works because NonLazy creates it during Run,
    // after the installers have added their bindings.
    module.GetContainer().Bind<MenuManager>().NonLazy();
    module.AddInstaller(std::make_shared<TokenInstaller<MenuToken>>(token));
    module.Run();
    EXPECT_EQ(module.GetContainer().Resolve<MenuManager>()->token, token);
}

TEST(Context, DestroyingTheStartContextDisposesTheModuleFirst) {
    Journal journal;
    Context start;
    start.GetContainer().Bind<Journal>().FromInstance(&journal);
    start.GetContainer().Bind<Recorder>().FromInstance(std::make_shared<Recorder>("start"));
    start.Run();
    Context module(&start);
    module.GetContainer().Bind<Recorder>().FromInstance(std::make_shared<Recorder>("module"));
    module.Run();
    journal.lines.clear();
    start.Destroy();
    // The module already went down with its parent, so this call must add no second dispose line.
    module.Destroy();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"dispose module", "dispose start"}));
}

TEST(Context, TheInstallerListCannotChangeAfterRun) {
    Context context;
    context.Run();
    NamedInstaller late("late", *std::make_unique<Journal>());
    // Even an empty list is refused: after Run the installers have done their work, and a changed
    // list would no longer match the bindings.
    EXPECT_THROW(context.SetInstallers({}), InjectionException);
    EXPECT_THROW(context.AddInstaller(late), InjectionException);
}

} // namespace
