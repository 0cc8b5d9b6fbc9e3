#pragma once

#include "meta/talents/BaseUpgradeTalentContainer.h"
#include "meta/talents/PlayerLevelItemView.h"
#include "meta/talents/UpgradeTalentView.h"
#include "meta/talents/UpgradeTalentsGroupBackground.h"
#include "meta/talents/UpgradeTalentsGroupData.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RecyclingListView.h"

#include <memory>
#include <vector>

namespace Veltrane::App::Upgrade {

class UpgradeTalentsGroupController;

// A cell of the talents tree: one default talent, on a group's last cell also the special talent
// and the player-level marker, the lines through the cell, its background and the current-level
// line. It keeps the controller made for its current use and says when it is deactivated
// (recycled, cleared, or its screen hidden).
class UpgradeTalentsGroupView final : public Platform::ListCellView {
public:
    MG_TYPE_NAME(UpgradeTalentsGroupView, "Veltrane.App.Upgrade");

    // Authored. Parts of a pooled cell, held by pointer (they live as long as the cell).
    UpgradeTalentView* _defaultUpgradeTalentView = nullptr;
    UpgradeTalentView* _specialUpgradeTalentView = nullptr;
    PlayerLevelItemView* _playerLevelItemView = nullptr;
    std::vector<BaseUpgradeTalentContainer*> _containers;
    UpgradeTalentsGroupBackground* _background = nullptr;
    Platform::GameObject* _line = nullptr;

    UpgradeTalentView* DefaultUpgradeTalentView() const noexcept { return _defaultUpgradeTalentView; }
    UpgradeTalentView* SpecialUpgradeTalentView() const noexcept { return _specialUpgradeTalentView; }
    PlayerLevelItemView* GetPlayerLevelItemView() const noexcept { return _playerLevelItemView; }
    const std::vector<BaseUpgradeTalentContainer*>& Containers() const noexcept { return _containers; }
    UpgradeTalentsGroupBackground* Background() const noexcept { return _background; }
    Platform::GameObject* Line() const noexcept { return _line; }

    // Publishes when the cell's object is deactivated.
    Platform::Observable<Platform::Unit> DisableObservable() const { return _disableSubject.AsObservable(); }
    std::shared_ptr<UpgradeTalentsGroupController> CreateController(UpgradeTalentsGroupData data);
    UpgradeTalentsGroupController* Controller() const noexcept { return _controller.get(); }
    void PlayerLevelItemViewActive(bool active);
    // Its widgets take their handles to their parts again: the list hands the cell out anew
    // with a new generation.
    void RenewOwnParts();
    // Forgets the controller.
    void Dispose() { _controller.reset(); }

protected:
    void OnDisable() override;

private:
    Platform::Subject<Platform::Unit> _disableSubject;
    std::shared_ptr<UpgradeTalentsGroupController> _controller;
};

} // namespace Veltrane::App::Upgrade
