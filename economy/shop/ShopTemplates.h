#pragma once

#include <string_view>

namespace Platform {
class GameObject;
class PrefabRegistry;
class SpriteLibrary;
class Text;
} // namespace Platform

namespace Veltrane::App {

// The shop's looks: the window with its carousel of store packs and its row of soft packs and ad
// offers, and the window's currency bar.
struct ShopTemplates {
    // Unless the registry has them.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
};

} // namespace Veltrane::App
