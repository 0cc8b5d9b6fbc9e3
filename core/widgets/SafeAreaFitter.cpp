/*
 * Converts the safe area from pixels to anchor fractions of the screen. Awake makes the first
 * attempt, and Update compares the area and orientation with those of the last successful fit to
 * decide on another.
 */
#include "core/widgets/SafeAreaFitter.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace Veltrane::Core::Utility {

namespace {

bool Same(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

ScreenOrientation SafeAreaFitter::CurrentOrientation() {
    return Platform::UiSystem::IsPortrait() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void SafeAreaFitter::Awake() {
    if (!_panel) {
        _panel = GetComponent<Platform::RectTransform>();
    }
    ApplySafeArea();
}

void SafeAreaFitter::Update() {
    Platform::UiSystem* ui = Platform::Canvas::SystemOf(*this);
    if (ui == nullptr) {
        return;
    }
    if (!Same(ui->SafeArea(), _lastSafeArea) || CurrentOrientation() != _lastOrientation) {
        ApplySafeArea();
    }
}

void SafeAreaFitter::ApplySafeArea() {
    Platform::UiSystem* ui = Platform::Canvas::SystemOf(*this);
    Platform::RectTransform* panel = _panel.Get();
    if (ui == nullptr || panel == nullptr) {
        return;
    }
    const Platform::Rect area = ui->SafeArea();
    const glm::vec2 screen = glm::vec2(ui->ScreenSize());
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    // On a 1080 x 1920 screen with a safe area at y 60 and 1800 high, the vertical anchors become
    // 0.03125 and 0.96875.
    panel->SetAnchorMin({area.x / screen.x, area.y / screen.y});
    panel->SetAnchorMax({(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
    // Recorded only after a fit. Until the first one, _lastOrientation is AutoRotation, which
    // CurrentOrientation never returns, so Update keeps trying.
    _lastSafeArea = area;
    _lastOrientation = CurrentOrientation();
}

} // namespace Veltrane::Core::Utility
