/*
 * Draws one ability's cell and derives its lock and readiness from the grade table. The controller
 * first extends the row of points to the number of grades, then hands the view its icon, title and
 * lock; the view's Initialize ends in UpdateInfo, which later refreshes use directly. The view
 * stores no status of its own: its queries read back which objects are active. Presses go the
 * other way, from the button through the controller's subject, which publishes the controller
 * itself.
 */
#include "meta/upgrade/UpgradeSupportAbilityItem.h"

#include "platform/ui/RectTransform.h"

namespace Veltrane::App::Upgrade {

namespace {

void SetShown(const Platform::Ref<Platform::GameObject>& object, bool shown) {
    if (Platform::GameObject* live = object.Get()) {
        live->SetActive(shown);
    }
}

// A missing object counts as not shown.
bool Shown(const Platform::Ref<Platform::GameObject>& object) {
    const Platform::GameObject* live = object.Get();
    return live != nullptr && live->ActiveSelf();
}

} // namespace

void UpgradeSupportAbilityItemView::Initialize(std::shared_ptr<Platform::Sprite> abilitySprite, std::string abilityName,
                                               int32_t abilityExperienceLevel, int32_t abilityProgress, bool isMax, bool isLocked,
                                               bool isReadyToUpdate) {
    // A null sprite keeps the image the cell already has.
    if (Platform::Image* icon = _icon.Get(); icon != nullptr && abilitySprite) {
        icon->SetSprite(std::move(abilitySprite));
    }
    if (Platform::Text* name = _abilityNameText.Get()) {
        name->SetText(std::move(abilityName));
    }
    UpdateInfo(abilityExperienceLevel, abilityProgress, isMax, isLocked, isReadyToUpdate);
}

// Points are only added: a count below the current size removes none, and an empty list stays
// empty because there is nothing to copy. Call it before UpdateInfo, which can light only the
// points that exist.
void UpgradeSupportAbilityItemView::SetGradesCount(size_t count) {
    // New points continue the row at the spacing of the last two.
    while (!_boughtPoints.empty() && _boughtPoints.size() < count) {
        Platform::Image* last = _boughtPoints.back().Get();
        // Without a live last point and its parent no copy can be made, and the loop would never
        // reach its count, so it ends here.
        if (last == nullptr || last->GetGameObject().Parent() == nullptr) {
            return;
        }
        Platform::RectTransform& lastRect = last->GetRectTransform();
        // The step for a lone point, or when the one before the last is gone: a width of 20 gives
        // 28 between centres, a gap of 8.
        glm::vec2 step{lastRect.SizeDelta().x * 1.4f, 0.0f};
        if (_boughtPoints.size() > 1) {
            if (Platform::Image* before = _boughtPoints[_boughtPoints.size() - 2].Get()) {
                // Points at x 0 and 30 give a step of 30, so the next lands at 60 and the one
                // after at 90. Taking both coordinates also continues a slanted row.
                step = lastRect.AnchoredPosition() - before->GetRectTransform().AnchoredPosition();
            }
        }
        Platform::GameObject& point = last->GetGameObject().Parent()->CreateChild("BoughtPoint");
        auto& rect = point.AddComponent<Platform::RectTransform>();
        rect.SetSizeDelta(lastRect.SizeDelta());
        rect.SetAnchoredPosition(lastRect.AnchoredPosition() + step);
        auto& image = point.AddComponent<Platform::Image>();
        image.SetSprite(last->GetSprite());
        image.SetColor(last->GetColor());
        image.SetRaycastTarget(false);
        // The new point becomes the last one for the next pass.
        _boughtPoints.emplace_back(image);
    }
}

// The first argument is not used; the level text comes from the progress.
void UpgradeSupportAbilityItemView::UpdateInfo(int32_t, int32_t abilityBoughtProgress, bool isMaxExperienceStage, bool isLocked,
                                               bool isReadyToUpdate) {
    // Progress is a zero-based index: 2 means three bought grades, text "3" and three points,
    // while -1 gives 0 and hides the bought badge.
    const int32_t bought = abilityBoughtProgress + 1;
    // All points go dark first, so a lower progress than before leaves no old point lit.
    for (const auto& point : _boughtPoints) {
        if (Platform::Image* image = point.Get()) {
            image->GetGameObject().SetActive(false);
        }
    }
    if (Platform::Text* level = _abilityLevelText.Get()) {
        level->SetText(isMaxExperienceStage ? "max" : std::to_string(bought));
    }
    // Limited by both numbers: five bought grades over three points light three, and a count of
    // zero or less lights none.
    for (int32_t i = 0; i < bought && static_cast<size_t>(i) < _boughtPoints.size(); ++i) {
        if (Platform::Image* image = _boughtPoints[static_cast<size_t>(i)].Get()) {
            image->GetGameObject().SetActive(true);
        }
    }
    SetShown(_badge, bought > 0);
    SetShown(_lockMask, isLocked);
    SetShown(_lock, isLocked);
    // The lock takes precedence, so a locked cell never shows the upgrade badge.
    SetShown(_upgradeBadge, isReadyToUpdate && !isLocked);
}

int UpgradeSupportAbilityItemView::ShownPoints() const {
    int shown = 0;
    for (const auto& point : _boughtPoints) {
        const Platform::Image* image = point.Get();
        shown += image != nullptr && image->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    return shown;
}

// Reads the lock object, not the mask: without a live lock this is false whatever was passed in.
bool UpgradeSupportAbilityItemView::IsLocked() const { return Shown(_lock); }
bool UpgradeSupportAbilityItemView::ShowsUpgradeBadge() const { return Shown(_upgradeBadge); }
bool UpgradeSupportAbilityItemView::ShowsBoughtBadge() const { return Shown(_badge); }

// The data and the servant are used without null checks, so both must be set. The view is held
// through a Ref and checked on use.
UpgradeSupportAbilityItemController::UpgradeSupportAbilityItemController(
    App::AbilityType abilityType, Upgrade::UpgradeSupportAbilityItemView& upgradeSupportAbilityItemView,
    std::shared_ptr<const Upgrade::UpgradeSupportAbilityItemData> upgradeSupportAbilityItemData,
    std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant, Platform::AssetLoader* assets)
    : _abilityType(abilityType), _view(upgradeSupportAbilityItemView), _data(std::move(upgradeSupportAbilityItemData)),
      _inGamePurchasingServant(std::move(inGamePurchasingServant)), _assets(assets) {}

bool UpgradeSupportAbilityItemController::IsLocked() const {
    const auto& grades = _data->UpgradeConfigs();
    // The empty check guards front(); an ability with no grades is never locked.
    return !grades.empty() && !_inGamePurchasingServant->IsValidPlayerLevel(grades.front().first);
}

void UpgradeSupportAbilityItemController::Initialize(int32_t abilityExperienceLevel, int32_t abilityProgress, bool isMax,
                                                     bool isReadyToUpdate) {
    Upgrade::UpgradeSupportAbilityItemView* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    view->SetGradesCount(_data->UpgradeConfigs().size());
    if (Platform::Button* button = view->Button()) {
        // The handler captures this controller, so it must live as long as presses can reach it.
        button->OnClick().Subscribe(*view, [this] { _buttonClick.OnNext(this); });
    }
    std::shared_ptr<Platform::Sprite> icon =
        _data->AbilitiesIconConfig != nullptr ? _data->AbilitiesIconConfig->BaseIcon.Resolve(_assets) : nullptr;
    view->Initialize(std::move(icon), _data->Title, abilityExperienceLevel, abilityProgress, isMax, IsLocked(), isReadyToUpdate);
}

// Here the caller supplies the lock state, whereas Initialize works it out with IsLocked.
void UpgradeSupportAbilityItemController::UpdateInfo(int32_t abilityExperienceLevel, int32_t abilityProgress, bool isMax, bool isLocked,
                                                     bool isReadyToUpdate) {
    if (Upgrade::UpgradeSupportAbilityItemView* view = _view.Get()) {
        view->UpdateInfo(abilityExperienceLevel, abilityProgress, isMax, isLocked, isReadyToUpdate);
    }
}

// Asks the servant about each grade with its index and stops at the first Ready one; an empty
// table gives false.
bool UpgradeSupportAbilityItemController::IsReadyToUpdate() const {
    const auto& grades = _data->UpgradeConfigs();
    for (size_t i = 0; i < grades.size(); ++i) {
        if (_inGamePurchasingServant->GetUpgradeSupportItemBoughtStatus(grades[i], static_cast<int32_t>(i)) ==
            Types::BoughtStatusType::Ready) {
            return true;
        }
    }
    return false;
}

} // namespace Veltrane::App::Upgrade
