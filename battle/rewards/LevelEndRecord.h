#pragma once

#include "battle/rewards/SessionRewardsController.h"
#include "economy/CurrencyServant.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelEndData.h"
#include "gamedata/economy/InGamePrice.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/Reward.h"
#include "platform/base/TypeName.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// How a battle's end reaches the saved sections: each outcome is written first as one record
// (LevelEndData) and only then applied, so a kill at any moment loses nothing and pays nothing
// twice; the next start completes what a kill interrupted. The win and fail flows go through it
// for everything they pay or take.
class LevelEndRecord {
public:
    MG_TYPE_NAME(LevelEndRecord, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<LevelEndData> levelEndData, std::shared_ptr<GameData> gameData,
                   std::optional<std::shared_ptr<Core::LevelsGroupsProgressionServant>> levelsGroupsProgressionServant,
                   std::shared_ptr<SessionRewardsController> sessionRewardsController, std::shared_ptr<CurrencyServant> currencyServant);

    // The level is won: one more level, the group completed, the level state cleared and the
    // win rewards paid. A battle ends once: a second Win or Leave changes nothing.
    void Win();
    // The wall fell: the revive offer stands until it is answered, also across a kill.
    void OfferRevive();
    bool IsReviveOffered() const;
    // Where the standing offer is: the countdown's seconds left (none once it stopped) and
    // whether the lose button is out; kept with the offer (a coalesced save).
    void NoteReviveOffer(std::optional<float> secondsLeft, bool loseButtonShown);
    std::optional<float> ReviveSecondsLeft() const;
    bool IsReviveLoseButtonShown() const;
    // The player leaves the level (from the fail window, with the lose rewards, or from the pause
    // window, without): one attempt more and the level state cleared.
    void Leave(bool withLoseRewards);
    // A revive paid with `prices`: false (nothing changes) when the wallet can't pay them all.
    bool Revive(std::span<const InGamePrice> prices);
    // More rewards for the level just ended (a multiplied reward after an ad).
    void Pay(const std::vector<Reward>& rewards);

private:
    // Writes the record at once, then brings every section to its targets and clears it.
    void Commit();
    std::vector<LevelEndBalance> BalancesAfter(const std::vector<Reward>& rewards) const;
    // ", levels won 3, coins 1126, ..." for the log line of a written record.
    std::string Describe() const;

    std::shared_ptr<LevelEndData> _data;
    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<Core::LevelsGroupsProgressionServant> _progression;
    std::shared_ptr<SessionRewardsController> _rewards;
    std::shared_ptr<CurrencyServant> _wallet;
    bool _ended = false;
};

} // namespace Veltrane::App::Scenes::Game
