/*
 * Turns the end of a battle into one record of target values and then brings the saved state to
 * those targets. Win, Leave, Revive and Pay fill the record and pass it to Commit, while
 * OfferRevive only saves a record that waits for an answer. Balances are stored as totals, not as
 * gains, so applying the same target again leaves the wallet unchanged. Win and Leave share one
 * flag, so whichever comes first settles the level.
 */
#include "battle/rewards/LevelEndRecord.h"

#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

void LevelEndRecord::Construct(std::shared_ptr<LevelEndData> levelEndData, std::shared_ptr<GameData> gameData,
                               std::optional<std::shared_ptr<Core::LevelsGroupsProgressionServant>> levelsGroupsProgressionServant,
                               std::shared_ptr<SessionRewardsController> sessionRewardsController,
                               std::shared_ptr<CurrencyServant> currencyServant) {
    _data = std::move(levelEndData);
    _gameData = std::move(gameData);
    // Without a progression servant this stays null, and the records carry no pack targets.
    _progression = levelsGroupsProgressionServant.value_or(nullptr);
    _rewards = std::move(sessionRewardsController);
    _wallet = std::move(currencyServant);
}

std::string LevelEndRecord::Describe() const {
    // Each part starts with a comma because Commit appends the text to the outcome's name. A
    // currency without a text shows as "?".
    std::string text;
    if (_data->LevelsCompleted) {
        text += ", levels won " + std::to_string(*_data->LevelsCompleted);
    }
    for (const LevelEndBalance& balance : _data->Balances) {
        text += ", " + std::string(Platform::Enums::TextOf(balance.Type).value_or("?")) + " " + balance.Balance.ToString();
    }
    return text;
}

// Works out the wallet totals without touching the wallet. Rewards in one currency share one
// entry: with 100 coins held, rewards of 50 and 70 coins give a single target of 220.
std::vector<LevelEndBalance> LevelEndRecord::BalancesAfter(const std::vector<Reward>& rewards) const {
    std::vector<LevelEndBalance> balances;
    for (const Reward& reward : rewards) {
        if (reward.Quantity <= 0) {
            continue;
        }
        auto it = std::find_if(balances.begin(), balances.end(), [&](const auto& b) { return b.Type == reward.CurrenciesType; });
        if (it == balances.end()) {
            balances.push_back({reward.CurrenciesType, _wallet->GetCurrencyValue(reward.CurrenciesType).Value()});
            // push_back may move the elements, so the iterator is taken afresh.
            it = std::prev(balances.end());
        }
        it->Balance += Platform::Decimal(reward.Quantity);
    }
    return balances;
}

void LevelEndRecord::Win() {
    if (_ended) {
        return;
    }
    _ended = true;
    _data->Outcome = LevelEndOutcome::Won;
    // The cap is applied before the addition, so a count already at MaxCount gives MaxCount - 1 +
    // 1 and stays there.
    _data->LevelsCompleted = std::min(_gameData->MainLevelsCompleted, Core::LevelsGroupsPackData::MaxCount - 1) + 1;
    _data->Pack = _progression ? std::optional(_progression->CompletionTargets()) : std::nullopt;
    _data->ClearProgress = true;
    _data->Balances = BalancesAfter(_rewards->GetRewards(true));
    Commit();
}

void LevelEndRecord::OfferRevive() {
    // A standing offer is left as it is, so a repeated call does not wipe its remembered seconds
    // and button state.
    if (_data->Outcome == LevelEndOutcome::FailOffered) {
        return;
    }
    _data->Outcome = LevelEndOutcome::FailOffered;
    _data->LevelsCompleted.reset();
    _data->Pack.reset();
    _data->ClearProgress = false;
    _data->Balances.clear();
    _data->ReviveSecondsLeft.reset();
    _data->ReviveLoseButton = false;
    _data->SaveNow();
    Platform::KillPoint("level-end.revive-offered");
}

bool LevelEndRecord::IsReviveOffered() const { return _data->IsReviveOffered(); }

void LevelEndRecord::NoteReviveOffer(std::optional<float> secondsLeft, bool loseButtonShown) {
    // Nothing is saved when no offer stands or when both values are unchanged.
    if (!_data->IsReviveOffered() || (_data->ReviveSecondsLeft == secondsLeft && _data->ReviveLoseButton == loseButtonShown)) {
        return;
    }
    _data->ReviveSecondsLeft = secondsLeft;
    _data->ReviveLoseButton = loseButtonShown;
    _data->Save();
}

