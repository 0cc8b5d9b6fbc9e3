/*
 * Registers the core's scenario commands and a scene with a test window already in it. The
 * commands reach the services through the start scene's container, which is usable only after that
 * scene's context has run. Those that start something and those that check it later share one
 * SandboxState: a watch or an open records frames, events and results, and a matching expect
 * command reads them. Long operations are started and left to run, so a script has to wait before
 * it checks their outcome.
 */
#include "sandbox/CoreSandbox.h"

#include "core/data/AppData.h"
#include "core/panels/AddressablePanelController.h"
#include "core/panels/Window.h"
#include "core/systempanels/SpinnerServant.h"
#include "core/systempanels/SystemPanelsController.h"
#include "core/widgets/UiKit.h"
#include "platform/async/Forget.h"
#include "platform/base/Clock.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Numbers.h"
#include "platform/di/SceneContext.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/time/ITimeValidator.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace Veltrane::Core {

namespace {

// The window of the scenarios: a close button (Close) and an OK button (Ok).
class CoreTestWindow final : public Window {
    MG_CLASS(CoreTestWindow, "Veltrane.Core");
    Platform::Ref<Platform::Button> _okButton;
    Platform::Ref<Platform::Button> _closeButton;

    // An empty button reference is skipped, so a window built without one of the buttons still
    // initializes but cannot give that result.
    void Initialize() override {
        Window::Initialize();
        if (Platform::Button* ok = _okButton.Get()) {
            ok->OnClick().Subscribe(*this, [this] { Platform::Forget(SetResult(WindowResult::Ok)); });
        }
        if (Platform::Button* close = _closeButton.Get()) {
            close->OnClick().Subscribe(*this, [this] { Platform::Forget(SetResult(WindowResult::Close)); });
        }
    }
};

// The sandbox draws with the running render system's sprites (none in a headless run).
Platform::SpriteLibrary* RunSprites() {
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    return render ? &render->Sprites() : nullptr;
}

// Both button references have to be filled before the window's Initialize runs, since it
// subscribes only to the buttons it finds then. The frame comes before the title, text and buttons
// because they are placed in it, and before the pop because that animates it.
void BuildTestWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("CoreTestWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<CoreTestWindow>();
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(sprites, root, {880.0f, 760.0f});
    UiKit::MakeTitle(sprites, frame, CoreSandbox::TestWindowTitle);
    UiKit::MakeBodyText(frame, "A window of the core's scenario tests.", 60.0f, 160.0f);
    window._okButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "OK", ButtonStyle::Primary, -220.0f);
    window._closeButton = &UiKit::MakeCloseButton(sprites, frame);
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

// One instance is made by Register and shared by the commands that capture it. It owns the
// subscriptions and hooks, so their callbacks hold it weakly; a strong pointer there would form a
// cycle and keep it alive for good.
struct SandboxState {
    // The splash watch.
    Platform::Disposable watch;
    // Empty until a module scene's context has been seen to run; a value also tells the hook that
    // its work is done.
    std::optional<int64_t> moduleFrame;
    // Stays empty if the splash panel was already gone when the module was seen.
    std::optional<PanelState> splashAtModule;
    // The frame of the first change to Hiding; later ones do not overwrite it.
    std::optional<int64_t> splashHidingFrame;
    Platform::Disposable splashState;
    // The test window.
    std::vector<std::string> registryEvents;
    // Kept after the window closes, so that its removal is recorded too; replaced at the next
    // open.
    std::vector<Platform::Disposable> registrySubscriptions;
    std::optional<WindowResult> windowResult;
    // Empty when the window no longer existed once its result arrived, which the expect command
    // reports as "gone".
    std::optional<PanelState> windowStateAtResult;
    Platform::Ref<CoreTestWindow> window;
    // Spinner handles by name.
    std::map<std::string, SpinnerServant::Spinner> spinners;
    // Connection probes already counted.
    int probesSeen = 0;
    // The saves of core.save_in_frame: frames of its hook so far (1: the saves, 2: the frame after).
    Platform::Disposable frameSaves;
    int frameSavesFrames = 0;
};

// Lets the free functions of this namespace use the same short name that the class's own members
// use.
Platform::Container& StartContainer() { return CoreSandbox::StartContainer(); }

constexpr const char* AfterSaveFrameKillPoint = "core.after-save-frame";

// Resolved on each call, so no pointer outlives the start scene. Throws instead of returning null.
SystemPanelsController& Panels() {
    auto* panels = StartContainer().TryResolvePtr<SystemPanelsController>();
    if (panels == nullptr) {
        throw Platform::InvalidOperationException("No SystemPanelsController in the start scene");
    }
    return *panels;
}

InternetConnectionServant& Connectivity() {
    auto* servant = StartContainer().TryResolvePtr<InternetConnectionServant>();
    if (servant == nullptr) {
        throw Platform::InvalidOperationException("No InternetConnectionServant in the start scene");
    }
    return *servant;
}

// The reference points into `args` and is valid only while they are; a command whose work goes on
// after it returns needs a copy.
const std::string& Arg(const std::vector<std::string>& args, size_t index, const char* what) {
    if (index >= args.size()) {
        throw Platform::ArgumentException(std::string("missing ") + what);
    }
    return args[index];
}

// A value without a name in the enum shows as "?" instead of failing.
std::string Name(PanelState state) { return std::string(Platform::Enums::NameOf(state).value_or("?")); }
std::string Name(WindowResult result) { return std::string(Platform::Enums::NameOf(result).value_or("?")); }

// The state is taken by value so that it lives across the wait. The window may be destroyed
// meanwhile, so after the wait it is reached only through the reference, never through the raw
// pointer. Its state is read right after the result, to catch what it was at that moment.
Platform::Task<> AwaitTestWindow(std::shared_ptr<SandboxState> state, CoreTestWindow* window) {
    Platform::Ref<CoreTestWindow> ref(window);
    WindowResult result = co_await window->ShowAndWaitResult(true);
    state->windowResult = result;
    if (CoreTestWindow* w = ref.Get()) {
        state->windowStateAtResult = w->CurrentState();
    }
}

// The name is a copy because the command's arguments are gone by the time the wait ends. The right
// side is evaluated first, so the name enters the map only once the show has completed; disposing
// of it earlier finds no handle. Using a name again replaces the handle stored under it.
Platform::Task<> KeepSpinner(std::shared_ptr<SandboxState> state, std::string name, Platform::Task<SpinnerServant::Spinner> show) {
    state->spinners[name] = co_await show;
}

Platform::Task<> OpenTestWindow(std::shared_ptr<SandboxState> state) {
    SystemPanelsController& panels = Panels();
    AddressablePanelController& registry = *panels.Registry();
    state->registryEvents.clear();
    state->registrySubscriptions.clear();
    std::weak_ptr<SandboxState> weak = state;
    // Subscribed before the load starts, otherwise the window's own "add" could be published
    // before anyone listens.
    state->registrySubscriptions.push_back(registry.OnAddPanel().Subscribe([weak](const std::string& name) {
        if (auto s = weak.lock()) s->registryEvents.push_back("add:" + name);
    }));
    state->registrySubscriptions.push_back(registry.OnRemovePanel().Subscribe([weak](const std::string& name) {
        if (auto s = weak.lock()) s->registryEvents.push_back("remove:" + name);
    }));
    Platform::Transform* root = &panels.GetTransform();
    CoreTestWindow* window = co_await registry.LoadPanel<CoreTestWindow>(Platform::AssetReference(CoreSandbox::TestWindowTemplate), root);
    state->window = window;
    // Ends only when the window has given its result, so this task stays open as long as the
    // window does.
    co_await AwaitTestWindow(state, window);
}

} // namespace

