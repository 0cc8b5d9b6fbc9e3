#pragma once

#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace Veltrane::App {

// Sells energy: one point for a rewarded ad, ten for diamonds.
class GetEnergyWindow final : public Core::Window, public Core::IPrimaryAction {
    MG_CLASS(GetEnergyWindow, "Veltrane.App");

    // Authored.
    Platform::Ref<Platform::Button> AdButton;
    Platform::Ref<Platform::Text> CountPerAdText;
    Platform::Ref<Platform::Button> PurchaseButton;
    Platform::Ref<Platform::Text> CountPerPurchaseText;
    Platform::Ref<Platform::Button> CloseButton;

    // "x{0}" of each count; the currency is the window's own picture.
    void Initialize(CurrenciesType purchasedCurrenciesType, int32_t countPerCurrency, int32_t countPerAd);
    using Core::Window::Initialize;
    // Closes it (hidden, and unloaded by its registry).
    Platform::Task<> Close() { return SetResult(Result::Close); }

    // Out of energy, a player who plays on watches the ad (diamonds are for buying things).
    Platform::Button* PrimaryAction() override { return AdButton.Get(); }
};

} // namespace Veltrane::App
