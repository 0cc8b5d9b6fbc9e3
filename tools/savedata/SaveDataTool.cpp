/*
 * Converts save sections between their enciphered form and readable JSON. SaveDataMain installs a
 * log service, parses the arguments and hands them to Decrypt or Encrypt. Both settle the key
 * first through KeyFor, then read the input with a size limit, and replace a target file only once
 * the whole result is ready. Helpers print their own message and return an empty optional, which
 * the callers turn into an exit code.
 */
#include "tools/savedata/SaveDataTool.h"

#include "tools/ToolHelp.h"

#include "core/data/CryptoUtils.h"
#include "core/data/DataSettings.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/base/Numbers.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"
#include "platform/json/JsonText.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>

namespace Mossgate::Tools {

namespace {

namespace fs = std::filesystem;
using Veltrane::Core::CryptoUtils;
using Veltrane::Core::DataSettings;

// Log lines of the settings reader go to the tool's error stream, with the key redacted.
class StreamLogSink final : public Platform::ILogSink {
public:
    // Keeps only a reference, so the stream must outlive the sink.
    explicit StreamLogSink(std::ostream& stream) : _stream(stream) {}
    void Write(Platform::LogLevel level, std::string_view text) override {
        _stream << "savedata: " << Platform::LogLevelName(level) << ": " << text << '\n';
    }

private:
    std::ostream& _stream;
};

// The first positional is the command word and its file names follow. An option that was not given
// stays empty, which is different from one given as an empty text.
struct Arguments {
    std::vector<std::string> positional;
    std::optional<std::string> key;
    std::optional<std::string> dataDir;
    std::optional<std::string> outFile;
};

// Returns nullopt after printing the reason; SaveDataMain then adds the usage text.
std::optional<Arguments> Parse(const std::vector<std::string>& args, std::ostream& err) {
    Arguments parsed;
    // Each option name maps to the member that receives its value, so a new option that takes a
    // value needs just a field and an entry here.
    const std::map<std::string, std::optional<std::string> Arguments::*> options = {
        {"--key", &Arguments::key}, {"--data-dir", &Arguments::dataDir}, {"--out", &Arguments::outFile}};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            // Stored as the plain word, so it takes the same path as the help command.
            parsed.positional.push_back("help");
            continue;
        }
        if (auto option = options.find(arg); option != options.end()) {
            if (i + 1 >= args.size()) {
                err << "savedata: " << arg << " needs a value\n";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like, even if it starts with "--", and
            // is skipped by the loop. A repeated option keeps its last value.
            parsed.*(option->second) = args[++i];
        } else if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
            err << "savedata: unknown option " << arg << '\n';
            return std::nullopt;
        } else {
            // Single-dash words and a bare "--" land here as well, which is how "-h" reaches the
            // command test in SaveDataMain.
            parsed.positional.push_back(arg);
        }
    }
    return parsed;
}

// Picks the data root whose settings may hold the key. DATA/datas/AppData.json gives DATA, while a
// file in a folder of another name falls back to the default root.
fs::path DataFolderFor(const Arguments& args, const fs::path& sectionFile) {
    if (args.dataDir) {
        return *args.dataDir;
    }
    // A bare file name has an empty parent path; making it absolute first lets the tool recognise
    // "datas" when it is run from inside that folder.
    const fs::path folder = fs::absolute(sectionFile).parent_path();
    if (folder.filename() == "datas") {
        return folder.parent_path();
    }
    return Platform::DataFolder::DefaultRoot();
}

std::optional<std::string> KeyFor(const Arguments& args, const fs::path& sectionFile, std::ostream& err) {
    if (args.key) {
        if (auto* log = Platform::LogService::Current()) {
            // The key is registered before it is validated, so the log knows even a refused key as
            // a secret.
            log->AddSecret(*args.key);
        }
        if (!CryptoUtils::IsValidKeyText(*args.key)) {
            err << "savedata: --key must be 32 ASCII characters\n";
            return std::nullopt;
        }
        return *args.key;
    }
    // The settings file is read only when no --key was given.
    Platform::Settings settings;
    DataSettings::DefineSettings(settings);
    settings.LoadFile(Platform::DataFolder(DataFolderFor(args, sectionFile)).SettingsFile());
    return DataSettings::SaveKeyFrom(settings, Platform::LogService::Current());
}

// Section files are at most what the game itself reads; devices and pipes are refused.
std::optional<std::string> ReadNamedFile(const fs::path& file, std::ostream& err) {
    // Turns a read failure into a message and nullopt, for which both commands return 1.
    try {
        return Platform::Files::ReadRegularText(file, DataSettings::MaxFileSize);
    } catch (const std::exception& e) {
        err << "savedata: " << e.what() << '\n';
        return std::nullopt;
    }
}

