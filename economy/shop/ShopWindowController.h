#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "core/startup/AddressablePanelData.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/di/Id.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"

#include <memory>
#include <string>

namespace Platform {
class Button;
class PrefabRegistry;
class Text;
} // namespace Platform

namespace Veltrane::App {

class CurrencyServant;

// The shop as far as it goes yet: the balances and a close button.
class ShopWindow final : public Core::Window, public Core::IPrimaryAction {
    MG_CLASS(ShopWindow, "Veltrane.App");

    void Construct(std::shared_ptr<CurrencyServant> currencyServant);
    void Initialize() override;

    // Authored.
    Platform::Text* _balances = nullptr;
    Platform::Button* _closeButton = nullptr;

    // A player on a level's way closes the shop (nothing here is needed to play on).
    Platform::Button* PrimaryAction() override { return _closeButton; }

    static constexpr std::string_view TemplateKey = "UI/ShopWindow";
    // Its look, unless the registry has one.
    static void RegisterTemplate(Platform::PrefabRegistry& prefabs);

private:
    std::shared_ptr<CurrencyServant> _currencyServant;
};

// Opens the shop from a screen that lacks something and waits until the player closes it.
class ShopWindowController final {
public:
    MG_TYPE_NAME(ShopWindowController, "Veltrane.App");

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"ShopWindow", std::shared_ptr<Core::AddressablePanelData>> shopWindowData);

    Platform::Task<> ShowShop(std::string source);
    // Publishes each time the shop has closed.
    Platform::Observable<Platform::Unit> ShopHide() const { return _shopHide.AsObservable(); }
    // The source of the last opening.
    const std::string& LastSource() const noexcept { return _lastSource; }

private:
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _shopWindowData;
    std::string _lastSource;
    Platform::Subject<Platform::Unit> _shopHide;
};

} // namespace Veltrane::App
