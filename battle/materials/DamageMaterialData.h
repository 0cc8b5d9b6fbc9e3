#pragma once

#include "platform/render/Material.h"

#include <glm/glm.hpp>

#include <memory>

namespace Veltrane::App::Scenes::Game {

// A unit's body and clothes materials. A template holds the shared ones; a copy holds instances of
// its own (so that tinting it tints one unit only) and the albedo colours they had when copied.
struct DamageMaterialData {
    static constexpr const char* ColorProperty = "_AlbedoColor";

    std::shared_ptr<Platform::Material> BodyMaterial;
    std::shared_ptr<Platform::Material> ClothesMaterial;

    DamageMaterialData() = default;
    DamageMaterialData(std::shared_ptr<Platform::Material> body, std::shared_ptr<Platform::Material> clothes)
        : BodyMaterial(std::move(body)), ClothesMaterial(std::move(clothes)) {}

    static DamageMaterialData CopyOf(const DamageMaterialData& from);

    // Writes the remembered colours back into the copies.
    void Reset();

private:
    glm::vec4 _bodyColor{0.0f};
    glm::vec4 _clothesColor{0.0f};
};

} // namespace Veltrane::App::Scenes::Game
