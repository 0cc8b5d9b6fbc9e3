#pragma once

#include "platform/async/Scheduler.h"
#include "platform/reactive/Observable.h"

#include <cstdint>

namespace Platform {

// The frame number every frame, from the Update hook phase (Scheduler::RunUpdate) of the
// scheduler current at subscription.
inline Observable<std::int64_t> EveryUpdate() {
    return Observable<std::int64_t>([](Observer<std::int64_t> observer) {
        Scheduler& scheduler = Scheduler::Get();
        return scheduler.AddUpdateHook([&scheduler, next = std::move(observer.onNext)] { next(scheduler.FrameCount()); });
    });
}

// The same from the late hook phase (Scheduler::RunLateUpdate): every frame after all updates.
inline Observable<std::int64_t> EveryLateUpdate() {
    return Observable<std::int64_t>([](Observer<std::int64_t> observer) {
        Scheduler& scheduler = Scheduler::Get();
        return scheduler.AddLateUpdateHook([&scheduler, next = std::move(observer.onNext)] { next(scheduler.FrameCount()); });
    });
}

} // namespace Platform
