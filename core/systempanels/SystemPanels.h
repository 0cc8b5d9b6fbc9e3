#pragma once

#include "core/panels/Panel.h"

namespace Veltrane::Core {

// The start scene's overlays. They have no members of their own: their looks and animations are
// built by SystemPanelTemplates.

// Covers the screen while the game swaps module scenes.
class SceneTransitionPanel final : public Panel {
    MG_CLASS(SceneTransitionPanel, "Veltrane.Core");
};

// The dimming behind a window.
class PanelsBackground final : public Panel {
    MG_CLASS(PanelsBackground, "Veltrane.Core");
};

// The waiting spinner.
class SpinnerPanel final : public Panel {
    MG_CLASS(SpinnerPanel, "Veltrane.Core");
};

// The splash of the start scene: a scene object, not registered, so a hide only deactivates it.
class ApplicationSplashPanel final : public Panel {
    MG_CLASS(ApplicationSplashPanel, "Veltrane.Core");
};

// The company logo; nothing shows it.
class CompanyLogoPanel final : public Panel {
    MG_CLASS(CompanyLogoPanel, "Veltrane.Core");
};

} // namespace Veltrane::Core
