#include "meta/talents/UpgradeTalentsGroupController.h"

#include "platform/base/Exceptions.h"

namespace Veltrane::App::Upgrade {

using Types::TalentType;

UpgradeTalentsGroupController::UpgradeTalentsGroupController(UpgradeTalentsGroupView& view, UpgradeTalentsGroupData data)
    : _data(std::move(data)), _view(&view) {
    Build();
}

std::pair<bool, bool> UpgradeTalentsGroupController::LineState(int32_t progress, int32_t total, int32_t sequencePosition) {
    const bool top = progress > 0 && (sequencePosition + 1 < progress || progress >= total);
    const bool bottom = progress > 0 && (progress >= total || sequencePosition < progress);
    return {top, bottom};
}

void UpgradeTalentsGroupController::Build() {
    UpgradeTalentsGroupView& view = *_view.Get();
    _defaultUpgradeTalentController = std::make_unique<UpgradeTalentController>(_data.IconsConfig, _data.Assets, _data.DefaultUpgradeConfig,
                                                                                view.DefaultUpgradeTalentView(), _data.DataIndex,
                                                                                _data.DefaultBoughtStatus, TalentType::Default);
    _specialUpgradeTalentController = std::make_unique<UpgradeTalentController>(_data.IconsConfig, _data.Assets, _data.SpecialUpgradeConfig,
                                                                                view.SpecialUpgradeTalentView(), _data.DataIndex,
                                                                                _data.SpecialBoughtStatus, TalentType::Special);
    _defaultUpgradeTalentController->Initialize();
    _specialUpgradeTalentController->Initialize();
    for (UpgradeTalentController* talent : {_defaultUpgradeTalentController.get(), _specialUpgradeTalentController.get()}) {
        talent->ButtonClick().Subscribe(_life, [this](IUpgradeTalentController* clicked) { _itemClicked.OnNext(clicked); });
    }

    const int32_t j = _data.ReversedFunc ? _data.ReversedFunc(_data.DataIndex) : _data.DataIndex;
    const auto place = [&](BaseUpgradeTalentContainer& container, Platform::RectTransform& item) {
        BaseUpgradeTalentContainer::SetItemAnchors(item, container.TopLine(), container.BottomLine(), _data.AnchorPosition,
                                                   _data.DefaultViewSize, _data.CellViewSize, true);
    };
    for (BaseUpgradeTalentContainer* container : view.Containers()) {
        if (container == nullptr) {
            continue;
        }
        if (dynamic_cast<DefaultUpgradeTalentContainer*>(container) != nullptr) {
            if (UpgradeTalentView* item = view.DefaultUpgradeTalentView()) {
                place(*container, item->RectTransform());
            }
            const auto [top, bottom] = LineState(_data.DefaultUpgradeProgress, _data.TotalDefaultUpgradesCount, j);
            container->SetLinesState(top, bottom);
        } else if (dynamic_cast<SpecialUpgradeTalentContainer*>(container) != nullptr) {
            if (UpgradeTalentView* item = view.SpecialUpgradeTalentView()) {
                place(*container, item->RectTransform());
            }
            const auto [top, bottom] = LineState(_data.SpecialUpgradeProgress, _data.TotalSpecialUpgradesCount, j);
            container->SetLinesState(top, bottom);
        } else if (dynamic_cast<PlayerLevelUpgradeTalentContainer*>(container) != nullptr) {
            if (PlayerLevelItemView* marker = view.GetPlayerLevelItemView()) {
                place(*container, marker->RectTransform());
            }
        }
    }

    UpgradeTalentsGroupBackground* background = view.Background();
    if (background != nullptr && view.DefaultUpgradeTalentView() != nullptr) {
        BaseUpgradeTalentContainer::SetItemAnchors(view.DefaultUpgradeTalentView()->RectTransform(), background->TopPartRectTransform(),
                                                   background->BottomPartRectTransform(), _data.AnchorPosition, _data.DefaultViewSize,
                                                   _data.CellViewSize, false);
    }

    view.PlayerLevelItemViewActive(_data.IsShowStageNumber);
    if (PlayerLevelItemView* marker = view.GetPlayerLevelItemView()) {
        // The level at which the group opens, as the player reads levels (the first is 1).
        marker->SetLevel(_data.StageNumber + 1);
    }

    const bool available = _data.PlayerStage >= _data.StageNumber;
    bool top = available;
    bool line = false;
    if (_data.PlayerStage == _data.StageNumber && _data.IsShowStageNumber) {
        line = true;
        top = false;
    }
    if (_data.PlayerStage >= _data.TotalStages - 1) {
        line = false;
        top = true;
    }
    if (Platform::GameObject* current = view.Line()) {
        current->SetActive(line);
    }
    if (PlayerLevelItemView* marker = view.GetPlayerLevelItemView()) {
        marker->UpdateStatus(available);
    }
    if (background != nullptr) {
        background->SetBackgroundState(top, available);
    }

    view.DisableObservable().First().Subscribe(_life, [this](Platform::Unit) {
        _onDisable.OnNext(this);
        Dispose();
    });
}

void UpgradeTalentsGroupController::UpdateBoughtStatus(TalentType talentType, Types::BoughtStatusType status) {
    if (_disposed) {
        return;
    }
    if (talentType == TalentType::Default && _defaultUpgradeTalentController) {
        _defaultUpgradeTalentController->UpdateBoughtStatus(status);
    } else if (talentType == TalentType::Special && _specialUpgradeTalentController) {
        _specialUpgradeTalentController->UpdateBoughtStatus(status);
    }
}

Platform::Tween UpgradeTalentsGroupController::AnimateSlideValue(TalentType talentType, bool isTop, float duration,
                                                                 std::function<void()> onComplete) {
    if (talentType != TalentType::Default && talentType != TalentType::Special) {
        throw Platform::ArgumentOutOfRangeException("talentType");
    }
    UpgradeTalentsGroupView* view = _view.Get();
    if (_disposed || view == nullptr) {
        return {};
    }
    for (BaseUpgradeTalentContainer* container : view->Containers()) {
        const bool match = talentType == TalentType::Default ? dynamic_cast<DefaultUpgradeTalentContainer*>(container) != nullptr
                                                             : dynamic_cast<SpecialUpgradeTalentContainer*>(container) != nullptr;
        if (match) {
            return container->AnimateSlideValue(isTop, 1.0f, duration, std::move(onComplete));
        }
    }
    return {};
}

IUpgradeTalentController* UpgradeTalentsGroupController::GetUpgradeTalentController(TalentType talentType) const {
    switch (talentType) {
    case TalentType::Default: return _defaultUpgradeTalentController.get();
    case TalentType::Special: return _specialUpgradeTalentController.get();
    default: return nullptr;
    }
}

void UpgradeTalentsGroupController::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    for (auto* talent : {&_defaultUpgradeTalentController, &_specialUpgradeTalentController}) {
        if (*talent) {
            (*talent)->Dispose();
        }
    }
    _life.End();
    // Last: the view may hold the last reference to this controller.
    if (UpgradeTalentsGroupView* view = _view.Get(); view != nullptr && view->Controller() == this) {
        view->Dispose();
    }
}

} // namespace Veltrane::App::Upgrade
