/*
 * Turns moments of a battle, its screens, the tutorials and the application into events ready to
 * send. Each class pairs a fixed wire name with a constructor that converts its arguments to text,
 * and the order of the calls there is the order in which the pairs go out: the event's own values
 * first, then the levels report, then the currencies report where there is one. An event holds
 * nothing but strings, so the reports passed in may be temporaries. Shapes shared by several
 * events are stamped out by local macros, and the rest are written by hand.
 */
#pragma once

// The battle's events: the level's life, the lose, revive, win and continue screens, speed-up,
// the lose-live, pause and settings windows, the ability-choice screen, the application's pauses,
// quits and returns with the frame rate, and the four tutorials.

#include "gamedata/levels/LevelsReport.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsValue.h"
#include "services/analytics/CurrenciesReport.h"
#include "services/analytics/ReportPairs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Veltrane::App {

using Core::AnalyticsEvent;
using Core::LevelsReport;

// Events of the reports alone: levels then currencies, levels only, or the name alone.
#define MG_LEVELS_CURRENCIES_EVENT(Type, WireName) MG_REPORTS_EVENT(Type, "Veltrane.App", WireName, LevelsReport, CurrenciesReport)
// These helper macros are undefined after the tutorial events, so a new event of one of these
// shapes has to be declared above the #undef lines.
#define MG_LEVELS_EVENT(Type, WireName) MG_REPORTS_EVENT(Type, "Veltrane.App", WireName, LevelsReport)
#define MG_NAME_ONLY_EVENT(Type, WireName) MG_REPORTS_EVENT(Type, "Veltrane.App", WireName)

// The wire name is spelled out and not derived from the class name. Renaming a class therefore
// changes the class part of the log text but leaves the reported name alone; editing the string
// splits an event from the data already collected under the old name.
MG_LEVELS_CURRENCIES_EVENT(LevelOpen, "level_open");
MG_LEVELS_CURRENCIES_EVENT(LevelCompleted, "level_completed");
MG_LEVELS_CURRENCIES_EVENT(LoseScreenOpen, "lose_screen_open");
MG_LEVELS_CURRENCIES_EVENT(ReceiveLoseRewardClicked, "receive_lose_reward_clicked");
MG_LEVELS_CURRENCIES_EVENT(ReviveClicked, "revive_clicked");
MG_LEVELS_CURRENCIES_EVENT(ReviveGameEvent, "revive_game");
MG_LEVELS_CURRENCIES_EVENT(WinScreenClaimReward, "win_screen_claim");

// No currencies here, although the revive click and the revive itself carry them: a balance at the
// moment of reviving has to be read from those two events.
MG_LEVELS_EVENT(ReviveScreenOpen, "revive_screen_open");
MG_LEVELS_EVENT(ContinueGameWindowContinueClicked, "continue_game_window_continue_clicked");
MG_LEVELS_EVENT(ContinueGameWindowFailClicked, "continue_game_window_fail_clicked");
MG_LEVELS_EVENT(SpeedUpEnable, "speed_up_enable");
MG_LEVELS_EVENT(SpeedUpDisable, "speed_up_disable");
MG_LEVELS_EVENT(SpeedUpRewardedClicked, "speed_up_rewarded_clicked");
// The wire name leaves out "reward", unlike the class name and the "speed_up_rewarded_clicked"
// step before it, so search the reports by the string and not by the class.
MG_LEVELS_EVENT(SpeedUpRewardReceived, "speed_up_received");
MG_LEVELS_EVENT(LoseLiveScreenOpen, "lose_live_screen_open");
MG_LEVELS_EVENT(LoseLiveScreenClose, "lose_live_screen_close");
MG_LEVELS_EVENT(LoseLiveScreenMainMenu, "lose_live_screen_menu");
MG_LEVELS_EVENT(PauseScreenContinue, "pause_screen_continue");
MG_LEVELS_EVENT(PauseScreenSettings, "pause_screen_settings");
MG_LEVELS_EVENT(PauseScreenMainMenu, "pause_screen_main_menu");
MG_LEVELS_EVENT(SessionUpgradeScreenOpen, "session_upgrade_screen_open");

