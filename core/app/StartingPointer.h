#pragma once

#include "core/startup/DeviceInfo.h"
#include "core/startup/DynamicFrameRateAdjuster.h"
#include "core/startup/Servant.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Installer.h"
#include "platform/scene/Component.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltrane::Core {

// The start-up object of the start scene. When the engine creates it, it checks that its scene
// is the only one loaded, picks the frame rate, runs the scene's context with the core installer
// appended, loads every servant in dependency order and hands over to the game application.
class StartingPointer : public Platform::Component {
public:
    MG_TYPE_NAME(StartingPointer, "Veltrane.Core");

    // Authored fields, set by the scene's builder before the object wakes.
    void SetCoreInstaller(Platform::IInstaller* coreInstaller) noexcept { _coreInstaller = coreInstaller; }
    void SetDeviceInfo(const DeviceInfo& deviceInfo) { _deviceInfo = deviceInfo; }

    // 60 from 2000 MHz, 8 processors and 4000 MB; 30 below 1500 MHz, 4 processors or 2000 MB;
    // 45 otherwise.
    static int ChooseTargetFrameRate(const DeviceInfo& device);

    // "[StartingPointer]: <message>" as an engine warning.
    static void LogWarning(std::string_view message);

    const std::vector<std::shared_ptr<Servant>>& Servants() const noexcept { return _servants; }
    // Completes once the game application has been handed control (fails with the start-up).
    Platform::Task<> StartUpTask() const { return _startUp; }
    const Utility::DynamicFrameRateAdjuster* FrameRateAdjuster() const noexcept { return _frameRateAdjuster.get(); }

    // How long start-up waits before it lists the servants that are still loading.
    static constexpr double SlowLoadReportSeconds = 10.0;

protected:
    void Awake() override;

private:
    Platform::Task<> RunStartUp();
    Platform::Task<> LoadServants();
    Platform::Task<> ReportSlowServants(Platform::CancellationToken stop);

    Platform::IInstaller* _coreInstaller = nullptr;
    std::optional<DeviceInfo> _deviceInfo;
    std::vector<std::shared_ptr<Servant>> _servants;
    std::unique_ptr<Utility::DynamicFrameRateAdjuster> _frameRateAdjuster;
    Platform::Task<> _startUp;
};

} // namespace Veltrane::Core
