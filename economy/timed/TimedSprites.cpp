/*
 * Draws the reward icons as simple shapes and keeps them in the render system's sprite library
 * under a key derived from the reward type. Register fills the library once at scene build, and
 * displays later fetch a sprite with Find and colour it with TypeColor.
 */
#include "economy/timed/TimedSprites.h"

#include "platform/base/EnumInfo.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShapes.h"

namespace Veltrane::App::TimeBased {

namespace {

// Shapes are filled white so that a tint shows as its own colour. The default star serves every
// type without a case, so no enum member is left without an icon.
Platform::Shape IconShape(RewardType type) {
    const glm::vec4 white(1.0f);
    switch (type) {
    case RewardType::Coins:
        return Platform::Shape::Circle(white, {0.1f, 0.1f, 0.8f, 0.8f}).WithOutline(4.0f, glm::vec4(0.35f, 0.3f, 0.2f, 1.0f));
    case RewardType::Gems: return Platform::Shape::Polygon(white, 6, {0.1f, 0.1f, 0.8f, 0.8f});
    case RewardType::Experience: return Platform::Shape::Star(white, 5, 0.45f, {0.05f, 0.05f, 0.9f, 0.9f});
    case RewardType::Lives: return Platform::Shape::Polygon(white, 4, {0.15f, 0.15f, 0.7f, 0.7f});
    case RewardType::Energy: return Platform::Shape::Triangle(white, {0.15f, 0.1f, 0.7f, 0.8f});
    case RewardType::Chest:
        return Platform::Shape::Rounded(white, 8.0f, {0.1f, 0.2f, 0.8f, 0.6f}).WithOutline(4.0f, glm::vec4(0.35f, 0.25f, 0.1f, 1.0f));
    default: return Platform::Shape::Star(white, 4, 0.5f, {0.1f, 0.1f, 0.8f, 0.8f});
    }
}

} // namespace

// Types without a case get white, which leaves the icon untinted.
Platform::Color TimedSprites::TypeColor(RewardType type) {
    switch (type) {
    case RewardType::Coins: return TimedColors::Yellow;
    case RewardType::Gems: return TimedColors::Cyan;
    case RewardType::Experience: return TimedColors::Green;
    case RewardType::Lives: return TimedColors::Red;
    case RewardType::Energy: return TimedColors::Blue;
    default: return TimedColors::White;
    }
}

// Registration and lookup both depend on this text; for Coins it is "Timed/Icons/Coins".
std::string TimedSprites::IconKey(RewardType type) { return "Timed/Icons/" + Platform::Enums::ToString(type); }

void TimedSprites::Register(Platform::RenderSystem* render) {
    if (render == nullptr) {
        return;
    }
    // Walks the enum itself, so a new reward type gets an icon without a change here.
    for (const auto& member : Platform::Enums::Members<RewardType>()) {
        const RewardType type = member.value;
        const std::string key = IconKey(type);
        if (!render->Sprites().Contains(key)) {
            Platform::SpriteDescription description;
            description.width = 96;
            description.height = 96;
            description.shapes.push_back(IconShape(type));
            render->Sprites().Register(key, description);
        }
    }
}

std::shared_ptr<Platform::Sprite> TimedSprites::Find(Platform::RenderSystem* render, std::string_view key) {
    return render != nullptr ? render->Sprites().Find(key) : nullptr;
}

} // namespace Veltrane::App::TimeBased