MG_NAME_ONLY_EVENT(SettingsScreenClose, "settings_screen_close");
// Sent with no pairs, as the refresh and the extra cell were designed to be reported.
MG_NAME_ONLY_EVENT(SessionUpgradeScreenRefreshReceived, "upgrade_refresh_received");
MG_NAME_ONLY_EVENT(SessionUpgradeAdditionalCellReceived, "upgrade_additional_cell_received");
// The tutorials' "tab clicked" steps go out as "..._tap_clicked", the names the reports know.
MG_NAME_ONLY_EVENT(AttackTutorialStart, "attack_tutorial_start");
// With no pairs, the log text is the heading line "attack_tutorial_completed
// (AttackTutorialCompleted) with params:" followed by "Empty".
MG_NAME_ONLY_EVENT(AttackTutorialCompleted, "attack_tutorial_completed");
MG_NAME_ONLY_EVENT(UpgradeTreeTutorialStart, "upgrade_tree_tutorial_start");
MG_NAME_ONLY_EVENT(UpgradeTreeTutorialTabClicked, "upgrade_tree_tutorial_tap_clicked");
MG_NAME_ONLY_EVENT(UpgradeTreeTutorialScreenOpen, "upgrade_tree_tutorial_screen_open");
MG_NAME_ONLY_EVENT(UpgradeTreeTutorialPopupOpen, "upgrade_tree_tutorial_popup_open");
MG_NAME_ONLY_EVENT(UpgradeTreeTutorialAbilityUpgraded, "upgrade_tree_tutorial_ability_upgraded");
MG_NAME_ONLY_EVENT(UpgradeTreeTutorialCompleted, "upgrade_tree_tutorial_completed");
MG_NAME_ONLY_EVENT(UpgradeSupportTutorialStart, "upgrade_support_tutorial_start");
MG_NAME_ONLY_EVENT(UpgradeSupportTutorialTabClicked, "upgrade_support_tutorial_tap_clicked");
MG_NAME_ONLY_EVENT(UpgradeSupportTutorialScreenOpen, "upgrade_support_tutorial_screen_open");
MG_NAME_ONLY_EVENT(UpgradeSupportTutorialAbilityClicked, "upgrade_support_tutorial_ability_clicked");
MG_NAME_ONLY_EVENT(UpgradeSupportTutorialPopupOpen, "upgrade_support_tutorial_popup_open");
MG_NAME_ONLY_EVENT(UpgradeSupportTutorialSupportUpgraded, "upgrade_support_tutorial_support_upgraded");
MG_NAME_ONLY_EVENT(UpgradeSupportTutorialCompleted, "upgrade_support_tutorial_completed");
MG_NAME_ONLY_EVENT(UpgradeGunTutorialStart, "upgrade_gun_tutorial_start");
MG_NAME_ONLY_EVENT(UpgradeGunTutorialTabClicked, "upgrade_gun_tutorial_tap_clicked");
MG_NAME_ONLY_EVENT(UpgradeGunTutorialCharacterScreenOpen, "upgrade_gun_tutorial_character_screen_open");
// The gun tutorial has two tab steps, told apart by the extra "gun" in this name; the earlier one
// is "upgrade_gun_tutorial_tap_clicked".
MG_NAME_ONLY_EVENT(UpgradeGunTutorialGunTabClicked, "upgrade_gun_tutorial_gun_tap_clicked");
MG_NAME_ONLY_EVENT(UpgradeGunTutorialGunScreenOpen, "upgrade_gun_tutorial_gun_screen_open");
MG_NAME_ONLY_EVENT(UpgradeGunTutorialPopupOpen, "upgrade_gun_tutorial_popup_open");
MG_NAME_ONLY_EVENT(UpgradeGunTutorialGunUpgraded, "upgrade_gun_tutorial_gun_upgraded");
MG_NAME_ONLY_EVENT(UpgradeGunTutorialCompleted, "upgrade_gun_tutorial_completed");

#undef MG_LEVELS_CURRENCIES_EVENT
#undef MG_LEVELS_EVENT
#undef MG_NAME_ONLY_EVENT

// Reports the maximum health and not what was left, under a key of its own, so it can't be mixed
// up with the "health" of the win and pause events.
class LevelFailed final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(LevelFailed, "Veltrane.App", "level_failed");
    LevelFailed(int32_t maxHealth, const LevelsReport& levelsReport, const CurrenciesReport& currenciesReport) {
        // DeviceFormat and Invariant both go through the same Platform::ToString, so 100 becomes
        // "100" whichever of them an event uses.
        AddParam("max_health", Core::AnalyticsValue::DeviceFormat(maxHealth));
        Core::AddReport(*this, levelsReport);
        Core::AddReport(*this, currenciesReport);
    }
};

