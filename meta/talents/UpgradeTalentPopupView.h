#pragma once

#include "meta/talents/IUpgradeTalentController.h"
#include "meta/upgrade/PriceItem.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Veltrane::App::Upgrade {

// The popup of a tapped talent: its title and description, a price line per currency and, for
// the next talent to buy, the buy section.
class UpgradeTalentPopupView final : public Platform::Component {
public:
    MG_TYPE_NAME(UpgradeTalentPopupView, "Veltrane.App.Upgrade");
    using RequiredComponents = Platform::TypeList<Platform::RectTransform>;

    struct ButtonColor {
        Platform::Color MainColor;
        Platform::Color LightColor;
    };
    // (icon, "x{price}", enough)
    using PriceLine = std::tuple<std::shared_ptr<Platform::Sprite>, std::string, bool>;

    // Authored.
    Platform::Ref<Platform::Text> _title;
    Platform::Ref<Platform::Text> _description;
    Platform::Ref<Platform::GameObject> _buySection;
    Platform::Ref<Platform::Button> _buyButton;
    Platform::Ref<Platform::Image> _buyButtonBackground;
    Platform::Ref<Platform::Image> _buyLightButtonBackground;
    ButtonColor _availableBuyButtonColor{{0.702f, 0.325f, 0.035f, 1.0f}, {0.467f, 0.212f, 0.02f, 1.0f}};
    ButtonColor _nonAvailableBuyButtonColor{{0.42f, 0.37f, 0.31f, 1.0f}, {0.3f, 0.26f, 0.22f, 1.0f}};
    Platform::Ref<Platform::RectTransform> _pricesRoot;
    std::string _priceItemTemplate;

    Platform::Button* BuyButton() const { return _buyButton.Get(); }
    const std::vector<Platform::Ref<PriceItem>>& InstantiatedPriceItems() const noexcept { return _instantiatedPriceItems; }
    bool IsBuySectionShown() const;

    void Show(const UpgradeTalentData& talent);
    void Hide() { GetGameObject().SetActive(false); }
    // One line per entry, reusing the lines made before; the button coloured by whether every
    // price is affordable.
    void InstantiatePrices(const std::vector<PriceLine>& lines);

private:
    std::vector<Platform::Ref<PriceItem>> _instantiatedPriceItems;
};

} // namespace Veltrane::App::Upgrade
