/*
 * The commands call the services of the current SdkServices and record what comes back through
 * callbacks in one shared State. Ad events, store events and alert answers each land in a list of
 * words, and the matching expect command compares that list with its own arguments. The ad and
 * store lists grow over the whole run, while the alert list starts again with each alert.
 * Analytics and attribution events leave nothing in the State; a script can check them by counting
 * the lines of a data file. Failures are thrown as exceptions.
 */
#include "sandbox/SdkSandbox.h"

#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/json/JsonText.h"
#include "platform/sdk/SdkServices.h"

#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace Veltrane::Core {

namespace {

using Args = std::vector<std::string>;

// The reference points into args, so it must not be kept once the command has returned.
const std::string& Arg(const Args& args, size_t index, const char* what) {
    if (index >= args.size()) {
        throw Platform::ArgumentException(std::string("missing ") + what);
    }
    return args[index];
}

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : " ") + item;
    }
    return text;
}

// "k=v" words as ordered pairs.
std::vector<std::pair<std::string, std::string>> Pairs(const Args& args, size_t from) {
    // Order and repeated keys are kept, since the result is a list and not a map.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = from; i < args.size(); ++i) {
        // The split is at the first '=', so "k=a=b" gives "k" and "a=b", and "k=" gives an empty
        // value; "=v" has no key and is refused.
        const auto eq = args[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            throw Platform::ArgumentException("'" + args[i] + "' is not key=value");
        }
        pairs.emplace_back(args[i].substr(0, eq), args[i].substr(eq + 1));
    }
    return pairs;
}

// A file named by a script stays in the data folder.
bool InsideTheFolder(const std::string& file) {
    const std::filesystem::path path(file);
    // An absolute path has to be refused because joining it to the root with '/' would drop the
    // root altogether.
    if (file.empty() || path.is_absolute()) {
        return false;
    }
    // The test looks at whole path parts: "a/../b" is refused although it would end up inside,
    // while "a..b" is an ordinary name and passes.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Compares the whole list, so an extra or missing event fails as much as a wrong one, and no words
// after `from` means nothing may have been heard. `from` must not exceed the number of words; the
// caller that passes 1 has already had word 0 checked by Arg.
void ExpectSequence(const std::vector<std::string>& seen, const Args& expected, size_t from) {
    const std::vector<std::string> want(expected.begin() + static_cast<std::ptrdiff_t>(from), expected.end());
    if (seen != want) {
        throw Platform::InvalidOperationException("heard: " + (seen.empty() ? std::string("nothing") : Join(seen)));
    }
}

// Writes each store callback down as one word and answers purchases with the preset `answer`.
struct Listener final : Platform::IStoreListener {
    Platform::ProcessResult answer = Platform::ProcessResult::Complete;
    std::vector<std::string> heard;
    std::vector<Platform::StoreTransaction> pending;

    void OnInitialized() override { heard.emplace_back("init"); }
    void OnInitializeFailed(Platform::StoreInitFailure, const std::string&) override { heard.emplace_back("init_failed"); }
    Platform::ProcessResult ProcessPurchase(const Platform::StoreTransaction& t) override {
        heard.push_back("process:" + t.productId);
        // Transactions answered with Pending are copied here, because sdk.store_confirm has to
        // hand the same transaction back to the store.
        if (answer == Platform::ProcessResult::Pending) {
            pending.push_back(t);
        }
        return answer;
    }
    void OnPurchaseFailed(const std::string& id, Platform::PurchaseFailure reason, const std::string&) override {
        heard.push_back("failed:" + id + ":" + std::string(Platform::Enums::NameOf(reason).value_or("?")));
    }
};

// Held by shared_ptr in the commands that use it, while ad and alert callbacks hold it weakly.
// Members are destroyed in reverse order, so the subscriptions go before the ads they were made
// on.
struct State {
    std::map<std::string, std::shared_ptr<Platform::AdObject>> ads;
    std::map<std::string, std::vector<std::string>> adEvents;
    std::vector<Platform::Disposable> subscriptions;
    // The store is given the plain address of this member, so the State must stay alive for as
    // long as the store may call it.
    Listener listener;
    std::vector<std::string> alertAnswers;
};

Platform::SdkServices& Sdk() { return Platform::SdkServices::Current(); }

Platform::AdFormat FormatOf(const std::string& name) {
    if (name == "rewarded") {
        return Platform::AdFormat::Rewarded;
    }
    if (name == "interstitial") {
        return Platform::AdFormat::Interstitial;
    }
    throw Platform::ArgumentException("an ad is rewarded or interstitial, not " + name);
}

// Creates the ad of a format at first use and returns the same object afterwards, so its events
// are subscribed to once and never noted twice. An unknown format throws in FormatOf and leaves a
// null entry in the map, which the next call treats as not yet created.
Platform::AdObject& AdFor(const std::shared_ptr<State>& state, const std::string& format) {
    auto& ad = state->ads[format];
    if (!ad) {
        ad = Sdk().Ads().CreateAd(FormatOf(format), "sandbox-" + format);
        std::weak_ptr<State> weak = state;
        // Builds a callback for one event name. The format is copied because the callback outlives
        // this call; the event may stay a bare pointer since the names passed below are string
        // literals.
        auto note = [weak, format](const char* event) {
            return [weak, format, event] {
                if (auto s = weak.lock()) s->adEvents[format].emplace_back(event);
            };
        };
        state->subscriptions.push_back(ad->OnLoaded().Subscribe(note("loaded")));
        state->subscriptions.push_back(ad->OnLoadFailed().Subscribe(note("load_failed")));
        state->subscriptions.push_back(ad->OnDisplayed().Subscribe(note("displayed")));
        state->subscriptions.push_back(ad->OnRewarded().Subscribe(note("rewarded")));
        state->subscriptions.push_back(ad->OnClicked().Subscribe(note("clicked")));
        state->subscriptions.push_back(ad->OnClosed().Subscribe(note("closed")));
        state->subscriptions.push_back(ad->OnDisplayFailed().Subscribe(note("display_failed")));
    }
    return *ad;
}

// The products the game sells, as its purchase service registers them.
std::vector<Platform::StoreProductDefinition> GameProducts() {
    using Platform::StoreProductType;
    return {{"coffe_pack", StoreProductType::Consumable, {{"coins", 500}}},
            {"pack_1", StoreProductType::Consumable, {{"diamonds", 50}}},
            {"no_ads", StoreProductType::NonConsumable, {}},
            {"starter_pack_1", StoreProductType::Consumable, {{"coins", 1000}, {"diamonds", 20}}}};
}

} // namespace

