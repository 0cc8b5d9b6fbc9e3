#include "meta/talents/UpgradeTalentsScreenPanelController.h"

#include "platform/anim/Ease.h"
#include "platform/anim/TweenAwait.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "services/analytics/AnalyticsController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Veltrane::App::Upgrade {

using Types::BoughtStatusType;
using Types::TalentType;
using AnchorPosition = BaseUpgradeTalentContainer::AnchorPosition;

void UpgradeTalentsScreenPanelController::Construct(
    std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController, Platform::Lazy<IMenuTabsController> menuTabsController,
    std::shared_ptr<CurrencyServant> currencyServant, std::shared_ptr<IconsConfig> iconsConfig,
    std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
    Platform::Id<"UpgradeTalentsScreenPanel", std::shared_ptr<Core::AddressablePanelData>> upgradeTalentsScreenPanelData,
    std::shared_ptr<TalentsUpgradeConfig> talentsUpgradeConfig, std::shared_ptr<PlayerData> playerData,
    std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant, Platform::Engine& engine, Platform::AssetLoader* assets) {
    _analyticsController = analyticsController.value_or(nullptr);
    _menuTabsController = std::move(menuTabsController);
    _currencyServant = std::move(currencyServant);
    _iconsConfig = std::move(iconsConfig);
    _addressablePanelController = std::move(addressablePanelController);
    _upgradeCharacterScreenPanelData = std::move(upgradeTalentsScreenPanelData).value;
    _talentsUpgradeConfig = std::move(talentsUpgradeConfig);
    _playerData = std::move(playerData);
    _inGamePurchasingServant = std::move(inGamePurchasingServant);
    _engine = &engine;
    _assets = assets;
}

// ---- the tree's rules

UpgradeTalentsScreenPanelController::Counts UpgradeTalentsScreenPanelController::Progress() const {
    Counts counts;
    counts.N = _talentsUpgradeConfig->GetTotalDefaultAbilitiesCount();
    counts.P = _playerData->PlayerExperienceState.Value().StageNumber;
    counts.D = std::max(0, _playerData->DefaultTalentsProgress.Value());
    const int32_t special = _playerData->SpecialTalentsProgress.Value();
    const int32_t totalSpecial = _talentsUpgradeConfig->GetTotalSpecialAbilitiesCount();
    counts.Sp = _talentsUpgradeConfig->GetSpecialTalentProgress(special);
    counts.St = _talentsUpgradeConfig->GetSpecialTalentProgress(totalSpecial);
    counts.Sn = _talentsUpgradeConfig->GetSpecialTalentProgress(std::min(std::max(0, special) + 1, totalSpecial));
    return counts;
}

int32_t UpgradeTalentsScreenPanelController::GetReversedIndex(int32_t index) const {
    const int32_t n = _talentsUpgradeConfig->GetTotalDefaultAbilitiesCount();
    if (index < 0 || index >= n) {
        throw std::out_of_range("Index is out of bounds.");
    }
    return n - 1 - index;
}

bool UpgradeTalentsScreenPanelController::IsPaddingContainer(int32_t dataIndex, AnchorPosition& anchorPosition) const {
    const int32_t n = _talentsUpgradeConfig->GetTotalDefaultAbilitiesCount();
    if (dataIndex == 0) {
        anchorPosition = AnchorPosition::BottomCenter;
        return true;
    }
    if (dataIndex == n - 1) {
        anchorPosition = AnchorPosition::TopCenter;
        return true;
    }
    anchorPosition = AnchorPosition::Center;
    return false;
}

BoughtStatusType UpgradeTalentsScreenPanelController::GetBoughtStatus(int32_t progress, int32_t nextProgress, int32_t totalAbilitiesCount,
                                                                      int32_t dataIndex, int32_t stageNumber, int32_t playerLevel) const {
    if (playerLevel < stageNumber) {
        return BoughtStatusType::NonAvailable;
    }
    const int32_t j = GetReversedIndex(dataIndex);
    if (progress <= 0 || (j >= progress && progress < totalAbilitiesCount)) {
        return nextProgress == j + 1 ? BoughtStatusType::Ready : BoughtStatusType::Dismiss;
    }
    return BoughtStatusType::Already;
}

