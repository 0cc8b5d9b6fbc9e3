/*
 * Exercises the container from binding to disposal: which contracts a binding answers to, how
 * constructor and Construct arguments are supplied, and when objects are made, initialised, ticked
 * and disposed. Small classes that count calls or write to a shared Log make order and repetition
 * visible. Containers can be chained, so lookups go from child to parent while disposal of a
 * parent takes the child down first. The usual flow is to bind, call Start, then Tick; work that a
 * later Bind leaves behind is caught up by the next Tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/Container.h"

using namespace Platform;

namespace {

// ---- Contract sets and pointer adjustment ---------------------------------------------------

class IFirst {
public:
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};

class ISecond {
public:
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};

// Root of the parent chain. The tag value lets a test read through a resolved pointer and notice a
// wrong address.
class ServantBase {
public:
    virtual ~ServantBase() = default;
    int servantTag = 7;
};

// InjectBase names the next class up, since C++ offers no way to list the bases of a class.
// BindWithParents climbs along these names up to the class it is given: ServantBase as the limit
// binds both parents of Multi, MiddleServant binds only this one.
class MiddleServant : public ServantBase {
public:
    using InjectBase = ServantBase;
    int middleTag = 8;
};

// Several bases with data, so each base sub-object sits at a different address.
class Multi : public MiddleServant, public IFirst, public ISecond {
public:
    using InjectBase = MiddleServant;
    using Interfaces = InterfaceList<IFirst, ISecond>;
    int First() const override { return 1; }
    int Second() const override { return 2; }
    int own = 3;
};

TEST(ContainerContracts, EveryContractOfAContractSetReachesTheOneInstanceWithItsOwnAddress) {
    Container container;
    container.BindWithParents<Multi, ServantBase>();

    auto multi = container.Resolve<Multi>();
    ASSERT_NE(multi, nullptr);
    IFirst* first = container.ResolvePtr<IFirst>();
    ISecond* second = container.ResolvePtr<ISecond>();
    ServantBase* servant = container.ResolvePtr<ServantBase>();
    MiddleServant* middle = container.ResolvePtr<MiddleServant>();

    // The static_cast makes the compiler apply the offset of each base, giving the address the
    // container has to return. A container that kept one untyped address and handed it out for
    // every contract would fail here.
    EXPECT_EQ(first, static_cast<IFirst*>(multi.get()));
    EXPECT_EQ(second, static_cast<ISecond*>(multi.get()));
    EXPECT_EQ(servant, static_cast<ServantBase*>(multi.get()));
    EXPECT_EQ(middle, static_cast<MiddleServant*>(multi.get()));
    // Shows that the sub-objects really lie apart, without which the comparisons above would prove
    // little.
    EXPECT_NE(static_cast<void*>(first), static_cast<void*>(second));
    EXPECT_EQ(first->First(), 1);
    EXPECT_EQ(second->Second(), 2);
    EXPECT_EQ(servant->servantTag, 7);
    EXPECT_EQ(middle->middleTag, 8);
}

TEST(ContainerContracts, ContractSetsOfTheBindingForms) {
    // Pairs a way of binding with the contracts it must and must not register. The lambdas capture
    // nothing, so they convert to plain function pointers.
    struct Case {
        const char* name;
        void (*bind)(Container&);
        bool self, first, second, middle, servant;
    };
    // BindInterfacesTo leaves Multi itself unresolvable, and the explicit form exposes just the
    // two contracts it names. Neither adds the concrete class on its own.
    const Case cases[] = {
        {"interfaces", [](Container& c) { c.BindInterfacesTo<Multi>(); }, false, true, true, false, false},
        {"interfaces and self", [](Container& c) { c.BindInterfacesAndSelfTo<Multi>(); }, true, true, true, false, false},
        {"with parents", [](Container& c) { c.BindWithParents<Multi, ServantBase>(); }, true, true, true, true, true},
        {"with parents up to middle", [](Container& c) { c.BindWithParents<Multi, MiddleServant>(); }, true, true, true, true, false},
        {"explicit", [](Container& c) { c.Bind<ISecond, ServantBase>().To<Multi>(); }, false, false, true, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new container for each row keeps bindings of one form from satisfying the checks of
        // the next.
        Container container;
        test.bind(container);
        EXPECT_EQ(container.HasBinding<Multi>(), test.self);
        EXPECT_EQ(container.HasBinding<IFirst>(), test.first);
        EXPECT_EQ(container.HasBinding<ISecond>(), test.second);
        EXPECT_EQ(container.HasBinding<MiddleServant>(), test.middle);
        EXPECT_EQ(container.HasBinding<ServantBase>(), test.servant);
    }
}

TEST(ContainerContracts, ResolveAllOfAContractSetGivesTheInstanceOnce) {
    Container container;
    container.BindWithParents<Multi, ServantBase>();
    // One binding reachable under five contracts still counts as one object in a list.
    EXPECT_EQ(container.ResolveAll<ServantBase>().size(), 1u);
    EXPECT_EQ(container.ResolveAll<IFirst>().size(), 1u);
}

TEST(ContainerContracts, FromInstanceSharesTheGivenObjectAndFromValueKeepsACopy) {
    Container container;
    auto instance = std::make_shared<Multi>();
    Multi authored;
    // The shared_ptr form shares ownership with the caller, whereas the raw pointer form below
    // only refers to a local object.
    container.Bind<IFirst, Multi>().FromInstance(instance);
    container.Bind<ISecond>().FromInstance(&authored);
    container.Bind<std::string>().WithId("name").FromValue(std::string("Mossgate"));
    container.Start();

    EXPECT_EQ(container.Resolve<Multi>(), instance);
    EXPECT_EQ(container.ResolvePtr<IFirst>(), static_cast<IFirst*>(instance.get()));
    EXPECT_EQ(container.ResolvePtr<ISecond>(), static_cast<ISecond*>(&authored));
    EXPECT_EQ(*container.Resolve<std::string>("name"), "Mossgate");
    // Not owned: the pointer carries no ownership.
    EXPECT_EQ(container.Resolve<ISecond>().use_count(), 0);
}

// ---- Identifiers and errors -----------------------------------------------------------------

struct Root {
    std::string name;
};

TEST(ContainerResolve, IdentifiersSeparateBindingsOfOneType) {
    Container container;
    Root panels{"panels"}, audio{"audio"}, plain{"plain"};
    container.Bind<Root>().WithId("SystemPanelsRoot").FromInstance(&panels);
    container.Bind<Root>().WithId("AudioRoot").FromInstance(&audio);
    container.Bind<Root>().FromInstance(&plain);

    EXPECT_EQ(container.ResolvePtr<Root>("SystemPanelsRoot")->name, "panels");
    EXPECT_EQ(container.ResolvePtr<Root>("AudioRoot")->name, "audio");
    // Asking without an identifier matches only the binding that has none, so the three Root
    // bindings do not make this ambiguous.
    EXPECT_EQ(container.ResolvePtr<Root>()->name, "plain");
    // The Try forms report a missing binding as null, where Resolve throws.
    EXPECT_EQ(container.TryResolvePtr<Root>("SpawnersRoot"), nullptr);
    EXPECT_EQ(container.TryResolve<Root>("SpawnersRoot"), nullptr);
    EXPECT_TRUE(container.HasBinding<Root>("AudioRoot"));
    EXPECT_FALSE(container.HasBinding<Root>("SpawnersRoot"));
}

// The macro supplies the name that error texts show. The test below expects the bare type name
// from Contract(), without the second macro argument.
struct NamedService {
    MG_TYPE_NAME(NamedService, "Veltrane.Core");
};

TEST(ContainerResolve, MissingContractErrorNamesTheTypeAndTheIdentifier) {
    Container container;
    try {
        container.Resolve<NamedService>("SystemCameraId");
        FAIL() << "expected ResolveException";
    } catch (const ResolveException& e) {
        EXPECT_EQ(e.Contract(), "NamedService");
        EXPECT_EQ(e.Identifier(), "SystemCameraId");
        EXPECT_NE(std::string(e.what()).find("NamedService"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("SystemCameraId"), std::string::npos);
    }
    try {
        container.Resolve<Root>();
        FAIL() << "expected ResolveException";
    } catch (const ResolveException& e) {
        // Root has no MG_TYPE_NAME, so its name is reported with the enclosing namespace.
        EXPECT_EQ(e.Contract(), "(anonymous namespace)::Root");
        EXPECT_EQ(e.Identifier(), "");
    }
}

// InjectConstructor spells the constructor's parameters as a function type for the container to
// read. The Id wrapper asks for the Root bound as "AudioRoot", so a Root bound without an
// identifier would not do.
struct NeedsRoot {
    using InjectConstructor = void(Id<"AudioRoot", Root*>);
    explicit NeedsRoot(Root* root) : root(root) {}
    Root* root;
};

// Adds a second level, so that a failure deep down has a path to report.
struct NeedsNeedsRoot {
    using InjectConstructor = void(std::shared_ptr<NeedsRoot>);
    explicit NeedsNeedsRoot(std::shared_ptr<NeedsRoot> inner) : inner(std::move(inner)) {}
    std::shared_ptr<NeedsRoot> inner;
};

TEST(ContainerResolve, MissingDependencyErrorShowsWhatWasBeingCreated) {
    Container container;
    container.Bind<NeedsRoot>();
    container.Bind<NeedsNeedsRoot>();
    try {
        // Making the outer object first requires a NeedsRoot, which in turn finds no "AudioRoot".
        // The error names that identifier, and its text leads there from the type that was asked
        // for.
        container.Resolve<NeedsNeedsRoot>();
        FAIL() << "expected ResolveException";
    } catch (const ResolveException& e) {
        EXPECT_EQ(e.Identifier(), "AudioRoot");
        const std::string text = e.what();
        EXPECT_NE(text.find("NeedsNeedsRoot -> "), std::string::npos) << text;
        EXPECT_NE(text.find("NeedsRoot"), std::string::npos) << text;
    }
    // A failed creation leaves the binding usable once its dependency exists.
    Root audio{"audio"};
    container.Bind<Root>().WithId("AudioRoot").FromInstance(&audio);
    // Resolving again must start over: neither the outer nor the inner binding may remember the
    // failed attempt or still count as being created.
    EXPECT_EQ(container.Resolve<NeedsNeedsRoot>()->inner->root, &audio);
}

TEST(ContainerResolve, SeveralBindingsForASingleResolveAreAnError) {
    Container container;
    container.Bind<IFirst>().To<Multi>();
    container.Bind<IFirst>().To<Multi>();
    // A single request cannot choose between two bindings and throws. ResolveAll accepts them and
    // returns one entry per binding, even though both name the same concrete class.
    EXPECT_THROW(container.Resolve<IFirst>(), ResolveException);
    EXPECT_EQ(container.ResolveAll<IFirst>().size(), 2u);
}

TEST(ContainerResolve, BindingWithoutConcreteClassFailsAtStart) {
    Container container;
    // Both contracts are abstract and nothing says what to create. Bind itself cannot object, as a
    // To or FromInstance may still follow in the chain, so the error comes from Start.
    container.Bind<IFirst, ISecond>();
    EXPECT_THROW(container.Start(), InjectionException);
}

TEST(ContainerResolve, OneInstancePerContainer) {
    Container container;
    container.Bind<Root>();
    // Sharing one instance is the default; AsSingle was not asked for here.
    EXPECT_EQ(container.ResolvePtr<Root>(), container.ResolvePtr<Root>());
}

// ---- Parent and child ----------------------------------------------------------------------

TEST(ContainerHierarchy, ChildFallsBackToParentAndShadowsIt) {
    Container parent;
    Root parentRoot{"parent"}, childRoot{"child"}, onlyParent{"only parent"};
    parent.Bind<Root>().FromInstance(&parentRoot);
    parent.Bind<Root>().WithId("x").FromInstance(&onlyParent);
    // Declared after its parent, so it is destroyed first and its pointer to the parent stays
    // valid throughout.
    Container child(&parent);
    child.Bind<Root>().FromInstance(&childRoot);

    EXPECT_EQ(child.ResolvePtr<Root>()->name, "child");
    EXPECT_EQ(child.ResolvePtr<Root>("x")->name, "only parent");
    EXPECT_EQ(parent.ResolvePtr<Root>()->name, "parent");
    EXPECT_TRUE(child.HasBinding<Root>("x"));
    // The false argument limits the search to the child's own bindings.
    EXPECT_FALSE(child.HasBinding<Root>("x", false));

    auto all = child.ResolveAllPtr<Root>();
    // Two and not three: the list gathers bindings without an identifier from both levels, so the
    // one bound as "x" stays out. The child's own entry comes first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "child");
    EXPECT_EQ(all[1]->name, "parent");

    auto infos = child.BindingsOf<Root>();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].container, &child);
    EXPECT_EQ(infos[1].container, &parent);
}

// Construct is called by the container with resolved arguments, which allows injection into a
// class that is default-constructed or already exists.
struct UsesRoot {
    void Construct(Root* r) { root = r; }
    Root* root = nullptr;
};

TEST(ContainerHierarchy, AParentBindingIsMadeFromTheParentsBindings) {
    Container parent;
    Root parentRoot{"parent"}, childRoot{"child"};
    parent.Bind<Root>().FromInstance(&parentRoot);
    parent.Bind<UsesRoot>();
    Container child(&parent);
    child.Bind<Root>().FromInstance(&childRoot);
    // The request comes through the child, but the object belongs to the parent and is wired
    // there. Taking the child's Root would leave the parent's shared instance pointing at
    // something owned by a narrower scope.
    EXPECT_EQ(child.ResolvePtr<UsesRoot>()->root, &parentRoot);
}

// ---- Lists, ordering ------------------------------------------------------------------------

struct Log {
    std::vector<std::string> lines;
};

class IServant {
public:
    virtual ~IServant() = default;
    virtual std::string Name() const = 0;
};

// The number makes each Servant<N> a type of its own, and therefore a separate binding. _log stays
// null until Construct has run, so both hooks depend on injection coming first. Interfaces lists
// only IServant, yet the tests expect Initialize and Dispose to be called, so the hooks need not
// be listed there.
template <int N>
class Servant : public IServant, public IInitializable, public IDisposable {
public:
    using Interfaces = InterfaceList<IServant>;
    void Construct(Log* log) {
        _log = log;
        _log->lines.push_back("construct " + Name());
    }
    std::string Name() const override { return "S" + std::to_string(N); }
    void Initialize() override { _log->lines.push_back("initialize " + Name()); }
    void Dispose() override { _log->lines.push_back("dispose " + Name()); }

private:
    Log* _log = nullptr;
};

struct ListHolder {
    // Takes the same list in both supported forms, as shared pointers and as raw pointers.
    void Construct(std::vector<std::shared_ptr<IServant>> all, std::vector<IServant*> raw) {
        servants = std::move(all);
        rawServants = std::move(raw);
    }
    std::vector<std::shared_ptr<IServant>> servants;
    std::vector<IServant*> rawServants;
};

TEST(ContainerOrder, InitialiseInBindingOrderDisposeInReverseListsInBindingOrder) {
    // Lives outside the block so that the lines written while the container is destroyed can still
    // be read.
    Log log;
    {
        Container container;
        container.Bind<Log>().FromInstance(&log);
        // The order 3, 1, 2 is neither ascending nor descending, so sorting by name or type could
        // not pass for binding order.
        container.BindInterfacesAndSelfTo<Servant<3>>();
        container.BindInterfacesAndSelfTo<Servant<1>>();
        container.BindInterfacesAndSelfTo<Servant<2>>();
        container.Bind<ListHolder>();
        container.Start();

        // All objects are constructed before the first one is initialised, so an Initialize may
        // rely on the others having been injected.
        EXPECT_EQ(log.lines, (std::vector<std::string>{"construct S3", "construct S1", "construct S2", "initialize S3", "initialize S1",
                                                       "initialize S2"}));
        auto holder = container.Resolve<ListHolder>();
        ASSERT_EQ(holder->servants.size(), 3u);
        EXPECT_EQ(holder->servants[0]->Name(), "S3");
        EXPECT_EQ(holder->servants[1]->Name(), "S1");
        EXPECT_EQ(holder->servants[2]->Name(), "S2");
        ASSERT_EQ(holder->rawServants.size(), 3u);
        // Both lists must lead to the same object, not to a second instance.
        EXPECT_EQ(holder->rawServants[2], holder->servants[2].get());
        log.lines.clear();
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"dispose S2", "dispose S1", "dispose S3"}));
}

// Counts its hook calls, so that a hook that is missed or run twice shows up as a wrong number.
class Counter : public IInitializable, public IDisposable, public ITickable, public ILateTickable {
public:
    void Initialize() override { ++initialized; }
    void Dispose() override { ++disposed; }
    void Tick() override { ++ticks; }
    void LateTick() override { ++lateTicks; }
    int initialized = 0, disposed = 0, ticks = 0, lateTicks = 0;
};

TEST(ContainerOrder, AnObjectBoundSeveralTimesGetsEachHookOnce) {
    Counter counter;
    Container container;
    // Three bindings lead to one object, partly through different base classes and thus different
    // addresses. The container has to recognise it as the same object, or its hooks would run once
    // per binding.
    container.Bind<Counter>().FromInstance(&counter);
    container.Bind<IInitializable, IDisposable>().FromInstance(&counter);
    container.Bind<ITickable>().FromInstance(&counter);
    container.Start();
    container.Tick();
    container.LateTick();
    container.Dispose();
    // The second call must do nothing; disposed stays at 1.
    container.Dispose();
    EXPECT_EQ(counter.initialized, 1);
    EXPECT_EQ(counter.disposed, 1);
    EXPECT_EQ(counter.ticks, 1);
    EXPECT_EQ(counter.lateTicks, 1);
}

// Counts constructions across all containers, which is why the test sets it back to 0 before each
// part.
struct Made {
    static int count;
    Made() { ++count; }
};
int Made::count = 0;

TEST(ContainerOrder, LazyBindingsAreMadeOnFirstRequestNonLazyAtStart) {
    Made::count = 0;
    Container container;
    container.Bind<Made>();
    container.Start();
    // Made has no hooks and nobody has asked for it, so Start leaves it alone.
    EXPECT_EQ(Made::count, 0);
    container.Resolve<Made>();
    EXPECT_EQ(Made::count, 1);

    Made::count = 0;
    Container eager;
    // NonLazy moves creation to Start, before anyone resolves the type.
    eager.Bind<Made>().AsSingle().NonLazy();
    eager.Start();
    EXPECT_EQ(Made::count, 1);
}

TEST(ContainerOrder, HookedObjectsAreMadeAtStartEvenWhenLazy) {
    Container container;
    container.Bind<Counter>();
    container.Start();
    // Bound without NonLazy, but Counter implements hook interfaces. Had it waited for a first
    // request, its Initialize and ticks would have been missed.
    EXPECT_EQ(container.BindingsOf<Counter>().front().created, true);
    EXPECT_EQ(container.ResolvePtr<Counter>()->initialized, 1);
}

TEST(ContainerOrder, BindingsAddedAfterStartTakeEffectOnTheNextFlush) {
    Container container;
    container.Start();
    container.Bind<Counter>();
    // This one call creates the late object, initialises it and ticks it, which explains the
    // counts of 1 below.
    container.Tick();
    auto counter = container.Resolve<Counter>();
    EXPECT_EQ(counter->initialized, 1);
    EXPECT_EQ(counter->ticks, 1);
    container.Tick();
    EXPECT_EQ(counter->ticks, 2);
}

class ThrowingTick : public ITickable {
public:
    // Counts before throwing, so the attempt is recorded even though the call never completes.
    void Tick() override {
        ++calls;
        throw std::runtime_error("broken");
    }
    int calls = 0;
};

TEST(ContainerOrder, AFailingTickDoesNotStopTheOthers) {
    Container container;
    container.Bind<ThrowingTick>();
    container.Bind<Counter>();
    container.Start();
    container.Tick();
    container.Tick();
    // Two calls show that a tickable is not dropped after its first failure. Counter, bound after
    // it, also gets both ticks.
    EXPECT_EQ(container.ResolvePtr<ThrowingTick>()->calls, 2);
    EXPECT_EQ(container.ResolvePtr<Counter>()->ticks, 2);
}

// Receives the container itself through Construct, although no test binds Container as a contract.
// It keeps a plain pointer and owns nothing.
class DisposesContainer : public ITickable {
public:
    void Construct(Container& c) { container = &c; }
    void Tick() override { container->Dispose(); }
    Container* container = nullptr;
};

TEST(ContainerOrder, DisposingFromInsideATickIsSafe) {
    Container container;
    container.Bind<DisposesContainer>();
    container.Bind<Counter>();
    container.Start();
    // Dispose runs while the container is still inside its own Tick, so that loop must cope with
    // its objects being torn down around it.
    container.Tick();
    EXPECT_TRUE(container.IsDisposed());
    // Once disposed, a container refuses to resolve instead of creating objects that nobody would
    // dispose.
    EXPECT_THROW(container.Resolve<Counter>(), InjectionException);
}

TEST(ContainerOrder, ChildrenAreDisposedBeforeTheirParent) {
    Log log;
    Container parent;
    parent.Bind<Log>().FromInstance(&log);
    parent.BindInterfacesAndSelfTo<Servant<1>>();
    Container child(&parent);
    child.BindInterfacesAndSelfTo<Servant<2>>();
    parent.Start();
    child.Start();
    // Drops the construct and initialize lines so that the comparison sees only the disposal.
    log.lines.clear();
    parent.Dispose();
    // Servant<2> got its Log through the parent. Child objects can depend on parent ones in this
    // way, so they have to go first.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"dispose S2", "dispose S1"}));
    EXPECT_TRUE(child.IsDisposed());
}

} // namespace
