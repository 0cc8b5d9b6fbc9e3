#pragma once

#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Veltrane::App::Upgrade {

// A cell's two-part background, meeting at its default talent: each part lit while the player's
// level has reached that part of the tree.
class UpgradeTalentsGroupBackground final : public Platform::Component {
public:
    MG_TYPE_NAME(UpgradeTalentsGroupBackground, "Veltrane.App.Upgrade");
    using RequiredComponents = Platform::TypeList<Platform::RectTransform>;

    // Authored. Parts of a pooled cell, held by pointer.
    Platform::Image* _topPart = nullptr;
    Platform::Image* _bottomPart = nullptr;
    Platform::GameObject* _topScrollPart = nullptr;
    Platform::GameObject* _bottomScrollPart = nullptr;
    Platform::Color _enabledColor{0.0f, 1.0f, 0.0f, 1.0f};
    Platform::Color _disableColor{0.5f, 0.5f, 0.5f, 1.0f};

    Platform::RectTransform* TopPartRectTransform() const { return _topPart != nullptr ? &_topPart->GetRectTransform() : nullptr; }
    Platform::RectTransform* BottomPartRectTransform() const { return _bottomPart != nullptr ? &_bottomPart->GetRectTransform() : nullptr; }

    void SetBackgroundState(bool topState, bool bottomState);
};

} // namespace Veltrane::App::Upgrade
