#pragma once

#include "meta/talents/IUpgradeTalentController.h"
#include "meta/talents/UpgradeTalentController.h"
#include "meta/talents/UpgradeTalentsGroupData.h"
#include "meta/talents/UpgradeTalentsGroupView.h"
#include "platform/anim/Tween.h"
#include "platform/async/Lifetime.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
#include <utility>

namespace Veltrane::App::Upgrade {

// One live cell of the tree: lays out its lines, background and marker from its data, keeps a
// controller per talent slot and passes on their presses. When its view is deactivated it says
// so once (OnDisable) and disposes itself.
class UpgradeTalentsGroupController final {
public:
    UpgradeTalentsGroupController(UpgradeTalentsGroupView& view, UpgradeTalentsGroupData data);
    ~UpgradeTalentsGroupController() { Dispose(); }
    UpgradeTalentsGroupController(const UpgradeTalentsGroupController&) = delete;
    UpgradeTalentsGroupController& operator=(const UpgradeTalentsGroupController&) = delete;

    const UpgradeTalentsGroupData& Data() const noexcept { return _data; }
    // Null once the cell has been handed out again.
    UpgradeTalentsGroupView* View() const { return _view.Get(); }
    Platform::Observable<IUpgradeTalentController*> ItemClicked() const { return _itemClicked.AsObservable(); }
    Platform::Observable<UpgradeTalentsGroupController*> OnDisable() const { return _onDisable.AsObservable(); }

    void UpdateBoughtStatus(Types::TalentType talentType, Types::BoughtStatusType status);
    // Fills the top or bottom segment of the line of that type (Default or Special; another type
    // is an error) to full over `duration`. The returned tween is killed, without its callback,
    // when the cell is deactivated first.
    Platform::Tween AnimateSlideValue(Types::TalentType talentType, bool isTop, float duration, std::function<void()> onComplete = nullptr);
    IUpgradeTalentController* GetUpgradeTalentController(Types::TalentType talentType) const;
    void Dispose();

    // Which segments of a line are lit, for a progress p of total T at sequence position j:
    // (top, bottom).
    static std::pair<bool, bool> LineState(int32_t progress, int32_t total, int32_t sequencePosition);

private:
    void Build();

    UpgradeTalentsGroupData _data;
    Platform::Ref<UpgradeTalentsGroupView> _view;
    std::unique_ptr<UpgradeTalentController> _defaultUpgradeTalentController;
    std::unique_ptr<UpgradeTalentController> _specialUpgradeTalentController;
    Platform::Subject<IUpgradeTalentController*> _itemClicked;
    Platform::Subject<UpgradeTalentsGroupController*> _onDisable;
    bool _disposed = false;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Upgrade
