#pragma once

#include "platform/anim/Tween.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <cstdint>
#include <functional>

namespace Veltrane::App::Upgrade {

// A line of the tree through one cell: the segment below its talent and the one above it, each
// lit (or dim) and with a fill that a purchase grows. The item's place in the cell and the
// segments' lengths come from SetItemAnchors.
class BaseUpgradeTalentContainer : public Platform::Component {
public:
    MG_TYPE_NAME(BaseUpgradeTalentContainer, "Veltrane.App.Upgrade");
    using RequiredComponents = Platform::TypeList<Platform::RectTransform>;

    enum class AnchorPosition : int32_t { TopCenter = 0, BottomCenter = 1, Center = 2 };

    // Authored. Parts of a pooled cell, held by pointer; any of them may be missing.
    Platform::RectTransform* _topLine = nullptr;
    Platform::RectTransform* _bottomLine = nullptr;
    Platform::Color _enabledColor{0.0f, 1.0f, 0.0f, 1.0f};
    Platform::Color _disableColor{0.5f, 0.5f, 0.5f, 1.0f};
    Platform::Slider* _topSlider = nullptr;
    Platform::Slider* _bottomSlider = nullptr;

    Platform::RectTransform& ContainerRectTransform() const { return static_cast<Platform::RectTransform&>(GetTransform()); }
    Platform::RectTransform* TopLine() const noexcept { return _topLine; }
    Platform::RectTransform* BottomLine() const noexcept { return _bottomLine; }

    void SetLinesState(bool topState, bool bottomState);
    // The sliders' handles to their fills, taken again when the cell is handed out anew.
    void RenewOwnParts();
    // Fills the top (or bottom) segment to `targetValue` over `animateTime`; `onComplete` runs at
    // its end. A container deactivated meanwhile kills the fill where it stands: neither its end
    // nor the callback comes, and an AwaitTween on the returned tween ends at once.
    Platform::Tween AnimateSlideValue(bool isTop, float targetValue, float animateTime, std::function<void()> onComplete = nullptr);

    // Places `item` in the cell (when applyItem) and sizes the two segments to meet it. Sizes are
    // heights: a middle cell of 450 puts the item at its centre with 225 each way; an end cell of
    // 800 puts it 225 from its outer edge (BottomCenter: 225 above the bottom, TopCenter: 225
    // below the top), the long segment 575.
    static void SetItemAnchors(Platform::RectTransform& itemRectTransform, Platform::RectTransform* topRectTransform,
                               Platform::RectTransform* bottomRectTransform, AnchorPosition position, float defaultContainerSize,
                               float containerSize, bool applyItem);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Platform::Image* _topLineImage = nullptr;
    Platform::Image* _bottomLineImage = nullptr;
    Platform::Tween _sliderTween;
};

// The default talents' line.
class DefaultUpgradeTalentContainer final : public BaseUpgradeTalentContainer {
public:
    MG_TYPE_NAME(DefaultUpgradeTalentContainer, "Veltrane.App.Upgrade");
};

// The special talents' line.
class SpecialUpgradeTalentContainer final : public BaseUpgradeTalentContainer {
public:
    MG_TYPE_NAME(SpecialUpgradeTalentContainer, "Veltrane.App.Upgrade");
};

// The player-level marker's place.
class PlayerLevelUpgradeTalentContainer final : public BaseUpgradeTalentContainer {
public:
    MG_TYPE_NAME(PlayerLevelUpgradeTalentContainer, "Veltrane.App.Upgrade");
};

} // namespace Veltrane::App::Upgrade
