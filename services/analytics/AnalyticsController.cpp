/*
 * Turns calls from the game's screens and from the application lifecycle into analytics events.
 * Nearly every public method hands Send a lambda that builds one event; Send runs it, passes the
 * event to the analytics service and writes it to the log. The lambdas read the levels and
 * currencies reports at that moment, so an event shows the state at the time of the call. A report
 * that can't be had throws inside Send, which drops that one event and logs an error, so the
 * calling screen carries on.
 */
#include "services/analytics/AnalyticsController.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "services/analytics/AppEvents.h"
#include "services/analytics/GameEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrane::App::Scenes {

namespace {

// Whole units of a span (fractions cut off), kept inside the integer range.
int32_t WholeUnits(double units) {
    // Written as a negated comparison so that NaN also gives 0, along with zero and negative
    // spans; NaN > 0.0 is false.
    if (!(units > 0.0)) {
        return 0;
    }
    // The limit is applied before the cast, because converting a double outside the integer range
    // is undefined behaviour. So 2.9 gives 2, and 3000000000.0 gives 2147483647.
    return static_cast<int32_t>(std::min(std::floor(units), static_cast<double>(std::numeric_limits<int32_t>::max())));
}

} // namespace

// The service and the two report providers may be null: Send skips a missing service, while Levels
// and Currencies throw for a missing provider, which costs only the events that need it. The
// sources are set before the lifecycle subscriptions are made, so no handler can run ahead of
// them.
void AnalyticsController::Construct(std::shared_ptr<Core::AnalyticsServant> analyticsServant,
                                    std::shared_ptr<ICurrenciesReportProvider> currencyServant,
                                    std::shared_ptr<Core::LevelsReportController> levelsReportController,
                                    std::shared_ptr<Core::AppData> appData,
                                    Platform::Ref<Core::ApplicationLifecycle> applicationLifecycle) {
    _analyticsServant = std::move(analyticsServant);
    _currencyServant = std::move(currencyServant);
    _levelsReportController = std::move(levelsReportController);
    _appData = std::move(appData);
    _applicationLifecycle = std::move(applicationLifecycle);
    // Until another source is set, menu and shop events name the launch of the app as where the
    // player came from.
    _menuSource = AppLaunch;
    _shopSource = AppLaunch;
    // The lifecycle completes both streams when it is destroyed; _life ends them if this goes first.
    if (Core::ApplicationLifecycle* lifecycle = _applicationLifecycle.Get()) {
        // Both handlers capture this, so they must stay tied to _life; a subscription that
        // outlived the controller would call into a destroyed object.
        lifecycle->LifecycleEvents().Subscribe(_life, [this](Core::ApplicationLifecycleEventType type) { OnLifecycleFired(type); });
        lifecycle->AwayTimeEvents().Subscribe(_life, [this](Platform::TimeSpan awayTime) { OnPlayerBack(awayTime); });
    }
}

void AnalyticsController::LogEvent(const Core::AnalyticsEvent& analyticsEvent) { Platform::Log::Info(analyticsEvent.ToString()); }

// Takes a callable and not a finished event, so that building the event happens inside the try
// block. For example, when MenuOpenEvent runs with no levels controller, Levels() throws, nothing
// is sent, and the log gets one error line that starts with "[AnalyticsController] MenuOpenEvent
// was not reported". The callable runs once, before Send returns, which is why the callers'
// lambdas can capture parameters by reference and move out of them.
template <class Make>
void AnalyticsController::Send(std::string_view method, Make&& make) {
    try {
        // With auto the event keeps its own concrete type; naming the AnalyticsEvent base here
        // would slice it.
        const auto analyticsEvent = make();
        // With no service the event is still written to the log below.
        if (_analyticsServant) {
            _analyticsServant->SendEvent(analyticsEvent);
        }
        LogEvent(analyticsEvent);
    } catch (...) {
        // The exception must be described inside this handler, since std::current_exception()
        // gives null once the handler has ended. Catching everything, not just the platform's own
        // exceptions, is what keeps a failed report from reaching gameplay code.
        Platform::Log::Error("[AnalyticsController] " + std::string(method) +
                             " was not reported: " + Platform::Describe(std::current_exception()));
    }
}

// Throws instead of returning an empty report, so an event that needs levels is dropped as a whole
// and never goes out with blank progress. Call it only inside a lambda given to Send; elsewhere
// the exception would reach the caller.
Core::LevelsReport AnalyticsController::Levels() const {
    if (!_levelsReportController) {
        throw Platform::InvalidOperationException("no levels report controller");
    }
    return _levelsReportController->GetLevelsReport();
}

