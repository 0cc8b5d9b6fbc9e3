/*
 * Builds the game's data layer in a container without any scene, so that tests can start the
 * game's data repeatedly on one folder. GameStart binds the sections and servants, runs the
 * context, resolves what the tests look at and then starts the loads. Run must come first, as the
 * pointers are empty until then. It does not wait for the loads, so Loaded has to be asked before
 * the values are relied on.
 */
#pragma once

#include "tests/core/data/DataTestSupport.h"

#include "core/data/AppData.h"
#include "core/data/DataServant.h"
#include "core/data/DataSettings.h"
#include "core/data/UserDataServant.h"
#include "core/startup/CoreExtension.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/TutorialData.h"
#include "platform/di/Context.h"

#include <memory>
#include <vector>

namespace GameDataTest {

// One start of the game's data as the start scene makes it: the game installer binds its five
// sections, the core installer its settings, the two data servants and AppData; the container
// makes them all, and every servant loads in dependency order.
struct GameStart {
    // Declared first and so destroyed last: the servants, tasks and sections below are let go
    // before the container that made them.
    Platform::Context context;
    std::vector<std::shared_ptr<Veltrane::Core::Servant>> servants;
    // Keeps the task of each load for as long as the start lives.
    std::vector<Platform::Task<>> loads;

    std::shared_ptr<Veltrane::Core::AppData> app;
    std::shared_ptr<Veltrane::App::CurrenciesData> currencies;
    std::shared_ptr<Veltrane::App::TutorialData> tutorial;
    std::shared_ptr<Veltrane::App::PlayerData> player;
    std::shared_ptr<Veltrane::App::LevelProgressData> progress;
    std::shared_ptr<Veltrane::App::GameData> game;
    std::shared_ptr<Veltrane::Core::DataServant> data;

    void Run(std::shared_ptr<Veltrane::Core::DataSettings> settings) {
        using Veltrane::Core::CoreExtension;
        auto& container = context.GetContainer();
        CoreExtension::BindDataSection<Veltrane::App::CurrenciesData>(container);
        CoreExtension::BindDataSection<Veltrane::App::TutorialData>(container);
        CoreExtension::BindDataSection<Veltrane::App::PlayerData>(container);
        CoreExtension::BindDataSection<Veltrane::App::LevelProgressData>(container);
        CoreExtension::BindDataSection<Veltrane::App::GameData>(container);
        container.Bind<Veltrane::Core::DataSettings>().FromInstance(std::move(settings));
        CoreExtension::BindServant<Veltrane::Core::UserDataServant>(container);
        CoreExtension::BindServant<Veltrane::Core::DataServant>(container);
        CoreExtension::BindDataSection<Veltrane::Core::AppData>(container);
        // Bindings go before this call and Resolve after it. A new section needs a line on both
        // sides.
        context.Run();

        app = container.Resolve<Veltrane::Core::AppData>();
        currencies = container.Resolve<Veltrane::App::CurrenciesData>();
        tutorial = container.Resolve<Veltrane::App::TutorialData>();
        player = container.Resolve<Veltrane::App::PlayerData>();
        progress = container.Resolve<Veltrane::App::LevelProgressData>();
        game = container.Resolve<Veltrane::App::GameData>();
        data = container.Resolve<Veltrane::Core::DataServant>();

        servants = container.ResolveAll<Veltrane::Core::Servant>();
        // Two separate passes: every servant knows its dependencies before the first Load begins,
        // whatever order the container lists them in.
        for (auto& servant : servants) {
            servant->CollectDependencies(servants);
        }
        for (auto& servant : servants) {
            loads.push_back(servant->Load());
        }
    }

    bool Loaded() const {
        for (const auto& servant : servants) {
            if (!servant->IsLoaded()) {
                return false;
            }
        }
        // An empty list counts as not loaded. Otherwise a start that was never run would pass for
        // a finished one.
        return !servants.empty();
    }
};

// Listed alphabetically, because the tests compare it as a whole with the names found in the
// folder. A missing, extra or misplaced name fails.
inline const std::vector<std::string>& SectionFiles() {
    static const std::vector<std::string> names = {"AppData.json",           "CurrenciesData.json", "GameData.json",
                                                   "LevelProgressData.json", "PlayerData.json",     "TutorialData.json"};
    return names;
}

} // namespace GameDataTest
