/*
 * Fills the popup of one support ability and keeps its experience bar, parameter lines and prices
 * current. Show writes the texts and colours and creates the parameter lines, remembered by type
 * so that UpdateParameters can rewrite them. The lower part has two states: InstantiatePrices
 * shows the buttons at the popup's full size, and RemovePrices shows the max badge in a shorter
 * popup. Both work from the size saved by Initialize, so that must run first.
 */
#include "meta/upgrade/UpgradeSupportAbilityWindow.h"

#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/Format.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <algorithm>

namespace Veltrane::App::Upgrade {

namespace {

// With no parent given, the new object goes under the window's own object instead.
template <class T>
T& Make(Platform::GameObject& owner, const std::string& key, Platform::RectTransform* parent) {
    Platform::GameObject* under = parent != nullptr ? &parent->GetGameObject() : &owner;
    return owner.GetEngine().Prefabs().Instantiate<T>(key, under);
}

void SetText(const Platform::Ref<Platform::Text>& text, std::string value) {
    if (Platform::Text* live = text.Get()) {
        live->SetText(std::move(value));
    }
}

void SetColour(const Platform::Ref<Platform::Image>& image, const Platform::Color& colour) {
    if (Platform::Image* live = image.Get()) {
        live->SetColor(colour);
    }
}

} // namespace

void UpgradeSupportAbilityWindow::Initialize() {
    if (Platform::RectTransform* popup = _popupRoot.Get()) {
        // Saved before RemovePrices can shorten the popup; both price methods measure from this
        // value.
        _popupSizeDelta = popup->SizeDelta();
    }
    Window::Initialize();
}

glm::vec2 UpgradeSupportAbilityWindow::PopupSize() const {
    const Platform::RectTransform* popup = _popupRoot.Get();
    return popup != nullptr ? popup->SizeDelta() : glm::vec2(0.0f);
}

void UpgradeSupportAbilityWindow::Show(const UpgradeSupportAbilityItemData& data, const SupportParameters& parameters, int32_t stageNumber,
                                       int32_t expCount, std::pair<int32_t, int32_t> experienceStateRange, bool isMaxStage) {
    SetText(_title, data.Title);
    SetText(_description, data.Description);
    SetText(_rareText, data.Rarely);
    if (data.AbilitiesIconConfig != nullptr) {
        if (Platform::Text* rare = _rareText.Get()) {
            rare->SetColor(data.AbilitiesIconConfig->RareTypeColor);
        }
        SetupView(*data.AbilitiesIconConfig);
    }
    for (const auto& [type, text] : parameters) {
        auto& line = Make<UpgradeParameterItem>(GetGameObject(), _parameterItemTemplate, _parametersRoot.Get());
        // Without an icons config the sprite is null, and the line keeps the icon of its template.
        std::shared_ptr<Platform::Sprite> icon =
            _iconsConfig ? _iconsConfig->GetParametersIconConfig(type).BaseIcon.Resolve(_assets) : nullptr;
        line.Initialize(std::move(icon), ConfigLookup::KeyText(type), text);
        // Without this entry UpdateParameters could not find the line.
        _instantiatedParameterItems[type] = &line;
    }
    UpdateExperienceUI(stageNumber, expCount, experienceStateRange.first, experienceStateRange.second, isMaxStage);
}

void UpgradeSupportAbilityWindow::SetupView(const AbilitiesIconConfig& iconConfig) {
    if (Platform::Image* icon = _icon.Get()) {
        // An icon that fails to resolve leaves the old one in place; the colours below are applied
        // all the same.
        if (auto sprite = iconConfig.BaseIcon.Resolve(_assets)) {
            icon->SetSprite(std::move(sprite));
        }
    }
    SetColour(_iconBg, iconConfig.IconBgColor);
    SetColour(_iconBgGlow, iconConfig.IconBgGlowColor);
    SetColour(_popupBackground, iconConfig.PopupBackgroundColor);
    SetColour(_popupBackgroundLight, iconConfig.PopupBackgroundLightColor);
}

// With stage 2, a range of 100 to 300 and 150 experience, the start is 100 and the width 200: the
// bar stands at 0.25, the text gets 50 and 200, and the grade reads "3".
void UpgradeSupportAbilityWindow::UpdateExperienceUI(int32_t stage, int32_t expCount, int32_t min, int32_t max, bool isMaxStage) {
    Platform::Slider* slider = _experienceProgressSlider.Get();
    // The range is ignored at the last stage, and the grade shows the stage as passed, not one
    // higher as below.
    if (isMaxStage) {
        if (slider != nullptr) {
            slider->SetValue(1.0f);
        }
        SetText(_abilityGrade, std::to_string(stage));
        SetText(_abilityExperienceProgressTMP, "max");
        return;
    }
    // The first stage counts from zero whatever minimum is passed.
    const int32_t from = stage > 0 ? min : 0;
    // Widened before subtracting, so a large range cannot overflow. A width of 0 gives an empty
    // bar below instead of a division by zero.
    const int64_t width = int64_t{max} - from;
    if (slider != nullptr) {
        slider->SetValue(width != 0 ? static_cast<float>(expCount - from) / static_cast<float>(width) : 0.0f);
    }
    SetText(_abilityExperienceProgressTMP, Platform::Format(ExpCountPattern, int64_t{expCount} - from, width));
    SetText(_abilityGrade, std::to_string(stage + 1));
}

// Only rewrites values: a type without a line is skipped, and no line is added.
void UpgradeSupportAbilityWindow::UpdateParameters(const SupportParameters& parameters) {
    for (const auto& [type, text] : parameters) {
        const auto found = _instantiatedParameterItems.find(type);
        if (found != _instantiatedParameterItems.end()) {
            if (UpgradeParameterItem* line = found->second.Get()) {
                line->UpdateParameter(text);
            }
        }
    }
}

// The row comes back unfilled; the caller gives it texts and a status through SetInfo.
UpgradeGradeItem* UpgradeSupportAbilityWindow::InstantiateGrade() {
    return &Make<UpgradeGradeItem>(GetGameObject(), _gradeItemTemplate, _root.Get());
}

// Items are reused between calls. Going from three prices to two destroys the last item and
// refills the others; going on to four creates two more.
void UpgradeSupportAbilityWindow::InstantiatePrices(const std::vector<PriceInfo>& pricesInfo, bool isValidPlayerLevel) {
    while (_instantiatedPriceItems.size() > pricesInfo.size()) {
        if (PriceItem* item = _instantiatedPriceItems.back().Get()) {
            item->GetGameObject().Destroy();
        }
        _instantiatedPriceItems.pop_back();
    }
    // An empty list counts as affordable, so the button colour then depends on the player level
    // alone.
    bool allEnough = true;
    for (size_t i = 0; i < pricesInfo.size(); ++i) {
        if (i >= _instantiatedPriceItems.size()) {
            _instantiatedPriceItems.emplace_back(&Make<PriceItem>(GetGameObject(), _priceItemTemplate, _pricesRoot.Get()));
        }
        const auto& [icon, text, enough] = pricesInfo[i];
        if (PriceItem* item = _instantiatedPriceItems[i].Get()) {
            item->Initialize(icon, text, enough);
        }
        // Counted even when the item itself is gone, so the button colour follows the prices and
        // not what is drawn.
        allEnough = allEnough && enough;
    }
    // The button stays pressable either way: a press below the level or short of funds explains.
    _buyButtonColor = isValidPlayerLevel && allEnough ? _availableBuyButtonColor : _nonAvailableBuyButtonColor;
    SetColour(_buyButtonBackground, _buyButtonColor.MainColor);
    SetColour(_buyLightButtonBackground, _buyButtonColor.LightColor);
    if (Platform::RectTransform* popup = _popupRoot.Get()) {
        // Undoes the shortening done by RemovePrices, as the badge and button changes below undo
        // its other steps.
        popup->SetSizeDelta(_popupSizeDelta);
    }
    if (Platform::GameObject* badge = MaxLevelBadge.Get()) {
        badge->SetActive(false);
    }
    if (Platform::GameObject* buttons = ButtonsContainer.Get()) {
        buttons->SetActive(true);
    }
}

void UpgradeSupportAbilityWindow::RemovePrices() {
    for (auto it = _instantiatedPriceItems.rbegin(); it != _instantiatedPriceItems.rend(); ++it) {
        if (PriceItem* item = it->Get()) {
            item->GetGameObject().Destroy();
        }
    }
    // The destroyed items must leave the list, so that the next InstantiatePrices creates new ones
    // instead of counting these as present.
    _instantiatedPriceItems.clear();
    Platform::RectTransform* popup = _popupRoot.Get();
    const Platform::RectTransform* prices = _pricesRoot.Get();
    if (popup != nullptr && prices != nullptr) {
        // Taken from the saved size, not the current one, so repeated calls do not shrink the
        // popup further: 900 with a price area of 120 gives 780 each time.
        popup->SetSizeDelta({_popupSizeDelta.x, _popupSizeDelta.y - prices->SizeDelta().y});
    }
    if (Platform::GameObject* badge = MaxLevelBadge.Get()) {
        badge->SetActive(true);
    }
    if (Platform::GameObject* buttons = ButtonsContainer.Get()) {
        buttons->SetActive(false);
    }
}

// Row positions run downwards as negative y. A row at -300, 120 high with a spacing of 20, has its
// top at -220, so the content moves to 220. At -500 the wish is 420, but content of 1000 in a
// viewport of 600 stops it at 400.
float UpgradeSupportAbilityWindow::ScrollTarget(float y, float height, float itemsSpace, float contentHeight, float viewportHeight) {
    const float top = y + itemsSpace + height / 2.0f;
    // Content shorter than the viewport gives a limit of 0, so it does not scroll.
    const float limit = std::max(contentHeight - viewportHeight, 0.0f);
    return top > 0.0f ? 0.0f : std::min(limit, -top);
}

void UpgradeSupportAbilityWindow::ScrollToItemTop(const std::vector<UpgradeGradeItem*>& rows, int32_t index) {
    // An index out of range or a null row leaves the scroll position alone.
    if (index < 0 || static_cast<size_t>(index) >= rows.size() || rows[static_cast<size_t>(index)] == nullptr) {
        return;
    }
    Platform::RectTransform* content = _root.Get();
    Platform::ScrollRect* scroll = _scrollRect.Get();
    Platform::RectTransform* row = rows[static_cast<size_t>(index)]->Rect();
    if (content == nullptr || scroll == nullptr || row == nullptr) {
        return;
    }
    // Positions and sizes are read as they stand, so the rows must be laid out and the content
    // sized before this call.
    const float target =
        ScrollTarget(row->AnchoredPosition().y, row->SizeDelta().y, _itemsSpace, content->SizeDelta().y, scroll->Viewport().SizeDelta().y);
    content->SetAnchoredPosition({content->AnchoredPosition().x, target});
}

} // namespace Veltrane::App::Upgrade
