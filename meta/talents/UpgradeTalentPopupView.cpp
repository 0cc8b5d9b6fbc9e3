/*
 * Fills the popup for one talent. Show sets the texts and the buy section and activates the
 * object, while InstantiatePrices matches the pool of price lines to the list it gets and colours
 * the button. Parts that are not set are skipped.
 */
#include "meta/talents/UpgradeTalentPopupView.h"

#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"

#include <algorithm>

namespace Veltrane::App::Upgrade {

bool UpgradeTalentPopupView::IsBuySectionShown() const {
    const Platform::GameObject* section = _buySection.Get();
    return section != nullptr && section->ActiveSelf();
}

void UpgradeTalentPopupView::Show(const UpgradeTalentData& talent) {
    if (talent.UpgradeConfig != nullptr) {
        if (Platform::Text* title = _title.Get()) {
            title->SetText(talent.UpgradeConfig->Title);
        }
        if (Platform::Text* description = _description.Get()) {
            description->SetText(talent.UpgradeConfig->Description);
        }
    }
    // Only Ready opens the buy section; a talent already bought or not yet available shows just
    // its texts and prices.
    if (Platform::GameObject* section = _buySection.Get()) {
        section->SetActive(talent.BoughtStatus == Types::BoughtStatusType::Ready);
    }
    GetGameObject().SetActive(true);
}

void UpgradeTalentPopupView::InstantiatePrices(const std::vector<PriceLine>& lines) {
    // Lines destroyed elsewhere are dropped first, because the size checks and the fill step below
    // count on each remaining entry being alive.
    std::erase_if(_instantiatedPriceItems, [](const Platform::Ref<PriceItem>& item) { return item.Get() == nullptr; });
    // Surplus lines go from the back: with 3 kept and 1 needed, two are destroyed and the first is
    // refilled. With 1 kept and 2 needed, the loop below makes one more.
    while (_instantiatedPriceItems.size() > lines.size()) {
        if (PriceItem* last = _instantiatedPriceItems.back().Get()) {
            last->GetGameObject().Destroy();
        }
        _instantiatedPriceItems.pop_back();
    }
    Platform::RectTransform* root = _pricesRoot.Get();
    for (size_t k = 0; k < lines.size(); ++k) {
        if (k >= _instantiatedPriceItems.size()) {
            // Stops the whole loop, since a later index would lie past the end of the pool.
            if (root == nullptr || _priceItemTemplate.empty()) {
                break;
            }
            Platform::GameObject& made = GetGameObject().GetEngine().Prefabs().Instantiate(_priceItemTemplate, &root->GetGameObject());
            PriceItem* item = made.GetComponent<PriceItem>();
            if (item == nullptr) {
                made.Destroy();
                break;
            }
            _instantiatedPriceItems.emplace_back(item);
        }
        const auto& [icon, text, enough] = lines[k];
        _instantiatedPriceItems[k].Get()->Initialize(icon, text, enough);
    }
    // An empty list counts as affordable. One price that falls short is enough for the other
    // colours, which change only the look and do not disable the button.
    const bool affordable = std::all_of(lines.begin(), lines.end(), [](const PriceLine& line) { return std::get<2>(line); });
    const ButtonColor& colors = affordable ? _availableBuyButtonColor : _nonAvailableBuyButtonColor;
    if (Platform::Image* main = _buyButtonBackground.Get()) {
        main->SetColor(colors.MainColor);
    }
    if (Platform::Image* light = _buyLightButtonBackground.Get()) {
        light->SetColor(colors.LightColor);
    }
}

} // namespace Veltrane::App::Upgrade
