#pragma once

#include "core/flyin/RefilingServant.h"
#include "core/flyin/RefillTransaction.h"
#include "economy/CurrencyServant.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/levels/Reward.h"
#include "gamedata/vocabularies/RefillSpawnPlace.h"
#include "platform/render/SpriteLibrary.h"

#include <functional>
#include <memory>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// The level-end flows' crediting step: `credit` puts `rewards` into the wallet (through the
// level's end record, so a kill loses and doubles nothing), then one fly-in per reward is queued
// from the cell of its currency at `refillSpawnPlace` to the battle bar's counter, counting up
// from the balance before the credit. Returns the queued transactions, so that a flow that plays
// none can take them back.
std::vector<std::shared_ptr<Core::RefillTransaction>>
CreateRefillTransactions(const std::vector<Reward>& rewards, RefillSpawnPlace refillSpawnPlace, const std::function<void()>& credit,
                         Core::RefilingServant& refilingServant, const CurrencyServant& currencyServant, const IconsConfig* iconsConfig,
                         Platform::SpriteLibrary* sprites);

} // namespace Veltrane::App::Scenes::Game
