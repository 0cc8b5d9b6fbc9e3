#include "economy/shop/ShopWindowController.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/CurrencyServant.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/base/EnumInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Veltrane::App {

void ShopWindow::Construct(std::shared_ptr<CurrencyServant> currencyServant) { _currencyServant = std::move(currencyServant); }

void ShopWindow::Initialize() {
    Window::Initialize();
    if (_balances != nullptr && _currencyServant) {
        std::string text;
        for (CurrenciesType kind : {CurrenciesType::Coins, CurrenciesType::Diamonds}) {
            text += std::string(Platform::Enums::TextOf(kind).value_or("?")) + ": " +
                    _currencyServant->GetCurrencyValue(kind).Value().ToString() + "\n";
        }
        _balances->SetText(text);
    }
    if (_closeButton != nullptr) {
        _closeButton->OnClick().Subscribe(*this, [this] { StartTask(SetResult(Result::Close)); });
    }
}

void ShopWindow::RegisterTemplate(Platform::PrefabRegistry& prefabs) {
    if (prefabs.IsRegistered(TemplateKey)) {
        return;
    }
    prefabs.Register(std::string(TemplateKey), [](Platform::GameObject& root) {
        root.SetName("ShopWindow");
        root.AddComponent<Platform::RectTransform>().Stretch();
        auto& window = root.AddComponent<ShopWindow>();
        Core::UiKit::MakeDim(root);
        auto& frame = Core::UiKit::MakeWindowFrame(root, {880.0f, 800.0f});
        Core::UiKit::MakeTitle(frame, "Shop");
        window._balances = &Core::UiKit::MakeBodyText(frame, "", 40.0f, 300.0f);
        window._closeButton = &Core::UiKit::MakeCloseButton(frame);
        Core::UiKit::AddFade(window);
    });
}

void ShopWindowController::Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                                     Platform::Id<"ShopWindow", std::shared_ptr<Core::AddressablePanelData>> shopWindowData) {
    _addressablePanelController = std::move(addressablePanelController);
    _shopWindowData = std::move(shopWindowData.value);
}

Platform::Task<> ShopWindowController::ShowShop(std::string source) {
    _lastSource = source;
    auto* window = co_await _addressablePanelController->LoadPanel<ShopWindow>(_shopWindowData->AssetReference, _shopWindowData->Root.Get());
    if (window != nullptr) {
        co_await window->ShowAndWaitResult(true);
    }
    _shopHide.OnNext(Platform::Unit{});
}

} // namespace Veltrane::App
