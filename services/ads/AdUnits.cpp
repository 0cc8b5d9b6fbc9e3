/*
 * Loads ads with retries and turns the provider's callbacks into awaitable results. LoadNext runs
 * a shared pass that calls the unit's own Load until one attempt succeeds or the retries run out.
 * A fullscreen show waits for the provider's reports, and its end starts the next load by itself.
 * Completion sources are settled with TrySetResult throughout, so the first answer wins and later
 * ones change nothing.
 */
#include "services/ads/AdUnits.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <cmath>

namespace Veltrane::Core {

// ---- loading

Platform::Task<> BaseAd::LoadNext() {
    // For a fullscreen unit this asks the provider too, so an ad that was loaded but is no longer
    // ready gets a new pass.
    if (IsReadyToShow()) {
        return Platform::CompletedTask();
    }
    return _pass.Run([this] { return RunPass(); });
}

Platform::Task<> BaseAd::RunPass() {
    _isLoaded = false;
    // The pass ends normally even when every attempt failed, so callers must look at IsLoaded. The
    // last failure is followed by a pause as well: three failed attempts pause 0.1, 0.2 and 0.4
    // seconds. With zero retries nothing is loaded.
    for (int32_t attempt = 0; !_isLoaded && attempt < _maxRetries; ++attempt) {
        if (co_await Load()) {
            _isLoaded = true;
            _onAdLoaded.OnNext(this);
        } else {
            co_await Platform::Delay(FirstPauseSeconds * std::pow(2.0, attempt), Platform::Clock::Unscaled);
        }
    }
}

Platform::Task<bool> FullscreenAd::Load() {
    Platform::TaskCompletionSource<bool> loaded;
    try {
        ProviderLoad([loaded, self = _life.Weak(this)](bool ok, const std::string&) mutable {
            // An answer that comes after the timeout finds the source already settled and raises
            // no event. The weak reference covers a unit that is gone by then.
            if (!loaded.TrySetResult(ok) || !self) {
                return;
            }
            (ok ? self->_onLoaded : self->_onLoadFailed).OnNext(self.Get());
        });
        co_return co_await loaded.GetTask().WithTimeout(LoadTimeoutSeconds, Platform::Clock::Unscaled);
    } catch (const Platform::OperationCanceledException&) {
        throw; // the unit is going
    } catch (...) {
        Platform::Log::Warning("Ad load attempt failed: " + Platform::Describe(std::current_exception()));
        // Settles the attempt after a timeout or a throwing provider, which is what makes a later
        // answer lose.
        loaded.TrySetResult(false);
    }
    co_return false;
}

// ---- showing

struct FullscreenAd::Show {
    // Shared by the waiting coroutine and the provider's callback, because reports can still come
    // after the wait has ended.
    Platform::TaskCompletionSource<AdResult> done;
    bool viewed = false;
};

Platform::Task<AdResult> FullscreenAd::ShowAsync() {
    if (!HasAd()) {
        co_return AdResult::Failed;
    }
    // Read before the show so that audio the game had already paused stays paused afterwards.
    const bool wasPaused = _audio != nullptr && _audio->IsPaused();
    auto show = std::make_shared<Show>();
    AdResult result = AdResult::Failed;
    try {
        // The provider may report the whole show inside this call, as EmptyAdProvider does; the
        // await below then finds the result already there. The wait has no timeout, since a player
        // may watch for any length of time.
        ProviderShow([show, self = _life.Weak(this)](AdInternalResult reported, const std::string&) {
            if (self) {
                self->OnShowReport(*show, reported);
            }
        });
        if (_audio != nullptr) {
            _audio->SetPaused(true);
        }
        result = co_await show->done.GetTask();
    } catch (const Platform::OperationCanceledException&) {
        if (_audio != nullptr) {
            _audio->SetPaused(wasPaused);
        }
        throw;
    } catch (...) {
        Platform::Log::Warning("Ad show failed: " + Platform::Describe(std::current_exception()));
        result = AdResult::Failed;
    }
    if (_audio != nullptr) {
        _audio->SetPaused(wasPaused);
    }
    co_return result;
}

// Showed followed by Closed gives AdResult::Showed, while Closed alone gives AdResult::Closed.
// Clicks only raise their event and do not end the show.
void FullscreenAd::OnShowReport(Show& show, AdInternalResult result) {
    switch (result) {
    case AdInternalResult::None: return;
    case AdInternalResult::Showed:
        show.viewed = true;
        _onDisplayed.OnNext(this);
        return;
    case AdInternalResult::Clicked: _onClicked.OnNext(this); return;
    case AdInternalResult::Failed:
        SetResult(show.done, AdResult::Failed);
        StartDetached(LoadNext());
        return;
    case AdInternalResult::Closed:
        SetResult(show.done, show.viewed ? AdResult::Showed : AdResult::Closed);
        // Detached, so the caller gets its result without waiting for the next ad.
        StartDetached(LoadNext());
        return;
    }
    // A provider's report outside the vocabulary must not break the show that hears it.
    Platform::Log::Warning("Ad show report out of range (result " + std::to_string(static_cast<int>(result)) + "); ignored.");
}

// ---- banner

BannerAd::BannerAd(std::shared_ptr<IAdProvider> provider, int32_t maxRetries, BannerPosition position, bool adaptive, bool inEditor)
    : BaseAd(maxRetries), _provider(std::move(provider)), _position(position), _adaptive(adaptive), _inEditor(inEditor) {
    // Without a provider the unit still works as an object: loads fail and shows do nothing.
    if (!_provider) {
        return;
    }
    _provider->OnBannerClicked().Subscribe(_life, [this](Platform::Unit) { _onClicked.OnNext(this); });
    _provider->OnBannerLoaded().Subscribe(_life, [this](Platform::Unit) {
        // The provider's events carry no attempt, so they go to the latest token. Before the first
        // load there is none and they are ignored.
        if (_token) {
            _token->TrySetResult(true);
            _onLoaded.OnNext(this);
        }
    });
    _provider->OnBannerLoadFailed().Subscribe(_life, [this](int32_t) {
        if (_token) {
            _token->TrySetResult(false);
            _onLoadFailed.OnNext(this);
        }
    });
}

Platform::Task<bool> BannerAd::Load() {
    if (_isShown) {
        Hide();
    }
    Platform::TaskCompletionSource<bool> token;
    _token = token;
    try {
        // Fails at once instead of waiting out the timeout; the pass still goes through its
        // retries and pauses.
        if (_inEditor || !_provider) {
            token.TrySetResult(false);
        } else {
            _provider->LoadBanner(_position, _adaptive, [token](bool loaded) mutable { token.TrySetResult(loaded); });
        }
        co_return co_await token.GetTask().WithTimeout(LoadTimeoutSeconds, Platform::Clock::Unscaled);
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (...) {
        token.TrySetResult(false);
    }
    co_return false;
}

Platform::Task<> BannerAd::Show() {
    // The lock turns away a second call while the first still waits for the height, when _isShown
    // is not yet set.
    if (_locked || !IsLoaded() || _isShown || !_provider) {
        co_return;
    }
    _provider->ShowBanner();
    _locked = true;
    _height = 0;
    try {
        co_await Platform::WaitUntil([this] {
            _height = _provider->GetBannerHeight();
            return _height != 0;
        })
            .AsTask()
            .WithTimeout(HeightTimeoutSeconds, Platform::Clock::Unscaled);
    } catch (const Platform::TimeoutException&) {
        Platform::Log::Warning("The banner reported no height in time; it is not shown.");
        _locked = false;
        co_return;
    }
    // The state is settled before the event, so a subscriber may call Hide straight away.
    _locked = false;
    _isShown = true;
    _onShowed.OnNext(this);
}

void BannerAd::Hide() {
    if (IsLoaded() && _isShown && _provider) {
        _provider->HideBanner();
        _isShown = false;
        _onHide.OnNext(this);
    }
}

void BannerAd::Terminate() {
    // Hiding comes first, because Hide does nothing once the base class has cleared the loaded
    // flag.
    if (_isShown) {
        Hide();
    }
    BaseAd::Terminate();
}

} // namespace Veltrane::Core
