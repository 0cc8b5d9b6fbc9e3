#pragma once

#include "platform/scene/SceneManager.h"

#include <functional>
#include <string>

namespace Platform {

class ScenarioRunner;

// Scenes for the platform's own scenario tests, known only to the scenario runner (a script
// loads them with `scene <name>`; a player never sees them):
//   UiDemo   a canvas with an "Open" button; a click fades in a panel (a tween on its canvas
//            group) that shows the text "Hello" and a "Close" button.
void RegisterSandboxScenes(ScenarioRunner& runner);
// The same scenes for another registry (the game's --open-scene).
void RegisterSandboxScenes(const std::function<void(std::string, SceneBuilder)>& addScene);

} // namespace Platform
