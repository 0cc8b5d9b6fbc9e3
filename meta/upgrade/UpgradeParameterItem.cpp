#include "meta/upgrade/UpgradeParameterItem.h"

#include <algorithm>

namespace Veltrane::App::Upgrade {

void UpgradeParameterItem::Initialize(std::shared_ptr<Platform::Sprite> icon, std::string parameterName, std::string parameterValue) {
    if (icon) {
        if (Platform::Image* image = _icon.Get()) {
            image->SetSprite(std::move(icon));
        }
    }
    if (Platform::Text* name = _parameterNameText.Get()) {
        // The stats are named by their keys ("critical_damage_chance"): shown with spaces, so a
        // player reads words and a long name wraps between them.
        std::replace(parameterName.begin(), parameterName.end(), '_', ' ');
        name->SetText(std::move(parameterName));
    }
    UpdateParameter(std::move(parameterValue));
}

void UpgradeParameterItem::UpdateParameter(std::string parameterValue) {
    if (Platform::Text* value = _parameterValueText.Get()) {
        value->SetText(std::move(parameterValue));
    }
}

} // namespace Veltrane::App::Upgrade