std::optional<float> LevelEndRecord::ReviveSecondsLeft() const {
    // The other outcomes do not reset the stored seconds themselves, so they are reported only
    // while the offer stands.
    return _data->IsReviveOffered() ? _data->ReviveSecondsLeft : std::nullopt;
}

bool LevelEndRecord::IsReviveLoseButtonShown() const { return _data->IsReviveOffered() && _data->ReviveLoseButton; }

void LevelEndRecord::Leave(bool withLoseRewards) {
    if (_ended) {
        return;
    }
    _ended = true;
    _data->Outcome = LevelEndOutcome::Left;
    // Leaving sets no new level count; the pack gets its fail targets instead.
    _data->LevelsCompleted.reset();
    _data->Pack = _progression ? std::optional(_progression->FailTargets()) : std::nullopt;
    _data->ClearProgress = true;
    _data->Balances = withLoseRewards ? BalancesAfter(_rewards->GetRewards(false)) : std::vector<LevelEndBalance>{};
    Commit();
}

// Prices in one currency are added up before the check: with 100 held, prices of 60 and 50 leave
// -10 and are refused.
bool LevelEndRecord::Revive(std::span<const InGamePrice> prices) {
    std::vector<LevelEndBalance> balances;
    for (const InGamePrice& price : prices) {
        auto it = std::find_if(balances.begin(), balances.end(), [&](const auto& b) { return b.Type == price.CurrenciesType(); });
        if (it == balances.end()) {
            balances.push_back({price.CurrenciesType(), _wallet->GetCurrencyValue(price.CurrenciesType()).Value()});
            it = std::prev(balances.end());
        }
        it->Balance -= Platform::Decimal(price.PriceValue());
    }
    for (const LevelEndBalance& after : balances) {
        // As the wallet pays: a balance above 0 that covers the whole price.
        const Platform::Decimal now = _wallet->GetCurrencyValue(after.Type).Value();
        // All currencies are checked before the record is touched, so a refusal keeps the standing
        // offer intact. Even a price of 0 is refused when that balance is 0.
        if (!(now > Platform::Decimal()) || after.Balance < Platform::Decimal()) {
            return false;
        }
    }
    _data->Outcome = LevelEndOutcome::Revived;
    _data->LevelsCompleted.reset();
    _data->Pack.reset();
    _data->ClearProgress = false;
    _data->Balances = std::move(balances);
    Commit();
    return true;
}

// Does not look at the ended flag, so it works after Win. The totals start from the wallet as it
// is now: 150 coins after the win and 50 more give a target of 200. The level count and pack stay
// empty, so progress is not advanced again.
void LevelEndRecord::Pay(const std::vector<Reward>& rewards) {
    _data->Outcome = LevelEndOutcome::Won;
    _data->LevelsCompleted.reset();
    _data->Pack.reset();
    _data->ClearProgress = false;
    _data->Balances = BalancesAfter(rewards);
    // Without a positive reward there are no targets, so nothing is written.
    if (!_data->Balances.empty()) {
        Commit();
    }
}

void LevelEndRecord::Commit() {
    // Both lines name the targets, so a kill test knows what a start must find.
    const std::string targets = Platform::Enums::ToString(_data->Outcome) + Describe();
    Platform::Log::Debug("Level end writing: " + targets);
    // The order matters: the record is saved before anything is applied and cleared only after the
    // wallet is saved, so the targets stay available until they are met.
    _data->SaveNow();
    Platform::KillPoint("level-end.recorded");
    Platform::Log::Info("Level end recorded: " + targets);
    _data->ApplyProgress();
    // Through the wallet, so its streams tell who shows a gain or a payment.
    for (const LevelEndBalance& target : _data->Balances) {
        const Platform::Decimal now = _wallet->GetCurrencyValue(target.Type).Value();
        // Only the difference is booked: a target of 150 against 100 adds 50, a target of 80 takes
        // 20, and an equal one does nothing.
        if (target.Balance > now) {
            _wallet->AddResource(target.Type, target.Balance - now);
        } else if (target.Balance < now) {
            const InGamePrice price(target.Type, static_cast<int32_t>((now - target.Balance).ToDouble()));
            _wallet->TrySubtractCurrencies(std::span<const InGamePrice>(&price, 1));
        }
    }
    _data->SaveWalletNow();
    Platform::KillPoint("level-end.wallet");
    _data->ClearRecord();
    Platform::KillPoint("level-end.cleared");
}

} // namespace Veltrane::App::Scenes::Game
