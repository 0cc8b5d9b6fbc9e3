/*
 * Fills one price row: swaps in a given icon, then sets the text and its colour, skipping
 * whichever referenced image or text is absent.
 */
#include "meta/upgrade/PriceItem.h"

namespace Veltrane::App::Upgrade {

void PriceItem::Initialize(std::shared_ptr<Platform::Sprite> icon, std::string price, bool isEnough) {
    if (icon) {
        if (Platform::Image* image = _icon.Get()) {
            image->SetSprite(std::move(icon));
        }
    }
    if (Platform::Text* text = _price.Get()) {
        text->SetText(std::move(price));
        text->SetColor(isEnough ? _enoughColor : _nonEnoughColor);
    }
}

} // namespace Veltrane::App::Upgrade
