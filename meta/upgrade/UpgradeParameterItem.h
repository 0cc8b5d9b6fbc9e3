#pragma once

#include "platform/base/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace Veltrane::App::Upgrade {

// One parameter line of an upgrade popup: its icon, its name and its value with the bonus.
class UpgradeParameterItem final : public Platform::Component {
public:
    MG_TYPE_NAME(UpgradeParameterItem, "Veltrane.App.Upgrade");

    // Authored.
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Text> _parameterNameText;
    Platform::Ref<Platform::Text> _parameterValueText;

    // `parameterName` is the stat's key; it shows with spaces for its underscores.
    void Initialize(std::shared_ptr<Platform::Sprite> icon, std::string parameterName, std::string parameterValue);
    void UpdateParameter(std::string parameterValue);

    Platform::Text* NameText() const { return _parameterNameText.Get(); }
    Platform::Text* ValueText() const { return _parameterValueText.Get(); }
};

} // namespace Veltrane::App::Upgrade
