/*
 * Runs the grade popup from the press on a cell to its closing. Show starts ShowAsync, which loads
 * the window, wires its buttons and draws rows and prices; a buy press then goes through
 * TryPurchaseAbility, which redraws the same window in place. Opening and buying both suspend, so
 * state is checked again after each wait: _opening tells a load that it was cancelled, and the
 * current cell and panel tell a purchase whether its redraw still applies. Hide is the counterpart
 * for both phases, a load under way and a window on screen.
 */
#include "meta/upgrade/UpgradeSupportAbilityWindowController.h"

#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Veltrane::App::Upgrade {

UpgradeSupportAbilityWindowController::UpgradeSupportAbilityWindowController(
    std::shared_ptr<Core::AddressablePanelData> upgradeSupportAbilityWindowData,
    std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant)
    : _upgradeSupportAbilityWindowData(std::move(upgradeSupportAbilityWindowData)),
      _inGamePurchasingServant(std::move(inGamePurchasingServant)) {}

// The services passed as optionals become null pointers when absent, and their uses in this class
// are guarded by a null check. The player data and panel controller are used unguarded and have to
// be real.
void UpgradeSupportAbilityWindowController::Construct(std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                                                      std::shared_ptr<IconsConfig> iconsConfig,
                                                      std::shared_ptr<UpgradeSupportController> upgradeSupportController,
                                                      std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                                                      std::optional<std::shared_ptr<Core::SystemPanelsController>> systemPanelsController,
                                                      std::shared_ptr<UpgradeSupportAbilitiesConfig> upgradeSupportAbilitiesConfig,
                                                      std::shared_ptr<PlayerData> playerData, Platform::AssetLoader* assets) {
    _analyticsController = analyticsController.value_or(nullptr);
    _iconsConfig = std::move(iconsConfig);
    _upgradeSupportController = std::move(upgradeSupportController);
    _addressablePanelController = std::move(addressablePanelController);
    _systemPanelsController = systemPanelsController.value_or(nullptr);
    _upgradeSupportAbilitiesConfig = std::move(upgradeSupportAbilitiesConfig);
    _playerData = std::move(playerData);
    _assets = assets;
}

void UpgradeSupportAbilityWindowController::Show(IUpgradeSupportAbilityItemController* upgradeSupportAbilityItemController) {
    // A window still up (or closing, or loading) answers nothing, and keeps what it shows.
    UpgradeSupportAbilityWindow* loaded = nullptr;
    // TryGetPanel covers a window that is still registered although _isShow is already false, as
    // during its closing animation. _loading covers a load whose opening was cancelled by Hide.
    if (_opening || _loading || _addressablePanelController->TryGetPanel(loaded) || upgradeSupportAbilityItemController == nullptr) {
        return;
    }
    _life.StartTask(ShowAsync(upgradeSupportAbilityItemController));
}

// The index of the last bought grade, counted from 0, with -1 for none. It reads the current cell,
// so it may not be called after Hide has cleared that pointer.
int32_t UpgradeSupportAbilityWindowController::Progress() const {
    return InGamePurchasingServant::ProgressOf(_playerData->SupportAbilityProgress, _upgradeSupportAbilityItemController->AbilityType());
}

// Falls back to empty parameters when there is no support controller or none is registered for
// this ability type, so the window still opens. Like Progress, it needs a current cell.
SupportParameters UpgradeSupportAbilityWindowController::GetParams() const {
    if (!_upgradeSupportController) {
        return {};
    }
    const auto& controllers = _upgradeSupportController->UpgradeSupportControllers();
    const auto found = controllers.find(_upgradeSupportAbilityItemController->AbilityType());
    return found != controllers.end() ? found->second->GetParameters() : SupportParameters{};
}

