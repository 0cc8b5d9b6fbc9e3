#pragma once

#include "platform/render/Rect.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace Platform {

class Engine;
class GameObject;
class Text;

// Finding UI elements the way a script names them (the scenario runner, tests).
namespace UiQueries {

// An active object by "/"-separated path from a root of a loaded scene ("Canvas/Panel/Button").
GameObject* FindByPath(Engine& engine, std::string_view path);
// Active texts whose shown text (without markup) equals `text`, in hierarchy order.
std::vector<Text*> FindTexts(Engine& engine, std::string_view text);
// The object a click on `text` should go to: the text's own object (the events bubble from there).
GameObject* FindByText(Engine& engine, std::string_view text);
// Where to click an element: its rect's centre on the screen (through its canvas's camera).
glm::vec2 ScreenPointOf(const GameObject& element);
Rect ScreenRectOf(const GameObject& element);
// Active in the hierarchy, under an enabled canvas, and not faded out by canvas groups.
bool IsShown(const GameObject& element);

} // namespace UiQueries

} // namespace Platform
