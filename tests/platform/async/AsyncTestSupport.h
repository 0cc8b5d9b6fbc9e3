#pragma once

#include "platform/async/Async.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform::Testing {

struct RecordedFailure {
    FailureKind kind;
    std::string name;
    std::string message;
};

// A fresh log (recorded) and scheduler per test, both installed as current.
class AsyncTest : public ::testing::Test {
protected:
    AsyncTest() : _logScope(_logService), _schedulerScope(scheduler) {
        _logService.AddSink(log);
        scheduler.SetFailureObserver([this](const TaskFailure& failure) {
            failures.push_back({failure.kind, std::string(failure.name), Platform::Describe(failure.error)});
        });
    }

    // One whole frame in the order the frame loop runs the phases.
    void Frame(double delta = 1.0 / 60.0) { Frame(delta, delta, delta); }
    void Frame(double delta, double unscaled, double real) {
        scheduler.BeginFrame(delta, unscaled, real);
        scheduler.RunUpdate();
        scheduler.RunContinuations();
        scheduler.RunLateUpdate();
        scheduler.RunEndOfFrame();
    }
    void Frames(int count, double delta = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            Frame(delta);
        }
    }

    std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
    std::vector<RecordedFailure> failures;

private:
    LogService _logService;
    LogService::Scope _logScope;

protected:
    Scheduler scheduler;

private:
    Scheduler::Scope _schedulerScope;
};

// Sets a flag when destroyed: put one in a coroutine to see its frame go.
struct DestroyFlag {
    explicit DestroyFlag(bool& flag) : _flag(&flag) {}
    DestroyFlag(const DestroyFlag&) = delete;
    ~DestroyFlag() { *_flag = true; }
    bool* _flag;
};

} // namespace Platform::Testing
