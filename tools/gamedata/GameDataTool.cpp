/*
 * Runs the `gamedata` commands: the first word picks the command, and the rest is read into one
 * set of options before any work starts. `configs`, `xp` and `levels --steps` are carried out
 * here, while `import`, `levels --verify` and `balance` are handed to their own functions with a
 * content folder. Results go to `out` and usage or failure messages to `err`, and each command's
 * return value becomes the exit code. `configs` and `xp` install a log sink on `out` before
 * calling the game's code, so its log lines appear among the results. `levels --steps` is the one
 * command here that writes a file: it loads its saved state, plays the steps and replaces the file
 * at the end.
 */
#include "tools/gamedata/GameDataTool.h"

#include "tools/ToolHelp.h"

#include "game/StartScene.h"
#include "gamedata/configs/ConfigAssetKeys.h"
#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/experience/InGameExperienceConfig.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "gamedata/levels/LevelsReport.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/base/Numbers.h"
#include "platform/base/Random.h"
#include "platform/io/Files.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"
#include "tools/gamedata/ContentChecks.h"
#include "tools/gamedata/SheetImport.h"

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace Mossgate::Tools {

namespace {

using namespace Veltrane::App;
namespace fs = std::filesystem;

// Printed to `out` with exit code 0 when help is asked for, and to `err` with exit code 2 on
// misuse, so a new command or option has to be added here as well as to its handler.
constexpr const char* Usage = "usage: gamedata configs [--content DIR] [--unit KIND:SKIN] [--icon CURRENCY] [--check-keys]\n"
                              "       gamedata import [--content DIR] [--check]\n"
                              "       gamedata xp --base B[,B...] --pct P[,...] --max M[,...] --buffer F[,...] --total T\n"
                              "       gamedata levels --data DIR [--resources DIR] [--seed N] --steps \"c f ...\"\n"
                              "       gamedata levels --verify [--content DIR]\n"
                              "       gamedata balance [--content DIR]\n"
                              "examples:\n"
                              "  gamedata configs --unit HelmetMan:SkinType9       what the units config answers for that unit\n"
                              "  gamedata import --check                           fails when a generated config is stale\n"
                              "  gamedata xp --base 10 --pct 0.1 --max 5 --buffer 1.86 --total 330\n"
                              "                                                    the curve of one record (lists: one entry each)\n"
                              "  gamedata levels --data DATA --steps \"c c f c\"      completes, completes, fails, completes\n"
                              "  gamedata levels --verify                          checks both level packs and their configs\n"
                              "  gamedata balance                                  the balance estimate of every group\n";

// Log lines of the lookups go to the tool's output, as they are.
class StreamLogSink final : public Platform::ILogSink {
public:
    // Keeps a reference, so the stream must outlive the log service that holds this sink. In
    // RunConfigs and RunXp the stream is the caller's and the service is a local, which guarantees
    // it.
    explicit StreamLogSink(std::ostream& out) : _out(out) {}
    // The level is dropped: a warning and an info line look the same in the output.
    void Write(Platform::LogLevel, std::string_view text) override { _out << text << "\n"; }

private:
    std::ostream& _out;
};

// --name value pairs and lone flags.
struct Options {
    // Keyed by the name without its dashes: `--unit A:B` is stored as values["unit"] = "A:B".
    // Commands look up the names they use, so a misspelt name is stored and then ignored.
    std::map<std::string, std::string> values;
    bool checkKeys = false;
    bool check = false;
    bool verify = false;
};

// Turns the words after the command into Options, or prints the offending word with the usage and
// returns nothing. Repeating a named option keeps the last value.
std::optional<Options> ReadOptions(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    // Starts at 1 because args[0] is the command, which GameDataMain handles itself.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--check-keys") {
            options.checkKeys = true;
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--verify") {
            // The lone flags are matched before the general `--name value` case below; a flag
            // missing from these branches would swallow the next word as its value.
            options.verify = true;
        } else if (arg.starts_with("--") && i + 1 < args.size()) {
            // Takes the next word whatever it looks like, so `--data --check` stores "--check" as
            // the data folder. The condition above makes sure that a next word exists; a named
            // option at the very end is refused as unexpected.
            options.values[arg.substr(2)] = args[++i];
        } else {
            err << "gamedata: unexpected argument " << arg << "\n" << Usage;
            return std::nullopt;
        }
    }
    return options;
}