std::optional<int32_t> UpgradeTalentsScreenPanelController::GetJumpIndex(TalentType priorityTalentType) const {
    const Counts c = Progress();
    // The rule reads two default cells and the next special one: a smaller tree stays put.
    if (c.N < 2) {
        return std::nullopt;
    }
    const int32_t r1 = GetReversedIndex(std::min(c.D + 1, c.N - 1) - 1);
    const auto r2 = [&]() -> std::optional<int32_t> {
        if (c.Sn < 1 || c.Sn > c.N) {
            return std::nullopt;
        }
        return GetReversedIndex(c.Sn - 1);
    };
    const auto groupOf = [&](int32_t dataIndex) { return _talentsUpgradeConfig->GetReverseUpgradeConfig(dataIndex).GroupIndex; };
    switch (priorityTalentType) {
    case TalentType::Default: {
        if (groupOf(r1) <= c.P) {
            return r1 + 1;
        }
        const auto special = r2();
        return special ? std::optional<int32_t>(*special + 1) : std::nullopt;
    }
    case TalentType::Special: {
        const auto special = r2();
        if (special && _talentsUpgradeConfig->GetReverseSpecialUpgradeConfig(*special) && groupOf(*special) <= c.P) {
            return *special + 1;
        }
        return r1 + 1;
    }
    default: return r1 + 1;
    }
}

int32_t UpgradeTalentsScreenPanelController::BadgeCount() const {
    const Counts c = Progress();
    if (c.D >= c.N) {
        return 0;
    }
    const auto next = _talentsUpgradeConfig->GetReverseUpgradeConfig(c.N - 1 - c.D);
    if (next.Config == nullptr || next.GroupIndex > c.P) {
        return 0;
    }
    return _inGamePurchasingServant->IsEnoughFunds(next.Config->InGamePrices()) ? 1 : 0;
}

float UpgradeTalentsScreenPanelController::SpecialStepTime(int32_t i, int32_t c) {
    // The bought cell may be the lowest live one: at least one step.
    const int32_t steps = std::max(1, c - i + (i == 0 ? 1 : 0));
    return StepTime / static_cast<float>(steps);
}

// ---- the tab contract

Platform::Task<> UpgradeTalentsScreenPanelController::Load() {
    // The tab bar's loading and a first show may ask at once: one panel.
    return _loading.Run([this] { return LoadOnce(); });
}

Platform::Task<> UpgradeTalentsScreenPanelController::LoadOnce() {
    if (_panel.Get() != nullptr) {
        co_return;
    }
    auto* panel = co_await _addressablePanelController->LoadPanel<UpgradeTalentsScreenPanel>(
        _upgradeCharacterScreenPanelData->AssetReference, _upgradeCharacterScreenPanelData->Root.Get());
    _panel = panel;
    if (panel == nullptr) {
        co_return;
    }
    // A screen of the menu: beneath its bars and windows.
    panel->GetTransform().SetAsFirstSibling();
    _currencyServant->OnAddCurrencies().Subscribe(_life, [this] { UpdateBoughtStatus(); });
    _currencyServant->OnSubtractCurrencies().Subscribe(_life, [this] { UpdateBoughtStatus(); });
    // The bar and its buttons exist once it has shown (the signal replays to a late subscriber).
    _menuTabsController->MenuTabsShowing().First().Subscribe(_life, [this] { Initialize(); });
}

void UpgradeTalentsScreenPanelController::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    CheckBoughtStatus();
    UpgradeTalentsScreenPanel* panel = _panel.Get();
    Platform::RectTransform* root = panel != nullptr ? panel->UpgradeTalentPopupViewRoot() : nullptr;
    if (root == nullptr || _engine == nullptr || panel->UpgradeTalentPopupViewTemplate().empty()) {
        return;
    }
    _upgradeTalentPopupController = std::make_unique<UpgradeTalents::UpgradeTalentPopupController>(
        _engine->Prefabs(), panel->UpgradeTalentPopupViewTemplate(), *root, _inGamePurchasingServant, _iconsConfig, _analyticsController,
        _playerData, _assets);
    _upgradeTalentPopupController->TalentBought().Subscribe(
        *panel, [this](const UpgradeTalentData& talent) { _life.StartTask(TalentBought(talent)); });
}

