/*
 * Drives one selector cell from its equipment record. Initialize and UpdateEquipmentData store the
 * record first and then call Show, which derives the state look, the level, the points and the
 * upgrade badge from it. That order matters because the icon and title are read back from the
 * stored record, not from Show's argument. The two subclasses differ only in the record type they
 * take the icon from.
 */
#include "meta/equipment/EquipmentSelectorItem.h"

namespace Veltrane::App::Equipment {

namespace {

void SetActive(const Platform::Ref<Platform::GameObject>& object, bool state) {
    if (Platform::GameObject* found = object.Get()) {
        found->SetActive(state);
    }
}

// Serves both the gun and the skin icon configs, which share these field names. The values must
// follow the order of IconValues.
template <class TIcon>
EquipmentSelectorItem::IconValues ValuesOf(const TIcon& icon, Platform::AssetLoader* assets) {
    return {icon.BaseIcon.Resolve(assets), icon.BgColor, icon.GlowColor, icon.GradientColor};
}

} // namespace

void EquipmentSelectorItem::Initialize(std::shared_ptr<IEquipmentData> equipmentData, Platform::AssetLoader* assets) {
    EquipmentData = std::move(equipmentData);
    _assets = assets;
    // A cell can be initialized again with another record, and a second subscription would publish
    // each click twice. The callback reads the member at click time, so it sends the current
    // record.
    if (!_subscribed) {
        _subscribed = true;
        if (Platform::Button* button = Button.Get()) {
            button->OnClick().Subscribe(*this, [this] { _onButtonClick.OnNext(EquipmentData); });
        }
    }
    SetSelectingBackgroundState(false);
    // The record is dereferenced here, so it must not be null.
    Show(*EquipmentData);
}

void EquipmentSelectorItem::UpdateEquipmentData(std::shared_ptr<IEquipmentData> equipmentData) {
    EquipmentData = std::move(equipmentData);
    Show(*EquipmentData);
}

void EquipmentSelectorItem::Show(const IEquipmentData& equipmentData) {
    SetState(equipmentData.EquipmentItemsStatesType());
    UpdateBoughtStars(equipmentData.UpgradeProgress(), equipmentData.IsMaxLevel());
    UpdateUpgradeBadge(equipmentData.IsReadyForPurchasing());
}

void EquipmentSelectorItem::SetState(Equipment::EquipmentItemsStatesType equipmentItemsStatesType) {
    CurrentEquipmentItemsStatesType = equipmentItemsStatesType;
    // Fetched once, since every look gets the same icon and title and only the matching one is
    // activated.
    const IconValues values = GetIconConfigValues();
    const std::string title = EquipmentData ? EquipmentData->EquipmentConfig().GetTitle() : std::string();
    for (const auto& entry : EquipmentStates) {
        if (EquipmentState* state = entry.Get()) {
            state->SetInfo(values, title);
            state->SetState(state->EquipmentItemsStatesType == equipmentItemsStatesType);
        }
    }
}

std::string EquipmentSelectorItem::LevelTextOf(int32_t boughtProgress, bool isMaxLevel) {
    // Progress is zero-based: 0 gives "1" and -1 gives "0". Widening before the addition keeps the
    // largest int32_t from overflowing.
    return isMaxLevel ? std::string("max") : std::to_string(int64_t{boughtProgress} + 1);
}

void EquipmentSelectorItem::UpdateBoughtStars(int32_t boughtProgress, bool isMaxLevel) {
    SetActive(Badge, boughtProgress >= 0);
    if (Platform::Text* text = LevelText.Get()) {
        text->SetText(LevelTextOf(boughtProgress, isMaxLevel));
    }
    // Progress 1 lights points 0 and 1, and -1 lights none. The signed comparison matters: as an
    // unsigned value, -1 would light them all.
    for (size_t i = 0; i < _boughtPoints.size(); ++i) {
        if (Platform::Image* point = _boughtPoints[i].Get()) {
            point->GetGameObject().SetActive(static_cast<int64_t>(i) <= int64_t{boughtProgress});
        }
    }
}

void EquipmentSelectorItem::UpdateUpgradeBadge(bool state) { SetActive(UpgradeBadge, state); }

void EquipmentSelectorItem::SetSelectingBackgroundState(bool state) { SetActive(SelectingBackground, state); }

EquipmentSelectorItem::IconValues GunsEquipmentSelectorItem::GetIconConfigValues() const {
    std::shared_ptr<GunEquipmentData> record;
    // A missing record or one of another type falls back to the base values: no sprite and default
    // colours.
    return TryGetEquipmentData(record) ? ValuesOf(record->IconConfig(), Assets()) : EquipmentSelectorItem::GetIconConfigValues();
}

EquipmentSelectorItem::IconValues CharactersSkinSelectorItem::GetIconConfigValues() const {
    std::shared_ptr<CharacterEquipmentData> record;
    return TryGetEquipmentData(record) ? ValuesOf(record->IconConfig(), Assets()) : EquipmentSelectorItem::GetIconConfigValues();
}

} // namespace Veltrane::App::Equipment
