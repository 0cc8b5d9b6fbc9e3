#pragma once

#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Veltrane::Core::Utility {

// The screen orientations a fit remembers (the game runs in portrait).
enum class ScreenOrientation { AutoRotation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Keeps a rectangle inside the screen's safe area (clear of notches and rounded corners): fitted
// when created and again in any frame in which the safe area or the orientation changed.
class SafeAreaFitter : public Platform::Component {
public:
    using RequiredComponents = Platform::TypeList<Platform::RectTransform>;

    // Authored; the object's own rectangle when unset.
    Platform::Ref<Platform::RectTransform> _panel;

    const Platform::Rect& LastSafeArea() const noexcept { return _lastSafeArea; }
    // Fits now (tests; the frame loop fits by itself).
    void Refresh() { ApplySafeArea(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplySafeArea();
    static ScreenOrientation CurrentOrientation();

    Platform::Rect _lastSafeArea{0, 0, 0, 0};
    ScreenOrientation _lastOrientation = ScreenOrientation::AutoRotation;
};

} // namespace Veltrane::Core::Utility
