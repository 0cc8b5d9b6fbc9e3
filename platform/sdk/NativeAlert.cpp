/*
 * Runs one alert from Show to a final outcome, through a desktop face or from scripted answers.
 * Without a face, Continue takes the next scripted outcome and schedules it, Deliver hands it to
 * the caller, and Continue runs again until Accept or Dismiss clears _open. Both routes go through
 * Deliver, so state and records change the same way.
 */
#include "platform/sdk/NativeAlert.h"

#include "platform/base/Log.h"

#include <utility>

namespace Platform {

namespace {

bool IsFinal(AlertOutcome outcome) { return outcome == AlertOutcome::Accept || outcome == AlertOutcome::Dismiss; }

} // namespace

std::string_view AlertOutcomeName(AlertOutcome outcome) { return Enums::TextOf(outcome).value_or("?"); }

std::optional<AlertOutcome> ParseAlertOutcome(std::string_view text) { return Enums::FromText<AlertOutcome>(text); }

void NativeAlert::Show(const AlertRequest& request, std::function<void(AlertOutcome)> answer) {
    _context.records.Record("alert.show", {{"title", request.title}, {"terms", request.termsUrl}, {"privacy", request.privacyUrl}});
    if (_open) {
        Log::Warning("An alert was shown while another is up; it is answered dismiss.");
        WeakRef<NativeAlert> self = _life.Weak(this);
        // The refused caller hears back through the queue, after Show has returned; the open alert
        // keeps its own _answer and flags.
        _context.answers.After(0.0, [self, answer = std::move(answer)] {
            if (self && answer) {
                self->_context.records.Record("alert.answer", {{"outcome", "dismiss"}});
                answer(AlertOutcome::Dismiss);
            }
        });
        return;
    }
    _open = true;
    _linkSeen = false;
    _answer = std::move(answer);
    if (ISdkFaces* faces = _context.Faces()) {
        WeakRef<NativeAlert> self = _life.Weak(this);
        faces->ShowAlert(request, [self](AlertOutcome outcome) {
            // Once a final outcome has closed the alert, a late report from the face is ignored.
            if (self && self->_open) {
                self->Deliver(outcome);
            }
        });
        return;
    }
    Continue();
}

void NativeAlert::QueueAnswer(AlertOutcome outcome, std::optional<double> latency) {
    _context.script.Queue("alert", std::string(AlertOutcomeName(outcome)), latency);
    if (_open && !_waiting && _linkSeen) {
        Continue();
    }
}

void NativeAlert::Continue() {
    if (!_open || _waiting) {
        return;
    }
    // With "terms" and "accept" queued, the link is delivered first, one answer is still queued
    // here, and the loop goes on to close the alert.
    if (_linkSeen && _context.script.QueuedFor("alert") == 0) {
        return; // up until the next answer
    }
    const SdkPlan plan = _context.script.Next(
        {"alert", "show", "accept", "dismiss", [](std::string_view o) { return ParseAlertOutcome(o).has_value() || o == "hang"; }});
    if (plan.outcome == "hang") {
        return;
    }
    const AlertOutcome outcome = ParseAlertOutcome(plan.outcome).value_or(AlertOutcome::Accept);
    _waiting = true;
    WeakRef<NativeAlert> self = _life.Weak(this);
    _context.answers.After(plan.latency, [self, outcome] {
        if (self) {
            // Cleared before Deliver, because the handler may show a new alert, and that alert's
            // Continue would return without scheduling anything while _waiting is set.
            self->_waiting = false;
            self->Deliver(outcome);
            self->Continue();
        }
    });
}

void NativeAlert::Deliver(AlertOutcome outcome) {
    _context.records.Record("alert.answer", {{"outcome", std::string(AlertOutcomeName(outcome))}});
    if (IsFinal(outcome)) {
        _open = false;
        // Moved out and cleared before the call, so an alert shown by the handler can store its
        // own _answer without losing it afterwards.
        auto answer = std::move(_answer);
        _answer = nullptr;
        if (answer) {
            answer(outcome);
        }
        return;
    }
    _linkSeen = true;
    if (_answer) {
        // Copied: the handler may show another alert.
        auto answer = _answer;
        answer(outcome);
    }
}

} // namespace Platform
