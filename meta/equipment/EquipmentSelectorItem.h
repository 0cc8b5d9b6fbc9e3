#pragma once

#include "gamedata/vocabularies/EquipmentItemsStatesType.h"
#include "meta/equipment/EquipmentData.h"
#include "meta/equipment/EquipmentState.h"
#include "platform/base/TypeName.h"
#include "platform/io/AssetLoader.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::App::Equipment {

// One cell of a gun or skin selector: the look of its state, the bought grades as points and a
// level, a badge when something can be bought now, and the highlight of the cell looked at.
class EquipmentSelectorItem : public Platform::Component {
public:
    MG_TYPE_NAME(EquipmentSelectorItem, "Veltrane.App.Equipment");
    using IconValues = EquipmentState::IconValues;

    // Authored.
    Platform::Ref<Platform::Button> Button;
    std::vector<Platform::Ref<EquipmentState>> EquipmentStates;
    Platform::Ref<Platform::GameObject> SelectingBackground;
    Platform::Ref<Platform::RectTransform> RectTransform;
    Platform::Ref<Platform::Text> LevelText;
    Platform::Ref<Platform::GameObject> Badge;
    Platform::Ref<Platform::GameObject> UpgradeBadge;
    std::vector<Platform::Ref<Platform::Image>> _boughtPoints;

    Equipment::EquipmentItemsStatesType CurrentEquipmentItemsStatesType = Equipment::EquipmentItemsStatesType::Applied;
    std::shared_ptr<IEquipmentData> EquipmentData;

    // Publishes the record at each click of the cell; its icons load from `assets` (none when null).
    void Initialize(std::shared_ptr<IEquipmentData> equipmentData, Platform::AssetLoader* assets);
    // Shows the record again (after a purchase, a reset or a selection).
    void UpdateEquipmentData(std::shared_ptr<IEquipmentData> equipmentData);
    void SetState(Equipment::EquipmentItemsStatesType equipmentItemsStatesType);
    void UpdateBoughtStars(int32_t boughtProgress, bool isMaxLevel);
    void UpdateUpgradeBadge(bool state);
    template <class TAvailable>
    void UpdateAvailableUpgrade(const TAvailable& upgradeData);
    void SetSelectingBackgroundState(bool state);
    template <class T>
    bool TryGetEquipmentData(std::shared_ptr<T>& equipmentData) const {
        equipmentData = std::dynamic_pointer_cast<T>(EquipmentData);
        return equipmentData != nullptr;
    }
    virtual IconValues GetIconConfigValues() const { return {}; }

    Platform::Observable<std::shared_ptr<IEquipmentData>> OnButtonClick() const { return _onButtonClick.AsObservable(); }

    // The level text of a progress: "max" at the last grade, else the count of bought grades.
    static std::string LevelTextOf(int32_t boughtProgress, bool isMaxLevel);

protected:
    Platform::AssetLoader* Assets() const noexcept { return _assets; }

private:
    void Show(const IEquipmentData& equipmentData);

    Platform::AssetLoader* _assets = nullptr;

    Platform::Subject<std::shared_ptr<IEquipmentData>> _onButtonClick;
    bool _subscribed = false;
};

class GunsEquipmentSelectorItem final : public EquipmentSelectorItem {
public:
    MG_TYPE_NAME(GunsEquipmentSelectorItem, "Veltrane.App.Equipment");
    IconValues GetIconConfigValues() const override;
};

class CharactersSkinSelectorItem final : public EquipmentSelectorItem {
public:
    MG_TYPE_NAME(CharactersSkinSelectorItem, "Veltrane.App.Equipment");
    IconValues GetIconConfigValues() const override;
};

template <class TAvailable>
void EquipmentSelectorItem::UpdateAvailableUpgrade(const TAvailable& upgradeData) {
    using Record = std::conditional_t<std::is_same_v<TAvailable, GunAvailableUpgradeData>, GunEquipmentData, CharacterEquipmentData>;
    if (auto record = std::dynamic_pointer_cast<Record>(EquipmentData)) {
        record->ChangeAvailableUpgradeData(upgradeData);
    }
    UpdateUpgradeBadge(upgradeData.IsReadyForPurchasing());
}

} // namespace Veltrane::App::Equipment
