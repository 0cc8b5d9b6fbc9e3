/*
 * Drives an upgrade popup as a template over a window type and a record type. Initialize starts a
 * coroutine that loads the window, builds the grade rows, wires the buttons and fills in the
 * prices; after that, button clicks drive it. A purchase goes out through SuccessBought, and the
 * popup redraws when the owner answers with OnSuccessPurchase, while a reset redraws without
 * waiting for the owner. Progress is the index of the last bought grade, -1 when there is none,
 * and the record must reread it before prices and rows are redrawn. Subclasses supply the
 * item-specific calls through the protected virtuals.
 */
#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "core/systempanels/SystemPanelsController.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "economy/RefillWindowController.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/PanelsConfig.h"
#include "gamedata/economy/InGamePrice.h"
#include "gamedata/vocabularies/BoughtStatusType.h"
#include "meta/equipment/EquipmentUpgradeResetWindow.h"
#include "meta/equipment/EquipmentUpgradeWindow.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/di/Id.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/LayoutRebuilder.h"
#include "services/analytics/AnalyticsController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::App::Equipment {

// One opening of the upgrade popup of a gun or skin: loads the window, fills it, buys the item or
// its next grade through the purchasing service, and tells its owner about purchases, resets and
// the close. The owner makes one per opening and disposes it when the popup closes.
template <class TEquipmentInfoPanel, class TEquipmentData>
class EquipmentUpgradePanelController : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(EquipmentUpgradePanelController, "Veltrane.App.Equipment");
    using Record = std::shared_ptr<TEquipmentData>;
    using Grades = std::vector<const UpgradeEquipmentConfig*>;

    // Both pointers are dereferenced later without a null test: the record by the purchase and
    // refresh methods, the panel data by Load for its root and asset reference.
    EquipmentUpgradePanelController(std::shared_ptr<Core::AddressablePanelData> equipmentInfoPanel, Record equipmentData)
        : EquipmentData(std::move(equipmentData)), EquipmentInfoPanel(std::move(equipmentInfoPanel)) {}
    ~EquipmentUpgradePanelController() override = default;

    void Construct(std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                   Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> windowsRoot,
                   std::shared_ptr<PanelsConfig> panelsConfig,
                   std::optional<std::shared_ptr<RefillWindowController>> refillWindowController, std::shared_ptr<IconsConfig> iconsConfig,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   std::optional<std::shared_ptr<Core::SystemPanelsController>> systemPanelsController,
                   std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant, std::shared_ptr<CurrencyServant> currencyServant,
                   Platform::AssetLoader* assets) {
        // The services that arrive as optional turn into null pointers here, and code that uses
        // them tests for null first. The others are dereferenced directly, so they must be present
        // before Initialize runs.
        AnalyticsController = analyticsController.value_or(nullptr);
        WindowsRoot = windowsRoot.value;
        PanelsConfig = std::move(panelsConfig);
        RefillWindowController = refillWindowController.value_or(nullptr);
        IconsConfig = std::move(iconsConfig);
        AddressablePanelController = std::move(addressablePanelController);
        SystemPanelsController = systemPanelsController.value_or(nullptr);
        InGamePurchasingServant = std::move(inGamePurchasingServant);
        CurrencyServant = std::move(currencyServant);
        Assets = assets;
    }

    // Starts the set-up and returns.
    void Initialize() override { _life.StartTask(SetUp()); }
    // Ends the button subscriptions; the window is left to its close.
    void Dispose() override {
        // Only the click handlers go here; _life is not touched, so this call does not itself stop
        // a task started on it.
        _buttons.reset();
        _isShowing = false;
    }

    // Turns true at the very end of a successful set-up and false in Dispose. A click on close
    // does not change it, so it stays true until the owner disposes the controller.
    bool IsShowing() const noexcept { return _isShowing; }
    // Null before Load has stored the window. Refresh methods can be called by the owner at other
    // times, which is why they test the result on each call instead of keeping a pointer.
    TEquipmentInfoPanel* Panel() const { return _panel.Get(); }
    const Record& GetEquipmentData() const noexcept { return EquipmentData; }
    Platform::Observable<Record> SuccessBought() const { return SuccessBoughtSubject.AsObservable(); }
    Platform::Observable<Record> EquipmentInfoPanelClose() const { return EquipmentInfoPanelCloseSubject.AsObservable(); }
    Platform::Observable<Record> EquipmentInfoReset() const { return EquipmentInfoResetSubject.AsObservable(); }
    const std::vector<Upgrade::UpgradeGradeItem*>& GradeItems() const noexcept { return _upgradeGradeItems; }
    // The status each grade row shows now.
    const std::vector<Types::BoughtStatusType>& ShownStatuses() const noexcept { return _shownStatuses; }

    // Called by the owner once it has refreshed the record and its own view after SuccessBought.
    void OnSuccessPurchase() {
        // Must come first: the prices below are chosen from the record's progress, so with the old
        // value the popup would go on showing the price of the grade just bought.
        EquipmentData->UpdateUpgradeProgress();
        if (TEquipmentInfoPanel* panel = Panel()) {
            panel->UpdatePanel(EquipmentData);
            panel->UpdateParameters(GetParams());
        }
        UpdateGradeItems();
        SetPrices();
        // Comes after the reread because the event reports the new progress.
        UpgradeBoughtEvent();
    }

    // What the bought grades cost, each grade once; empty when none is bought.
    std::optional<std::vector<InGamePrice>> GetAppliedPrices() const {
        // The record's progress is an index and not a count, so 0 already means one bought grade;
        // a negative value means none, and the caller gets nullopt instead of an empty list.
        const int32_t progress = EquipmentData->UpgradeProgress();
        if (progress < 0) {
            return std::nullopt;
        }
        const Grades grades = GetGrades();
        std::vector<InGamePrice> spent;
        // The bound is inclusive: progress 1 collects the prices of grades 0 and 1. The second
        // test stops at the end of the configured grades if the stored progress is higher than
        // they reach.
        for (int32_t i = 0; i <= progress && static_cast<size_t>(i) < grades.size(); ++i) {
            const auto& prices = grades[static_cast<size_t>(i)]->InGamePrices();
            spent.insert(spent.end(), prices.begin(), prices.end());
        }
        return spent;
    }

    // After a reset: the record rereads its progress, the owner is told, the popup refreshed.
    void OnSuccessReset() {
        EquipmentData->UpdateUpgradeProgress();
        // The owner hears of the reset after the reread, so its handler already sees the new
        // progress, and before the popup redraws. In the purchase path the owner refreshes first
        // and then calls back.
        EquipmentInfoResetSubject.OnNext(EquipmentData);
        if (TEquipmentInfoPanel* panel = Panel()) {
            panel->UpdatePanel(EquipmentData);
            panel->UpdateParameters(GetParams());
        }
        UpdateGradeItems();
        SetPrices();
    }

    // The buttons (also pressed by tests and the tutorial through the window's own buttons).
    void TryPurchaseEquipment() {
        // ApplyPurchase is handed over as the callback that grants the item. SuccessBought follows
        // once TryBuy has returned true; on false this method does nothing more, whereas a refused
        // level-up shows a toast.
        if (InGamePurchasingServant->TryBuy(EquipmentData->EquipmentConfig().GetInGamePrices(), [this] { ApplyPurchase(); })) {
            SuccessBoughtSubject.OnNext(EquipmentData);
        }
    }
    void TryPurchaseLevelUp() {
        // At the last grade there is nothing to buy (the button is hidden then): no refusal to show.
        if (static_cast<size_t>(int64_t{GetUpgradeProgress()} + 1) >= GetGrades().size()) {
            return;
        }
        if (TryPurchaseUpgrade()) {
            // The popup is not redrawn here: the owner handles this event and then calls
            // OnSuccessPurchase.
            SuccessBoughtSubject.OnNext(EquipmentData);
        } else if (SystemPanelsController) {
            SystemPanelsController->ShowToastMessage("Not enough funds.");
        }
    }
    // Closes the popup: the window and its background hide on their own, the owner is told last
    // (it disposes and drops this controller in answer).
    void OnCloseButtonClicked() {
        // The event is sent while the window and record are still in place. Nothing may follow the
        // OnNext at the end, since the owner can destroy this object from inside it.
        WindowCloseEvent();
        CloseWindow();
        EquipmentInfoPanelCloseSubject.OnNext(EquipmentData);
    }

    // The statuses of the first build and of the refresh, by the grade rules: only the first
    // payable grade is Ready; nothing is Ready for an item that is not bought; the first build also
    // dims every grade past the next one. Gives (statuses, last bought index).
    static std::pair<std::vector<Types::BoughtStatusType>, int32_t> FirstBuildStatuses(const std::vector<Types::BoughtStatusType>& statuses,
                                                                                       int32_t progress, bool bought) {
        std::vector<Types::BoughtStatusType> shown;
        // Statuses are worked out grade by grade, so several can come in as Ready; this flag lets
        // the first one through and turns later ones into Dismiss.
        bool readyGiven = false;
        // Stays 0 when no grade is Already, which makes the caller scroll to the first row, the
        // same as when only grade 0 is bought.
        int32_t lastBought = 0;
        for (size_t i = 0; i < statuses.size(); ++i) {
            Types::BoughtStatusType s = statuses[i];
            if (s == Types::BoughtStatusType::Ready && readyGiven) {
                s = Types::BoughtStatusType::Dismiss;
            }
            // Looks at the status before the dimming below, so an Already grade counts here even
            // when its row ends up shown as Dismiss.
            if (s == Types::BoughtStatusType::Already) {
                lastBought = static_cast<int32_t>(i);
            }
            // With progress 1, indexes 0 to 2 keep their status and 3 onwards are dimmed; with
            // progress -1 only index 0 can stay lit. The 64-bit sum cannot overflow.
            const bool beyondNext = static_cast<int64_t>(i) > int64_t{progress} + 1;
            shown.push_back(beyondNext || !bought ? Types::BoughtStatusType::Dismiss : s);
            readyGiven = readyGiven || s == Types::BoughtStatusType::Ready;
        }
        return {shown, lastBought};
    }
    // Does the same without the progress limit, so a grade past the next one keeps whatever status
    // it came with, apart from a second Ready. For a bought item, {Already, Ready, Ready} becomes
    // {Already, Ready, Dismiss} with last bought index 0.
    static std::pair<std::vector<Types::BoughtStatusType>, int32_t> RefreshStatuses(const std::vector<Types::BoughtStatusType>& statuses,
                                                                                    bool bought) {
        std::vector<Types::BoughtStatusType> shown;
        bool readyGiven = false;
        int32_t lastBought = 0;
        for (size_t i = 0; i < statuses.size(); ++i) {
            Types::BoughtStatusType s = statuses[i];
            if (s == Types::BoughtStatusType::Ready && readyGiven) {
                s = Types::BoughtStatusType::Dismiss;
            }
            // Dimming happens before the bookkeeping below, so an item that is not bought yields
            // all Dismiss and a last bought index of 0, even if some grades came in as Already.
            if (!bought) {
                s = Types::BoughtStatusType::Dismiss;
            }
            shown.push_back(s);
            readyGiven = readyGiven || s == Types::BoughtStatusType::Ready;
            if (s == Types::BoughtStatusType::Already) {
                lastBought = static_cast<int32_t>(i);
            }
        }
        return {shown, lastBought};
    }

