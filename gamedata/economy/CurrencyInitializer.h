#pragma once

namespace Veltrane::App {

class CurrenciesData;
class ResourcesConfig;

// Fills a fresh wallet: one entry per currency kind at its configured start amount.
struct CurrencyInitializer {
    static void Create(CurrenciesData& currenciesData, const ResourcesConfig& resourcesConfig);
};

} // namespace Veltrane::App