// The wall's health at the win goes out too, before the reports.
class WinScreenOpen final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(WinScreenOpen, "Veltrane.App", "win_screen_open");
    // The health arrives as an integer here, so it needs none of the rounding that PauseScreenOpen
    // applies to its float.
    WinScreenOpen(int32_t health, const LevelsReport& levelsReport, const CurrenciesReport& currenciesReport) {
        AddParam("health", Core::AnalyticsValue::Invariant(health));
        Core::AddReport(*this, levelsReport);
        Core::AddReport(*this, currenciesReport);
    }
};

// The reward multiplier of the win screen's double claim, levels, currencies.
#define MG_MULTIPLIER_EVENT(Type, WireName)                                                                  \
    class Type final : public AnalyticsEvent {                                                               \
    public:                                                                                                  \
        MG_ANALYTICS_EVENT(Type, "Veltrane.App", WireName);                                                  \
        Type(float multiplier, const LevelsReport& levelsReport, const CurrenciesReport& currenciesReport) { \
            AddParam("multiplier", Core::AnalyticsValue::Float(multiplier));                                 \
            Core::AddReport(*this, levelsReport);                                                            \
            Core::AddReport(*this, currenciesReport);                                                        \
        }                                                                                                    \
    }

// Claim and receipt have the same pairs, so the wire name is what separates asking for the
// multiplied reward from getting it. A multiplier of 2.0f goes out as "2" and 1.5f as "1.5".
MG_MULTIPLIER_EVENT(WinScreenClaimDoubleReward, "win_screen_claim_double");
MG_MULTIPLIER_EVENT(WinScreenClaimDoubleRewardReceived, "win_screen_claim_double_received");

#undef MG_MULTIPLIER_EVENT

// The health's whole part (toward zero); a value no integer holds is clamped, NaN gives 0.
inline int32_t WholeHealth(float health) {
    // NaN must be caught first: it compares false with both limits below, so it would fall through
    // to the integer cast, where the result is undefined.
    if (std::isnan(health)) {
        return 0;
    }
    // The work is done in double because it holds both int32_t limits exactly, while a float would
    // round 2147483647 up to 2147483648. Truncation turns 99.7 into 99 and -0.5 into zero.
    const double whole = std::trunc(static_cast<double>(health));
    if (whole <= std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    // Positive infinity survives the truncation and is caught here, as negative infinity is by the
    // check above, so the final cast sees only values that fit.
    if (whole >= std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(whole);
}

class PauseScreenOpen final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(PauseScreenOpen, "Veltrane.App", "pause_screen_open");
    PauseScreenOpen(float health, const LevelsReport& levelsReport) {
        // A health of 37.9 is sent as "37", and anything between 0 and 1 as "0", so a "0" here
        // does not prove that the health was exactly zero.
        AddParam("health", Core::AnalyticsValue::DeviceFormat(WholeHealth(health)));
        Core::AddReport(*this, levelsReport);
    }
};

class SettingsScreenOpen final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(SettingsScreenOpen, "Veltrane.App", "settings_screen_open");
    // The source text is passed on unchanged. The matching close event has no pairs, so where the
    // settings were opened from is known from this event alone.
    explicit SettingsScreenOpen(std::string source) { AddParam("source", std::move(source)); }
};

// A settings switch's new state.
#define MG_SWITCH_EVENT(Type, WireName)                                                     \
    class Type final : public AnalyticsEvent {                                              \
    public:                                                                                 \
        MG_ANALYTICS_EVENT(Type, "Veltrane.App", WireName);                                 \
        explicit Type(bool state) { AddParam("state", Core::AnalyticsValue::Bool(state)); } \
    }

// The three switches share the "state" key and differ by wire name; the value is the text "True"
// or "False", capitalised, not a JSON boolean or a digit.
MG_SWITCH_EVENT(SettingsScreenMusicChanged, "settings_screen_music_changed");
MG_SWITCH_EVENT(SettingsScreenSoundChanged, "settings_screen_sound_changed");
MG_SWITCH_EVENT(SettingsScreenHapticChanged, "settings_screen_haptic_changed");

#undef MG_SWITCH_EVENT