// Finding the scene is not enough: the context must have run before its container is handed out. A
// scene that is not there leaves the context null and ends in the same exception.
Platform::Container& CoreSandbox::StartContainer() {
    Platform::Scene start = Platform::Engine::Current().Scenes().GetSceneByName("StartScene");
    Platform::SceneContext* context = start.IsValid() ? Platform::SceneContext::FindIn(start) : nullptr;
    if (context == nullptr || !context->HasRun()) {
        throw Platform::InvalidOperationException("The start scene's context has not run");
    }
    return context->GetContainer();
}

void CoreSandbox::RegisterScenes(const AddScene& addScene) {
    // The window is built straight into the scene, so it exists without a load through the panel
    // registry.
    addScene("PlantedWindow", [](Platform::Scene scene) {
        Platform::GameObject& canvas = scene.CreateGameObject("PlantedCanvas");
        UiKit::MakeCanvas(canvas, 10);
        Platform::GameObject& window = canvas.CreateChild("CoreTestWindow");
        BuildTestWindow(RunSprites(), window);
    });
}

void CoreSandbox::Register(const AddCommand& addCommand) {
    Platform::PrefabRegistry& prefabs = Platform::Engine::Current().Prefabs();
    // The template stays in the engine's registry, so a second Register call must not add it
    // again. The sprite library is looked up once, here, and is null in a headless run.
    if (!prefabs.IsRegistered(TestWindowTemplate)) {
        prefabs.Register(TestWindowTemplate, [sprites = RunSprites()](Platform::GameObject& root) { BuildTestWindow(sprites, root); });
    }
    auto state = std::make_shared<SandboxState>();

    addCommand("core.watch_splash", [state](const std::vector<std::string>&) -> std::string {
        Platform::Engine& engine = Platform::Engine::Current();
        ApplicationSplashPanel* splash = Panels()._applicationSplashPanel.Get();
        if (splash == nullptr) {
            throw Platform::InvalidOperationException("no splash panel");
        }
        // The state owns these callbacks: they hold it weakly.
        std::weak_ptr<SandboxState> weak = state;
        // Taken before the module hook is added, so a splash that hides before the module runs is
        // recorded as well.
        state->splashState = splash->State().Subscribe([weak](PanelState s) {
            auto state = weak.lock();
            if (state && s == PanelState::Hiding && !state->splashHidingFrame) {
                state->splashHidingFrame = Platform::Engine::Current().Time().FrameCount();
            }
        });
        // The hook runs on later frames, when the panel may be gone, so it holds a reference that
        // can turn empty instead of the raw pointer.
        Platform::Ref<ApplicationSplashPanel> watched(splash);
        // The first module has run its context once a module scene's context has run.
        state->watch = engine.AddHook(Platform::FramePhase::LateUpdate, [weak, watched] {
            auto state = weak.lock();
            // After the first sighting the hook stays in place but does nothing, so the recorded
            // frame is the earliest one.
            if (!state || state->moduleFrame) {
                return;
            }
            // Either scene counts as the first module. Should both have run by the same frame, the
            // second pass writes the same frame number again.
            for (const char* module : {"Game", "Menu"}) {
                Platform::Scene scene = Platform::Engine::Current().Scenes().GetSceneByName(module);
                Platform::SceneContext* context = scene.IsValid() ? Platform::SceneContext::FindIn(scene) : nullptr;
                if (context != nullptr && context->HasRun()) {
                    state->moduleFrame = Platform::Engine::Current().Time().FrameCount();
                    if (ApplicationSplashPanel* s = watched.Get()) {
                        state->splashAtModule = s->CurrentState();
                    }
                }
            }
        });
        return "splash " + Name(splash->CurrentState());
    });

    addCommand("core.expect_splash_after_module", [state](const std::vector<std::string>& args) -> std::string {
        const int64_t expected = std::stoll(Arg(args, 0, "frames"));
        // All three values are needed; a missing one means the watch was not started in time, or
        // the module or the hide has not happened yet.
        if (!state->moduleFrame || !state->splashHidingFrame || !state->splashAtModule) {
            throw Platform::InvalidOperationException("the module or the splash's hide was not seen");
        }
        // Checked before the frames, so a splash already hiding when the module ran is reported by
        // its state and not as an odd difference.
        if (*state->splashAtModule != PanelState::Showing) {
            throw Platform::InvalidOperationException("the splash was " + Name(*state->splashAtModule) + " when the module ran");
        }
        // Module at frame 120 and hiding at 123 gives 3, which must equal the argument exactly.
        const int64_t after = *state->splashHidingFrame - *state->moduleFrame;
        if (after != expected) {
            throw Platform::InvalidOperationException("the splash started hiding " + std::to_string(after) + " frames after the module");
        }
        return "module at frame " + std::to_string(*state->moduleFrame) + ", splash hiding at " + std::to_string(*state->splashHidingFrame);
    });

    // A flow that changes a section several times in one frame: in the next frame's update,
    // AppData.RewardedAdCount goes up by one COUNT times, saved after each. The frame after it
    // passes the kill point "core.after-save-frame" (--kill-at: killed right after that frame).
    addCommand("core.save_in_frame", [state](const std::vector<std::string>& args) -> std::string {
        const std::optional<int32_t> count = Platform::ParseInt32(Arg(args, 0, "count"));
        if (!count || *count < 1 || *count > 100) {
            throw Platform::InvalidOperationException("the count is 1 to 100");
        }
        // Resolved now and captured by the hook, so a missing AppData fails the command itself and
        // not a later frame.
        std::shared_ptr<AppData> app = StartContainer().Resolve<AppData>();
        state->frameSavesFrames = 0;
        std::weak_ptr<SandboxState> weak = state;
        state->frameSaves = Platform::Engine::Current().AddHook(Platform::FramePhase::Update, [weak, app, n = *count] {
            auto s = weak.lock();
            // The counter goes up before it is compared: 1 on the first call, which saves, 2 on
            // the second, which reaches the kill point, and from 3 on the hook does nothing.
            if (!s || ++s->frameSavesFrames > 2) {
                return;
            }
            if (s->frameSavesFrames == 2) {
                Platform::KillPoint(AfterSaveFrameKillPoint);
                return;
            }
            // With a count of 3 and a stored value of 5, the values 6, 7 and 8 are set and each is
            // saved before the next is set.
            for (int32_t i = 0; i < n; ++i) {
                app->RewardedAdCount.SetValue(app->RewardedAdCount.Value() + 1);
                app->Save();
            }
        });
        return "next frame: " + std::to_string(*count) + " saves of AppData";
    });

    // The core container's server-time validator has validated, with an offset of at most
    // SECONDS from the device clock.
    addCommand("time.expect_validated", [](const std::vector<std::string>& args) -> std::string {
        const std::optional<double> most = Platform::ParseDouble(Arg(args, 0, "largest offset in seconds"));
        if (!most || *most < 0) {
            throw Platform::InvalidOperationException("time.expect_validated SECONDS");
        }
        auto validator = StartContainer().TryResolve<TimeValidator::ITimeValidator>();
        if (!validator) {
            return "error: no ITimeValidator is bound in the start scene's container";
        }
        // An answer (not a throw), so that `wait until` asks again next frame.
        if (!validator->IsTimeValid()) {
            return "error: not validated yet";
        }
        // Read only after the validity check above. The sign is kept in the answer but ignored in
        // the comparison: an offset of -1.2 passes with a limit of 2 and fails with 1.
        const double offset = validator->TimeDifference().Value().TotalSeconds();
        const std::string seen = Platform::Format("offset {0:F3} s", offset);
        if (std::abs(offset) > *most) {
            return "error: " + seen;
        }
        return "validated, " + seen;
    });

    // The accelerometer reads X Y Z from now on (the desktop has none: a script shakes the device).
    addCommand("input.acceleration", [](const std::vector<std::string>& args) -> std::string {
        std::optional<double> axes[3];
        // A missing or unreadable number leaves its axis empty. Nothing is applied until all three
        // are known, so a bad call does not change the reading.
        for (size_t i = 0; i < 3; ++i) {
            axes[i] = i < args.size() ? Platform::ParseDouble(args[i]) : std::nullopt;
        }
        Platform::Input* input = Platform::Input::TryCurrent();
        // No running input system gives the same exception as wrong arguments.
        if (args.size() != 3 || !axes[0] || !axes[1] || !axes[2] || input == nullptr) {
            throw Platform::InvalidOperationException("input.acceleration X Y Z");
        }
        input->SetAcceleration({static_cast<float>(*axes[0]), static_cast<float>(*axes[1]), static_cast<float>(*axes[2])});
        return "acceleration " + args[0] + " " + args[1] + " " + args[2];
    });

    // The device clock is at T or up to SECONDS after it (what a restart's calendar shows).
    addCommand("core.expect_clock", [](const std::vector<std::string>& args) -> std::string {
        const auto at = Platform::DateTime::TryParseIso(Arg(args, 0, "UTC time"));
        const std::optional<int32_t> slack = Platform::ParseInt32(Arg(args, 1, "seconds after it"));
        if (!at || !slack || *slack < 0) {
            throw Platform::InvalidOperationException("core.expect_clock ISO-TIME SECONDS");
        }
        const Platform::DateTime now = Platform::IClock::Current().UtcNow();
        // With T at 12:00:00 and 60 seconds, 12:00:45 passes, while 12:01:01 and 11:59:59 both
        // fail: a clock before T is refused however small the gap.
        const double after = (now - *at).TotalSeconds();
        if (after < 0 || after > *slack) {
            throw Platform::InvalidOperationException("the clock is at " + now.ToIsoString());
        }
        return "now " + now.ToIsoString();
    });

    // Clears the previous window's result first, so that an expect command cannot pass on an old
    // one, then starts the load and returns without waiting for it.
    addCommand("core.open_test_window", [state](const std::vector<std::string>&) -> std::string {
        state->windowResult.reset();
        state->windowStateAtResult.reset();
        Platform::Forget(OpenTestWindow(state));
        return "loading " + std::string(TestWindowTemplate);
    });

    addCommand("core.expect_test_window", [state](const std::vector<std::string>& args) -> std::string {
        const std::string& result = Arg(args, 0, "result");
        const std::string& when = Arg(args, 1, "state");
        if (!state->windowResult) {
            throw Platform::InvalidOperationException("the window has given no result yet");
        }
        const std::string got =
            Name(*state->windowResult) + " at " + (state->windowStateAtResult ? Name(*state->windowStateAtResult) : std::string("gone"));
        // A window that was gone when its result arrived does not match, even if "gone" is the
        // state asked for.
        if (Name(*state->windowResult) != result || !state->windowStateAtResult || Name(*state->windowStateAtResult) != when) {
            throw Platform::InvalidOperationException("got " + got);
        }
        return got;
    });

    // The whole list must match in number and order, one argument to an event, written as "add:"
    // or "remove:" and the panel's name. No arguments means that nothing may have been published.
    addCommand("core.expect_registry", [state](const std::vector<std::string>& args) -> std::string {
        std::string seen;
        for (const auto& event : state->registryEvents) seen += (seen.empty() ? "" : " ") + event;
        if (state->registryEvents != args) {
            throw Platform::InvalidOperationException("published: " + seen);
        }
        return seen;
    });

    // The type of `found` says which panel is looked for, so the variable is needed although its
    // value is not used afterwards.
    addCommand("core.expect_panel", [](const std::vector<std::string>&) -> std::string {
        CoreTestWindow* found = nullptr;
        if (!Panels().Registry()->TryGetPanel(found)) {
            throw Platform::InvalidOperationException("TryGetPanel found no CoreTestWindow");
        }
        return "registered";
    });
    addCommand("core.expect_no_panel", [](const std::vector<std::string>&) -> std::string {
        CoreTestWindow* found = nullptr;
        if (Panels().Registry()->TryGetPanel(found)) {
            throw Platform::InvalidOperationException("TryGetPanel still finds a CoreTestWindow");
        }
        return "not registered";
    });

    // The count is read right after the show has started, while its handle may not be in the map
    // yet. The name is the script's own label for disposing of it later.
    addCommand("core.spinner_show", [state](const std::vector<std::string>& args) -> std::string {
        const std::string name = Arg(args, 0, "handle name");
        auto spinner = StartContainer().TryResolve<SpinnerServant>();
        if (!spinner) {
            throw Platform::InvalidOperationException("no SpinnerServant");
        }
        Platform::Forget(KeepSpinner(state, name, spinner->Show()));
        return "handles " + std::to_string(spinner->HandleCount());
    });
    addCommand("core.spinner_dispose", [state](const std::vector<std::string>& args) -> std::string {
        const std::string name = Arg(args, 0, "handle name");
        auto found = state->spinners.find(name);
        if (found == state->spinners.end()) {
            throw Platform::InvalidOperationException("no spinner handle " + name);
        }
        state->spinners.erase(found); // the handle lets go as it goes
        // Looked up after the handle is erased, so the count no longer includes it; without a
        // servant the answer is 0.
        auto spinner = StartContainer().TryResolve<SpinnerServant>();
        return "handles " + std::to_string(spinner ? spinner->HandleCount() : 0);
    });

    addCommand("core.toast", [](const std::vector<std::string>& args) -> std::string {
        Panels().ShowToastMessage(Arg(args, 0, "text"));
        return {};
    });

    // Returns while the panel is still open and drops its result, so the script can go on to press
    // its buttons.
    addCommand("core.no_internet", [](const std::vector<std::string>&) -> std::string {
        Platform::Forget(Panels().ShowAndWaitNoInternetPanelResult());
        return {};
    });

    // "on" turns the simulated failure on, not the connection. Other words are refused, so a
    // typing error cannot pass for "off".
    addCommand("connectivity.simulate", [](const std::vector<std::string>& args) -> std::string {
        const std::string& value = Arg(args, 0, "on|off");
        if (value != "on" && value != "off") {
            throw Platform::ArgumentException("expected on or off, got " + value);
        }
        Connectivity().SetInternetSimulation(value == "on");
        return value == "on" ? "probes fail at once" : "probes go out";
    });

    addCommand("connectivity.expect_probes", [state](const std::vector<std::string>& args) -> std::string {
        const int expected = std::stoi(Arg(args, 0, "count"));
        // The servant counts from its start, this command from its own last call: with 5 run and 3
        // seen the answer is 2, and 5 become seen. That happens before the comparison, so a
        // mismatch uses up those probes as well.
        const int run = Connectivity().ProbesRun() - state->probesSeen;
        state->probesSeen += run;
        if (run != expected) {
            return "error: " + std::to_string(run) + " probes ran";
        }
        return std::to_string(run) + " probes";
    });

    // Like the no-internet panel, shown without waiting; the result is dropped.
    addCommand("core.ad_error", [](const std::vector<std::string>&) -> std::string {
        Platform::Forget(Panels().ShowAndWaitErrorPanelResult());
        return {};
    });

    addCommand("core.set_music", [](const std::vector<std::string>& args) -> std::string {
        const std::string& value = Arg(args, 0, "state");
        auto appData = StartContainer().TryResolve<AppData>();
        if (!appData) {
            throw Platform::InvalidOperationException("no AppData");
        }
        // Parsed before anything is written, so an unknown name leaves the music setting as it
        // was.
        std::optional<AudioState> parsed = Platform::Enums::Parse<AudioState>(value);
        if (!parsed) {
            throw Platform::ArgumentException("unknown state " + value);
        }
        appData->Music.Value(*parsed);
        return "music " + value;
    });

    addCommand("core.set_haptic", [](const std::vector<std::string>& args) -> std::string {
        const std::string& value = Arg(args, 0, "state");
        auto appData = StartContainer().TryResolve<AppData>();
        if (!appData) {
            throw Platform::InvalidOperationException("no AppData");
        }
        // The same order as for music: a name outside HapticState throws before the setting is
        // touched.
        std::optional<HapticState> parsed = Platform::Enums::Parse<HapticState>(value);
        if (!parsed) {
            throw Platform::ArgumentException("unknown state " + value);
        }
        appData->Haptic.Value(*parsed);
        return "haptic " + value;
    });
}

// The full path is needed: inside this member a plain Arg would mean the member itself and call it
// without end. It offers the check to callers outside this namespace's local functions.
const std::string& CoreSandbox::Arg(const std::vector<std::string>& args, size_t index, const char* what) {
    return ::Veltrane::Core::Arg(args, index, what);
}

} // namespace Veltrane::Core
