#pragma once

#include "gamedata/vocabularies/AttractorPlaceType.h"
#include "gamedata/vocabularies/CurrenciesType.h"

#include <glm/vec2.hpp>
#include <string_view>

namespace Platform {
class GameObject;
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App {

class CurrenciesPanel;
class CurrencyPanel;

// The economy's windows and the pieces of every currency bar, in the game's look.
struct EconomyTemplates {
    static constexpr std::string_view GetEnergyWindowKey = "UI/GetEnergyWindow";
    static constexpr std::string_view RefillWindowKey = "UI/RefillWindow";

    // The two windows, unless the registry has them.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);

    // A counter of `kind` on `bar` at `position` (its icon is the fly-in target named by `place`);
    // energy gets the energy bar with its count and countdown.
    static CurrencyPanel& MakeCounter(Platform::SpriteLibrary* sprites, CurrenciesPanel& bar, CurrenciesType kind, AttractorPlaceType place,
                                      glm::vec2 position, float width = 300.0f);
    // The bag that takes the icons of currencies the bar shows no counter of (hidden until used).
    static void MakeBag(Platform::SpriteLibrary* sprites, CurrenciesPanel& bar, glm::vec2 position);
};

} // namespace Veltrane::App
