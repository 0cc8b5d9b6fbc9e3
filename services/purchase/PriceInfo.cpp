#include "services/purchase/PriceInfo.h"

#include "platform/render/FontLibrary.h"
#include "platform/sdk/Culture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace Veltrane::Core::Application::Servants::Purchase {

std::string PriceInfo::ToString(Platform::Culture& culture, const Platform::Text* label, Platform::Decimal multiplier) const {
    if (_isoCurrencyCode.empty()) {
        return _defaultLabel;
    }
    const Platform::CurrencyFormat* format = culture.CurrencyFor(_isoCurrencyCode);
    if (format == nullptr) {
        return _defaultLabel;
    }
    const Platform::Decimal value = _price * multiplier;
    std::string text = format->Format(value);
    if (label != nullptr && label->UpperCase()) {
        text = Platform::Culture::ToUpper(text, format->locale);
    }
    // Labels draw with the run's fonts; with none (headless tools) the check is skipped.
    Platform::UiSystem* ui = Platform::UiSystem::TryCurrent();
    if (ui == nullptr || ui->Fonts().HasGlyphs(text)) {
        return text;
    }
    return Platform::Decimal::Round(value, 2).ToString() + " " + _isoCurrencyCode;
}

} // namespace Veltrane::Core::Application::Servants::Purchase