// A member by its text or its name.
template <class E>
std::optional<E> ParseMember(std::string_view text) {
    // Texts are tried before names, so if a word were the text of one member and the name of
    // another, the text would win.
    if (auto value = Platform::Enums::FromText<E>(text)) {
        return value;
    }
    for (const auto& member : Platform::Enums::Members<E>()) {
        if (member.name == text) {
            return member.value;
        }
    }
    return std::nullopt;
}

std::string Name(auto value) { return Platform::Enums::ToString(value); }

// Lets a lookup that answers with a null key be printed instead of dereferenced.
std::string Shown(const TemplateKey* key) { return key != nullptr ? key->Key() : "nothing"; }

// Writes the rest of a line that the caller has begun, and ends it: the count, then each currency
// with its price.
void PrintPrice(const CurrenciesPrice* price, std::ostream& out) {
    if (price == nullptr) {
        out << "nothing\n";
        return;
    }
    out << "Count " << price->Count << ", InGamePrices";
    for (const auto& item : price->InGamePrices) {
        out << " " << ConfigLookup::KeyText(item.CurrenciesType()) << " " << item.PriceValue();
    }
    out << "\n";
}

// Asks each config a fixed set of questions, plus the unit, skin and icon chosen on the command
// line, and prints the answers. A failure caught here is shown as "fails:" and does not change the
// exit code.
void PrintLookups(const GameConfigs& configs, UnitType unit, SkinType skin, CurrenciesType icon, std::ostream& out) {
    for (const char* currency : {"coins", "energy"}) {
        out << "GetDefaultResourceValue(\"" << currency << "\") = ";
        out << configs.Resources->GetDefaultResourceValue(currency).ToString() << "\n";
    }

    out << "GetResourcePrice(Revives)\n";
    // Fetched before the "  = " is written, so that anything the lookup logs lands on lines of its
    // own between the question and the answer. TryGetUnitSettings below follows the same order.
    const CurrenciesPrice* price = configs.Rewards->GetResourcePrice(CurrenciesType::Revives);
    out << "  = ";
    PrintPrice(price, out);

    out << "TryGetUnitSettings(" << Name(unit) << ", " << Name(skin) << ")\n";
    const ConfigUnitSettings* settings = nullptr;
    const bool found = configs.Units->TryGetUnitSettings(unit, skin, settings);
    out << "  = " << (found ? "true" : "false");
    // Tests the pointer and not `found`: settings that come back along with false are still shown.
    if (settings != nullptr) {
        out << ", UnitView " << settings->UnitView.Key();
        // Diggers have a settings type of their own with two more distances; for other settings
        // the cast gives null and the line ends after the view.
        if (const auto* digger = dynamic_cast<const DiggerConfigUnitSettings*>(settings)) {
            out << ", DistanceUnderground " << Platform::ToString(digger->DistanceUnderground) << ", DistanceAboveGround "
                << Platform::ToString(digger->DistanceAboveGround);
        }
    }
    out << "\n";

    out << "GetFXObject(Blood)\n";
    out << "  = " << Shown(configs.Fx->GetFXObject(Scenes::Game::FXType::Blood)) << "\n";
    out << "GetBoosterObject(FireBall)\n";
    out << "  = " << Shown(configs.BoostersObjects->GetBoosterObject(AbilityType::FireBall)) << "\n";

    out << "TryGetConfig<FreezeDefaultConfig>(Freeze)\n";
    // Expects one kind of exception, for an ability the config cannot answer; another kind leaves
    // this function and ends the command.
    try {
        const FreezeDefaultConfig* freeze = nullptr;
        configs.DefaultAbilities->TryGetConfig(AbilityType::Freeze, freeze);
        out << "  = Damage " << freeze->Damage << ", Duration " << Platform::ToString(freeze->Duration) << ", Radius "
            << Platform::ToString(freeze->Radius) << ", Count " << freeze->Count << ", CooldownSec "
            << Platform::ToString(freeze->CooldownSec) << "\n";
    } catch (const Platform::ArgumentOutOfRangeException& e) {
        out << "  fails: " << e.what() << "\n";
    }
    out << "GetMaxGrade(Saw)\n";
    out << "  = " << configs.SessionUpgradeAbilities->GetMaxGrade(AbilityType::Saw) << "\n";
    for (const int32_t progress : {-1, 0}) {
        out << "GetGunInMenuEquipmentViewPrefab(Gun01, " << progress << ")\n";
        // The try is inside the loop, so a failure for progress -1 is printed and progress 0 is
        // still asked.
        try {
            out << "  = " << configs.GunsEquipments->GetGunInMenuEquipmentViewPrefab(GunsType::Gun01, progress).Key() << "\n";
        } catch (const Platform::InvalidOperationException& e) {
            out << "  fails: " << e.what() << "\n";
        }
    }

    out << "GetCurrenciesIconConfig(" << Name(icon) << ")\n";
    try {
        const CurrenciesIconConfig& entry = configs.Icons->GetCurrenciesIconConfig(icon);
        out << "  = BaseIcon " << entry.BaseIcon.Key() << ", SmallPackIcon " << entry.SmallPackIcon.Key() << "\n";
    } catch (const Platform::ArgumentNullException& e) {
        out << "  fails: " << e.what() << "\n";
    }
}