class SessionUpgradeScreenSelectSkill final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(SessionUpgradeScreenSelectSkill, "Veltrane.App", "session_upgrade_screen_select_skill");
    SessionUpgradeScreenSelectSkill(AbilityType selectedAbilityType, int32_t refreshAttempt,
                                    const std::vector<AbilityType>& availableAbility, const LevelsReport& levelsReport) {
        // Sends the declared wire text of the ability, or its member name if it has none, so
        // renaming a member without a declared text changes the reported value.
        AddParam("selected_ability", Core::AnalyticsValue::EnumText(selectedAbilityType));
        AddParam("attempt", Core::AnalyticsValue::DeviceFormat(refreshAttempt));
        // Each ability is followed by a dash, the last one too: two choices give
        // "fireball-lightning-", and splitting on the dash yields an empty final piece. An empty
        // list still adds the key, with an empty value.
        AddParam("available_abilities", Core::AnalyticsValue::DashList(availableAbility));
        Core::AddReport(*this, levelsReport);
    }
};

class SessionUpgradeScreenRefreshClicked final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(SessionUpgradeScreenRefreshClicked, "Veltrane.App", "upgrade_refresh_clicked");
    // `attempt` is how the refresh was paid ("coins", "ad").
    SessionUpgradeScreenRefreshClicked(std::string attempt, int32_t refreshAttempt, const std::vector<AbilityType>& availableAbility,
                                       const LevelsReport& levelsReport) {
        // Mind the names: the parameter called attempt fills "type", and refreshAttempt fills
        // "attempt" on the next line. Matching the keys to the parameter names would put the
        // payment kind where the number belongs.
        AddParam("type", std::move(attempt));
        AddParam("attempt", Core::AnalyticsValue::DeviceFormat(refreshAttempt));
        AddParam("available_abilities", Core::AnalyticsValue::DashList(availableAbility));
        Core::AddReport(*this, levelsReport);
    }
};

class SessionUpgradeAdditionalCellClicked final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(SessionUpgradeAdditionalCellClicked, "Veltrane.App", "upgrade_additional_cell_clicked");
    // Both leading arguments are strings, so the compiler accepts them in either order; a caller
    // that swaps them sends each text under the other's key.
    SessionUpgradeAdditionalCellClicked(std::string source, std::string type, const LevelsReport& levelsReport) {
        AddParam("source", std::move(source));
        AddParam("type", std::move(type));
        Core::AddReport(*this, levelsReport);
    }
};

// "active_time" is whole minutes since start-up, time away included.
#define MG_ACTIVE_TIME_EVENT(Type, WireName)                                      \
    class Type final : public AnalyticsEvent {                                    \
    public:                                                                       \
        MG_ANALYTICS_EVENT(Type, "Veltrane.App", WireName);                       \
        Type(int32_t activeTime, const LevelsReport& levelsReport) {              \
            AddParam("active_time", Core::AnalyticsValue::Invariant(activeTime)); \
            Core::AddReport(*this, levelsReport);                                 \
        }                                                                         \
    }

// Pause and quit carry identical pairs and differ by wire name. The constructor takes minutes
// already counted and does no conversion.
MG_ACTIVE_TIME_EVENT(AppPausedEvent, "app_paused");
MG_ACTIVE_TIME_EVENT(AppQuitEvent, "app_quit");

#undef MG_ACTIVE_TIME_EVENT

// "away_time" is the whole seconds of one span away.
class ResumedGame final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(ResumedGame, "Veltrane.App", "resumed_game");
    // Seconds here, but minutes in "active_time": 120 means two minutes away in this event and two
    // hours of running in the pause and quit events.
    ResumedGame(int32_t awayTime, const LevelsReport& levelsReport) {
        AddParam("away_time", Core::AnalyticsValue::Invariant(awayTime));
        Core::AddReport(*this, levelsReport);
    }
};

class FpsCurrentEvent final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(FpsCurrentEvent, "Veltrane.App", "current_fps");
    // Frame rate first, then minutes: both are int32_t, so swapped arguments would compile and go
    // out under the wrong keys. "active_time" is the same key, in the same unit, as in the pause
    // and quit events, so the three can be lined up on it.
    FpsCurrentEvent(int32_t fps, int32_t activeTime, const LevelsReport& levelsReport) {
        AddParam("current_fps", Core::AnalyticsValue::Invariant(fps));
        AddParam("active_time", Core::AnalyticsValue::Invariant(activeTime));
        Core::AddReport(*this, levelsReport);
    }
};

} // namespace Veltrane::App
