#pragma once

#include "economy/CurrenciesPanel.h"

namespace Veltrane::App::Scenes::Game {

// The battle's currency bar over the win and fail windows.
class GameSceneCurrenciesPanel final : public CurrenciesPanel {
    MG_CLASS(GameSceneCurrenciesPanel, "Veltrane.App.Scenes.Game");
};

} // namespace Veltrane::App::Scenes::Game
