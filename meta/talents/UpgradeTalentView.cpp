/*
 * Draws a talent's icon and status, and can be run again on a view that showed another talent.
 */
#include "meta/talents/UpgradeTalentView.h"

namespace Veltrane::App::Upgrade {

void UpgradeTalentView::Initialize(std::shared_ptr<Platform::Sprite> icon, Types::BoughtStatusType status) {
    if (_icon != nullptr) {
        _icon->SetSprite(std::move(icon));
    }
    UpdateBoughtStatus(status);
}

void UpgradeTalentView::UpdateBoughtStatus(Types::BoughtStatusType status) {
    if (_background != nullptr) {
        // _readyColor marks the Already status; a Ready talent gets _normalColor, the same as one
        // that is NonAvailable.
        _background->SetColor(status == Types::BoughtStatusType::Already ? _readyColor : _normalColor);
    }
    // Null for the other statuses, which clears the material an earlier NonAvailable left on both
    // images.
    const std::shared_ptr<Platform::Material> material =
        status == Types::BoughtStatusType::NonAvailable ? _nonOpenMaterial : std::shared_ptr<Platform::Material>();
    for (Platform::Image* image : {_icon, _background}) {
        if (image != nullptr) {
            image->SetMaterial(material);
        }
    }
}

} // namespace Veltrane::App::Upgrade
