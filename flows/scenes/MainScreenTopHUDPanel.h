#pragma once

#include "economy/CurrenciesPanel.h"

namespace Veltrane::App::Scenes {

// The menu's top bar (its least form): energy, coins, diamonds and experience; other kinds fly
// into its bag.
class MainScreenTopHUDPanel final : public CurrenciesPanel {
    MG_CLASS(MainScreenTopHUDPanel, "Veltrane.App.Scenes");
};

} // namespace Veltrane::App::Scenes
