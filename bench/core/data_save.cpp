// Save of saved sections, as the game does it in the middle of a frame: serialise, encipher,
// write a temporary file, fsync, rename. Goal: under 2 ms each in a Release build.

#include "core/data/AppData.h"
#include "core/data/CryptoUtils.h"
#include "core/data/DataServant.h"
#include "core/data/DataSettings.h"
#include "platform/async/Scheduler.h"
#include "platform/base/LogService.h"
#include "platform/json/Json.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Veltrane::Core;

// The member list in the macro is what goes into the JSON, so a field left out of it would not add
// to the size measured.
struct Entry {
    std::string Id;
    int Level = 0;
    double Progress = 0;
    std::vector<int> Path;
    MG_JSON_MEMBERS(Entry, Id, Level, Progress, Path)
};

// A section of about 50 KB of JSON.
class LargeSection final : public DataModule {
public:
    MG_DATA_MODULE(LargeSection, "Bench");
    std::vector<Entry> Entries;
    MG_JSON_MEMBERS_WITH_BASE(LargeSection, DataModule, Entries)
};

// Owns a temporary folder of its own for each instance, and removes it with everything in it at
// the end.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "mossgate-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the mutable buffer,
        // and the root is taken from the pattern only afterwards. Without a folder nothing can be
        // measured, hence the abort.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
    }
    ~DataFolder() {
        // The overload with an error code doesn't throw on a failed removal, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

// The order of the members matters: the log and scheduler scopes are in place before the service
// is made, and the service, declared last, is destroyed before the folder is deleted.
struct Services {
    Platform::LogService log; // no sinks: the servants' state lines are not part of the measure
    Platform::LogService::Scope logScope{log};
    Platform::Scheduler scheduler;
    Platform::Scheduler::Scope scope{scheduler};
    DataFolder folder;
    std::shared_ptr<AppData> app = std::make_shared<AppData>();
    std::shared_ptr<LargeSection> large = std::make_shared<LargeSection>();
    std::shared_ptr<DataServant> data;

    Services() {
        for (int i = 0; i < 1000; ++i) {
            app->BoughtProducts.push_back("com.mossgate.product_" + std::to_string(i));
        }
        // Entry 20, for example, has level 3 (20 % 17), progress 2.5 and path 20 to 23. Steps of
        // 0.125 are exact in binary, so the numbers stay short as text.
        for (int i = 0; i < 720; ++i) {
            large->Entries.push_back(Entry{"entry_" + std::to_string(i), i % 17, i * 0.125, {i, i + 1, i + 2, i + 3}});
        }
        auto settings = std::make_shared<DataSettings>();
        settings->dataDirectory = folder.root / "datas";
        // Encryption is on so that Save includes the cipher, and indentation is off because its
        // blanks would be enciphered and written as well.
        settings->encryptContent = true;
        settings->json.write.indented = false;
        data = std::make_shared<DataServant>(std::vector<std::shared_ptr<DataModule>>{large, app}, app, settings,
                                             Platform::IClock::Current(), nullptr);
        // The service is the only servant, so it collects its dependencies from a list of itself.
        // This comes before the load; the folder is new and holds no earlier save.
        std::vector<Servant*> servants{data.get()};
        data->CollectDependencies(servants);
        auto load = data->Load();
        data->LoadUserModules();
    }
};

void SaveSection(benchmark::State& state, DataModule& section) {
    // The size of the plain JSON, taken once outside the timing; it is not the size of the
    // enciphered file.
    const size_t bytes = Platform::Json::ToText(section).size();
    for (auto _ : state) {
        section.Save();
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

void BM_SaveAppDataWith1000BoughtProducts(benchmark::State& state) {
    Services services;
    SaveSection(state, *services.app);
}
BENCHMARK(BM_SaveAppDataWith1000BoughtProducts)->Unit(benchmark::kMicrosecond);

void BM_Save50KbSection(benchmark::State& state) {
    Services services;
    SaveSection(state, *services.large);
}
BENCHMARK(BM_Save50KbSection)->Unit(benchmark::kMicrosecond);

// The same without the file: serialisation and cipher only.
void BM_SerializeAndEncipher50KbSection(benchmark::State& state) {
    Services services;
    // Fetched once before the loop, so getting the key is not part of the time.
    const auto key = CryptoUtils::GetDefaultKey();
    for (auto _ : state) {
        // The cast serialises through the base type, as SaveSection does with its DataModule
        // reference, so the two benchmarks can be compared.
        std::string text = Platform::Json::ToText(static_cast<const DataModule&>(*services.large));
        benchmark::DoNotOptimize(CryptoUtils::Encrypt(text, key));
    }
}
BENCHMARK(BM_SerializeAndEncipher50KbSection)->Unit(benchmark::kMicrosecond);

} // namespace