// Keys that no finder of their kind knows, in a headless run over the content's resources with
// everything the game's scenes register.
int CheckKeys(const GameConfigs& configs, const std::optional<fs::path>& content, std::ostream& out) {
    // The run draws no window, writes no log of its own and uses a temporary data folder, so a
    // check leaves the player's data alone and the report stays readable.
    Platform::RuntimeOptions options;
    options.headless = true;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.logToFile = false;
    // Without --content the runtime keeps its default resource root.
    if (content) {
        options.resourcesRoot = *content / "resources";
    }
    Platform::Runtime run(options);
    // Has to come before the keys are collected: a key resolves against what is registered by
    // then, so skipping this would report keys that the scenes supply.
    MossgateScenes::RegisterEverything(run.GetEngine(), configs);
    size_t total = 0;
    size_t missing = 0;
    configs.ForEachFile([&](std::string_view asset, const auto& record) {
        // Visits the keys of one config record; each counts towards the total, and those that do
        // not resolve are printed with their file and path inside the record.
        for (const auto& entry : ConfigAssetKeys::Collect(record, &run.Assets())) {
            ++total;
            if (!entry.resolves) {
                ++missing;
                out << GameConfigs::FileName(asset) << ": " << entry.path << ": " << entry.kind << " \"" << entry.key
                    << "\" does not resolve\n";
            }
        }
    });
    out << missing << " of " << total << " asset keys do not resolve\n";
    // The menu shows every gun at every grade and puts every skin's face on the hero: those keys
    // may not be left empty.
    size_t unset = 0;
    // Counts in `unset`, apart from `missing`, because an empty key is a different fault from a
    // key that names nothing. The summary line above covers only the unresolved ones, while the
    // exit code covers both.
    auto require = [&](bool set, std::string_view asset, const std::string& what) {
        if (!set) {
            ++unset;
            out << GameConfigs::FileName(asset) << ": " << what << " is not set\n";
        }
    };
    // A config that is not loaded is skipped here, as is the characters' one below.
    if (configs.GunsEquipments) {
        for (const GunConfig& gun : configs.GunsEquipments->GunsConfigs) {
            const std::string name = ConfigLookup::KeyText(gun.GunType);
            require(gun.GunEquipmentViewPrefab.IsSet(), GunsEquipmentsConfig::AssetName, name + " view");
            for (const GunsUpgradeConfig& grade : gun.GunUpgradeConfigs) {
                require(grade.GunEquipmentViewPrefab.IsSet(), GunsEquipmentsConfig::AssetName,
                        name + " grade " + std::to_string(grade.StageNumber) + " view");
            }
        }
    }
    if (configs.CharactersEquipments) {
        for (const CharacterSkinConfig& skin : configs.CharactersEquipments->CharactersEquipmentsConfigs) {
            require(skin.FaceMaterial.IsSet(), CharactersEquipmentsConfig::AssetName, ConfigLookup::KeyText(skin.CharacterType) + " face");
        }
    }
    // Both counts must be zero for exit code 0: 0 missing and 2 unset still gives 1.
    return missing == 0 && unset == 0 ? 0 : 1;
}

