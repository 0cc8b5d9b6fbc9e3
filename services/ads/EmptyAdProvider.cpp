/*
 * Answers each load and show inside the call itself, so callers must be ready for a callback
 * before the call returns.
 */
#include "services/ads/EmptyAdProvider.h"

#include "platform/base/Log.h"

namespace Veltrane::Core {

void EmptyAdProvider::ShowBanner() { Platform::Log::Info("Empty provider banner show"); }

void EmptyAdProvider::HideBanner() { Platform::Log::Info("Empty provider banner hide"); }

void EmptyAdProvider::LoadBanner(BannerPosition, bool, std::function<void(bool)> callback) {
    if (callback) {
        callback(true);
    }
    OnBannerLoaded().OnNext(Platform::Unit{});
}

void EmptyAdProvider::Show(const ShowCallback& callback) {
    if (callback) {
        // The order matters: a unit that hears Closed before Showed gives AdResult::Closed.
        callback(AdInternalResult::Showed, StubId);
        callback(AdInternalResult::Closed, StubId);
    }
}

void EmptyAdProvider::Load(const LoadCallback& callback) {
    if (callback) {
        callback(true, StubId);
    }
}

} // namespace Veltrane::Core
