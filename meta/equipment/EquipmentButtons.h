#pragma once

#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace Veltrane::App::Equipment {

// The select button: "selected" on the item in use, "select" on another owned one.
class EquipmentSelectButton final : public Platform::Component {
public:
    MG_TYPE_NAME(EquipmentSelectButton, "Veltrane.App.Equipment");

    // Authored.
    Platform::Ref<Platform::Button> Button;
    Platform::Ref<Platform::GameObject> _selectingState;
    Platform::Ref<Platform::GameObject> _selectState;

    void SetState(bool isSelected) {
        if (Platform::GameObject* selecting = _selectingState.Get()) {
            selecting->SetActive(isSelected);
        }
        if (Platform::GameObject* select = _selectState.Get()) {
            select->SetActive(!isSelected);
        }
    }
};

// Opens the upgrade popup of an owned item.
class EquipmentEnhanceButton final : public Platform::Component {
public:
    MG_TYPE_NAME(EquipmentEnhanceButton, "Veltrane.App.Equipment");
    Platform::Ref<Platform::Button> Button;
};

// Opens the same popup to buy an item not owned.
class EquipmentClaimButton final : public Platform::Component {
public:
    MG_TYPE_NAME(EquipmentClaimButton, "Veltrane.App.Equipment");
    Platform::Ref<Platform::Button> Button;
};

} // namespace Veltrane::App::Equipment