// Checks the options first (exit code 2), then loads the configs (exit code 1 on failure), then
// prints the lookups and, if asked, checks the keys. The defaults let the command run with no
// options at all.
int RunConfigs(const Options& options, std::ostream& out, std::ostream& err) {
    UnitType unit = UnitType::Digger;
    SkinType skin = SkinType::SkinType1;
    CurrenciesType icon = CurrenciesType::Coins;
    if (auto it = options.values.find("unit"); it != options.values.end()) {
        // "HelmetMan:SkinType9" splits into "HelmetMan" and "SkinType9". Without a colon the whole
        // text is taken as the kind and the skin stays empty, so the value is refused below.
        const auto colon = it->second.find(':');
        const auto parsedUnit = ParseMember<UnitType>(it->second.substr(0, colon));
        const auto parsedSkin = colon == std::string::npos ? std::nullopt : ParseMember<SkinType>(it->second.substr(colon + 1));
        if (!parsedUnit || !parsedSkin) {
            err << "gamedata: --unit takes KIND:SKIN (texts or names), not " << it->second << "\n";
            return 2;
        }
        unit = *parsedUnit;
        skin = *parsedSkin;
    }
    if (auto it = options.values.find("icon"); it != options.values.end()) {
        const auto parsed = ParseMember<CurrenciesType>(it->second);
        if (!parsed) {
            err << "gamedata: --icon takes a currency, not " << it->second << "\n";
            return 2;
        }
        icon = *parsed;
    }
    // Stays empty when --content is absent, because CheckKeys needs to tell a given folder from
    // the default one.
    std::optional<fs::path> content;
    if (auto it = options.values.find("content"); it != options.values.end()) {
        content = fs::path(it->second);
    }

    // Set up before loading so that log lines from loading are shown too. The scope is declared
    // after the service, so it ends first and never refers to a destroyed service.
    Platform::LogService log;
    log.AddSink(std::make_shared<StreamLogSink>(out));
    Platform::LogService::Scope scope(log);
    GameConfigs configs;
    try {
        configs = GameConfigs::Load(content ? *content / "configs" : GameConfigs::FindFolder(nullptr));
    } catch (const std::exception& e) {
        err << "gamedata: " << e.what() << "\n";
        return 1;
    }
    configs.ForEachFile([&](std::string_view asset, const auto&) { out << "loaded " << GameConfigs::FileName(asset) << "\n"; });
    PrintLookups(configs, unit, skin, icon, out);
    // Without --check-keys the command succeeds once the configs have loaded, whatever the lookups
    // answered.
    return options.checkKeys ? CheckKeys(configs, content, out) : 0;
}

// "1,2" -> {1, 2}.
template <class T>
std::optional<std::vector<T>> ParseList(const std::string& text) {
    // One entry that does not parse rejects the whole list, so a typo cannot shift the later
    // values onto other records.
    std::vector<T> values;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        std::optional<T> value;
        // Chosen at compile time: float lists use the float parser, and other element types go to
        // the integer one.
        if constexpr (std::is_same_v<T, float>) {
            value = Platform::ParseFloat(item);
        } else {
            value = Platform::ParseInteger<T>(item);
        }
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    // Empty text yields no items and ends here. RunXp relies on this: it passes an empty string
    // for an option that was not given. It also means that a returned list has at least one value,
    // which At needs.
    if (values.empty()) {
        return std::nullopt;
    }
    return values;
}

