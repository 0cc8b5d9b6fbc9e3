#pragma once

#include "economy/IUpgradeSupportAbilityItemData.h"
#include "economy/InGamePurchasingServant.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Subject.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::App::Upgrade {

class IUpgradeSupportAbilityItemView {
public:
    virtual ~IUpgradeSupportAbilityItemView() = default;
};

// One support ability's cell: icon and name, a point per bought grade, the count or "max", the
// bought badge, the lock below the first grade's level and the badge of a grade buyable now.
class UpgradeSupportAbilityItemView final : public Platform::Component, public IUpgradeSupportAbilityItemView {
public:
    MG_TYPE_NAME(UpgradeSupportAbilityItemView, "Veltrane.App.Upgrade");

    // Authored.
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::Text> _abilityLevelText;
    Platform::Ref<Platform::Text> _abilityNameText;
    Platform::Ref<Platform::GameObject> _lockMask;
    Platform::Ref<Platform::GameObject> _lock;
    Platform::Ref<Platform::GameObject> _badge;
    Platform::Ref<Platform::GameObject> _upgradeBadge;
    std::vector<Platform::Ref<Platform::Image>> _boughtPoints;

    void Initialize(std::shared_ptr<Platform::Sprite> abilitySprite, std::string abilityName, int32_t abilityExperienceLevel,
                    int32_t abilityProgress, bool isMax, bool isLocked, bool isReadyToUpdate);
    void UpdateInfo(int32_t abilityExperienceStage, int32_t abilityBoughtProgress, bool isMaxExperienceStage, bool isLocked,
                    bool isReadyToUpdate);
    // As many points as the ability has grades: copies of the last authored one are added.
    void SetGradesCount(size_t count);
    void Dispose() {}

    Platform::Button* Button() const { return _button.Get(); }
    Platform::Text* LevelText() const { return _abilityLevelText.Get(); }
    // Points shown now.
    int ShownPoints() const;
    bool IsLocked() const;
    bool ShowsUpgradeBadge() const;
    bool ShowsBoughtBadge() const;
};

class IUpgradeSupportAbilityItemController {
public:
    virtual ~IUpgradeSupportAbilityItemController() = default;
    virtual App::AbilityType AbilityType() const = 0;
    virtual Upgrade::UpgradeSupportAbilityItemView* UpgradeSupportAbilityItemView() const = 0;
    virtual const Upgrade::UpgradeSupportAbilityItemData& UpgradeSupportAbilityItemData() const = 0;
    virtual const Platform::Subject<IUpgradeSupportAbilityItemController*>& ButtonClick() const = 0;
    virtual void UpdateInfo(int32_t abilityExperienceLevel, int32_t abilityProgress, bool isMax, bool isLocked, bool isReadyToUpdate) = 0;
    virtual bool IsReadyToUpdate() const = 0;
};

// Drives one cell of the support screen over its ability's grade table.
class UpgradeSupportAbilityItemController final : public IUpgradeSupportAbilityItemController {
public:
    UpgradeSupportAbilityItemController(App::AbilityType abilityType, Upgrade::UpgradeSupportAbilityItemView& upgradeSupportAbilityItemView,
                                        std::shared_ptr<const Upgrade::UpgradeSupportAbilityItemData> upgradeSupportAbilityItemData,
                                        std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant, Platform::AssetLoader* assets);

    // Draws the cell (the lock from the first grade's level) and wires its button.
    void Initialize(int32_t abilityExperienceLevel, int32_t abilityProgress, bool isMax, bool isReadyToUpdate);
    // Whether the first grade's level is still above the player's.
    bool IsLocked() const;

    App::AbilityType AbilityType() const override { return _abilityType; }
    Upgrade::UpgradeSupportAbilityItemView* UpgradeSupportAbilityItemView() const override { return _view.Get(); }
    const Upgrade::UpgradeSupportAbilityItemData& UpgradeSupportAbilityItemData() const override { return *_data; }
    const Platform::Subject<IUpgradeSupportAbilityItemController*>& ButtonClick() const override { return _buttonClick; }
    void UpdateInfo(int32_t abilityExperienceLevel, int32_t abilityProgress, bool isMax, bool isLocked, bool isReadyToUpdate) override;
    // The next grade exists, its level is reached and every price of it is payable now.
    bool IsReadyToUpdate() const override;
    void Dispose() {}

private:
    App::AbilityType _abilityType;
    Platform::Ref<Upgrade::UpgradeSupportAbilityItemView> _view;
    std::shared_ptr<const Upgrade::UpgradeSupportAbilityItemData> _data;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    Platform::AssetLoader* _assets;
    Platform::Subject<IUpgradeSupportAbilityItemController*> _buttonClick;
};

} // namespace Veltrane::App::Upgrade