Platform::Task<> UpgradeTalentsScreenPanelController::Show() {
    if (_panel.Get() == nullptr) {
        co_await Load();
    }
    UpgradeTalentsScreenPanel* panel = _panel.Get();
    if (panel == nullptr) {
        co_return;
    }
    if (_firstShow) {
        TemporaryShow();
        co_return;
    }
    co_await panel->ShowAsync();
    _firstShow = true;
    if (_analyticsController) {
        _analyticsController->TalentsTreeOpenEvent();
    }
    if (!panel->GetGameObject().ActiveSelf()) {
        // Another tab was chosen while this one faded in: its next showing builds the list.
        co_return;
    }
    Platform::RecyclingListView* list = List();
    if (list == nullptr) {
        co_return;
    }
    list->SetDataSource(this);
    // Set before the reload, so that a tree that fits the view has no cell left unbuilt.
    _isShowing = true;
    list->ReloadData(0.0f);
    CheckBoughtStatus();
    Refresh();
    Jump(GetJumpIndex(TalentType::Default));
}

void UpgradeTalentsScreenPanelController::TemporaryShow() {
    UpgradeTalentsScreenPanel* panel = _panel.Get();
    if (panel == nullptr) {
        return;
    }
    panel->TemporaryShow();
    Platform::RecyclingListView* list = List();
    if (list == nullptr) {
        return;
    }
    list->SetDataSource(this);
    _jumpingToDataIndexTcs.reset();
    // The tree is scrolled anew: no talent stands where its last tap put it.
    _currentIndex = -1;
    _isShowing = true;
    list->ReloadData(0.0f);
    Refresh();
    CheckBoughtStatus();
    Jump(GetJumpIndex(TalentType::Default));
}

void UpgradeTalentsScreenPanelController::TemporaryHide() {
    if (UpgradeTalentsScreenPanel* panel = _panel.Get()) {
        panel->TemporaryHide();
    }
    _isShowing = false;
    if (_jumpingToDataIndexTcs) {
        _jumpingToDataIndexTcs->TrySetResult(false);
        _jumpingToDataIndexTcs.reset();
    }
    if (_upgradeTalentPopupController) {
        _upgradeTalentPopupController->Hide();
    }
    _checkScrolling.reset();
    DisposeGroups();
    if (Platform::RecyclingListView* list = List()) {
        list->ClearAll();
    }
}

void UpgradeTalentsScreenPanelController::Dispose() {
    DisposeGroups();
    if (Platform::RecyclingListView* list = List(); list != nullptr && list->DataSource() == this) {
        list->SetDataSource(nullptr);
    }
    _checkScrolling.reset();
    _upgradeTalentPopupController.reset();
    _panel = nullptr;
    _life.End();
}

// ---- the list

Platform::RecyclingListView* UpgradeTalentsScreenPanelController::List() const {
    UpgradeTalentsScreenPanel* panel = _panel.Get();
    return panel != nullptr ? panel->Scroller() : nullptr;
}

int UpgradeTalentsScreenPanelController::GetNumberOfCells(Platform::RecyclingListView&) {
    return _talentsUpgradeConfig->GetTotalDefaultAbilitiesCount();
}

float UpgradeTalentsScreenPanelController::GetCellViewSize(Platform::RecyclingListView&, int dataIndex) {
    AnchorPosition anchor = AnchorPosition::Center;
    return IsPaddingContainer(dataIndex, anchor) ? PaddingCellSize : DefaultCellSize;
}

