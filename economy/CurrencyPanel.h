#pragma once

#include "core/flyin/RefilingServant.h"
#include "core/panels/Panel.h"
#include "economy/CurrencyServant.h"
#include "economy/RefillingAttractor.h"
#include "economy/shop/ShopWindowController.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <memory>
#include <optional>

namespace Veltrane::App {

// One currency counter of a bar. It follows its balance, except while a fly-in counts on its
// target (the fly-in's count is shown then, and the balance after it).
class CurrencyPanel : public Core::Panel {
    MG_CLASS(CurrencyPanel, "Veltrane.App");

    // Authored.
    Platform::Ref<RefillingAttractor> _refillingAttractor;
    CurrenciesType _currenciesType = CurrenciesType::None;
    Platform::Ref<Platform::Text> _countText;
    Platform::Ref<Platform::Button> _addButton;

    void Construct(std::shared_ptr<Core::RefilingServant> refilingServant,
                   std::optional<std::shared_ptr<ShopWindowController>> shopWindowController,
                   std::shared_ptr<CurrencyServant> currencyServant);

    CurrenciesType Currency() const noexcept { return _currenciesType; }
    Platform::Text* CountText() const { return _countText.Get(); }
    bool IsActive() const { return GetGameObject().ActiveInHierarchy(); }
    const Platform::Subject<Platform::Unit>& ClickObservable() const noexcept { return _click; }

    // Once: shows the balance, registers the fly-in target and follows the balance.
    void Initialize() override;
    void SetAddButtonState(bool state);
    // The balance, whole (truncated).
    void UpdateResourceCounter(Platform::Decimal value);
    // A tap on the counter.
    void Tap();

protected:
    // With its add button shown, opens the shop and shows the balance again after it.
    virtual void Click();

    std::shared_ptr<Core::RefilingServant> _refilingServant;
    std::shared_ptr<ShopWindowController> _shopWindowController;
    std::shared_ptr<CurrencyServant> _currencyServant;

private:
    Platform::Task<> OpenShop();

    Platform::Subject<Platform::Unit> _click;
    bool _addButtonState = false;
    bool _initialized = false;
};

} // namespace Veltrane::App
