#pragma once

#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace Veltrane::App::Upgrade {

// One price of the next grade in an upgrade popup: the currency's icon and "balance/needed",
// coloured by whether the balance is enough.
class PriceItem final : public Platform::Component {
public:
    MG_TYPE_NAME(PriceItem, "Veltrane.App.Upgrade");

    // Authored.
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Text> _price;
    Platform::Color _enoughColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color _nonEnoughColor{0.9f, 0.3f, 0.25f, 1.0f};

    // A null icon keeps the template's.
    void Initialize(std::shared_ptr<Platform::Sprite> icon, std::string price, bool isEnough);

    Platform::Text* PriceText() const { return _price.Get(); }
    Platform::Image* Icon() const { return _icon.Get(); }
};

} // namespace Veltrane::App::Upgrade
