/*
 * Exercises how the Container injects objects: Construct methods along a base chain, constructor
 * and method parameters in their various forms, injection through a base pointer, cycles, Lazy and
 * method bindings. Several tests bind a shared Trace, let injected classes append a line to it,
 * and compare the collected lines, which shows both the order and the number of calls. InjectBase
 * names the base whose Construct runs first, and InjectConstructor spells out the constructor's
 * parameter types. Containers are local to a test or a table case, so traces never mix.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/LogService.h"
#include "platform/di/Container.h"
#include "platform/scene/Engine.h"

using namespace Platform;

namespace {

struct Trace {
    std::vector<std::string> lines;
};

struct Camera {
    std::string name;
};

// ---- Construct methods, base first ----------------------------------------------------------

class Application {
public:
    virtual ~Application() = default;
    // The camera parameter converts to a plain pointer, null when nothing is bound under the id.
    // Setting _trace here is what lets a derived Construct use it.
    void Construct(Trace* trace, OptionalId<"SystemCameraId", Camera*> camera) {
        trace->lines.push_back("Application");
        _camera = camera;
        _trace = trace;
    }
    Camera* SystemCamera() const { return _camera; }

protected:
    Trace* _trace = nullptr;

private:
    Camera* _camera = nullptr;
};

class GameApp : public Application {
public:
    using InjectBase = Application;
    // Uses _trace, which the base Construct sets, so running this one first would dereference
    // null.
    void Construct(Id<"Greeting", std::string> greeting) { _trace->lines.push_back("GameApp " + greeting.value); }
};

// No Construct of its own: the inherited one runs once.
class PlainGameApp : public GameApp {
public:
    using InjectBase = GameApp;
};

class Inherits : public Application {};

// The run's services reach a class by injection: the container's binding when there is one,
// else the container's engine or the run's current instance (none: null, or an error for a
// reference).
struct RunServiceTaker {
    void Construct(IClock& clock, LogService* log, Engine& engine) {
        this->clock = &clock;
        this->log = log;
        this->engine = &engine;
    }
    IClock* clock = nullptr;
    LogService* log = nullptr;
    Engine* engine = nullptr;
};

TEST(Injection, RunServicesComeFromTheRunUnlessBound) {
    Engine engine(EngineOptions{.headless = true});
    Engine::Scope engineScope(engine);
    FakeClock runClock;
    IClock::Scope clockScope(runClock);
    {
        Container c;
        RunServiceTaker taker;
        c.Inject(taker);
        EXPECT_EQ(taker.clock, &runClock);
        EXPECT_EQ(taker.log, LogService::Current());
        EXPECT_EQ(taker.engine, &engine);
    }
    {
        LogService runLog;
        LogService::Scope logScope(runLog);
        FakeClock boundClock;
        Container c;
        // clockScope is still in force here, so getting boundClock proves that a binding wins over
        // the run's instance.
        c.Bind<IClock>().FromInstance(&boundClock);
        RunServiceTaker taker;
        c.Inject(taker);
        EXPECT_EQ(taker.clock, &boundClock);
        EXPECT_EQ(taker.log, &runLog);
    }
}

TEST(Injection, ConstructMethodsRunBaseFirstAndOnce) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the case lambdas capture nothing. The lines
        // are returned by copy, so they do not depend on the container staying alive.
        std::vector<std::string> (*run)(Container&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"derived with own Construct",
         [](Container& c) {
             GameApp app;
             c.Inject(app);
             return c.ResolvePtr<Trace>()->lines;
         },
         {"Application", "GameApp hello"}},
        {"derived without own Construct",
         [](Container& c) {
             PlainGameApp app;
             c.Inject(app);
             return c.ResolvePtr<Trace>()->lines;
         },
         {"Application", "GameApp hello"}},
        {"inherits without InjectBase",
         [](Container& c) {
             Inherits app;
             c.Inject(app);
             return c.ResolvePtr<Trace>()->lines;
         },
         {"Application"}},
        {"created by the container",
         [](Container& c) {
             // The returned object is dropped at once; the Trace it wrote to belongs to the
             // container and can still be read.
             c.Instantiate<GameApp>();
             return c.ResolvePtr<Trace>()->lines;
         },
         {"Application", "GameApp hello"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new container per case gives a new Trace; a shared one would carry lines over into the
        // next comparison.
        Container container;
        container.Bind<Trace>();
        container.Bind<std::string>().WithId("Greeting").FromValue(std::string("hello"));
        EXPECT_EQ(test.run(container), test.expected);
    }
}

TEST(Injection, OptionalIdentifiedParameterIsEmptyWhenUnboundAndFilledWhenBound) {
    Container container;
    container.Bind<Trace>();
    Application without;
    container.Inject(without);
    EXPECT_EQ(without.SystemCamera(), nullptr);

    Camera camera{"system"};
    // Bound between the two injections, so the same container gives null to the first object and
    // the camera to the second.
    container.Bind<Camera>().WithId("SystemCameraId").FromInstance(&camera);
    Application with;
    container.Inject(with);
    EXPECT_EQ(with.SystemCamera(), &camera);
}

// ---- Parameter forms -----------------------------------------------------------------------

class IPanel {
public:
    virtual ~IPanel() = default;
    virtual std::string Name() const = 0;
};

class FailWindow : public IPanel {
public:
    std::string Name() const override { return "FailWindow"; }
};

class PauseWindow : public IPanel {
public:
    std::string Name() const override { return "PauseWindow"; }
};

struct Settings {
    int volume = 3;
};

class Everything {
public:
    using InjectConstructor = void(std::shared_ptr<Trace>, Settings, const Settings&, Container&);
    // Keeps the address behind the reference parameter, so the test can tell the container's own
    // Settings from the by-value copy.
    Everything(std::shared_ptr<Trace> trace, Settings copy, const Settings& reference, Container& container)
        : trace(std::move(trace)), copy(copy), reference(&reference), container(&container) {}

    // An Id parameter collects from bindings under that id, while the plain vector collects those
    // without one. An optional that finds no binding arrives empty instead of failing, as with
    // Camera here.
    void Construct(std::vector<std::shared_ptr<IPanel>> panels, Id<"Fail", std::vector<IPanel*>> fails,
                   std::optional<std::shared_ptr<Camera>> noCamera, std::optional<Settings*> settings,
                   Id<"Fail", std::shared_ptr<IPanel>> fail, Container* self) {
        allPanels = std::move(panels);
        failPanels = fails.value;
        missingCamera = noCamera;
        optionalSettings = settings;
        identified = fail;
        containerPointer = self;
    }

    std::shared_ptr<Trace> trace;
    Settings copy;
    const Settings* reference;
    Container* container;
    std::vector<std::shared_ptr<IPanel>> allPanels;
    std::vector<IPanel*> failPanels;
    std::optional<std::shared_ptr<Camera>> missingCamera;
    std::optional<Settings*> optionalSettings;
    std::shared_ptr<IPanel> identified;
    Container* containerPointer = nullptr;
};

TEST(Injection, EveryParameterForm) {
    Container container;
    container.Bind<Trace>();
    container.Bind<Settings>();
    // Two IPanel bindings carry no id and one is filed under Fail, so allPanels gets two entries,
    // in binding order, and failPanels gets one.
    container.Bind<IPanel>().To<PauseWindow>();
    container.Bind<IPanel>().To<FailWindow>();
    container.Bind<IPanel>().WithId("Fail").To<FailWindow>();

    auto object = container.Instantiate<Everything>();
    auto settings = container.Resolve<Settings>();
    EXPECT_EQ(object->trace, container.Resolve<Trace>());
    EXPECT_EQ(object->copy.volume, 3);
    EXPECT_EQ(object->reference, settings.get());
    EXPECT_EQ(object->container, &container);
    EXPECT_EQ(object->containerPointer, &container);
    ASSERT_EQ(object->allPanels.size(), 2u);
    EXPECT_EQ(object->allPanels[0]->Name(), "PauseWindow");
    EXPECT_EQ(object->allPanels[1]->Name(), "FailWindow");
    ASSERT_EQ(object->failPanels.size(), 1u);
    EXPECT_EQ(object->failPanels[0]->Name(), "FailWindow");
    EXPECT_FALSE(object->missingCamera.has_value());
    ASSERT_TRUE(object->optionalSettings.has_value());
    EXPECT_EQ(*object->optionalSettings, settings.get());
    // Asking for the identified panel as a shared pointer and as a vector element gives the same
    // object, so the binding made one instance.
    EXPECT_EQ(object->identified.get(), object->failPanels[0]);
}

// Parameters are resolved left to right, so lazily made objects are made in parameter order.
struct OrderA {
    void Construct(Trace* trace) { trace->lines.push_back("A"); }
};
struct OrderB {
    void Construct(Trace* trace) { trace->lines.push_back("B"); }
};
struct OrderC {
    void Construct(Trace* trace) { trace->lines.push_back("C"); }
};
// The parameter order C, A, B differs from the binding order A, B, C in the test, so the trace can
// tell the two apart.
struct TakesThree {
    using InjectConstructor = void(OrderC*, OrderA*, OrderB*);
    TakesThree(OrderC*, OrderA*, OrderB*) {}
};

TEST(Injection, ParametersAreResolvedLeftToRight) {
    Container container;
    container.Bind<Trace>();
    container.Bind<OrderA>();
    container.Bind<OrderB>();
    container.Bind<OrderC>();
    container.Instantiate<TakesThree>();
    EXPECT_EQ(container.ResolvePtr<Trace>()->lines, (std::vector<std::string>{"C", "A", "B"}));
}

class PrivateParts {
    // Grants the container access to the private constructor and Construct; without it neither
    // could be called from outside.
    friend struct Platform::InjectAccess;
    PrivateParts() = default;
    void Construct(Trace* trace) { trace->lines.push_back("private"); }
};

TEST(Injection, InjectAccessFriendReachesPrivateConstructorAndConstruct) {
    Container container;
    container.Bind<Trace>();
    container.Bind<PrivateParts>();
    container.ResolvePtr<PrivateParts>();
    EXPECT_EQ(container.ResolvePtr<Trace>()->lines, (std::vector<std::string>{"private"}));
}

// ---- Through a base pointer: IInjectable ----------------------------------------------------

class Widget : public IInjectable {
    MG_INJECTABLE(Widget)
    void Construct(Trace* trace) { trace->lines.push_back("Widget"); }
};

class Button : public Widget {
    MG_INJECTABLE(Button)
    using InjectBase = Widget;
    void Construct(Settings* settings) { volume = settings->volume; }
    int volume = 0;
};

// Carries no MG_INJECTABLE of its own, and the test expects injection through a Widget pointer to
// throw rather than treat the object as a plain Widget.
class Forgetful : public Widget {};

TEST(Injection, InjectableReachesTheMostDerivedClassThroughABasePointer) {
    Container container;
    container.Bind<Trace>();
    container.Bind<Settings>();
    Button button;
    Widget* asWidget = &button;
    // The static type is Widget, yet volume becomes 3, which Button::Construct alone sets; the
    // single Widget line shows that the base ran once too.
    container.Inject(asWidget);
    EXPECT_EQ(button.volume, 3);
    EXPECT_EQ(container.ResolvePtr<Trace>()->lines, (std::vector<std::string>{"Widget"}));

    Forgetful forgetful;
    EXPECT_THROW(container.Inject(static_cast<Widget*>(&forgetful)), InjectionException);
}

TEST(Injection, AnExistingObjectBoundSeveralTimesIsInjectedOnce) {
    Container container;
    container.Bind<Trace>();
    container.Bind<Settings>();
    Button button;
    // Both bindings name the same button, here by its base. Two injections would leave two Widget
    // lines in the trace.
    container.Bind<Widget>().FromInstance(static_cast<Widget*>(&button));
    container.Bind<Button>().FromInstance(&button);
    container.Start();
    EXPECT_EQ(container.ResolvePtr<Trace>()->lines, (std::vector<std::string>{"Widget"}));
    EXPECT_EQ(button.volume, 3);
}

// ---- Cycles and Lazy<T> ---------------------------------------------------------------------

struct CycleB;
struct CycleC;
// CycleA needs CycleB, which needs CycleC, which needs CycleA. The links mix constructor and
// Construct parameters, so the cycle runs through both kinds.
struct CycleA {
    using InjectConstructor = void(std::shared_ptr<CycleB>);
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleB {
    void Construct(CycleC*) {}
};
struct CycleC {
    using InjectConstructor = void(CycleA*);
    explicit CycleC(CycleA*) {}
};

TEST(Injection, ACreationCycleIsReportedWithItsChain) {
    Container container;
    container.Bind<CycleA>();
    container.Bind<CycleB>();
    container.Bind<CycleC>();
    try {
        container.Resolve<CycleB>();
        FAIL() << "expected CircularDependencyException";
    } catch (const CircularDependencyException& e) {
        // Starting from CycleB the chain reads CycleB, CycleC, CycleA, CycleB: three types, with
        // the first repeated at the end to close the loop.
        ASSERT_EQ(e.Chain().size(), 4u);
        EXPECT_NE(e.Chain()[0].find("CycleB"), std::string::npos);
        EXPECT_NE(e.Chain()[1].find("CycleC"), std::string::npos);
        EXPECT_NE(e.Chain()[2].find("CycleA"), std::string::npos);
        EXPECT_NE(e.Chain()[3].find("CycleB"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Lazy"), std::string::npos);
    }
    // Nothing is left half made: a second attempt reports the same cycle.
    EXPECT_THROW(container.Resolve<CycleA>(), CircularDependencyException);
}

struct Self {
    void Construct(Self*) {}
};

TEST(Injection, AnObjectNeedingItselfIsACycle) {
    Container container;
    container.Bind<Self>();
    EXPECT_THROW(container.Resolve<Self>(), CircularDependencyException);
}

struct Wall;
struct Session {
    // Wall is only declared at this point; the Lazy handle stands in for it without making one.
    void Construct(Lazy<Wall> wall) { this->wall = wall; }
    Lazy<Wall> wall;
};
struct Wall {
    // Takes the session by shared pointer but keeps a raw one, so the wall adds no lasting
    // ownership of the session.
    void Construct(std::shared_ptr<Session> s) { session = s.get(); }
    Session* session = nullptr;
};

TEST(Injection, LazyBreaksACycleAndResolvesOnFirstUse) {
    Container container;
    container.Bind<Session>();
    container.Bind<Wall>();
    Session* session = container.ResolvePtr<Session>();
    EXPECT_FALSE(session->wall.IsValueCreated());
    // The arrow makes the Wall. Its Construct asks for Session, which is already complete by now,
    // so the same session comes back and no cycle arises.
    EXPECT_EQ(session->wall->session, session);
    EXPECT_TRUE(session->wall.IsValueCreated());
    EXPECT_EQ(session->wall.Get(), container.ResolvePtr<Wall>());
}

TEST(Injection, LazyReadAfterItsContainerIsDisposedThrows) {
    Lazy<Wall> wall;
    // A default Lazy has no container to ask, so reading it throws.
    EXPECT_THROW(wall.Get(), InjectionException);
    {
        Container container;
        container.Bind<Session>();
        container.Bind<Wall>();
        // Copies the handle out of the session so that it outlives the container.
        wall = container.ResolvePtr<Session>()->wall;
        // Resolves the wall once, so the later throw shows that an already fetched value is not
        // handed out after disposal.
        EXPECT_NE(wall.Get(), nullptr);
    }
    EXPECT_THROW(wall.Get(), InjectionException);
}

// ---- Method bindings -------------------------------------------------------------------------

TEST(Injection, FromMethodIsCalledOnceOnFirstRequest) {
    int calls = 0;
    Container container;
    // calls is captured by reference and is declared before the container, so it outlives the
    // stored function.
    container.Bind<Settings>().FromMethod([&calls](Container&) {
        ++calls;
        auto made = std::make_shared<Settings>();
        made->volume = 9;
        return made;
    });
    container.Start();
    // Start alone does not run the method; the first Resolve does, and the second reuses its
    // result, leaving calls at 1.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(container.Resolve<Settings>()->volume, 9);
    EXPECT_EQ(container.Resolve<Settings>()->volume, 9);
    EXPECT_EQ(calls, 1);
}

} // namespace
