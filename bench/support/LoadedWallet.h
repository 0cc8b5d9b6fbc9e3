/*
 * Builds the data layer and a currency servant on top of it in one constructor, so that a
 * benchmark gets a ready wallet from a single declaration. The data servant loads its modules
 * first, then the wallet is constructed over two of them and hand-run frames carry its load to the
 * end. The process aborts if the folder cannot be made or the wallet is still not loaded after
 * those frames.
 */
#pragma once

// A wallet loaded over an encrypted data folder of its own (removed at the end), for benchmarks
// of what a wallet event costs.

#include "core/data/AppData.h"
#include "core/data/DataServant.h"
#include "core/data/DataSettings.h"
#include "economy/CurrencyServant.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "platform/async/Scheduler.h"
#include "platform/base/LogService.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace Bench {

namespace fs = std::filesystem;
using namespace Veltrane;

struct LoadedWallet {
    Platform::LogService log;
    Platform::LogService::Scope logScope{log};
    Platform::Scheduler scheduler;
    Platform::Scheduler::Scope scope{scheduler};
    fs::path root;
    std::shared_ptr<Core::AppData> app = std::make_shared<Core::AppData>();
    std::shared_ptr<App::CurrenciesData> currencies = std::make_shared<App::CurrenciesData>();
    std::shared_ptr<App::PlayerData> player = std::make_shared<App::PlayerData>();
    std::shared_ptr<Core::DataServant> data;
    std::shared_ptr<App::CurrencyServant> wallet = std::make_shared<App::CurrencyServant>();
    Platform::Task<> dataLoad;
    Platform::Task<> walletLoad;

    LoadedWallet() {
        std::string pattern = (fs::temp_directory_path() / "mossgate-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why the string is mutable and why
        // it holds the real folder name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        auto settings = std::make_shared<Core::DataSettings>();
        settings->dataDirectory = root / "datas";
        settings->encryptContent = true;
        settings->json.write.indented = false;
        data = std::make_shared<Core::DataServant>(std::vector<std::shared_ptr<Core::DataModule>>{currencies, player, app}, app, settings,
                                                   Platform::IClock::Current(), nullptr);
        std::vector<Core::Servant*> servants{data.get()};
        data->CollectDependencies(servants);
        // The order matters: the modules are loaded before the wallet that is built on them starts
        // its own load.
        dataLoad = data->Load();
        data->LoadUserModules();
        wallet->Construct(currencies, player);
        walletLoad = wallet->Load();
        // At most three frames, and none if the load finished at once. The phases are run by hand
        // because no frame loop exists here.
        for (int i = 0; i < 3 && !wallet->IsLoaded(); ++i) {
            scheduler.BeginFrame(1.0 / 60);
            scheduler.RunUpdate();
            scheduler.RunContinuations();
            scheduler.RunEndOfFrame();
        }
        if (!wallet->IsLoaded()) std::abort();
    }
    ~LoadedWallet() {
        std::error_code ec;
        // This overload reports failure through the error code; an exception leaving a destructor
        // would end the process.
        fs::remove_all(root, ec);
    }
};

} // namespace Bench