Platform::ListCellView& UpgradeTalentsScreenPanelController::GetCellView(Platform::RecyclingListView& list, int dataIndex, int) {
    Platform::ListCellView& cell = list.GetCellView(_talentsUpgradeConfig->UpgradeTalentsGroupView.Key());
    auto* view = dynamic_cast<UpgradeTalentsGroupView*>(&cell);
    if (view != nullptr) {
        view->RenewOwnParts();
    }
    if (!_isShowing || view == nullptr) {
        return cell;
    }
    const Counts c = Progress();
    const auto place = _talentsUpgradeConfig->GetReverseUpgradeConfig(dataIndex);
    const auto special = _talentsUpgradeConfig->GetReverseSpecialUpgradeConfig(dataIndex);
    UpgradeTalentsGroupData data;
    data.IconsConfig = _iconsConfig.get();
    data.Assets = _assets;
    data.DefaultUpgradeConfig = place.Config;
    data.SpecialUpgradeConfig = special ? special->Config : nullptr;
    data.DefaultUpgradeProgress = c.D;
    data.SpecialUpgradeProgress = c.Sp;
    data.DefaultBoughtStatus = GetBoughtStatus(c.D, c.D + 1, c.N, dataIndex, place.GroupIndex, c.P);
    data.SpecialBoughtStatus = GetBoughtStatus(c.Sp, c.Sn, c.St, dataIndex, place.GroupIndex, c.P);
    data.CellViewSize = GetCellViewSize(list, dataIndex);
    data.DefaultViewSize = c.N > 1 ? GetCellViewSize(list, 1) : data.CellViewSize;
    data.ReversedFunc = [n = c.N](int32_t index) { return n - 1 - index; };
    data.DataIndex = dataIndex;
    data.PlayerStage = c.P;
    data.StageNumber = place.GroupIndex;
    data.TotalStages = static_cast<int32_t>(_talentsUpgradeConfig->DefaultTalentsUpgradeConfigGroups.size());
    data.TotalDefaultUpgradesCount = c.N;
    data.TotalSpecialUpgradesCount = c.St;
    data.IsShowStageNumber = place.IsLast;
    IsPaddingContainer(dataIndex, data.AnchorPosition);

    std::shared_ptr<UpgradeTalentsGroupController> controller = view->CreateController(std::move(data));
    if (auto stale = _itemsGroupControllers.find(dataIndex); stale != _itemsGroupControllers.end()) {
        Platform::Log::Error("talents tree: data index " + std::to_string(dataIndex) + " was registered twice");
        std::shared_ptr<UpgradeTalentsGroupController> old = stale->second;
        _itemsGroupControllers.erase(stale);
        _itemsGroupDisposable.erase(dataIndex);
        old->Dispose();
    }
    Platform::Lifetime& subscriptions = _itemsGroupDisposable[dataIndex];
    controller->ItemClicked().Subscribe(subscriptions, [this](IUpgradeTalentController* talent) {
        if (talent != nullptr) {
            _life.StartTask(ItemClicked(talent->Data()));
        }
    });
    controller->OnDisable().Subscribe(subscriptions, [this](UpgradeTalentsGroupController* group) {
        if (group != nullptr) {
            GroupDisable(*group);
        }
    });
    _itemsGroupControllers[dataIndex] = std::move(controller);
    return cell;
}

void UpgradeTalentsScreenPanelController::GroupDisable(UpgradeTalentsGroupController& groupController) {
    const int32_t i = groupController.Data().DataIndex;
    auto found = _itemsGroupControllers.find(i);
    if (found == _itemsGroupControllers.end() || found->second.get() != &groupController) {
        return;
    }
    // Kept alive to the end of this call: the cell's view may let go of it too.
    const std::shared_ptr<UpgradeTalentsGroupController> keep = found->second;
    _itemsGroupControllers.erase(found);
    _itemsGroupDisposable.erase(i);
    keep->Dispose();
}

void UpgradeTalentsScreenPanelController::DisposeGroups() {
    auto groups = std::move(_itemsGroupControllers);
    _itemsGroupControllers.clear();
    _itemsGroupDisposable.clear();
    for (auto& [index, group] : groups) {
        group->Dispose();
    }
}

