/*
 * Ad objects whose load and show results come from a script and arrive later through event
 * subjects. Load and Show record the call, ask the script for a plan and queue an answer after the
 * plan's latency; the answer records the event and publishes it. The ready flag links the two: a
 * successful load sets it and Show uses it up. When the context offers a face, that face drives
 * the events of a show instead of timed answers. Mediation start follows the same pattern, with
 * its own lifetime guard.
 */
#include "platform/sdk/AdMediation.h"

#include "platform/sdk/ISdkFaces.h"

namespace Platform {

namespace {

bool IsLoadOutcome(std::string_view outcome) { return outcome == "loaded" || outcome == "no-fill" || outcome == "failed"; }
bool IsShowOutcome(std::string_view outcome) { return outcome == "shown" || outcome == "closed" || outcome == "failed"; }

} // namespace

AdObject::AdObject(SdkContext& context, AdFormat format, std::string unitId)
    : _context(context), _format(format), _unitId(std::move(unitId)) {}

std::string AdObject::Kind() const { return AdMediation::FormatName(_format); }

// Queues one event: after `delay` it is recorded as "ads." plus the event name, then `publish`
// runs. The callback holds just a weak reference, so a pending answer doesn't keep the ad alive,
// and if the ad is gone by then nothing is recorded or published.
void AdObject::Answer(double delay, std::string event, std::function<void(AdObject&)> publish) {
    std::weak_ptr<AdObject> weak = weak_from_this();
    _context.answers.After(delay, [weak, event = std::move(event), publish = std::move(publish)] {
        if (auto self = weak.lock()) {
            self->_context.records.Record("ads." + event, {{"format", self->Kind()}, {"unit", self->_unitId}});
            publish(*self);
        }
    });
}

void AdObject::Load() {
    _context.records.Record("ads.load", {{"format", Kind()}, {"unit", _unitId}});
    const SdkPlan plan = _context.script.Next({"ads", "load", "loaded", "failed", IsLoadOutcome});
    // A hang leaves the request without an answer, so neither load event follows.
    if (plan.outcome == "hang") {
        return;
    }
    if (plan.outcome == "no-fill" || plan.outcome == "failed") {
        const AdError error = plan.outcome == "no-fill" ? AdError{NoFillCode, "No fill"} : AdError{LoadErrorCode, "Load failed"};
        // A failed load leaves an ad loaded earlier ready.
        Answer(plan.latency, "load_failed", [error](AdObject& self) { self._loadFailed.OnNext(error); });
        return;
    }
    // Any other outcome counts as loaded. The flag is set before publishing, so a handler of the
    // loaded event can call Show at once.
    Answer(plan.latency, "loaded", [](AdObject& self) {
        self._ready = true;
        self._loaded.OnNext(AdInfo{self._unitId, {}});
    });
}

void AdObject::Show(const std::string& placement) {
    _context.records.Record("ads.show", {{"format", Kind()}, {"unit", _unitId}, {"placement", placement}});
    const AdInfo info{_unitId, placement};
    // Even this refusal goes through Answer with zero delay, so Show itself never publishes it
    // while the caller is still inside the call.
    if (!_ready) {
        Answer(0.0, "display_failed", [](AdObject& self) { self._displayFailed.OnNext(AdError{NotReadyCode, "No ad is ready"}); });
        return;
    }
    // Cleared before the script is asked, so a show that hangs or fails also uses up the ad and a
    // new Load is needed.
    _ready = false; // a shown ad is used up
    const SdkPlan plan = _context.script.Next({"ads", "show", "shown", "failed", IsShowOutcome});
    if (plan.outcome == "hang") {
        return;
    }
    if (plan.outcome == "failed") {
        Answer(plan.latency, "display_failed", [](AdObject& self) {
            self._displayFailed.OnNext(AdError{DisplayErrorCode, "Display failed"});
        });
        return;
    }
    // With a face present, the plan's latency and the "closed" outcome have no effect; the face
    // decides when each event comes.
    if (ISdkFaces* faces = _context.Faces()) {
        ShowThroughFace(*faces, info);
        return;
    }
    // Without a face, the times are counted from this call. With latency 1 and countdown 5,
    // displayed comes at 1; an early close comes at 3.5, while a full view is rewarded (if the
    // format is) and closed at 6.
    const double countdown = _context.GetDouble("sdk.ads.countdown", 5.0);
    Answer(plan.latency, "displayed", [info](AdObject& self) { self._displayed.OnNext(info); });
    if (plan.outcome == "closed") {
        // Closed early: no reward.
        Answer(plan.latency + countdown / 2, "closed", [info](AdObject& self) { self._closed.OnNext(info); });
        return;
    }
    if (_format == AdFormat::Rewarded) {
        Answer(plan.latency + countdown, "rewarded", [info](AdObject& self) { self._rewarded.OnNext(info); });
    }
    Answer(plan.latency + countdown, "closed", [info](AdObject& self) { self._closed.OnNext(info); });
}

// Hands the show to the face as a request plus one callback per event. The callbacks hold the ad
// weakly, so a face that outlasts the ad can still call them without effect.
void AdObject::ShowThroughFace(ISdkFaces& faces, AdInfo info) {
    std::weak_ptr<AdObject> weak = weak_from_this();
    // The face calls back from its own frames; each event is recorded and published at once.
    auto event = [weak, info](const char* name, Subject<AdInfo> AdObject::*subject) {
        // The subject is passed as a member pointer and resolved after the lock succeeds, so no
        // reference into the ad is stored.
        return [weak, info, name, subject] {
            if (auto self = weak.lock()) {
                self->_context.records.Record(std::string("ads.") + name, {{"format", self->Kind()}, {"unit", self->_unitId}});
                ((*self).*subject).OnNext(info);
            }
        };
    };
    AdFaceRequest request;
    request.rewarded = _format == AdFormat::Rewarded;
    request.unitId = _unitId;
    request.countdown = _context.GetDouble("sdk.ads.countdown", 5.0);
    AdFaceCallbacks callbacks;
    callbacks.displayed = event("displayed", &AdObject::_displayed);
    callbacks.clicked = event("clicked", &AdObject::_clicked);
    // For other formats the rewarded callback stays unset.
    if (request.rewarded) {
        callbacks.rewarded = event("rewarded", &AdObject::_rewarded);
    }
    callbacks.closed = event("closed", &AdObject::_closed);
    faces.ShowAd(request, std::move(callbacks));
}

void BannerObject::Show() {
    _context.records.Record("ads.banner_show", {{"unit", _unitId}});
    _shown = true;
}

void BannerObject::Hide() {
    _context.records.Record("ads.banner_hide", {{"unit", _unitId}});
    _shown = false;
}

// These names go into the records; "?" is reached only by a value outside the enumerators.
std::string AdMediation::FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Banner: return "banner";
    }
    return "?";
}

