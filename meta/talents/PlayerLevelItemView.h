#pragma once

#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace Veltrane::App::Upgrade {

// The marker beside a group's last talent: the player level at which the group opens.
class PlayerLevelItemView final : public Platform::Component {
public:
    MG_TYPE_NAME(PlayerLevelItemView, "Veltrane.App.Upgrade");
    using RequiredComponents = Platform::TypeList<Platform::RectTransform>;

    // Authored. Parts of a pooled cell, held by pointer.
    Platform::Text* _levelNumberText = nullptr;
    Platform::Color _availableTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color _disableTextColor{0.8f, 0.8f, 0.8f, 1.0f};
    Platform::Image* _background = nullptr;
    Platform::Color _availableBackgroundColor{0.0f, 1.0f, 0.0f, 1.0f};
    Platform::Color _disableBackgroundColor{0.5f, 0.5f, 0.5f, 1.0f};

    Platform::RectTransform& RectTransform() const { return static_cast<Platform::RectTransform&>(GetTransform()); }

    void SetLevel(int32_t level);
    void UpdateStatus(bool isAvailable);
};

} // namespace Veltrane::App::Upgrade