UpgradeTalentsGroupController* UpgradeTalentsScreenPanelController::LiveGroup(int32_t dataIndex) const {
    auto found = _itemsGroupControllers.find(dataIndex);
    return found != _itemsGroupControllers.end() ? found->second.get() : nullptr;
}

std::pair<UpgradeTalentView*, int32_t> UpgradeTalentsScreenPanelController::FirstDefaultUpgradeTalentsGroupController() const {
    // From the last registered back: the map holds them by data index, the lowest cell last.
    for (auto it = _itemsGroupControllers.rbegin(); it != _itemsGroupControllers.rend(); ++it) {
        const UpgradeTalentsGroupController& group = *it->second;
        if (group.Data().DefaultUpgradeConfig == nullptr) {
            continue;
        }
        IUpgradeTalentController* talent = group.GetUpgradeTalentController(TalentType::Default);
        if (UpgradeTalentView* view = talent != nullptr ? talent->GetUpgradeTalentView() : nullptr) {
            return {view, it->first};
        }
    }
    throw Platform::ArgumentException("Cant find");
}

void UpgradeTalentsScreenPanelController::Refresh() {
    const int32_t n = _talentsUpgradeConfig->GetTotalDefaultAbilitiesCount();
    Jump(n - 1);
    Jump(0);
}

void UpgradeTalentsScreenPanelController::Jump(std::optional<int32_t> dataIndex, float tweenTime, std::function<void()> complete) {
    Platform::RecyclingListView* list = List();
    UpgradeTalentsScreenPanel* panel = _panel.Get();
    if (list == nullptr || panel == nullptr || !dataIndex) {
        if (complete) {
            complete();
        }
        return;
    }
    list->JumpToDataIndex(*dataIndex, panel->ScrollOffset(), panel->CellOffset(), true, Platform::Ease::Linear, tweenTime,
                          std::move(complete));
}

// ---- statuses and the badge

void UpgradeTalentsScreenPanelController::CheckBoughtStatus() {
    const int32_t count = BadgeCount();
    _menuTabsController->ChangeInfoBadgeState(MenuTabCategories::UpgradeTalents, count > 0, std::to_string(count));
}

void UpgradeTalentsScreenPanelController::UpdateBoughtStatus() {
    const Counts c = Progress();
    for (const auto& [i, group] : _itemsGroupControllers) {
        const int32_t stage = group->Data().StageNumber;
        group->UpdateBoughtStatus(TalentType::Default, GetBoughtStatus(c.D, c.D + 1, c.N, i, stage, c.P));
        group->UpdateBoughtStatus(TalentType::Special, GetBoughtStatus(c.Sp, c.Sn, c.St, i, stage, c.P));
    }
    if (_initialized) {
        CheckBoughtStatus();
    }
}

// ---- taps

Platform::Task<> UpgradeTalentsScreenPanelController::ItemClicked(UpgradeTalentData talent) {
    // One tap-triggered scroll at a time, and nothing to open before the popup exists.
    if (_jumpingToDataIndexTcs || !_upgradeTalentPopupController) {
        co_return;
    }
    const int32_t i = talent.Index;
    if (i == _currentIndex) {
        if (ShowPopup(i, talent.TalentType)) {
            StartCheckScrolling();
        }
        co_return;
    }
    _upgradeTalentPopupController->Hide();
    Platform::TaskCompletionSource<bool> scrolled;
    _jumpingToDataIndexTcs = scrolled;
    Jump(i, StepTime, [scrolled]() mutable { scrolled.TrySetResult(true); });
    const bool arrived = co_await scrolled.GetTask();
    if (!arrived) {
        // The tab was hidden meanwhile.
        co_return;
    }
    _jumpingToDataIndexTcs.reset();
    if (ShowPopup(i, talent.TalentType)) {
        StartCheckScrolling();
    }
    _currentIndex = i;
}

