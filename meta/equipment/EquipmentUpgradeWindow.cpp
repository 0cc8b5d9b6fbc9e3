/*
 * Lays out the upgrade popup from values its callers have already worked out. ShowRecord writes
 * the texts and picks the buttons from the item's status. Parameter and price rows are kept in
 * member lists so later calls can update or remove them, while grade rows are handed back to the
 * caller. InstantiatePrices and RemovePrices are opposites: they switch the popup between its
 * priced and its max-level look, both working from the frame size that Initialize stored.
 */
#include "meta/equipment/EquipmentUpgradeWindow.h"

#include "platform/base/Exceptions.h"

namespace Veltrane::App::Equipment {

namespace {

void SetActive(Platform::GameObject* object, bool state) {
    if (object != nullptr) {
        object->SetActive(state);
    }
}

// Takes any component reference and switches the whole object that carries it, not just the
// component. An empty reference is ignored.
template <class T>
void SetActive(const Platform::Ref<T>& component, bool state) {
    if (T* found = component.Get()) {
        found->GetGameObject().SetActive(state);
    }
}

void Tint(const Platform::Ref<Platform::Image>& image, const Platform::Color& color) {
    if (Platform::Image* found = image.Get()) {
        found->SetColor(color);
    }
}

void Write(const Platform::Ref<Platform::Text>& text, const std::string& value) {
    if (Platform::Text* found = text.Get()) {
        found->SetText(value);
    }
}

} // namespace

void EquipmentUpgradeWindowLayout::Initialize() {
    if (Platform::RectTransform* popup = _popupRoot.Get()) {
        // This size is the base for both price states: InstantiatePrices restores it and
        // RemovePrices subtracts from it. Without it both would work from the zero default.
        _popupSizeDelta = popup->SizeDelta();
    }
    Core::Window::Initialize();
}

void EquipmentUpgradeWindowLayout::SetIconConfig(const IconValues& config) {
    const auto& [sprite, bgColor, glowColor, gradientColor] = config;
    if (Platform::Image* icon = Icon.Get()) {
        icon->SetSprite(sprite);
    }
    Tint(Bg, bgColor);
    Tint(Glow, glowColor);
    Tint(Gradient, gradientColor);
}

void EquipmentUpgradeWindowLayout::ShowRecord(const IEquipmentData& equipmentData) {
    const IEquipmentConfig& config = equipmentData.EquipmentConfig();
    Write(Title, config.GetTitle());
    Write(Description, config.GetDescription());
    // A rarity without a text entry is written as an empty label, which also clears the text of
    // the item shown before.
    Write(RarelyTypeText, std::string(Platform::Enums::TextOf(config.GetRarelyType()).value_or("")));
    UpdateButtons(equipmentData.EquipmentStatusType());
}

void EquipmentUpgradeWindowLayout::UpdateButtons(EquipmentStatusType equipmentStatusType) {
    // The two groups are opposites: an item not yet owned can be bought, an owned one can be
    // levelled up or reset. LevelUpMaxButton is hidden in both. There is no default, so a status
    // outside these four leaves the buttons as they were.
    switch (equipmentStatusType) {
    case EquipmentStatusType::AvailableForPurchase:
    case EquipmentStatusType::NotAvailable:
        SetActive(LevelUpButton, false);
        SetActive(LevelUpMaxButton, false);
        SetActive(BuyButton, true);
        SetActive(ResetButton, false);
        break;
    case EquipmentStatusType::Bought:
    case EquipmentStatusType::Applied:
        SetActive(LevelUpButton, true);
        SetActive(LevelUpMaxButton, false);
        SetActive(BuyButton, false);
        SetActive(ResetButton, true);
        break;
    }
}

void EquipmentUpgradeWindowLayout::ClearParameters() {
    // The row objects have to be destroyed before the list is cleared, since the list is what this
    // class finds them by. A reference that no longer resolves is passed over.
    for (auto& [type, row] : _instantiatedParameterItems) {
        if (Upgrade::UpgradeParameterItem* item = row.Get()) {
            item->GetGameObject().Destroy();
        }
    }
    _instantiatedParameterItems.clear();
}

void EquipmentUpgradeWindowLayout::InstantiateParameters(const Parameters& parameters) {
    ClearParameters();
    for (const auto& [type, value] : parameters) {
        auto& row = Make<Upgrade::UpgradeParameterItem>(_parameterItemTemplate, _parametersRoot.Get());
        // The icon is resolved through _assets and the type's text becomes the row's name, empty
        // when the type has none.
        row.Initialize(_iconsConfig->GetParametersIconConfig(type).BaseIcon.Resolve(_assets),
                       std::string(Platform::Enums::TextOf(type).value_or("")), value);
        _instantiatedParameterItems.emplace_back(type, &row);
    }
}

void EquipmentUpgradeWindowLayout::UpdateParameters(const Parameters& parameters) {
    for (const auto& [type, value] : parameters) {
        // Rows are matched by type, not by position, so the values may come in another order than
        // the one InstantiateParameters used, or cover just some of the rows.
        const auto found = std::find_if(_instantiatedParameterItems.begin(), _instantiatedParameterItems.end(),
                                        [type](const auto& entry) { return entry.first == type; });
        if (found == _instantiatedParameterItems.end()) {
            // A type that got no row is an error, not a reason to add one: InstantiateParameters
            // must have run with that type. Values earlier in the list have been written by the
            // time this throws.
            throw Platform::KeyNotFoundException("No parameter row for " + std::string(Platform::Enums::TextOf(type).value_or("")));
        }
        if (Upgrade::UpgradeParameterItem* row = found->second.Get()) {
            row->UpdateParameter(value);
        }
    }
}

Upgrade::UpgradeGradeItem* EquipmentUpgradeWindowLayout::InstantiateGrade(const UpgradeEquipmentConfig& config,
                                                                          Types::BoughtStatusType boughtStatusType) {
    auto& row = Make<Upgrade::UpgradeGradeItem>(_gradeItemTemplate, _root.Get());
    row.SetInfo({config.StageNumber, _equipmentController->GetDescription(config)}, boughtStatusType, false);
    // The layout keeps no reference to the grade row. The caller has to hold on to it, for
    // instance to build the list that ScrollToItemTop takes.
    return &row;
}

void EquipmentUpgradeWindowLayout::InstantiatePrices(std::span<const PriceInfo> pricesInfo) {
    // Rows are reused between calls. With three rows and two prices the third is destroyed here
    // and the first two are filled again below; with one row and two prices the loop below adds
    // the second.
    while (_instantiatedPriceItems.size() > pricesInfo.size()) {
        if (Upgrade::PriceItem* last = _instantiatedPriceItems.back().Get()) {
            last->GetGameObject().Destroy();
        }
        _instantiatedPriceItems.pop_back();
    }
    bool allEnough = true;
    for (size_t i = 0; i < pricesInfo.size(); ++i) {
        if (i >= _instantiatedPriceItems.size()) {
            _instantiatedPriceItems.emplace_back(&Make<Upgrade::PriceItem>(_priceItemTemplate, _pricesRoot.Get()));
        }
        const auto& [icon, text, enough] = pricesInfo[i];
        if (Upgrade::PriceItem* item = _instantiatedPriceItems[i].Get()) {
            item->Initialize(icon, text, enough);
        }
        // One price that can't be paid is enough to turn the buttons to the unavailable colours.
        // An empty list leaves this true and gives the available ones.
        allEnough = allEnough && enough;
    }
    const ButtonColor& colors = allEnough ? _availableBuyButtonColor : _nonAvailableBuyButtonColor;
    Tint(_buyButtonBackground, colors.MainColor);
    Tint(_levelUpButtonBackground, colors.MainColor);
    Tint(_levelUpMaxButtonBackground, colors.MainColor);
    Tint(_buyButtonLightBackground, colors.LightColor);
    Tint(_levelUpButtonLightBackground, colors.LightColor);
    Tint(_levelUpMaxButtonLightBackground, colors.LightColor);
    // Undoes the shrinking done by RemovePrices, for a window that goes from a maxed item to one
    // that still has a next step.
    if (Platform::RectTransform* popup = _popupRoot.Get()) {
        popup->SetSizeDelta(_popupSizeDelta);
    }
    SetActive(MaxLevelBadge.Get(), false);
    SetActive(ButtonsContainer.Get(), true);
}

void EquipmentUpgradeWindowLayout::RemovePrices() {
    while (!_instantiatedPriceItems.empty()) {
        if (Upgrade::PriceItem* last = _instantiatedPriceItems.back().Get()) {
            last->GetGameObject().Destroy();
        }
        _instantiatedPriceItems.pop_back();
    }
    if (Platform::RectTransform* popup = _popupRoot.Get()) {
        // The height comes from the container, not from the rows destroyed above. A stored height
        // of 600 and a container of 80 give a frame of 520; without a container the frame gets its
        // full stored height.
        const float pricesHeight = _pricesRoot.Get() != nullptr ? _pricesRoot.Get()->Size().y : 0.0f;
        popup->SetSizeDelta({_popupSizeDelta.x, _popupSizeDelta.y - pricesHeight});
    }
    SetActive(MaxLevelBadge.Get(), true);
    SetActive(ButtonsContainer.Get(), false);
}

float EquipmentUpgradeWindowLayout::ScrollTopPosition(float rowY, float rowHeight, float itemsSpace, float contentHeight,
                                                      float viewportHeight) {
    // Positions grow downwards as negative numbers, and half the height leads from a centred pivot
    // to the row's top edge. A row at -300, 100 high, with a space of 18 gives -300 + 18 + 50 =
    // -232.
    const float y = rowY + itemsSpace + rowHeight * 0.5f;
    const float range = std::max(0.0f, contentHeight - viewportHeight);
    // With content of 1000 and a viewport of 600 the range is 400, so -232 scrolls to 232. A row
    // at -700 gives -632 and stops at 400, the end of the content. Content shorter than the
    // viewport has range 0 and stays put.
    return y > 0.0f ? 0.0f : std::min(range, -y);
}

void EquipmentUpgradeWindowLayout::ScrollToItemTop(std::span<Upgrade::UpgradeGradeItem* const> rows, int32_t index) {
    Platform::RectTransform* content = _root.Get();
    // An index outside the list or a null row leaves the scroll position alone, so callers may
    // pass -1 when there is no row to show. The sign is tested before the cast, which would turn a
    // negative index into a huge one.
    if (index < 0 || static_cast<size_t>(index) >= rows.size() || rows[static_cast<size_t>(index)] == nullptr || content == nullptr) {
        return;
    }
    auto* rowRect = rows[static_cast<size_t>(index)]->GetGameObject().GetComponent<Platform::RectTransform>();
    if (rowRect == nullptr) {
        return;
    }
    // Without a scroll rect the viewport counts as 0 high, so the limit becomes the full content
    // height.
    const float viewportHeight = _scrollRect.Get() != nullptr ? _scrollRect.Get()->Viewport().Size().y : 0.0f;
    const float position = ScrollTopPosition(rowRect->LocalPosition().y, rowRect->Size().y, _itemsSpace, content->Size().y, viewportHeight);
    content->SetAnchoredPosition({content->AnchoredPosition().x, position});
}

} // namespace Veltrane::App::Equipment
