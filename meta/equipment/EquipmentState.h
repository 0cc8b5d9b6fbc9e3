/*
 * Holds the widgets of one cell look and fills them from a shared set of icon values and a title.
 * The owning cell fills each of its looks and then activates those whose type equals the current
 * state, so a hidden look already carries current content.
 */
#pragma once

#include "gamedata/vocabularies/EquipmentItemsStatesType.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <tuple>

namespace Veltrane::App::Equipment {

// One look of a selector cell (applied, owned, locked): the item's icon in its colours and name.
class EquipmentState final : public Platform::Component {
public:
    MG_TYPE_NAME(EquipmentState, "Veltrane.App.Equipment");
    // (icon, background, glow, gradient)
    using IconValues = std::tuple<std::shared_ptr<Platform::Sprite>, Platform::Color, Platform::Color, Platform::Color>;

    // Authored.
    Equipment::EquipmentItemsStatesType EquipmentItemsStatesType = Equipment::EquipmentItemsStatesType::Applied;
    Platform::Ref<Platform::Image> Icon;
    Platform::Ref<Platform::Image> Bg;
    Platform::Ref<Platform::Image> Glow;
    Platform::Ref<Platform::Image> Gradient;
    Platform::Ref<Platform::Text> EquipmentName;

    // Each widget is optional, and an unset one is skipped without affecting the others. A null
    // sprite is still handed to the icon, so it replaces the previous one.
    void SetInfo(const IconValues& config, const std::string& equipmentName) {
        // The three colours share one type, so swapping two names here would compile and tint the
        // wrong images.
        const auto& [sprite, bg, glow, gradient] = config;
        if (Platform::Image* icon = Icon.Get()) {
            icon->SetSprite(sprite);
        }
        if (Platform::Image* image = Bg.Get()) {
            image->SetColor(bg);
        }
        if (Platform::Image* image = Glow.Get()) {
            image->SetColor(glow);
        }
        if (Platform::Image* image = Gradient.Get()) {
            image->SetColor(gradient);
        }
        if (Platform::Text* name = EquipmentName.Get()) {
            name->SetText(equipmentName);
        }
    }
    // Switches the whole object, so the widgets need no toggling of their own.
    void SetState(bool state) { GetGameObject().SetActive(state); }
};

} // namespace Veltrane::App::Equipment
