#pragma once

#include "gamedata/vocabularies/BoughtStatusType.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace Veltrane::App::Upgrade {

// One talent's round button in a cell of the tree: its icon on a background that shows whether
// it is bought, and a dimmed look while its group is above the player's level.
class UpgradeTalentView final : public Platform::Component {
public:
    MG_TYPE_NAME(UpgradeTalentView, "Veltrane.App.Upgrade");
    using RequiredComponents = Platform::TypeList<Platform::RectTransform>;

    // Authored. Parts of a pooled cell, held by pointer (they live as long as the cell).
    Platform::Button* _button = nullptr;
    Platform::Image* _icon = nullptr;
    Platform::Image* _background = nullptr;
    Platform::Color _readyColor{0.549f, 0.784f, 0.314f, 1.0f};
    Platform::Color _normalColor{0.957f, 0.925f, 0.847f, 1.0f};
    std::shared_ptr<Platform::Material> _nonOpenMaterial;

    Platform::Button* Button() const noexcept { return _button; }
    Platform::RectTransform& RectTransform() const { return static_cast<Platform::RectTransform&>(GetTransform()); }

    void Initialize(std::shared_ptr<Platform::Sprite> icon, Types::BoughtStatusType status);
    void UpdateBoughtStatus(Types::BoughtStatusType status);
};

} // namespace Veltrane::App::Upgrade
