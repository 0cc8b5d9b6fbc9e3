#pragma once

namespace Platform {
class GameObject;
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
    static BattleHudLayout Build(Platform::GameObject& canvas, Platform::Text* timerText);
};

} // namespace Veltrane::App::Scenes::Game