void SdkSandbox::Register(const AddCommand& addCommand) {
    auto state = std::make_shared<State>();

    addCommand("sdk.ad_load", [state](const Args& args) -> std::string {
        AdFor(state, Arg(args, 0, "format")).Load();
        return {};
    });
    // Goes through AdFor as well, so showing without an earlier load creates the ad and calls Show
    // on it unloaded.
    addCommand("sdk.ad_show", [state](const Args& args) -> std::string {
        AdFor(state, Arg(args, 0, "format")).Show("sandbox");
        return {};
    });
    addCommand("sdk.expect_ad", [state](const Args& args) -> std::string {
        ExpectSequence(state->adEvents[Arg(args, 0, "format")], args, 1);
        return Join(state->adEvents[args[0]]);
    });

    addCommand("sdk.store_init", [state](const Args& args) -> std::string {
        // Any first word other than "pending", or none at all, selects Complete.
        state->listener.answer =
            !args.empty() && args[0] == "pending" ? Platform::ProcessResult::Pending : Platform::ProcessResult::Complete;
        Sdk().GetStore().Initialize(GameProducts(), &state->listener);
        return {};
    });
    addCommand("sdk.store_buy", [state](const Args& args) -> std::string {
        // The game's purchase service listens to the store too; these purchases are the sandbox's.
        Sdk().GetStore().SetListener(&state->listener);
        Sdk().GetStore().InitiatePurchase(Arg(args, 0, "product id"));
        return {};
    });
    addCommand("sdk.store_confirm", [state](const Args&) -> std::string {
        for (const Platform::StoreTransaction& t : state->listener.pending) {
            Sdk().GetStore().ConfirmPendingPurchase(t);
        }
        // Counted before the list is cleared, which also keeps a second sdk.store_confirm from
        // confirming the same transactions again.
        const size_t count = state->listener.pending.size();
        state->listener.pending.clear();
        return std::to_string(count) + " confirmed";
    });
    addCommand("sdk.expect_store", [state](const Args& args) -> std::string {
        ExpectSequence(state->listener.heard, args, 0);
        return Join(state->listener.heard);
    });

    addCommand("sdk.event_first", [](const Args& args) -> std::string {
        Sdk().FirstAnalytics().LogEvent(Arg(args, 0, "event name"), Pairs(args, 1));
        return {};
    });
    addCommand("sdk.event_second", [](const Args& args) -> std::string {
        Platform::Json::Value object = Platform::Json::Value::object();
        for (const auto& [key, value] : Pairs(args, 1)) {
            // Values stay strings, so "n=5" is reported as "5" in quotes, and a repeated key keeps
            // its last value.
            object[key] = value;
        }
        Sdk().SecondAnalytics().ReportEvent(Arg(args, 0, "event name"), Platform::Json::Dump(object));
        return {};
    });
    addCommand("sdk.attribution", [](const Args& args) -> std::string {
        // Without a second word the event is sent with no value, which differs from sending an
        // empty one; further words are ignored.
        Sdk().GetAttribution().SendEvent(Arg(args, 0, "event name"), args.size() > 1 ? std::optional<std::string>(args[1]) : std::nullopt);
        return {};
    });
    addCommand("sdk.expect_lines", [](const Args& args) -> std::string {
        const std::string& file = Arg(args, 0, "file");
        const size_t expected = std::stoul(Arg(args, 1, "line count"));
        Platform::DataFolder* data = Platform::ServiceSlot<Platform::DataFolder>::Get();
        // The folder is checked for null here because it is dereferenced below; a missing folder
        // and a refused name give the same error.
        if (data == nullptr || !InsideTheFolder(file)) {
            throw Platform::ArgumentException("no data file " + file);
        }
        // When no text can be read the file counts as empty, so an expected count of 0 also holds
        // for a file that was not written.
        std::istringstream text(Platform::Files::TryReadText(data->Root() / file).value_or(""));
        size_t lines = 0;
        // A last line without a line break still counts: "a\nb" and "a\nb\n" are both 2 lines.
        for (std::string line; std::getline(text, line);) {
            ++lines;
        }
        if (lines != expected) {
            throw Platform::InvalidOperationException(file + " has " + std::to_string(lines) + " lines");
        }
        return std::to_string(lines) + " lines";
    });

    addCommand("sdk.alert", [state](const Args&) -> std::string {
        // Cleared before the new alert is shown, so an answer given at once is not lost and older
        // answers do not count.
        state->alertAnswers.clear();
        Platform::AlertRequest request;
        request.title = "GDPR";
        request.message = "By tapping \"OK\" you accept our {_tos_var} and confirm that you've read {_pp_var}.";
        request.termsCaption = "Terms of Service";
        request.privacyCaption = "Privacy Policy";
        request.termsUrl = "https://example.com/terms";
        request.privacyUrl = "https://example.com/privacy";
        request.buttonCaption = "OK";
        std::weak_ptr<State> weak = state;
        Sdk().Alert().Show(request, [weak](Platform::AlertOutcome outcome) {
            if (auto s = weak.lock()) s->alertAnswers.emplace_back(Platform::AlertOutcomeName(outcome));
        });
        return {};
    });
    addCommand("sdk.expect_alert", [state](const Args& args) -> std::string {
        ExpectSequence(state->alertAnswers, args, 0);
        return Join(state->alertAnswers);
    });

    addCommand("sdk.remote_fetch", [](const Args&) -> std::string {
        Platform::RemoteConfig& remote = Sdk().Remote();
        remote.Fetch(0, [](Platform::RemoteFetchOutcome outcome) {
            // Fetched values are activated in the callback and only on success, so
            // sdk.expect_remote has to come after the fetch has answered.
            if (outcome == Platform::RemoteFetchOutcome::Success) {
                Sdk().Remote().Activate();
            }
        });
        return {};
    });
    addCommand("sdk.expect_remote", [](const Args& args) -> std::string {
        const std::optional<std::string> value = Sdk().Remote().GetValue(Arg(args, 0, "key"));
        // A missing value is unequal to any string, even an empty one, so the dereference below is
        // reached only when there is a value.
        if (value != Arg(args, 1, "value")) {
            throw Platform::InvalidOperationException("the value is " + value.value_or("(none)"));
        }
        return *value;
    });
}

} // namespace Veltrane::Core