// Both ids are registered as secrets before the first record that contains them. The formats are
// joined with commas, so Rewarded and Banner give "rewarded,banner", and an empty list gives an
// empty text.
void AdMediation::Start(const std::string& appKey, const std::string& userId, const std::vector<AdFormat>& formats) {
    _context.records.AddSecret(appKey);
    _context.records.AddSecret(userId);
    std::string names;
    for (AdFormat format : formats) {
        names += (names.empty() ? "" : ",") + FormatName(format);
    }
    _context.records.Record("ads.start", {{"app_key", appKey}, {"user_id", userId}, {"formats", names}});
    const SdkPlan plan = _context.script.Next(
        {"ads", "start", "started", "failed", [](std::string_view o) { return o == "started" || o == "failed" || o == "hang"; }});
    if (plan.outcome == "hang") {
        return;
    }
    // The mediation object is not held by shared pointer here, so its lifetime member supplies the
    // weak reference; an answer that comes after its end is dropped.
    WeakRef<AdMediation> self = _life.Weak(this);
    const bool ok = plan.outcome != "failed";
    _context.answers.After(plan.latency, [self, ok] {
        if (!self) {
            return;
        }
        if (ok) {
            // Set before publishing, so handlers already see IsStarted() as true.
            self->_started = true;
            self->_context.records.Record("ads.start_succeeded");
            self->_startSucceeded.OnNext();
        } else {
            self->_context.records.Record("ads.start_failed", {{"code", "508"}});
            self->_startFailed.OnNext(AdError{508, "Init failed"});
        }
    });
}

void AdMediation::SetConsent(bool consent) {
    _consent = consent;
    _context.records.Record("ads.set_consent", {{"consent", consent ? "true" : "false"}});
}

void AdMediation::SetMetaData(const std::string& key, const std::string& value) {
    _context.records.Record("ads.set_metadata", {{"name", key}, {"value", value}});
}

// The ad must be owned by a shared pointer: Answer and ShowThroughFace take weak references from
// it, and without such an owner those would be empty and no event would arrive.
std::shared_ptr<AdObject> AdMediation::CreateAd(AdFormat format, const std::string& unitId) {
    _context.records.Record("ads.create", {{"format", FormatName(format)}, {"unit", unitId}});
    return std::make_shared<AdObject>(_context, format, unitId);
}

std::shared_ptr<BannerObject> AdMediation::CreateBanner(const std::string& unitId) {
    _context.records.Record("ads.create", {{"format", "banner"}, {"unit", unitId}});
    return std::make_shared<BannerObject>(_context, unitId);
}

} // namespace Platform
