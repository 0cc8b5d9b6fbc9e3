#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace Mossgate::Tools {

// `gamedata levels --verify`: every level of both packs read from its built-in file (and its hash
// matching the pack's index), every (kind, skin) a level uses found in the units config, every
// group's experience curve bracketed, and the config rules the battle and the menus rely on
// (revive price, session grades 1 to n, gun cooldowns that only shrink, placeholders a screen can
// fill, shares below 1). Prints one line per fault and a summary.
// Returns the exit code: 0 clean, 1 a fault or unreadable content.
int VerifyContent(const std::filesystem::path& content, std::ostream& out, std::ostream& err);

// The balance estimate of both packs, played in order (main, then loop) by a player who buys
// after each win what the bot buys (meta/UpgradeBuyer) with the coins, diamonds and scrolls saved. The battle model
// is an estimate: the starting gun's sustained damage per second (magazine, cooldown, a short aim
// and the reload) against the units' health, the spawn pacing, and the walk into the gun's reach.
struct BalanceModel {
    static constexpr double LaneLength = 30;   // world units from spawn to wall
    static constexpr double AimSeconds = 0.15; // the hero's turn before a shot
    static constexpr double ReloadSeconds = 4; // an empty magazine
    static constexpr double StageStartSeconds = 3;
    static constexpr double FinishWaveWaitSeconds = 5;
    static constexpr double StageCompleteSeconds = 4;
    static constexpr double UnitAttackDelay = 2; // seconds between two strikes at the wall
};

struct BalanceGroup {
    std::string Pack;
    int32_t Group = 0; // from 0
    int32_t Stages = 0;
    std::map<std::string, int32_t> UnitsByKind; // kind name -> units
    std::string NewKind;                        // the kind this group shows first, if any
    bool Breather = false;                      // the group after a new kind
    int64_t TotalHealth = 0;
    double WallDps = 0;      // the heaviest batch of the group standing at the wall
    double HeroDps = 0;      // the starting gun with the upgrades bought so far
    double ClearSeconds = 0; // estimated battle time of a win
    double Difficulty = 0;   // seconds of shooting the group's health takes
    int64_t TotalExperience = 0;
    std::vector<int32_t> ExperienceStages; // the curve's stage ends
    std::string CurveFault;                // why the curve does not bracket, if it does not
    std::vector<double> CardSeconds;       // battle time of each card reached in the battle
    double FirstCardSeconds = 0;
    double SecondsPerCard = 0; // mean gap between the cards reached
    double MaxCardGap = 0;
    int32_t WinCoins = 0;
    int32_t WinExperience = 0;
    double WinDiamonds = 0;                     // expected
    double WinScrolls = 0;                      // expected
    std::vector<std::string> UnrewardedKinds;   // kinds without a reward class: their kills pay nothing
    std::vector<std::string> NoExperienceKinds; // kinds without an experience weight: their kills give none
    int32_t PlayerLevel = 1;                    // after the win
    double CoinsSaved = 0;                      // after the win, before buying
    std::vector<std::string> Bought;            // upgrades bought after the win
    std::string NextUpgrade;                    // the cheapest one still out of reach
    int32_t NextUpgradeCoins = 0;
};

struct BalanceReport {
    std::vector<BalanceGroup> Groups;
    std::vector<std::string> Faults; // content the estimate could not read

    // Groups won per meta upgrade bought, over one pack.
    double GroupsPerUpgrade(const std::string& pack) const;
};

// Throws when the configs or a pack cannot be read.
BalanceReport EstimateBalance(const std::filesystem::path& content);

// `gamedata balance`: the report as a table per group, then the economy's lines.
int PrintBalance(const std::filesystem::path& content, std::ostream& out, std::ostream& err);

} // namespace Mossgate::Tools