// Follows the same rule as Levels: a missing provider throws, and Send drops the event.
CurrenciesReport AnalyticsController::Currencies() const {
    if (!_currencyServant) {
        throw Platform::InvalidOperationException("no wallet");
    }
    return _currencyServant->GetCurrenciesReport();
}

// Whole minutes of application uptime, cut off and not rounded: 59 seconds give 0 and 119 seconds
// give 1. The lifecycle is held by a reference that can become empty, so it is looked up on each
// call, and its absence throws for Send to catch.
int32_t AnalyticsController::ActiveMinutes() const {
    const Core::ApplicationLifecycle* lifecycle = _applicationLifecycle.Get();
    if (lifecycle == nullptr) {
        throw Platform::InvalidOperationException("the application lifecycle is gone");
    }
    return WholeUnits(lifecycle->ApplicationUptime().TotalMinutes());
}

// ---- menu, equipment, shop and energy ---------------------------------------------------------

void AnalyticsController::MenuOpenEvent() {
    Send("MenuOpenEvent", [&] { return ::Veltrane::Game::MainMenuOpen(_menuSource, Levels()); });
}

void AnalyticsController::PlayButtonClickEvent() {
    // C++ does not fix the order in which the two reports are read, so when both providers are
    // missing either message may end up in the error line.
    Send("PlayButtonClickEvent", [&] { return ::Veltrane::Game::PlayButtonClick(Levels(), Currencies()); });
}

void AnalyticsController::TalentsTreeOpenEvent() {
    Send("TalentsTreeOpenEvent", [&] { return ::Veltrane::Game::UpgradeTreeScreenOpen(Currencies(), Levels()); });
}

