/*
 * Pairs a talent's data with a view that may disappear first and a stream of button presses.
 * Presses are published only after Initialize has run, and Dispose ends the lifetime that the
 * button subscription is tied to, while Data() stays readable.
 */
#pragma once

#include "gamedata/configs/IconsConfig.h"
#include "meta/talents/IUpgradeTalentController.h"
#include "meta/talents/UpgradeTalentView.h"
#include "platform/async/Lifetime.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"

namespace Veltrane::App::Upgrade {

// One talent slot of a cell: shows its talent (or hides the slot when there is none) and
// publishes presses of its button.
class UpgradeTalentController final : public IUpgradeTalentController {
public:
    UpgradeTalentController(const IconsConfig* iconsConfig, Platform::AssetLoader* assets, const UpgradeConfig* upgradeConfig,
                            UpgradeTalentView* upgradeTalentView, int32_t index, Types::BoughtStatusType boughtStatus,
                            Types::TalentType talentType);

    void Initialize();
    void Dispose() { _life.End(); }

    const UpgradeTalentData& Data() const override { return _data; }
    UpgradeTalentView* GetUpgradeTalentView() const override { return _upgradeTalentView.Get(); }
    void UpdateBoughtStatus(Types::BoughtStatusType status) override;
    Platform::Observable<IUpgradeTalentController*> ButtonClick() const override { return _buttonClick.AsObservable(); }

private:
    // Borrowed, and used only during Initialize; null leaves the slot without an icon.
    const IconsConfig* _iconsConfig;
    Platform::AssetLoader* _assets;
    UpgradeTalentData _data;
    Platform::Ref<UpgradeTalentView> _upgradeTalentView;
    // Emits this controller itself as a non-owning pointer, so a subscriber must not keep it past
    // the controller's life.
    Platform::Subject<IUpgradeTalentController*> _buttonClick;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Upgrade
