#pragma once

#include "platform/async/Async.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/reactive/Reactive.h"

#include <gtest/gtest.h>

#include <memory>

namespace Platform::Testing {

// A recorded log and a scheduler per test.
class ReactiveTest : public ::testing::Test {
protected:
    ReactiveTest() : _logScope(_logService), _schedulerScope(scheduler) { _logService.AddSink(log); }

    void Frame(double delta = 1.0 / 60.0) {
        scheduler.BeginFrame(delta);
        scheduler.RunUpdate();
        scheduler.RunContinuations();
        scheduler.RunLateUpdate();
        scheduler.RunEndOfFrame();
    }

    std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();

private:
    LogService _logService;
    LogService::Scope _logScope;

protected:
    Scheduler scheduler;

private:
    Scheduler::Scope _schedulerScope;
};

} // namespace Platform::Testing