// The value at `index`, or the last one when the list is shorter: for {10, 20}, index 1 and index
// 5 both give 20. The list must not be empty.
template <class T>
T At(const std::vector<T>& list, size_t index) {
    return index < list.size() ? list[index] : list.back();
}

// Builds level records from the option lists, feeds them to the game's own experience curve and
// prints what it computed, so the numbers come from the same code that the game uses.
int RunXp(const Options& options, std::ostream& out, std::ostream& err) {
    auto value = [&](const char* name) -> std::string {
        auto it = options.values.find(name);
        return it == options.values.end() ? std::string() : it->second;
    };
    const auto bases = ParseList<int32_t>(value("base"));
    const auto percents = ParseList<float>(value("pct"));
    const auto maxLevels = ParseList<int32_t>(value("max"));
    const auto buffers = ParseList<float>(value("buffer"));
    const auto total = ParseList<int32_t>(value("total"));
    // The size of `total` is read last, after the test that it parsed. Several totals are refused,
    // since one curve is built for one total.
    if (!bases || !percents || !maxLevels || !buffers || !total || total->size() != 1) {
        err << "gamedata: xp needs numbers for --base, --pct, --max, --buffer and one for --total\n" << Usage;
        return 2;
    }
    // The longest list sets the number of records. With --base 10,20 and --pct 0.1 there are two
    // records, 10 with 0.1 and 20 with 0.1.
    const size_t count = std::max({bases->size(), percents->size(), maxLevels->size(), buffers->size()});
    std::vector<LevelExperienceData> records;
    for (size_t i = 0; i < count; ++i) {
        // The constructor takes the buffer before the maximum level, unlike the order of the
        // options on the command line.
        records.emplace_back(At(*bases, i), At(*percents, i), At(*buffers, i), At(*maxLevels, i));
    }

    Platform::LogService log;
    log.AddSink(std::make_shared<StreamLogSink>(out));
    Platform::LogService::Scope scope(log);
    InGameExperienceConfig curve;
    // The curve is read only after Initialize, which gets all records together with the single
    // total.
    curve.Initialize(records, total->front());
    out << "records " << count << ", base " << curve.BaseLevelXp() << ", spike " << Platform::ToString(curve.XpPerGroupLevelsPercent())
        << ", buffer " << Platform::ToString(curve.Buffer()) << ", max level " << curve.MaxLevel() << "\n";
    out << "growth " << Platform::ToString(curve.Growth()) << "\n";
    const auto& stages = curve.ExperienceStages();
    for (size_t k = 0; k < stages.size(); ++k) {
        const auto stage = static_cast<int32_t>(k);
        // A stage whose lower or upper bound has no value is printed with 0 in its place.
        out << "stage " << stage << ": " << curve.GetMinExpCount(stage).value_or(0) << ".." << curve.GetMaxExpCount(stage).value_or(0)
            << "\n";
    }
    // The same stage ends again on one comma-separated line.
    out << "stage ends:";
    for (size_t k = 0; k < stages.size(); ++k) {
        out << (k == 0 ? " " : ", ") << stages[k].Value;
    }
    out << "\n";
    return 0;
}

// The packs' records and the levels won, kept between runs of the simulation.
struct LevelsSimulation {
    // Packs by name; RunLevels reads "main" and "loop" from it at the end of a run.
    std::map<std::string, std::shared_ptr<Veltrane::Core::LevelsGroupsPackData>> LevelsGroupsPackDatas;
    int32_t MainLevelsCompleted = 0;

