#pragma once

#include "platform/async/Lifetime.h"
#include "platform/sdk/ISdkFaces.h"
#include "platform/sdk/SdkContext.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

std::string_view AlertOutcomeName(AlertOutcome outcome);
std::optional<AlertOutcome> ParseAlertOutcome(std::string_view text);

// The native alert stand-in: a title, a message with two links and a button. The answer hears
// each link opened (Terms, Privacy: the alert stays up) and then once Accept or Dismiss. Shown
// through the desktop face when there is one; otherwise answered from the script: the queued
// answers ("alert answer ..." steps) in order, else "sdk.alert.show" (accept). After a link the
// alert waits for the next queued answer. One alert at a time: a second Show while one is up
// dismisses nothing and is answered Dismiss at once (logged).
class NativeAlert {
public:
    explicit NativeAlert(SdkContext& context) : _context(context) {}

    void Show(const AlertRequest& request, std::function<void(AlertOutcome)> answer);
    bool IsShowing() const noexcept { return _open; }
    // A scenario answer: queued, and given at once to an alert that waits for one.
    void QueueAnswer(AlertOutcome outcome, std::optional<double> latency = std::nullopt);

private:
    void Continue();
    void Deliver(AlertOutcome outcome);

    SdkContext& _context;
    bool _open = false;
    bool _waiting = false;  // an answer is scheduled
    bool _linkSeen = false; // after a link, only a queued answer goes on
    std::function<void(AlertOutcome)> _answer;
    Lifetime _life;
};

} // namespace Platform