protected:
    // Gives the status of one grade on its own, without regard to its neighbours; RawStatuses
    // collects these and the two static functions apply the rules that span the whole list.
    virtual Types::BoughtStatusType GetUpgradeBoughtStatus(const UpgradeEquipmentConfig& config, int32_t index) const = 0;
    // Index of the last bought grade, -1 for none. The level-up check and the first build use this
    // one, while prices and refunds go by the record's own UpgradeProgress.
    virtual int32_t GetUpgradeProgress() const = 0;
    // Returns true only if the grade was bought: true raises SuccessBought, false leads to the
    // "Not enough funds." toast.
    virtual bool TryPurchaseUpgrade() = 0;
    virtual bool IsEquipmentBought() const = 0;
    virtual void WindowOpenEvent() = 0;
    virtual void WindowCloseEvent() = 0;
    virtual void UpgradeBoughtEvent() = 0;
    virtual void BoughtEvent() = 0;
    // Runs as the callback of TryBuy, so it has to record ownership of the item itself; buying a
    // grade does not come through here.
    virtual void ApplyPurchase() = 0;
    virtual void SetIcons() = 0;
    virtual EquipmentController::ParamsStrings GetParams() const = 0;
    // The base only refreshes; the item kinds ask first (ResetFlow).
    virtual void OnResetButtonClicked() { OnSuccessReset(); }

    // What the reset flow needs of an item kind.
    struct ResetKind {
        std::string word;
        // The reset flow calls these functions without testing them for emptiness, and an empty
        // std::function throws when called, so an item kind has to fill in all of them.
        std::function<void(int32_t level)> windowOpenEvent;
        std::function<void(int32_t level)> windowCloseEvent;
        std::function<void(int32_t level)> resetEvent;
        // Resets and credits the refund; false when there was nothing to reset.
        std::function<bool(const InGamePurchasingServant::Totals& refund)> reset;
        // Not owned, and may be null; whoever fills this in must keep the object alive while the
        // flow runs.
        ICurrenciesBagHandler* bag = nullptr;
    };

    // The kind is moved into the coroutine's own parameter, so its callbacks live on after the
    // click handler that built them has returned.
    void StartResetFlow(ResetKind kind) { _life.StartTask(ResetFlow(std::move(kind))); }

    // Asks in the reset window; on Ok resets, refreshes and flies the refund into the bag. The
    // popup is hidden while the question is up and back on every way out.
    Platform::Task<> ResetFlow(ResetKind kind) {
        const std::optional<std::vector<InGamePrice>> spent = GetAppliedPrices();
        // Worked out once, before the question is asked, so that the amount shown in the window,
        // the amount given to kind.reset and the amount flown into the bag are the same.
        const InGamePurchasingServant::Totals refund =
            spent ? InGamePurchasingServant::GetTotalPrice(*spent) : InGamePurchasingServant::Totals{};
        // Levels count from 1 where progress counts from 0: progress 2 is reported as level 3, and
        // no bought grade as level 0.
        const int32_t level = EquipmentData->UpgradeProgress() + 1;
        // A Ref and not a plain pointer, because the popup may be gone by the time the awaits
        // below finish; each use asks it again.
        Platform::Ref<TEquipmentInfoPanel> popup(Panel());
        struct Reactivate {
            Platform::Ref<TEquipmentInfoPanel>& popup;
            ~Reactivate() {
                if (TEquipmentInfoPanel* panel = popup.Get()) {
                    panel->GetGameObject().SetActive(true);
                }
            }
        };
        Core::WindowResult result = Core::WindowResult::Close;
        {
            // Its destructor shows the popup again whether the block ends normally, by co_return
            // or by an exception. The block closes before the result is examined, so the popup is
            // already active when a reset refreshes it.
            Reactivate reactivate{popup};
            if (TEquipmentInfoPanel* panel = popup.Get()) {
                panel->GetGameObject().SetActive(false);
            }
            try {
                auto* window = co_await AddressablePanelController->template LoadPanel<EquipmentUpgradeResetWindow>(
                    Platform::AssetReference(PanelsConfig->EquipmentUpgradeResetWindow.Key()), WindowsRoot.Get());
                // Reported after the load has succeeded, so a reset window that failed to load
                // leaves no open event behind.
                kind.windowOpenEvent(level);
                window->Setup(kind.word, EquipmentData->UpgradeProgress(), refund);
                result = co_await window->ShowAndWaitResult(true);
            } catch (const Platform::OperationCanceledException&) {
                // Cancellation is passed on so that it is not logged as a failure of the window.
                throw;
            } catch (...) {
                Platform::Log::Error("EquipmentUpgradePanelController: the reset window failed: " +
                                     Platform::Describe(std::current_exception()));
                co_return;
            }
        }
        // Anything but Ok leaves the progress and the funds as they were; the level reported is
        // the one from before the question.
        if (result != Core::WindowResult::Ok) {
            kind.windowCloseEvent(level);
            co_return;
        }
        if (!kind.reset(refund)) {
            kind.windowCloseEvent(level);
            co_return;
        }
        kind.resetEvent(level);
        // Runs after kind.reset, since it rereads the progress which that call has changed, and
        // before the final close event, which needs the reread value.
        OnSuccessReset();
        // Display only, as kind.reset has already credited the refund. Without the refill
        // controller, or with nothing to refund, the reset still counts and just the animation is
        // left out.
        if (RefillWindowController && !refund.empty()) {
            RefillWindowController::Refund amounts;
            for (const auto& [currency, amount] : refund) {
                amounts.emplace_back(currency, Platform::Decimal(amount));
            }
            // Started as a separate task and not awaited, so the close event below does not wait
            // for the refund to finish flying.
            _life.StartTask(RefillWindowController->ShowRefillWindow(std::move(amounts), kind.bag));
        }
        // Computed anew instead of reusing level: if the reset took progress from 2 back to -1,
        // the window was opened at level 3 and is closed at level 0.
        kind.windowCloseEvent(EquipmentData->UpgradeProgress() + 1);
    }

    // Fetches the list from the config on each call; position in it is the grade index that
    // progress refers to.
    Grades GetGrades() const { return EquipmentData->EquipmentConfig().GetUpgradeConfigs(); }

    Record EquipmentData;
    std::shared_ptr<Core::AddressablePanelData> EquipmentInfoPanel;
    std::shared_ptr<Core::AddressablePanelController> AddressablePanelController;
    std::shared_ptr<Core::SystemPanelsController> SystemPanelsController;
    // The member bears its type's name, so the type is written with App:: to keep the two apart;
    // the same goes for the similar fields below.
    std::shared_ptr<App::CurrencyServant> CurrencyServant;
    Platform::Subject<Record> SuccessBoughtSubject;
    Platform::Subject<Record> EquipmentInfoPanelCloseSubject;
    Platform::Subject<Record> EquipmentInfoResetSubject;
    std::shared_ptr<App::IconsConfig> IconsConfig;
    Platform::AssetLoader* Assets = nullptr;
    std::shared_ptr<App::PanelsConfig> PanelsConfig;
    std::shared_ptr<App::InGamePurchasingServant> InGamePurchasingServant;
    std::shared_ptr<App::RefillWindowController> RefillWindowController;
    Platform::Ref<Platform::Transform> WindowsRoot;
    std::shared_ptr<Scenes::AnalyticsController> AnalyticsController;