Platform::Task<> UpgradeSupportAbilityWindowController::ShowAsync(IUpgradeSupportAbilityItemController* cell) {
    _upgradeSupportAbilityItemController = cell;
    // The list is matched to the grades by index. Rows left from an earlier window would push the
    // new ones back, and a redraw would then write to the wrong rows.
    _upgradeSupportAbilityPopupItems.clear();
    _opening = true;
    // Type, progress and parameters are read before the load suspends. The type is also kept for
    // the close handler, and the open event reports the progress as it stood at the press.
    const AbilityType type = cell->AbilityType();
    const int32_t progress = Progress();
    const SupportParameters parameters = GetParams();
    if (_systemPanelsController) {
        _background = _systemPanelsController->LoadPanelsBackground(nullptr, true);
    }
    // Set apart from _opening because Hide clears that one at once, while the load itself runs on
    // and must keep blocking a second Show.
    _loading = true;
    UpgradeSupportAbilityWindow* window = nullptr;
    try {
        window = co_await _addressablePanelController->LoadPanel<UpgradeSupportAbilityWindow>(
            _upgradeSupportAbilityWindowData->AssetReference, _upgradeSupportAbilityWindowData->Root.Get());
    } catch (const std::exception& e) {
        // A failed load leaves the cells working and no dimming behind.
        Platform::Log::Error(std::string("The support ability window did not load: ") + e.what());
    }
    _loading = false;
    // Covers a load that threw as well as one that returned no window. Both flags are down again
    // afterwards, so the next press can try anew.
    if (window == nullptr) {
        _opening = false;
        _background.Release();
        co_return;
    }
    if (!_opening) {
        // Hidden while it loaded (another tab was chosen): it never shows.
        _background.Release();
        _addressablePanelController->UnloadPanel(*window);
        co_return;
    }
    // From here Hide no longer cancels a load. No wait follows in this method, so the window is
    // wired and drawn in one go.
    _opening = false;
    _panel = window;
    // The qualified name is needed because the window's own Show, with its data arguments, hides
    // this one.
    window->Core::Panel::Show();
    if (Platform::Button* buy = window->BuyButton()) {
        // Every press buys the next grade.
        buy->OnClick().Subscribe(*window, [this] { _life.StartTask(TryPurchaseAbility()); });
    }
    if (Platform::Button* close = window->CloseButton()) {
        // The type is captured by value because Hide clears the current cell first; asking
        // Progress() afterwards would go through a null pointer.
        close->OnClick().Subscribe(*window, [this, type] {
            Hide();
            if (_analyticsController) {
                _analyticsController->SupportAbilityWindowCloseEvent(
                    type, InGamePurchasingServant::ProgressOf(_playerData->SupportAbilityProgress, type));
            }
        });
    }
    window->Show(cell->UpgradeSupportAbilityItemData(), parameters, 0, 0, {1, 1}, false);
    // Comes after the window's Show and fills in the grades the cell's data lists; the prices
    // follow for the first grade not yet bought.
    InstantiateGradeItems();
    SetPrices();
    // Opens the way for TryPurchaseAbility and for the closing branch of Hide, which both do
    // nothing while this is false.
    _isShow = true;
    if (_analyticsController) {
        _analyticsController->SupportAbilityWindowOpenEvent(type, progress);
    }
}

// Walks the grades once for both uses: with create it makes and remembers a row per grade, without
// it it refills the remembered rows. Returns the index of the last grade already bought, or 0 if
// there is none. With the statuses bought, bought, open, the result is 1, and the list is scrolled
// to the second row.
int32_t UpgradeSupportAbilityWindowController::DrawGradeItems(bool create) {
    UpgradeSupportAbilityWindow* window = _panel.Get();
    const UpgradeSupportAbilityItemData& data = _upgradeSupportAbilityItemController->UpgradeSupportAbilityItemData();
    IUpgradeSupportController* controller = data.UpgradeSupportController;
    const auto& grades = data.UpgradeConfigs();
    int32_t scrollIndex = 0;
    for (size_t i = 0; i < grades.size(); ++i) {
        const auto& [level, record] = grades[i];
        const Types::BoughtStatusType status =
            _inGamePurchasingServant->GetUpgradeSupportItemBoughtStatus(grades[i], static_cast<int32_t>(i));
        // The description needs both the ability's controller and the grade's record; if either is
        // missing the row keeps its level and status and gets an empty text.
        const std::string text = controller != nullptr && record != nullptr ? controller->GetDescription(*record) : std::string();
        UpgradeGradeItem* row = nullptr;
        if (create) {
            row = window->InstantiateGrade();
            // The subscription is tied to the row. It is made on creation alone, since repeating
            // it on a redraw would make one click raise several toasts.
            row->OnItemClick().Subscribe(*row, [this](UpgradeGradeItem* item) { OnItemClick(*item); });
            _upgradeSupportAbilityPopupItems.push_back(row);
        } else if (i < _upgradeSupportAbilityPopupItems.size()) {
            row = _upgradeSupportAbilityPopupItems[i];
        }
        if (row != nullptr) {
            // The last argument is true when the player's level is too low for the grade,
            // independently of the bought status.
            row->SetInfo({level, text}, status, !_inGamePurchasingServant->IsValidPlayerLevel(level));
        }
        if (status == Types::BoughtStatusType::Already) {
            scrollIndex = static_cast<int32_t>(i);
        }
    }
    return scrollIndex;
}