bool UpgradeTalentsScreenPanelController::ShowPopup(int32_t dataIndex, TalentType talentType) {
    UpgradeTalentsGroupController* group = LiveGroup(dataIndex);
    IUpgradeTalentController* talent = group != nullptr ? group->GetUpgradeTalentController(talentType) : nullptr;
    if (talent == nullptr || talent->GetUpgradeTalentView() == nullptr || !_upgradeTalentPopupController) {
        return false;
    }
    _upgradeTalentPopupController->Show(*talent);
    return true;
}

void UpgradeTalentsScreenPanelController::StartCheckScrolling() {
    _checkScrolling.emplace();
    _checkScrolling->StartTask(CheckScrolling());
}

Platform::Task<> UpgradeTalentsScreenPanelController::CheckScrolling() {
    // The player's first scroll closes the popup.
    while (_isShowing) {
        Platform::RecyclingListView* list = List();
        if (list == nullptr) {
            co_return;
        }
        if (list->IsScrolling()) {
            if (_upgradeTalentPopupController) {
                _upgradeTalentPopupController->Hide();
            }
            co_return;
        }
        co_await Platform::NextFrame();
    }
}

// ---- a purchase

Platform::Disposable UpgradeTalentsScreenPanelController::BlockInput() {
    UpgradeTalentsScreenPanel* panel = _panel.Get();
    Platform::CanvasGroup* group = panel != nullptr ? panel->CanvasGroup() : nullptr;
    if (group == nullptr) {
        return {};
    }
    group->SetBlocksRaycasts(false);
    return Platform::Disposable::Create([ref = Platform::Ref<Platform::CanvasGroup>(group)] {
        if (Platform::CanvasGroup* live = ref.Get()) {
            live->SetBlocksRaycasts(true);
        }
    });
}

Platform::Task<> UpgradeTalentsScreenPanelController::AwaitFill(Platform::Tween tween) {
    try {
        co_await Platform::AwaitTween(tween);
    } catch (const Platform::OperationCanceledException&) {
        // A fill killed with its recycled cell ends the wait; the purchase goes on.
        if (_life.IsEnded()) {
            throw;
        }
    }
}

Platform::Task<> UpgradeTalentsScreenPanelController::AnimateSlider(TalentType talentType, int32_t dataIndex, float stepTime) {
    UpgradeTalentsGroupController* cell = LiveGroup(dataIndex);
    if (cell == nullptr) {
        co_return;
    }
    UpgradeTalentsGroupController* below = LiveGroup(dataIndex + 1);
    if (below == nullptr) {
        (void)cell->AnimateSlideValue(talentType, false, stepTime);
        co_return;
    }
    co_await AwaitFill(below->AnimateSlideValue(talentType, true, stepTime * 0.5f));
    if (UpgradeTalentsGroupController* still = LiveGroup(dataIndex)) {
        co_await AwaitFill(still->AnimateSlideValue(talentType, false, stepTime * 0.5f));
    }
}

Platform::Task<> UpgradeTalentsScreenPanelController::TalentBought(UpgradeTalentData talent) {
    if (_upgradeTalentPopupController) {
        _upgradeTalentPopupController->Hide();
    }
    UpdateBoughtStatus();
    const int32_t i = talent.Index;
    const TalentType type = talent.TalentType;
    float t = StepTime;
    // Released on every way out: the end, an error, the tab hidden meanwhile.
    const Platform::Disposable inputBlock = BlockInput();
    if (type == TalentType::Default) {
        t = DefaultStepTime(i);
        co_await AnimateSlider(TalentType::Default, i, t);
    } else if (type == TalentType::Special) {
        const int32_t c = _itemsGroupControllers.empty() ? i : _itemsGroupControllers.rbegin()->first;
        t = SpecialStepTime(i, c);
        for (int32_t k = c; k >= i; --k) {
            co_await AnimateSlider(TalentType::Special, k, t);
        }
    }
    Jump(GetJumpIndex(type), StepTime);
    if (i == 0) {
        if (UpgradeTalentsGroupController* top = LiveGroup(0);
            top != nullptr && (type == TalentType::Default || type == TalentType::Special)) {
            (void)top->AnimateSlideValue(type, true, t);
        }
    }
}

} // namespace Veltrane::App::Upgrade
