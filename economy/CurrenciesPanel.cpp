#include "economy/CurrenciesPanel.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

namespace Veltrane::App {

void CurrenciesPanel::Initialize() {
    Panel::Initialize();
    if (!_currencyServant) {
        return;
    }
    for (auto& [type, counter] : _counters) {
        try {
            _currencyServant->GetCurrencyValue(type).Subscribe(*this, [text = counter](const Platform::Decimal& value) {
                if (text) {
                    text->SetText(value.ToString());
                }
            });
        } catch (const Platform::ArgumentException& e) {
            // A wallet without the kind shows nothing for it.
            Platform::Log::Warning(e.what());
        }
    }
}

} // namespace Veltrane::App