private:
    Platform::Task<> SetUp() {
        try {
            // The order matters: the rows, buttons and prices all need the loaded window, and
            // _isShowing is set last so that it never announces a half-built popup.
            co_await Load();
            TEquipmentInfoPanel* panel = Panel();
            if (panel == nullptr) {
                co_return;
            }
            panel->UpdatePanel(EquipmentData);
            panel->InstantiateParameters(GetParams());
            InstantiateGradeItems();
            SubscribeButtons();
            SetPrices();
            SetIcons();
            _isShowing = true;
        } catch (const Platform::OperationCanceledException&) {
            // A cancelled set-up is not a failure: it skips the log, the closing and the message
            // to the owner.
            throw;
        } catch (...) {
            // A half-built popup is closed with its background, and the owner told.
            Platform::Log::Error("EquipmentUpgradePanelController: the popup's set-up failed: " +
                                 Platform::Describe(std::current_exception()));
            // Clicks are cut off before the window starts to hide. The owner is told last, because
            // it may drop this controller in answer.
            _buttons.reset();
            CloseWindow();
            EquipmentInfoPanelCloseSubject.OnNext(EquipmentData);
        }
    }

    // Waits until no window of this kind is registered (one still hiding from an earlier opening),
    // then loads the window over its own dimming background.
    Platform::Task<> Load() {
        TEquipmentInfoPanel* existing = nullptr;
        // Polls once per frame; loading at once would run into the earlier window while it is
        // still registered.
        while (AddressablePanelController->TryGetPanel(existing)) {
            co_await Platform::NextFrame();
        }
        if (SystemPanelsController) {
            // Created before the window and under the same root, so the window can lie above it.
            // If the load then throws, the handler in SetUp releases it through CloseWindow.
            _background = SystemPanelsController->LoadPanelsBackground(EquipmentInfoPanel->Root.Get(), true);
        }
        TEquipmentInfoPanel* panel = co_await AddressablePanelController->template LoadPanel<TEquipmentInfoPanel>(
            EquipmentInfoPanel->AssetReference, EquipmentInfoPanel->Root.Get());
        _panel = Platform::Ref<TEquipmentInfoPanel>(panel);
        panel->GetTransform().SetAsLastSibling();
        panel->Show();
        WindowOpenEvent();
    }

    // The window hides on its own (and is unloaded then); its background goes with the handle.
    void CloseWindow() {
        if (TEquipmentInfoPanel* panel = Panel()) {
            // The hide task is tied to the panel and not to _life, because the owner may drop this
            // controller while the window is still hiding.
            Platform::StartTask(*panel, panel->HideAsync());
        }
        _background.Release();
    }

    void SubscribeButtons() {
        // Not tested for null: SetUp has just done so, and nothing is awaited between that test
        // and this call. Each button may be missing from a window and is then skipped.
        TEquipmentInfoPanel* panel = Panel();
        _buttons.emplace();
        if (EquipmentInfoBuyButton* buy = panel->BuyButton.Get(); buy != nullptr && buy->Button.Get() != nullptr) {
            buy->Button.Get()->OnClick().Subscribe(*_buttons, [this] { TryPurchaseEquipment(); });
        }
        if (Platform::Button* levelUp = panel->LevelUpButton.Get()) {
            levelUp->OnClick().Subscribe(*_buttons, [this] { TryPurchaseLevelUp(); });
        }
        if (Platform::Button* close = panel->CloseButton.Get()) {
            close->OnClick().Subscribe(*_buttons, [this] { OnCloseButtonClicked(); });
        }
        if (Platform::Button* reset = panel->ResetButton.Get()) {
            // The click is ignored while no grade is bought, so the reset question does not come
            // up with nothing to reset.
            reset->OnClick().Subscribe(*_buttons, [this] {
                if (EquipmentData->UpgradeProgress() >= 0) {
                    OnResetButtonClicked();
                }
            });
        }
    }

    std::vector<Types::BoughtStatusType> RawStatuses(const Grades& grades) const {
        std::vector<Types::BoughtStatusType> statuses;
        for (size_t i = 0; i < grades.size(); ++i) {
            statuses.push_back(GetUpgradeBoughtStatus(*grades[i], static_cast<int32_t>(i)));
        }
        return statuses;
    }

    void InstantiateGradeItems() {
        TEquipmentInfoPanel* panel = Panel();
        const Grades grades = GetGrades();
        // Uses the stricter first-build rules, while later refreshes go through RefreshStatuses.
        // All of its lists share the grade index, so shown[i] belongs to grades[i].
        const auto [shown, lastBought] = FirstBuildStatuses(RawStatuses(grades), GetUpgradeProgress(), IsEquipmentBought());
        _shownStatuses = shown;
        for (size_t i = 0; i < grades.size(); ++i) {
            _upgradeGradeItems.push_back(panel->InstantiateGrade(*grades[i], shown[i]));
        }
        if (panel->_root.Get() != nullptr) {
            // New rows get their places in a layout pass; forcing it now gives the scroll below
            // real positions to aim at.
            Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel->_root.Get());
        }
        panel->ScrollToItemTop(_upgradeGradeItems, lastBought);
    }

    void UpdateGradeItems() {
        // The rows belong to the window, so the stored row pointers are used only after this test.
        TEquipmentInfoPanel* panel = Panel();
        if (panel == nullptr) {
            return;
        }
        const Grades grades = GetGrades();
        const auto [shown, lastBought] = RefreshStatuses(RawStatuses(grades), IsEquipmentBought());
        _shownStatuses = shown;
        // Bounded by both lists: the grades are fetched again from the config, while the rows date
        // from the first build.
        for (size_t i = 0; i < grades.size() && i < _upgradeGradeItems.size(); ++i) {
            if (Upgrade::UpgradeGradeItem* row = _upgradeGradeItems[i]) {
                row->UpdateBoughtStatus(shown[i]);
            }
        }
        panel->ScrollToItemTop(_upgradeGradeItems, lastBought);
    }

    void SetPrices() {
        TEquipmentInfoPanel* panel = Panel();
        if (panel == nullptr) {
            return;
        }
        const int32_t progress = EquipmentData->UpgradeProgress();
        const Grades grades = GetGrades();
        // Same bound as in TryPurchaseLevelUp, but on the record's progress. Once it holds,
        // progress + 1 is a valid index and fits the narrower type used below.
        if (static_cast<size_t>(int64_t{progress} + 1) >= grades.size()) {
            panel->RemovePrices();
            return;
        }
        std::vector<InGamePurchasingServant::FundsValue> funds =
            InGamePurchasingServant->IsEnoughFunds(*grades[static_cast<size_t>(progress + 1)]);
        const EquipmentStatusType status = EquipmentData->EquipmentStatusType();
        // For an item that still has to be bought, the next grade's price is replaced by the price
        // of the item itself, since that is what its buy button charges.
        if (status == EquipmentStatusType::AvailableForPurchase || status == EquipmentStatusType::NotAvailable) {
            funds = InGamePurchasingServant->IsEnoughFundsValues(EquipmentData->EquipmentConfig().GetInGamePrices());
        }
        std::vector<EquipmentUpgradeWindowLayout::PriceInfo> entries;
        for (const auto& [currency, balance, price, enough] : funds) {
            // A balance of 150 against a price of 200 reads "150/200"; whether it suffices travels
            // separately in the enough flag.
            entries.emplace_back(IconsConfig->GetCurrenciesIconConfig(currency).BaseIcon.Resolve(Assets),
                                 Platform::Format("{0}/{1}", balance, price), enough);
        }
        panel->InstantiatePrices(entries);
    }

    bool _isShowing = false;
    Platform::Ref<TEquipmentInfoPanel> _panel;
    Core::PanelsBackgroundHandle _background;
    // Filled once by the first build in grade order, so the row index equals the grade index. The
    // pointers do not own the rows.
    std::vector<Upgrade::UpgradeGradeItem*> _upgradeGradeItems;
    std::vector<Types::BoughtStatusType> _shownStatuses;
    // The button subscriptions of the open popup; ended by Dispose.
    std::optional<Platform::Lifetime> _buttons;
    // Declared last and therefore destroyed first, while the panel, background and service fields
    // above still exist.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Equipment
