/*
 * Simulates the social SDK: Init schedules one scripted answer on the shared queue, and the other
 * calls are recorded at once.
 */
#include "platform/sdk/Social.h"

namespace Platform {

namespace {
std::string Flag(bool value) { return value ? "true" : "false"; }
} // namespace

void Social::Init(std::function<void()> onInitComplete) {
    _context.records.Record("social.init");
    const SdkPlan plan = _context.script.Next({"social", "init", "ok", "fail", {}});
    // Nothing is scheduled, so the callback never runs.
    if (plan.outcome == "hang") {
        return;
    }
    WeakRef<Social> self = _life.Weak(this);
    // Any word but "fail" counts as success.
    const bool ok = plan.outcome != "fail";
    _context.answers.After(plan.latency, [self, ok, done = std::move(onInitComplete)] {
        if (!self) {
            return;
        }
        self->_initialized = ok;
        self->_context.records.Record("social.init_complete", {{"initialized", Flag(ok)}});
        // Called after a failure too, so the caller has to read IsInitialized, which is set before
        // this.
        if (done) {
            done();
        }
    });
}

void Social::ActivateApp() { _context.records.Record("social.activate_app"); }

void Social::SetAutoLogAppEventsEnabled(bool enabled) {
    _autoLog = enabled;
    _context.records.Record("social.set_auto_log", {{"enabled", Flag(enabled)}});
}

void Social::SetAdvertiserIdCollectionEnabled(bool enabled) {
    _advertiserId = enabled;
    _context.records.Record("social.set_advertiser_id_collection", {{"enabled", Flag(enabled)}});
}

} // namespace Platform
