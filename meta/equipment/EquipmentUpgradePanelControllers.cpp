/*
 * Fills in the item-specific steps of the upgrade popup, once for guns and once for character
 * skins. Each override turns a call from the shared flow into the matching call on the purchasing,
 * currency or analytics service, keyed by the type held in the record. Analytics is optional and
 * tested before use, so purchases and resets work without it. The two halves follow the same
 * rules, so a rule changed in one normally has to be changed in the other.
 */
#include "meta/equipment/EquipmentUpgradePanelControllers.h"

namespace Veltrane::App::Equipment {

namespace {

// A template because it takes the icon configs of guns and skins alike; it needs just the four
// fields named here. The base icon is resolved through the loader at the time of the call.
template <class TIcon>
EquipmentUpgradeWindowLayout::IconValues IconValuesOf(const TIcon& icon, Platform::AssetLoader* assets) {
    return {icon.BaseIcon.Resolve(assets), icon.BgColor, icon.GlowColor, icon.GradientColor};
}

} // namespace

// --- guns

Types::BoughtStatusType GunsEquipmentUpgradePanelController::GetUpgradeBoughtStatus(const UpgradeEquipmentConfig& config,
                                                                                    int32_t index) const {
    // Judges this one grade only; limiting the list to a single Ready grade is left to the base
    // class.
    return InGamePurchasingServant->GetUpgradeGunsItemBoughtStatus(Key(), config, index);
}

int32_t GunsEquipmentUpgradePanelController::GetUpgradeProgress() const {
    // Reads the player data directly, so a grade just bought counts here even before the record
    // has reread its own progress.
    return InGamePurchasingServant::ProgressOf(_playerData->GunsProgress, Key());
}

// The whole grade list is passed on, not the chosen grade. TryPurchaseLevelUp has already made
// sure that a next grade exists.
bool GunsEquipmentUpgradePanelController::TryPurchaseUpgrade() { return InGamePurchasingServant->TryBuyUpgradeGun(Key(), GetGrades()); }

bool GunsEquipmentUpgradePanelController::IsEquipmentBought() const {
    return CurrencyServant->GetEquipmentStatusType(Key(), EquipmentData->EquipmentConfig().GetInGamePrices()) !=
           EquipmentStatusType::NotAvailable;
}

int32_t GunsEquipmentUpgradePanelController::Level() const {
    // Keeps "not owned" apart from "owned without upgrades": -1 for a gun that is not bought, 0
    // for a bought one with progress -1, and 3 at progress 2.
    return CurrencyServant->IsGunBought(Key()) ? EquipmentData->UpgradeProgress() + 1 : -1;
}

void GunsEquipmentUpgradePanelController::WindowOpenEvent() {
    if (AnalyticsController) {
        AnalyticsController->GunWindowOpenEvent(Key(), Level());
    }
}

void GunsEquipmentUpgradePanelController::WindowCloseEvent() {
    if (AnalyticsController) {
        AnalyticsController->GunWindowCloseEvent(Key(), Level());
    }
}

void GunsEquipmentUpgradePanelController::UpgradeBoughtEvent() {
    // OnSuccessPurchase also runs after the gun itself was bought. Progress is then still -1 and
    // no upgrade is reported; after the first grade, progress 0 is reported as level 1.
    if (AnalyticsController && EquipmentData->UpgradeProgress() != -1) {
        AnalyticsController->GunUpgradeBoughtEvent(Key(), EquipmentData->UpgradeProgress() + 1);
    }
}

void GunsEquipmentUpgradePanelController::BoughtEvent() {
    if (AnalyticsController) {
        AnalyticsController->GunBoughtEvent(Key());
    }
}

void GunsEquipmentUpgradePanelController::ApplyPurchase() {
    // Ownership is recorded before the event goes out, so the purchase is already in place when
    // analytics hears of it.
    CurrencyServant->AddBoughtGun(Key());
    BoughtEvent();
}

void GunsEquipmentUpgradePanelController::SetIcons() {
    // Does nothing if the window has gone; the shared set-up calls this once, after the prices.
    if (GunsEquipmentUpgradeWindow* panel = Panel()) {
        panel->SetIconConfig(IconValuesOf(EquipmentData->IconConfig(), Assets));
    }
}

EquipmentController::ParamsStrings GunsEquipmentUpgradePanelController::GetParams() const {
    return _equipmentController->GetGunParamsStrings(Key());
}

void GunsEquipmentUpgradePanelController::OnResetButtonClicked() {
    // The key and the service pointers are copied so that the callbacks hold their own references
    // and do not reach through this controller when they run after the awaits.
    const GunsType key = Key();
    auto analytics = AnalyticsController;
    auto purchasing = InGamePurchasingServant;
    // Designated initializers must follow the order in which ResetKind declares its fields. The
    // callbacks receive the level from the flow, which is progress + 1, and do not use Level().
    StartResetFlow(
        {.word = "gun",
         .windowOpenEvent =
             [analytics, key](int32_t level) {
                 if (analytics) analytics->GunResetWindowOpenEvent(key, level);
             },
         .windowCloseEvent =
             [analytics, key](int32_t level) {
                 if (analytics) analytics->GunResetWindowCloseEvent(key, level);
             },
         .resetEvent =
             [analytics, key](int32_t level) {
                 if (analytics) analytics->GunResetEvent(key, level);
             },
         .reset = [purchasing, key](const InGamePurchasingServant::Totals& refund) { return purchasing->ResetUpgradeGun(key, refund); },
         .bag = _mainScreenTopHudPanelController.get()});
}

// --- character skins

Types::BoughtStatusType CharacterSkinUpgradePanelController::GetUpgradeBoughtStatus(const UpgradeEquipmentConfig& config,
                                                                                    int32_t index) const {
    // The skin half starts from the same split: one grade is judged here, and the rules across
    // grades are applied by the base.
    return InGamePurchasingServant->GetUpgradeCharacterItemBoughtStatus(Key(), config, index);
}

int32_t CharacterSkinUpgradePanelController::GetUpgradeProgress() const {
    // Skins keep their progress in a map of their own in the player data, separate from the guns.
    return InGamePurchasingServant::ProgressOf(_playerData->CharacterSkinEquipmentProgress, Key());
}

bool CharacterSkinUpgradePanelController::TryPurchaseUpgrade() {
    // A false result reaches the player as the toast raised in TryPurchaseLevelUp, so nothing is
    // shown from here.
    return InGamePurchasingServant->TryBuyUpgradeCharacterSkin(Key(), GetGrades());
}

bool CharacterSkinUpgradePanelController::IsEquipmentBought() const {
    return CurrencyServant->GetEquipmentStatusType(Key(), EquipmentData->EquipmentConfig().GetInGamePrices()) !=
           EquipmentStatusType::NotAvailable;
}

int32_t CharacterSkinUpgradePanelController::Level() const {
    // Same scale as for guns: -1 when the skin is not bought, otherwise progress + 1, so the first
    // grade gives level 1.
    return CurrencyServant->IsCharacterBought(Key()) ? EquipmentData->UpgradeProgress() + 1 : -1;
}

void CharacterSkinUpgradePanelController::WindowOpenEvent() {
    if (AnalyticsController) {
        AnalyticsController->CharacterWindowOpenEvent(Key(), Level());
    }
}

void CharacterSkinUpgradePanelController::WindowCloseEvent() {
    if (AnalyticsController) {
        AnalyticsController->CharacterWindowCloseEvent(Key(), Level());
    }
}

void CharacterSkinUpgradePanelController::UpgradeBoughtEvent() {
    // Relies on the record having reread its progress first, as OnSuccessPurchase does; buying the
    // skin itself leaves -1 and sends nothing.
    if (AnalyticsController && EquipmentData->UpgradeProgress() != -1) {
        AnalyticsController->CharacterUpgradeBoughtEvent(Key(), EquipmentData->UpgradeProgress() + 1);
    }
}

void CharacterSkinUpgradePanelController::BoughtEvent() {
    if (AnalyticsController) {
        AnalyticsController->CharacterBoughtEvent(Key());
    }
}

void CharacterSkinUpgradePanelController::ApplyPurchase() {
    // Called back from TryBuy during TryPurchaseEquipment, before SuccessBought is raised, so the
    // owner's handler finds the skin already recorded.
    CurrencyServant->AddBoughtCharacter(Key());
    BoughtEvent();
}

void CharacterSkinUpgradePanelController::SetIcons() {
    if (CharacterSkinUpgradeWindow* panel = Panel()) {
        panel->SetIconConfig(IconValuesOf(EquipmentData->IconConfig(), Assets));
    }
}

EquipmentController::ParamsStrings CharacterSkinUpgradePanelController::GetParams() const {
    return _equipmentController->GetCharacterSkinParamsStrings(Key());
}

void CharacterSkinUpgradePanelController::OnResetButtonClicked() {
    // Taken once at the click, so the question, the reset and its events all concern the same
    // skin.
    const CharacterType key = Key();
    auto analytics = AnalyticsController;
    auto purchasing = InGamePurchasingServant;
    // The word goes into the reset window's text. The bag is a plain pointer kept alive by this
    // controller's field, and it is null when no top bar was supplied.
    StartResetFlow({.word = "skin",
                    .windowOpenEvent =
                        [analytics, key](int32_t level) {
                            if (analytics) analytics->CharacterResetWindowOpenEvent(key, level);
                        },
                    .windowCloseEvent =
                        [analytics, key](int32_t level) {
                            if (analytics) analytics->CharacterResetWindowCloseEvent(key, level);
                        },
                    .resetEvent =
                        [analytics, key](int32_t level) {
                            if (analytics) analytics->CharacterResetEvent(key, level);
                        },
                    .reset = [purchasing, key](
                                 const InGamePurchasingServant::Totals& refund) { return purchasing->ResetUpgradeCharacter(key, refund); },
                    .bag = _mainScreenTopHudPanelController.get()});
}

} // namespace Veltrane::App::Equipment
