#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// What a camera with a target texture drew this frame.
struct TargetPass {
    std::shared_ptr<Texture> target;
    std::string camera;
    bool clear = true;
    glm::vec4 clearColor{0.0f};
    DrawList list;
};

// One frame as handed to a backend: the passes into render textures (drawn first, in order),
// then the screen list (cameras in stack order, overlay drawers on top).
struct FrameData {
    int64_t frame = 0;
    glm::ivec2 screenSize{540, 960};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    DrawList screen;
    // Only the first `targetCount` are in use (storage is kept between frames).
    std::vector<TargetPass> targets;
    size_t targetCount = 0;

    // The screen rectangle of the first visible text equal to `text` (markup ignored).
    std::optional<Rect> FindText(std::string_view text) const;
    std::optional<Rect> FindTextContaining(std::string_view part) const;
    // The first screen item with the name.
    const DrawItem* FindNamed(std::string_view name) const { return screen.FindNamed(name); }
    // The pass drawn into `texture`, if any.
    const TargetPass* PassInto(const Texture& texture) const;

    // Texts of the visible screen items, in draw order (without markup).
    std::vector<std::string> VisibleTexts() const;

    // The same picture as `other` when the textures it shows have not changed: the same passes
    // and screen items (DrawList::DrawsLike), size and clear colour; a pass that does not clear
    // never draws like another. The frame number is left out.
    bool DrawsLike(const FrameData& other) const;
};

} // namespace Platform