int Decrypt(const Arguments& args, std::ostream& out, std::ostream& err) {
    // The count includes the command word: "decrypt" and one file.
    if (args.positional.size() != 2) {
        err << SaveDataUsage();
        return 2;
    }
    const fs::path file = args.positional[1];
    // The key is settled before the file is opened, so an invalid --key ends with 2 even if the
    // file turns out to be plain JSON.
    const auto key = KeyFor(args, file, err);
    if (!key) {
        return 2;
    }
    const auto text = ReadNamedFile(file, err);
    if (!text) {
        return 1;
    }
    // Blanks around the line (an editor's trailing newline) are ignored, as the game does.
    std::string json(Platform::NumbersDetail::TrimBlanks(*text));
    // Remembered for the parse step below, where it decides whether a failure is blamed on the key
    // or on the file.
    const bool enciphered = CryptoUtils::LooksLikeBase64(json);
    if (enciphered) {
        try {
            json = CryptoUtils::Decrypt(json, CryptoUtils::KeyBytes(*key));
        } catch (const std::exception& e) {
            err << "savedata: " << file.string() << " does not decipher with this key: " << e.what() << '\n';
            return 1;
        }
    }
    std::string indented;
    try {
        indented = Platform::Json::Dump(Platform::Json::ParseKeepingNumberText(json), true);
    } catch (const std::exception& e) {
        // A wrong key now and then leaves a valid padding, and deciphers to noise.
        err << "savedata: " << file.string() << (enciphered ? " does not decipher with this key: " : " does not hold JSON: ") << e.what()
            << '\n';
        return 1;
    }
    indented += '\n';
    // With --out the JSON goes to that file alone and nothing is printed.
    if (args.outFile) {
        try {
            Platform::Files::ReplaceAtomically(*args.outFile, indented);
        } catch (const std::exception& e) {
            err << "savedata: " << e.what() << '\n';
            return 1;
        }
        return 0;
    }
    out << indented;
    // A failed write to the output stream leaves it not good and becomes exit code 1.
    return out.good() ? 0 : 1;
}

int Encrypt(const Arguments& args, std::ostream& err) {
    // The target is already the third positional, so --out is refused here.
    if (args.positional.size() != 3 || args.outFile) {
        err << SaveDataUsage();
        return 2;
    }
    const fs::path source = args.positional[1];
    const fs::path target = args.positional[2];
    // The target, not the source, guides the key search: it is the section file and may lie in a
    // "datas" folder, while the JSON can be anywhere.
    const auto key = KeyFor(args, target, err);
    if (!key) {
        return 2;
    }
    const auto text = ReadNamedFile(source, err);
    if (!text) {
        return 1;
    }
    try {
        // Parsing comes before the replacement, so text that is not JSON throws while the target
        // is still untouched. Dumping again also drops the indentation that Decrypt added.
        const std::string compact = Platform::Json::Dump(Platform::Json::ParseKeepingNumberText(*text));
        Platform::Files::ReplaceAtomically(target, CryptoUtils::Encrypt(compact, CryptoUtils::KeyBytes(*key)));
    } catch (const std::exception& e) {
        err << "savedata: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

// Goes to the output stream when help was asked for, and to the error stream along with exit code
// 2 on bad arguments.
std::string SaveDataUsage() {
    return "usage: savedata decrypt <section-file> [--out <json-file>] [--key <key>] [--data-dir <dir>]\n"
           "       savedata encrypt <json-file> <section-file> [--key <key>] [--data-dir <dir>]\n"
           "examples:\n"
           "  savedata decrypt DATA/datas/AppData.json                prints the section as JSON\n"
           "  savedata decrypt DATA/datas/GameData.json --out game.json\n"
           "  savedata encrypt game.json DATA/datas/GameData.json     writes it back, enciphered\n";
}

int SaveDataMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (AsksForHelp(args)) {
        out << SaveDataUsage();
        return 0;
    }
    // The service must be current before a command runs, because KeyFor looks it up through
    // LogService::Current. The scope is declared after the log and so ends before it.
    Platform::LogService log;
    log.AddSink(std::make_shared<StreamLogSink>(err));
    Platform::LogService::Scope scope(log);

    const auto parsed = Parse(args, err);
    // A run without any command word is treated like a parse failure.
    if (!parsed || parsed->positional.empty()) {
        err << SaveDataUsage();
        return 2;
    }
    const std::string& command = parsed->positional[0];
    if (command == "decrypt") {
        return Decrypt(*parsed, out, err);
    }
    if (command == "encrypt") {
        return Encrypt(*parsed, err);
    }
    if (command == "help" || command == "-h") {
        out << SaveDataUsage();
        return 0;
    }
    err << "savedata: unknown command " << command << '\n';
    err << SaveDataUsage();
    return 2;
}

} // namespace Mossgate::Tools