    // The round trip through levels-simulation.json goes by this list, so a new field that should
    // survive between runs has to be named here too.
    MG_JSON_MEMBERS(LevelsSimulation, LevelsGroupsPackDatas, MainLevelsCompleted)
};

// Plays the steps against the game's own level provider and progression, starting from the state
// the last run left. For each step it prints the situation first and then applies the win or the
// fail.
int RunLevels(const Options& options, std::ostream& out, std::ostream& err) {
    using namespace Veltrane::Core;
    const auto data = options.values.find("data");
    const auto steps = options.values.find("steps");
    if (data == options.values.end() || steps == options.values.end()) {
        err << Usage;
        return 2;
    }
    // Without --seed the generator starts from the same value in every run, which keeps runs
    // comparable.
    uint64_t seed = 1;
    if (auto it = options.values.find("seed"); it != options.values.end()) {
        // Parsed as a signed number so that a negative seed can be recognised and refused before
        // the conversion to unsigned.
        const auto parsed = Platform::TryParse<int64_t>(it->second);
        if (!parsed || *parsed < 0) {
            err << "gamedata: --seed takes a whole number\n";
            return 2;
        }
        seed = static_cast<uint64_t>(*parsed);
    }
    try {
        const fs::path root = data->second;
        const auto resources = options.values.find("resources");
        // Levels live under the data folder, while the built-in packs come from --resources or, if
        // it is absent, from the resource root that the runtime finds.
        LevelsLocations locations{root / "levels",
                                  std::make_shared<Platform::Resources>(resources != options.values.end()
                                                                            ? fs::path(resources->second)
                                                                            : Platform::Runtime::FindResourcesRoot(std::nullopt))};
        const fs::path stateFile = root / "levels-simulation.json";
        LevelsSimulation state;
        // No file means a first run: the state stays empty with no levels won. Deleting the file
        // therefore restarts the simulation.
        if (Platform::Files::FileExists(stateFile)) {
            state = Platform::Json::FromText<LevelsSimulation>(Platform::Files::ReadText(stateFile));
        }
        auto appData = std::make_shared<AppData>();
        // From here on the provider and the progression work on appData, not on `state`; the pack
        // records are copied back after the last step.
        appData->LevelsGroupsPackDatas = state.LevelsGroupsPackDatas;
        // One generator serves both the provider and the progression, so the order of their draws
        // affects the outcome. It is declared before them and before its scope, and so outlives
        // all three.
        Platform::Random random(seed);
        Platform::Random::Scope randomScope(random);
        auto provider = std::make_shared<LevelsProviderServant>();
        provider->Construct(appData, std::make_shared<LevelsLocations>(locations), std::nullopt, random);
        LevelsGroupsProgressionServant progression;
        progression.Construct(appData, provider, random, std::nullopt);
        // Both packs are prepared before the first step.
        provider->PreparePack(LevelsGroupsProgressionServant::MainPack);
        provider->PreparePack(LevelsGroupsProgressionServant::LoopPack);

        // Steps are split at white space, so "c c f c" makes four. With an empty text no step is
        // played, but the state is still saved and the totals printed.
        std::istringstream words(steps->second);
        std::string step;
        for (int n = 1; words >> step; ++n) {
            // A bad step ends the run before the state is saved, so the steps before it are
            // printed but not kept.
            if (step != "c" && step != "f") {
                err << "gamedata: a step is c (complete) or f (fail), not " << step << "\n";
                return 2;
            }
            // Read again for each step, since the step before may have moved on to another group
            // or pack.
            const auto [pack, group] = progression.GetCurrentGroupInfo();
            out << n << " " << step << ": " << pack << " group " << group << " levels";
            LevelsGroupsInfo index = provider->PreparePack(pack).GetLevelsGroupsInfoFromPersistent();
            std::vector<std::string> hashes;
            // The range is tested before the levels are asked for; a group outside the index
            // prints "none".
            if (group >= 0 && group < index.TotalGroupsCount() && index.TryGetLevels(group, hashes)) {
                for (const auto& hash : hashes) {
                    out << " " << hash;
                }
            } else {
                out << " none";
            }
            const int32_t attempts = progression.GetCurrentLevelGroupPackData().LevelsGroupAttempts.Value();
            // With no levels there is no first level to number, so the report gets -1.
            const int32_t levelNumber = hashes.empty() ? -1 : progression.GetCurrentLevelNumber(pack, group, 0);
            out << ", attempts " << attempts << " |";
            // The third argument counts the level being played, hence the + 1: after two
            // completions it is 3, and a retry after a fail passes the same number again.
            for (const auto& [key, value] : LevelsReport(levelNumber, attempts, state.MainLevelsCompleted + 1, 1, pack).GetParams()) {
                out << " " << key << "=" << value;
            }
            out << "\n";
            // Comes after the printing, so the line shows the group and attempts as they were
            // before this step. A completion also raises the count that is saved.
            if (step == "c") {
                progression.CompleteLevelGroup();
                ++state.MainLevelsCompleted;
            } else {
                progression.Fail();
            }
        }
        // Packs added to appData's map during the run are not in the state's own map, so without
        // this copy a first run would save no packs.
        state.LevelsGroupsPackDatas = appData->LevelsGroupsPackDatas;
        // Saved once, after the last step, and by replacing the file, so an exception during the
        // steps leaves the earlier state in place.
        Platform::Files::ReplaceAtomically(stateFile, Platform::Json::ToText(state));
        // at() throws when a pack is absent, which ends in the handler below with exit code 1,
        // although the state has been written by then.
        const auto& main = *appData->LevelsGroupsPackDatas.at("main");
        const auto& loop = *appData->LevelsGroupsPackDatas.at("loop");
        out << "main passed " << main.PassedLevelsGroups.Value() << " of " << main.LevelsGroupsCount.Value() << ", loop passed "
            << loop.PassedLevelsGroups.Value() << " of " << loop.LevelsGroupsCount.Value() << ", chain";
        for (int32_t g : loop.RandomLevelsGroupsChain) {
            out << " " << g;
        }
        out << "\n";
        // Catches everything, including a state file that cannot be read, and turns it into one
        // line on `err` and exit code 1.
        return 0;
    } catch (...) {
        err << "gamedata: " << Platform::Describe(std::current_exception()) << "\n";
        return 1;
    }
}

} // namespace

