/*
 * Starts the application from the start scene: Awake sets the frame rate and launches RunStartUp,
 * which runs the scene context, links the servants, loads them together and then hands over to the
 * GameApplication. All servants know each other before the first one loads. Loading has no time
 * limit; a side task only reports the slow ones.
 */
#include "core/app/StartingPointer.h"

#include "core/app/GameApplication.h"
#include "core/startup/SceneExtensions.h"
#include "platform/async/Forget.h"
#include "platform/async/Waits.h"
#include "platform/async/WhenAll.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <string>

namespace Veltrane::Core {

int StartingPointer::ChooseTargetFrameRate(const DeviceInfo& device) {
    // 60 needs all three values to be high, while one low value is enough for 30. 2400, 8 and 3000
    // give 45; 2400, 8 and 1900 give 30.
    if (device.processorFrequency >= 2000 && device.processorCount >= 8 && device.systemMemorySize >= 4000) {
        return 60;
    }
    if (device.processorFrequency < 1500 || device.processorCount < 4 || device.systemMemorySize < 2000) {
        return 30;
    }
    return 45;
}

void StartingPointer::LogWarning(std::string_view message) {
    Platform::Log::Warning(Platform::Format("[{0}]: {1}", "StartingPointer", message));
}

void StartingPointer::Awake() {
    Platform::Engine& engine = GetGameObject().GetEngine();
    Platform::SceneManager& scenes = engine.Scenes();
    const Platform::Scene own = GetGameObject().GetScene();
    if (scenes.SceneCount() > 1) {
        LogWarning("Multiple scenes are currently loaded. Force open " + own.Name());
        // Single mode unloads every other scene; the reloaded scene's start-up runs afresh.
        scenes.LoadScene(own.BuildIndex(), Platform::LoadSceneMode::Single);
        // Nothing may start here, since this scene is about to be replaced and its successor does
        // the start-up.
        return;
    }

    engine.SetTargetFrameRate(ChooseTargetFrameRate(_deviceInfo ? *_deviceInfo : DeviceInfo::Read()));
    _frameRateAdjuster = std::make_unique<Utility::DynamicFrameRateAdjuster>();
    _frameRateAdjuster->StartPerformanceMonitoring(DestroyToken());
    Platform::Screen::SetSleepTimeout(Platform::Screen::NeverSleep);

    _startUp = RunStartUp();
    Platform::Forget(_startUp);
}

Platform::Task<> StartingPointer::RunStartUp() {
    Platform::SceneManager& scenes = GetGameObject().GetEngine().Scenes();
    Platform::SceneContext* context = SceneExtensions::FindFirstComponentOfType<Platform::SceneContext>(scenes.GetActiveScene(), true);
    if (context == nullptr) {
        throw Platform::InvalidOperationException(
            "There is no dependency-injection scene context in the scene: add a SceneContext to the start scene.");
    }
    // The core installer is appended to the context's own list, so it comes last.
    std::vector<Platform::IInstaller*> installers = context->Installers();
    if (_coreInstaller != nullptr) {
        installers.push_back(_coreInstaller);
    }
    context->SetInstallers(std::move(installers));
    context->Run();

    Platform::Container& container = context->GetContainer();
    _servants = container.ResolveAll<Servant>();
    // Dependencies are collected in a pass of their own, before any Load, so a servant can find
    // the others whatever their order.
    for (const auto& servant : _servants) {
        servant->SetFrameCounter(&GetGameObject().GetEngine().GetScheduler());
        servant->CollectDependencies(_servants);
    }
    // The component may be destroyed while the servants load; the weak reference is checked before
    // the container is touched again.
    const Platform::WeakRef<StartingPointer> self = Lifetime().Weak(this);
    co_await LoadServants();
    if (!self) {
        co_return;
    }

    auto* application = container.ResolvePtr<GameApplication>();
    application->PrepareGameStart();
}

Platform::Task<> StartingPointer::LoadServants() {
    std::vector<Platform::Task<>> loads;
    // Every load is started before any is awaited, so servants that depend on each other can
    // progress side by side.
    loads.reserve(_servants.size());
    for (const auto& servant : _servants) {
        loads.push_back(servant->Load());
    }
    Platform::Task<> all = Platform::WhenAll(loads);
    // With everything loaded at once no report is needed; the await still passes on a failure.
    if (all.IsCompleted()) {
        co_await all;
        co_return;
    }
    // Linked to the destroy token because the report reads _servants and must not outlive the
    // component.
    Platform::CancellationTokenSource stopReport = Platform::CancellationTokenSource::CreateLinked({DestroyToken()});
    Platform::StartTask(stopReport.Token(), ReportSlowServants(stopReport.Token()));
    co_await all;
    stopReport.Cancel();
}

// A servant whose initialisation never completes keeps start-up waiting; say which ones.
Platform::Task<> StartingPointer::ReportSlowServants(Platform::CancellationToken stop) {
    try {
        co_await Platform::Delay(SlowLoadReportSeconds, Platform::Clock::Realtime, stop);
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation is the normal end: the servants finished in time or the component went
        // away.
        co_return;
    }
    std::string names;
    for (const auto& servant : _servants) {
        if (!servant->IsLoaded()) {
            if (!names.empty()) {
                names += ", ";
            }
            names += servant->Name();
        }
    }
    // The list can be empty if the last servant finished just as the delay ran out.
    if (!names.empty()) {
        LogWarning("Servants still loading after 10 s: " + names);
    }
}

} // namespace Veltrane::Core
