#pragma once

#include "platform/base/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <glm/vec2.hpp>

#include <string>

namespace Veltrane::Core {

// The kit's input controls (UiKit's look): text fields, drop-downs, check boxes and scrolling
// lists, for tool screens such as the level editor and the debug menu. Positions and sizes are
// reference-canvas units; each function makes a child of `parent`.
struct UiControls {
    // A text field on a flat body, its text `textSize` high.
    static Platform::InputField& MakeInputField(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at,
                                                float textSize, const Platform::Color& body,
                                                Platform::InputContentType type = Platform::InputContentType::Standard);
    // A drop-down list on a flat body, its caption `textSize` high.
    static Platform::Dropdown& MakeDropdown(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at, float textSize,
                                            const Platform::Color& body);
    // A check box: a flat body with a mark of `check`'s colour while on.
    static Platform::Toggle& MakeCheckBox(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at,
                                          const Platform::Color& body, const Platform::Color& check);
    // A vertical list inside a masked viewport that scrolls: rows go under the returned content,
    // top first.
    static Platform::RectTransform& MakeScrollList(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at,
                                                   const Platform::Color& body = Platform::Color::Clear());
};

} // namespace Veltrane::Core