// Help is tested before the empty argument list, and the options are read before the command is
// looked at, so a bad option is reported even when the command is unknown too.
int GameDataMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (AsksForHelp(args)) {
        out << Usage;
        return 0;
    }
    if (args.empty()) {
        err << Usage;
        return 2;
    }
    const auto options = ReadOptions(args, err);
    if (!options) {
        return 2;
    }
    // Handled before the content folder is worked out, because RunConfigs reads --content itself.
    if (args[0] == "configs") {
        return RunConfigs(*options, out, err);
    }
    const auto contentOption = options->values.find("content");
    // A function and not a value, so the default folder is searched for only by the commands that
    // use it; `xp` and `levels --steps` run without it. The finder answers with the configs
    // folder, and its parent is the content folder.
    const auto content = [&] {
        return contentOption != options->values.end() ? fs::path(contentOption->second) : GameConfigs::FindFolder(nullptr).parent_path();
    };
    if (args[0] == "import") {
        return ImportSheets(content(), options->check, out, err);
    }
    // Must stand before the plain `levels` test below, which would otherwise take the command and
    // ask for --data and --steps.
    if (args[0] == "levels" && options->verify) {
        return VerifyContent(content(), out, err);
    }
    if (args[0] == "balance") {
        return PrintBalance(content(), out, err);
    }
    if (args[0] == "levels") {
        return RunLevels(*options, out, err);
    }
    if (args[0] == "xp") {
        return RunXp(*options, out, err);
    }
    err << "gamedata: unknown command " << args[0] << "\n" << Usage;
    return 2;
}

} // namespace Mossgate::Tools
