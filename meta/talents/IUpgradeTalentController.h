#pragma once

#include "gamedata/upgrade/UpgradeConfig.h"
#include "gamedata/vocabularies/BoughtStatusType.h"
#include "gamedata/vocabularies/TalentType.h"
#include "platform/reactive/Observable.h"

#include <cstdint>

namespace Veltrane::App::Upgrade {

class UpgradeTalentView;

// What a talent of the tree is, as a value: whoever keeps a talent past its cell (the popup, a
// purchase) keeps this copy, never the cell's controller, which a recycle disposes.
struct UpgradeTalentData {
    Types::TalentType TalentType = Types::TalentType::None;
    // The data index of its cell.
    int32_t Index = -1;
    // A record of the tree's config (it lives for the run); null for an empty slot.
    const App::UpgradeConfig* UpgradeConfig = nullptr;
    Types::BoughtStatusType BoughtStatus = Types::BoughtStatusType::Dismiss;
};

// One talent slot of a live cell.
class IUpgradeTalentController {
public:
    virtual ~IUpgradeTalentController() = default;
    virtual const UpgradeTalentData& Data() const = 0;
    // Null once the cell has been handed out again.
    virtual UpgradeTalentView* GetUpgradeTalentView() const = 0;
    virtual void UpdateBoughtStatus(Types::BoughtStatusType status) = 0;
    // A press of the talent's button.
    virtual Platform::Observable<IUpgradeTalentController*> ButtonClick() const = 0;
};

} // namespace Veltrane::App::Upgrade