void UpgradeSupportAbilityWindowController::InstantiateGradeItems() {
    const int32_t scrollIndex = DrawGradeItems(true);
    if (UpgradeSupportAbilityWindow* window = _panel.Get()) {
        if (auto* rect = window->GetComponent<Platform::RectTransform>()) {
            // The rows have just been added, so the layout is brought up to date before the scroll
            // position is worked out from them. UpdateGradeItems adds no rows and goes without
            // this step.
            Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
        window->ScrollToItemTop(_upgradeSupportAbilityPopupItems, scrollIndex);
    }
}

void UpgradeSupportAbilityWindowController::UpdateGradeItems() {
    const int32_t scrollIndex = DrawGradeItems(false);
    if (UpgradeSupportAbilityWindow* window = _panel.Get()) {
        window->ScrollToItemTop(_upgradeSupportAbilityPopupItems, scrollIndex);
    }
}

void UpgradeSupportAbilityWindowController::SetPrices() {
    UpgradeSupportAbilityWindow* window = _panel.Get();
    if (window == nullptr) {
        return;
    }
    const auto& grades = _upgradeSupportAbilityItemController->UpgradeSupportAbilityItemData().UpgradeConfigs();
    // Progress is the last bought index, so the next grade is one further. With three grades, -1
    // gives 0, the first grade; 2 gives 3, which is past the end, and the prices are removed.
    const int32_t next = Progress() + 1;
    if (next >= static_cast<int32_t>(grades.size())) {
        window->RemovePrices();
        return;
    }
    const auto& [level, record] = grades[static_cast<size_t>(next)];
    std::vector<UpgradeSupportAbilityWindow::PriceInfo> entries;
    for (const auto& [currency, balance, needed, enough] : _inGamePurchasingServant->IsEnoughFunds(*record)) {
        std::shared_ptr<Platform::Sprite> icon =
            _iconsConfig ? _iconsConfig->GetCurrenciesIconConfig(currency).BaseIcon.Resolve(_assets) : nullptr;
        // Shows the balance before the cost: 40 owned of 100 needed reads "40/100". The separate
        // flag carries whether it is enough, so the window need not parse the text.
        entries.emplace_back(std::move(icon), Platform::Format("{0}/{1}", balance, needed), enough);
    }
    window->InstantiatePrices(entries, _inGamePurchasingServant->IsValidPlayerLevel(record->AvailableFromLevel));
}

// A click on a row never buys. It explains the level requirement if the player has not reached it,
// and otherwise does nothing.
void UpgradeSupportAbilityWindowController::OnItemClick(UpgradeGradeItem& row) {
    if (!_inGamePurchasingServant->IsValidPlayerLevel(row.LevelAvailable)) {
        Toast(Platform::Format(HeroLevelMessage, row.LevelAvailable));
    }
}

void UpgradeSupportAbilityWindowController::Toast(std::string text) {
    if (_systemPanelsController) {
        _systemPanelsController->ShowToastMessage(std::move(text));
    }
}

Platform::Task<> UpgradeSupportAbilityWindowController::TryPurchaseAbility() {
    IUpgradeSupportAbilityItemController* cell = _upgradeSupportAbilityItemController;
    // A press can still arrive while the window is closing; by then Hide has cleared both, and
    // nothing is bought.
    if (cell == nullptr || !_isShow) {
        co_return;
    }
    const AbilityType type = cell->AbilityType();
    PurchasingUpgradeSupportAbilityResult result = PurchasingUpgradeSupportAbilityResult::None;
    int32_t level = 0;
    // The service decides and reports through the two references. The level is used for the toast
    // of InsufficientHeroLevel alone.
    _inGamePurchasingServant->TryBuyUpgradeSupportAbility(cell->UpgradeSupportAbilityItemData(), result, level);
    switch (result) {
    case PurchasingUpgradeSupportAbilityResult::Success: {
        co_await Platform::NextFrame();
        // The window may have closed meanwhile: the purchase stands, the redraw goes.
        _abilityBought.OnNext(cell);
        if (_analyticsController) {
            _analyticsController->SupportAbilityUpgradeBoughtEvent(
                type, InGamePurchasingServant::ProgressOf(_playerData->SupportAbilityProgress, type));
        }
        // A grade without prices changes no balance: collect here so the lines show the bonus.
        if (_upgradeSupportController) {
            _upgradeSupportController->Update();
        }
        // Comparing the cell also catches a window closed and reopened for another ability during
        // the wait, whose rows must not be redrawn on behalf of this purchase.
        if (_upgradeSupportAbilityItemController != cell || _panel.Get() == nullptr) {
            co_return;
        }
        // Has to follow the Update above, because GetParams reads what the ability's controller
        // holds at that moment.
        _panel->UpdateParameters(GetParams());
        UpdateGradeItems();
        SetPrices();
        break;
    }
    case PurchasingUpgradeSupportAbilityResult::InsufficientHeroLevel: Toast(Platform::Format(HeroLevelMessage, level)); break;
    case PurchasingUpgradeSupportAbilityResult::NotEnoughFunds: Toast(NotEnoughFundsMessage); break;
    case PurchasingUpgradeSupportAbilityResult::None: break;
    }
}

// Serves the close button and outside callers alike, and may be called at any stage: it cancels a
// load, closes a shown window, or does nothing if neither applies.
void UpgradeSupportAbilityWindowController::Hide() {
    if (_opening) {
        // The load still runs: it unloads the window when it arrives.
        _opening = false;
        // ShowAsync continues with its own copy of the cell pointer and finds _opening false,
        // which makes it unload the window rather than show it.
        _upgradeSupportAbilityItemController = nullptr;
        _background.Release();
        return;
    }
    if (!_isShow) {
        return;
    }
    // State is cleared before the closing animation starts, so that a late buy press is refused at
    // once instead of when the animation ends.
    _upgradeSupportAbilityItemController = nullptr;
    _isShow = false;
    if (UpgradeSupportAbilityWindow* window = _panel.Get()) {
        Platform::StartTask(*window, window->HideAsync());
    }
    _background.Release();
}

} // namespace Veltrane::App::Upgrade
