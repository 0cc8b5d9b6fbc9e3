#pragma once

#include "platform/base/Color.h"

namespace Platform {
class GameObject;
class SpriteLibrary;
class Text;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class TopHUDPanel;
class BottomHUDPanel;
class SpeedUpButton;

// The authored layout of the battle's two bars on the battle canvas.
struct BattleHudLayout {
    TopHUDPanel* Top = nullptr;
    BottomHUDPanel* Bottom = nullptr;
    SpeedUpButton* SpeedUp = nullptr;

    // The top bar takes the battle timer that the stage panel shows.
    static BattleHudLayout Build(Platform::SpriteLibrary* sprites, Platform::GameObject& canvas, Platform::Text* timerText);
    // The opaque bands behind the bars, in the world's background colour, so nothing of the world
    // shows over the bars. Built first, so they lie under everything else on the canvas.
    static void BuildBands(Platform::GameObject& canvas, const Platform::Color& color);

    // Canvas units at the 1080-wide reference: the top band ends above the board's far rows.
    static constexpr float TopBandHeight = 540.0f;
    static constexpr float BottomBandHeight = 320.0f;
};

} // namespace Veltrane::App::Scenes::Game
