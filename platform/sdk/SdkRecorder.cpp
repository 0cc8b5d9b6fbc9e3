#include "platform/sdk/SdkRecorder.h"

#include "platform/base/Log.h"
#include "platform/base/LogService.h"
#include "platform/io/Files.h"
#include "platform/json/JsonText.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {
constexpr std::string_view Mask = "***";
}

SdkRecorder::SdkRecorder(std::filesystem::path folder, std::function<int64_t()> frame, std::function<std::string()> utc)
    : _folder(std::move(folder)), _frame(std::move(frame)), _utc(std::move(utc)) {}

SdkRecorder::~SdkRecorder() {
    // The descriptors stay open between appends and belong to this object, which is why it cannot
    // be copied.
    for (const auto& [file, fd] : _appended) {
        ::close(fd);
    }
}

void SdkRecorder::AddSecret(const std::string& secret) {
    // An empty secret would match at every position, and the loop in Redact would insert masks
    // without end.
    if (secret.empty() || std::find(_secrets.begin(), _secrets.end(), secret) != _secrets.end()) {
        return;
    }
    _secrets.push_back(secret);
    // Longest first, so a secret that contains another is masked whole. With "abc" and "abcdef",
    // masking the short one first would turn "abcdef" into "***def" and leave its tail readable.
    std::stable_sort(_secrets.begin(), _secrets.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    if (LogService* log = LogService::Current()) {
        log->AddSecret(secret);
    }
}

std::string SdkRecorder::Redact(std::string_view text) const {
    // The log's secrets too: the save key is registered there, not here.
    std::string out = LogService::Current() != nullptr ? LogService::Current()->Redact(text) : std::string(text);
    for (const std::string& secret : _secrets) {
        // The search resumes after the inserted mask, so a secret made of mask characters cannot
        // match its own replacement forever.
        for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + Mask.size())) {
            out.replace(at, secret.size(), Mask);
        }
    }
    return out;
}

bool SdkRecorder::IsSecretArgument(std::string_view name) {
    static constexpr std::array<std::string_view, 5> names{"app_key", "api_key", "key", "user_id", "install_id"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

void SdkRecorder::Record(std::string name, SdkArgs args) {
    SdkCall call;
    call.name = std::move(name);
    call.frame = Frame();
    call.utc = Utc();
    std::string text = call.name + "(";
    nlohmann::ordered_json line;
    line["call"] = call.name;
    nlohmann::ordered_json jsonArgs = nlohmann::ordered_json::object();
    for (auto& [key, value] : args) {
        // An empty secret argument stays empty, so the record still shows that no value was given.
        // A filled one is masked even if it was never registered: user_id=abc is shown as
        // user_id=***.
        std::string shown = IsSecretArgument(key) && !value.empty() ? std::string(Mask) : Redact(value);
        text += (text.back() == '(' ? "" : ", ") + key + "=" + shown;
        jsonArgs[key] = shown;
        call.args.emplace_back(key, std::move(shown));
    }
    line["args"] = std::move(jsonArgs);
    line["frame"] = call.frame;
    line["utc"] = call.utc;
    Log::Debug("[sdk] " + text + ")");
    AppendLine(CallsFile, line);
    // Pushed last because the call is moved away here, and the lines above still read its name,
    // frame and time.
    _calls.Push(std::move(call));
}

// Arguments are compared in their masked form, so looking for a raw secret finds nothing; with no
// fields the name alone decides. The pointers lead into the bounded window, so use them before the
// next Record, which may push old calls out.
std::vector<const SdkCall*> SdkRecorder::Find(std::string_view name, const SdkArgs& fields) const {
    std::vector<const SdkCall*> found;
    for (const SdkCall& call : _calls.Recent()) {
        if (call.name != name) {
            continue;
        }
        const bool all = std::all_of(fields.begin(), fields.end(), [&call](const auto& field) {
            return std::find(call.args.begin(), call.args.end(), field) != call.args.end();
        });
        if (all) {
            found.push_back(&call);
        }
    }
    return found;
}

void SdkRecorder::RedactJson(nlohmann::ordered_json& value) const {
    if (value.is_string()) {
        value = Redact(value.get<std::string>());
    } else if (value.is_structured()) {
        for (auto& item : value) {
            RedactJson(item);
        }
    }
}

bool SdkRecorder::HoldsSecret(const nlohmann::ordered_json& value) const {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Masking changes the text only where a secret was found, so a difference is the test.
        return Redact(text) != text;
    }
    if (value.is_structured()) {
        for (const auto& item : value) {
            if (HoldsSecret(item)) {
                return true;
            }
        }
    }
    return false;
}

void SdkRecorder::AppendLine(const std::string& relativeFile, const nlohmann::ordered_json& line) const {
    if (_folder.empty()) {
        return;
    }
    // Lines rarely hold a secret: only those are copied to be masked.
    std::string text;
    if (HoldsSecret(line)) {
        nlohmann::ordered_json redacted = line;
        RedactJson(redacted);
        text = Json::Dump(redacted);
    } else {
        text = Json::Dump(line);
    }
    text += '\n';
    auto open = _appended.find(relativeFile);
    try {
        if (open == _appended.end()) {
            const std::filesystem::path file = _folder / relativeFile;
            Files::CreateFolders(file.parent_path());
            // Only a successful open is remembered; after a failure the next line for this file
            // tries again.
            open = _appended.emplace(relativeFile, Files::OpenOwned(file, O_WRONLY | O_APPEND)).first;
        }
    } catch (const std::exception& e) {
        Log::Warning("Could not append to " + (_folder / relativeFile).string() + ": " + e.what());
        return;
    }
    // One write of the whole line, with O_APPEND: a reader never sees half a line.
    const ssize_t written = ::write(open->second, text.data(), text.size());
    // Covers both an error, where write returns -1, and a short write; the line is not retried.
    if (written != static_cast<ssize_t>(text.size())) {
        Log::Warning("Could not append to " + (_folder / relativeFile).string());
    }
}

} // namespace Platform
