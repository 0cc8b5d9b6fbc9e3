#pragma once

#include <string>
#include <string_view>

namespace Platform {
class Engine;
class RenderSystem;
} // namespace Platform

namespace Veltrane::Meta {

// The host's authored objects: the three locations (Camp, Mill, Tower) with two constructions
// each, modelled from generated shapes with the foundation last (it stays solid while the rest
// rises through the dissolve), and the point object that flies.
struct MetaTemplates {
    static constexpr const char* CampKey = "Meta/Camp";
    static constexpr const char* MillKey = "Meta/Mill";
    static constexpr const char* TowerKey = "Meta/Tower";
    static constexpr const char* BuildPointKey = "Meta/BuildPoint";
    static constexpr const char* PointIconKey = "Meta/PointIcon";
    static constexpr const char* DissolveMaterialKey = "Meta/Dissolve";

    // Once per engine; later calls keep what is there.
    // Once per engine; later calls keep what is there. With a render system, the point icon and
    // the dissolve material are registered with it too.
    static void Register(Platform::Engine& engine, Platform::RenderSystem* render);
    // "Meta/Camp" -> "Camp": what the bar's title shows.
    static std::string DisplayName(std::string_view templateKey);
};

} // namespace Veltrane::Meta