// An item event: the type and its progress, with both reports.
#define MG_ITEM_METHOD(Method, Event, ItemType, Progress)                                               \
    void AnalyticsController::Method(ItemType type, int32_t progress) {                                 \
        Send(#Method, [&] { return ::Veltrane::Game::Event(type, Progress, Currencies(), Levels()); }); \
    }

// The first argument names the method and, through #Method, the text in the error line; the second
// names the event class, and the two may differ, as with GunWindowOpenEvent and GunsWindowOpen.
// The support-ability entries send progress + 1, so a progress of 0 is reported as 1, while
// talents, characters and guns report the number as passed.
MG_ITEM_METHOD(UpgradeTreeItemClickedEvent, UpgradeTreeItemClicked, Types::TalentType, progress)
MG_ITEM_METHOD(UpgradeTreeItemBoughtEvent, UpgradeTreeItemBought, Types::TalentType, progress)
MG_ITEM_METHOD(CharacterSelectedEvent, CharacterSelectedEvent, CharacterType, progress)
MG_ITEM_METHOD(CharacterWindowOpenEvent, CharacterWindowOpen, CharacterType, progress)
MG_ITEM_METHOD(CharacterWindowCloseEvent, CharacterWindowClose, CharacterType, progress)
MG_ITEM_METHOD(CharacterUpgradeBoughtEvent, CharacterUpgradeBought, CharacterType, progress)
MG_ITEM_METHOD(CharacterResetWindowOpenEvent, CharacterResetWindowOpen, CharacterType, progress)
MG_ITEM_METHOD(CharacterResetWindowCloseEvent, CharacterResetWindowClose, CharacterType, progress)
MG_ITEM_METHOD(CharacterResetEvent, CharacterReset, CharacterType, progress)
MG_ITEM_METHOD(GunSelectedEvent, GunSelectedEvent, GunsType, progress)
MG_ITEM_METHOD(GunWindowOpenEvent, GunsWindowOpen, GunsType, progress)
MG_ITEM_METHOD(GunWindowCloseEvent, GunWindowClose, GunsType, progress)
MG_ITEM_METHOD(GunUpgradeBoughtEvent, GunsUpgradeBought, GunsType, progress)
MG_ITEM_METHOD(GunResetWindowOpenEvent, GunResetWindowOpen, GunsType, progress)
MG_ITEM_METHOD(GunResetWindowCloseEvent, GunResetWindowClose, GunsType, progress)
MG_ITEM_METHOD(GunResetEvent, GunReset, GunsType, progress)
MG_ITEM_METHOD(SupportAbilityWindowOpenEvent, SupportAbilityWindowOpen, AbilityType, progress + 1)
MG_ITEM_METHOD(SupportAbilityWindowCloseEvent, SupportAbilityWindowClose, AbilityType, progress + 1)
MG_ITEM_METHOD(SupportAbilityUpgradeBoughtEvent, SupportAbilityUpgradeBought, AbilityType, progress + 1)

#undef MG_ITEM_METHOD

void AnalyticsController::CharacterClickedEvent(CharacterType, int32_t) {}
void AnalyticsController::GunClickedEvent(GunsType, int32_t) {}
void AnalyticsController::SupportAbilityClickedEvent(AbilityType, int32_t) {}

void AnalyticsController::CharacterScreenOpenEvent() {
    Send("CharacterScreenOpenEvent", [&] { return ::Veltrane::Game::CharacterScreenOpen(Currencies(), Levels()); });
}

// Written out by hand because a purchase carries no progress, which the item macro always passes.
void AnalyticsController::CharacterBoughtEvent(CharacterType type) {
    Send("CharacterBoughtEvent", [&] { return ::Veltrane::Game::CharacterBought(type, Currencies(), Levels()); });
}

void AnalyticsController::GunScreenOpenEvent() {
    Send("GunScreenOpenEvent", [&] { return ::Veltrane::Game::GunsScreenOpen(Currencies(), Levels()); });
}

void AnalyticsController::GunBoughtEvent(GunsType type) {
    Send("GunBoughtEvent", [&] { return ::Veltrane::Game::GunBought(type, Currencies(), Levels()); });
}

void AnalyticsController::SupportScreenOpenEvent() {
    Send("SupportScreenOpenEvent", [&] { return ::Veltrane::Game::SupportScreenOpen(Currencies(), Levels()); });
}

void AnalyticsController::GetEnergyWindowOpenEvent(std::string source) {
    // The string is moved from the parameter into the event. This works because the lambda runs
    // once; running it a second time would find the string moved from.
    Send("GetEnergyWindowOpenEvent", [&] { return ::Veltrane::Game::EnergyWindowOpen(std::move(source), Levels(), Currencies()); });
}

void AnalyticsController::EnergyWindowRewardClickEvent() {
    Send("EnergyWindowRewardClickEvent", [&] { return ::Veltrane::Game::EnergyWindowRewardClick(Levels(), Currencies()); });
}

void AnalyticsController::EnergyWindowRewardReceivedEvent() {
    // This lambda captures nothing and reads no report, so the event goes out even when the levels
    // or currencies provider is missing, unlike the click event before it.
    Send("EnergyWindowRewardReceivedEvent", [] { return ::Veltrane::Game::EnergyWindowRewardReceived(); });
}

void AnalyticsController::EnergyWindowPurchaseClickEvent() {
    Send("EnergyWindowPurchaseClickEvent", [&] { return ::Veltrane::Game::EnergyWindowPurchaseClick(Levels(), Currencies()); });
}

void AnalyticsController::EnergyWindowPurchaseReceivedEvent() {
    Send("EnergyWindowPurchaseReceivedEvent", [] { return ::Veltrane::Game::EnergyWindowPurchaseReceived(); });
}

void AnalyticsController::SendShopScreenOpenEvent() {
    Send("SendShopScreenOpenEvent", [&] { return ::Veltrane::Game::ShopScreenOpenEvent(Currencies(), Levels()); });
}

void AnalyticsController::SendShopWindowOpenEvent() {
    // The window event also carries the shop source, which the screen event above does not.
    Send("SendShopWindowOpenEvent", [&] { return ::Veltrane::Game::ShopWindowOpenEvent(_shopSource, Currencies(), Levels()); });
}

void AnalyticsController::ShopItemClickedEvent(std::string product) {
    Send("ShopItemClickedEvent", [&] {
        // The session number is read while the event is built, like the two reports, and not when
        // the shop was opened.
        return ::Veltrane::Game::ShopItemClickedEvent(_shopSource, std::move(product), _appData->Session.Value(), Currencies(), Levels());
    });
}

void AnalyticsController::ShopItemBoughtEvent(std::string product) {
    Send("ShopItemBoughtEvent", [&] {
        return ::Veltrane::Game::ShopItemBoughtEvent(_shopSource, std::move(product), _appData->Session.Value(), Currencies(), Levels());
    });
}

void AnalyticsController::DailyRewardReceivedEvent(CurrenciesType currenciesType, int32_t count) {
    Send("DailyRewardReceivedEvent", [&] {
        // The whole-number count is turned into a Decimal for the event, so 50 goes out as a
        // decimal 50.
        return ::Veltrane::Game::DailyRewardReceivedEvent(_shopSource, currenciesType, Platform::Decimal(count), Currencies(), Levels());
    });
}

void AnalyticsController::DailyRewardItemClickedEvent(std::string product) {
    Send("DailyRewardItemClickedEvent", [&] {
        return ::Veltrane::Game::ShopItemBoughtEvent(_shopSource, std::move(product), _appData->Session.Value(), Currencies(), Levels());
    });
}

// ---- battle, level end, settings and speed-up ------------------------------------------------

// An event with fresh levels and currencies reports.
#define MG_LEVELS_CURRENCIES_METHOD(Method, Event)                                     \
    void AnalyticsController::Method() {                                               \
        Send(#Method, [&] { return ::Veltrane::App::Event(Levels(), Currencies()); }); \
    }
// An event with a fresh levels report.
#define MG_LEVELS_METHOD(Method, Event)                                  \
    void AnalyticsController::Method() {                                 \
        Send(#Method, [&] { return ::Veltrane::App::Event(Levels()); }); \
    }
// An event with its name alone.
#define MG_NAME_ONLY_METHOD(Method, Event)                      \
    void AnalyticsController::Method() {                        \
        Send(#Method, [] { return ::Veltrane::App::Event(); }); \
    }

// These lists pair a method with its event class, and the macro chosen decides which reports are
// read: both, levels alone or none. The ::Veltrane::App:: prefix inside the macros is needed where
// the two names match, as with LevelOpen, because inside the member function the bare name would
// find the method. The tutorial macro expands through MG_NAME_ONLY_METHOD at each use, so that one
// must stay defined until the last tutorial entry.
MG_LEVELS_CURRENCIES_METHOD(LevelOpen, LevelOpen)
MG_LEVELS_CURRENCIES_METHOD(SendLoseScreenOpenEvent, LoseScreenOpen)
MG_LEVELS_CURRENCIES_METHOD(SendReceiveLoseRewardButtonClickEvent, ReceiveLoseRewardClicked)
MG_LEVELS_CURRENCIES_METHOD(SendContinueButtonClickEvent, ReviveClicked)
MG_LEVELS_CURRENCIES_METHOD(SendReviveEvent, ReviveGameEvent)

MG_LEVELS_METHOD(SendContinueScreenOpenEvent, ReviveScreenOpen)
MG_LEVELS_METHOD(SendPauseScreenContinueEvent, PauseScreenContinue)
MG_LEVELS_METHOD(SendPauseScreenSettingsEvent, PauseScreenSettings)
MG_LEVELS_METHOD(SendPauseScreenMainMenuEvent, PauseScreenMainMenu)
MG_LEVELS_METHOD(SendLoseLiveScreenOpenEvent, LoseLiveScreenOpen)
MG_LEVELS_METHOD(SendLoseLiveScreenCloseEvent, LoseLiveScreenClose)
MG_LEVELS_METHOD(SendLoseLiveScreenMainMenuEvent, LoseLiveScreenMainMenu)
MG_LEVELS_METHOD(SessionUpgradeScreenOpen, SessionUpgradeScreenOpen)
MG_LEVELS_METHOD(ContinueGameWindowContinueClickedEvent, ContinueGameWindowContinueClicked)
MG_LEVELS_METHOD(ContinueGameWindowFailedClickedEvent, ContinueGameWindowFailClicked)
MG_LEVELS_METHOD(SpeedUpEnabledEvent, SpeedUpEnable)
MG_LEVELS_METHOD(SpeedUpDisabledEvent, SpeedUpDisable)
MG_LEVELS_METHOD(SpeedUpRewardClickedEvent, SpeedUpRewardedClicked)
MG_LEVELS_METHOD(SpeedUpRewardReceivedEvent, SpeedUpRewardReceived)

MG_NAME_ONLY_METHOD(SendSettingsScreenCloseEvent, SettingsScreenClose)
MG_NAME_ONLY_METHOD(SessionUpgradeScreenRefreshReceived, SessionUpgradeScreenRefreshReceived)
MG_NAME_ONLY_METHOD(SessionUpgradeAdditionalCellReceived, SessionUpgradeAdditionalCellReceived)

// ---- tutorials: each method sends the class named like it without the final "Event"
#define MG_TUTORIAL_METHOD(Name) MG_NAME_ONLY_METHOD(Name##Event, Name)

MG_TUTORIAL_METHOD(AttackTutorialStart)
MG_TUTORIAL_METHOD(AttackTutorialCompleted)
MG_TUTORIAL_METHOD(UpgradeTreeTutorialStart)
MG_TUTORIAL_METHOD(UpgradeTreeTutorialTabClicked)
MG_TUTORIAL_METHOD(UpgradeTreeTutorialScreenOpen)
MG_TUTORIAL_METHOD(UpgradeTreeTutorialPopupOpen)
MG_TUTORIAL_METHOD(UpgradeTreeTutorialAbilityUpgraded)
MG_TUTORIAL_METHOD(UpgradeTreeTutorialCompleted)
MG_TUTORIAL_METHOD(UpgradeSupportTutorialStart)
MG_TUTORIAL_METHOD(UpgradeSupportTutorialTabClicked)
MG_TUTORIAL_METHOD(UpgradeSupportTutorialScreenOpen)
MG_TUTORIAL_METHOD(UpgradeSupportTutorialAbilityClicked)
MG_TUTORIAL_METHOD(UpgradeSupportTutorialPopupOpen)
MG_TUTORIAL_METHOD(UpgradeSupportTutorialSupportUpgraded)
MG_TUTORIAL_METHOD(UpgradeSupportTutorialCompleted)
MG_TUTORIAL_METHOD(UpgradeGunTutorialStart)
MG_TUTORIAL_METHOD(UpgradeGunTutorialTabClicked)
MG_TUTORIAL_METHOD(UpgradeGunTutorialCharacterScreenOpen)
MG_TUTORIAL_METHOD(UpgradeGunTutorialGunTabClicked)
MG_TUTORIAL_METHOD(UpgradeGunTutorialGunScreenOpen)
MG_TUTORIAL_METHOD(UpgradeGunTutorialPopupOpen)
MG_TUTORIAL_METHOD(UpgradeGunTutorialGunUpgraded)
MG_TUTORIAL_METHOD(UpgradeGunTutorialCompleted)

#undef MG_TUTORIAL_METHOD
#undef MG_LEVELS_CURRENCIES_METHOD
#undef MG_LEVELS_METHOD
#undef MG_NAME_ONLY_METHOD

void AnalyticsController::LevelFailed(int32_t health) {
    // The levels report is read here at the moment of failure, while LevelCompleted gets its
    // report from the caller.
    Send("LevelFailed", [&] { return ::Veltrane::App::LevelFailed(health, Levels(), Currencies()); });
}

// Uses the caller's levels report, so the event describes the level as the caller recorded it,
// even if progress has moved on since. Only the currencies are read fresh, and a missing levels
// controller does not stop this event.
void AnalyticsController::LevelCompleted(const Core::LevelsReport& levelsReport) {
    Send("LevelCompleted", [&] { return ::Veltrane::App::LevelCompleted(levelsReport, Currencies()); });
}

// Health is a float here but a whole number in LevelFailed and WinScreenOpen.
void AnalyticsController::SendPauseScreenOpenEvent(float health) {
    Send("SendPauseScreenOpenEvent", [&] { return ::Veltrane::App::PauseScreenOpen(health, Levels()); });
}

void AnalyticsController::SendSettingsScreenOpenEvent(std::string source) {
    // Settings events read no report, so they do not depend on either provider.
    Send("SendSettingsScreenOpenEvent", [&] { return ::Veltrane::App::SettingsScreenOpen(std::move(source)); });
}

void AnalyticsController::SendSettingsScreenMusicChangedEvent(bool state) {
    Send("SendSettingsScreenMusicChangedEvent", [&] { return ::Veltrane::App::SettingsScreenMusicChanged(state); });
}

void AnalyticsController::SendSettingsScreenSoundChangedEvent(bool state) {
    Send("SendSettingsScreenSoundChangedEvent", [&] { return ::Veltrane::App::SettingsScreenSoundChanged(state); });
}

void AnalyticsController::SendSettingsScreenHapticChangedEvent(bool state) {
    Send("SendSettingsScreenHapticChangedEvent", [&] { return ::Veltrane::App::SettingsScreenHapticChanged(state); });
}

// Like LevelCompleted, the win-screen methods take the levels report as an argument. A caller that
// passes the same report to each of them keeps the whole series on one level, while the currencies
// may change between them as rewards are paid.
void AnalyticsController::WinScreenOpen(int32_t health, const Core::LevelsReport& levelsReport) {
    Send("WinScreenOpen", [&] { return ::Veltrane::App::WinScreenOpen(health, levelsReport, Currencies()); });
}

void AnalyticsController::WinScreenClaimReward(const Core::LevelsReport& levelsReport) {
    Send("WinScreenClaimReward", [&] { return ::Veltrane::App::WinScreenClaimReward(levelsReport, Currencies()); });
}

// Reports the claim, and the method below reports the reward as received. The multiplier goes out
// as passed, so despite the name it need not be 2.
void AnalyticsController::WinScreenClaimDoubleReward(float multiplier, const Core::LevelsReport& levelsReport) {
    Send("WinScreenClaimDoubleReward", [&] { return ::Veltrane::App::WinScreenClaimDoubleReward(multiplier, levelsReport, Currencies()); });
}

void AnalyticsController::WinScreenClaimDoubleRewardReceived(float multiplier, const Core::LevelsReport& levelsReport) {
    Send("WinScreenClaimDoubleRewardReceived",
         [&] { return ::Veltrane::App::WinScreenClaimDoubleRewardReceived(multiplier, levelsReport, Currencies()); });
}

// The chosen ability is sent together with the list it was chosen from and the attempt number. The
// list is captured by reference without a copy, which holds because the event is built before this
// method returns.
void AnalyticsController::SessionUpgradeScreenSelectSkill(AbilityType selectedAbilityType, int32_t attempt,
                                                          const std::vector<AbilityType>& availableAbility) {
    Send("SessionUpgradeScreenSelectSkill",
         [&] { return ::Veltrane::App::SessionUpgradeScreenSelectSkill(selectedAbilityType, attempt, availableAbility, Levels()); });
}

// Here the list is the set of abilities passed with the refresh click; no chosen ability is sent.
void AnalyticsController::SessionUpgradeScreenRefreshClicked(std::string type, int32_t attempt,
                                                             const std::vector<AbilityType>& availableAbility) {
    Send("SessionUpgradeScreenRefreshClicked",
         [&] { return ::Veltrane::App::SessionUpgradeScreenRefreshClicked(std::move(type), attempt, availableAbility, Levels()); });
}

// Both parameters are strings, so swapping them at a call site would still compile and would mix
// up the two values in the event.
void AnalyticsController::SessionUpgradeAdditionalCellClicked(std::string source, std::string type) {
    Send("SessionUpgradeAdditionalCellClicked",
         [&] { return ::Veltrane::App::SessionUpgradeAdditionalCellClicked(std::move(source), std::move(type), Levels()); });
}

void AnalyticsController::CurrentFPS(int32_t fps) {
    // With 60 frames per second after 12.7 minutes of uptime, the event carries 60 and 12. If the
    // lifecycle is gone, ActiveMinutes throws and the sample is dropped.
    Send("CurrentFPS", [&] { return ::Veltrane::App::FpsCurrentEvent(fps, ActiveMinutes(), Levels()); });
}

// ---- the lifecycle ---------------------------------------------------------------------------

void AnalyticsController::OnLifecycleFired(Core::ApplicationLifecycleEventType eventType) {
    // Only quitting and pausing are reported from this stream. The return of the player comes
    // through the away-time stream and OnPlayerBack, because that event needs the length of the
    // absence.
    switch (eventType) {
    case Core::ApplicationLifecycleEventType::AppQuit:
        Send("OnLifecycleFired", [&] { return ::Veltrane::App::AppQuitEvent(ActiveMinutes(), Levels()); });
        break;
    case Core::ApplicationLifecycleEventType::Paused:
        Send("OnLifecycleFired", [&] { return ::Veltrane::App::AppPausedEvent(ActiveMinutes(), Levels()); });
        break;
    // Other lifecycle events are passed over without an event or a log line.
    default: break;
    }
}

void AnalyticsController::OnPlayerBack(Platform::TimeSpan awayTime) {
    // Time away is reported in whole seconds: 95.8 seconds give 95, and a zero or negative span,
    // such as one caused by a clock set back, gives 0.
    Send("OnPlayerBack", [&] { return ::Veltrane::App::ResumedGame(WholeUnits(awayTime.TotalSeconds()), Levels()); });
}

} // namespace Veltrane::App::Scenes
