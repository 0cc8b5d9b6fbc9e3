#pragma once

#include "platform/base/RecentWindow.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

using SdkArgs = std::vector<std::pair<std::string, std::string>>;

// One call into a stand-in, or one answer it gave ("ads.load", "ads.load_failed").
struct SdkCall {
    std::string name;
    SdkArgs args;
    int64_t frame = 0;
    std::string utc;
};

// The record of every stand-in call and answer: kept in memory (scenario expectations, tests),
// appended as JSON lines to sdk/calls.jsonl of the data folder and logged at Debug. Secrets (SDK
// keys, the install id, the save key) never reach any of them: a value of a secret argument and
// every secret registered here or with the run's log read "***"; each secret given here is also
// registered with the log.
class SdkRecorder {
public:
    // `folder`: the data folder (empty: memory only). `frame`, `utc`: where the run's frame number
    // and UTC time come from (ISO 8601).
    SdkRecorder(std::filesystem::path folder, std::function<int64_t()> frame, std::function<std::string()> utc);
    ~SdkRecorder();
    SdkRecorder(const SdkRecorder&) = delete;
    SdkRecorder& operator=(const SdkRecorder&) = delete;

    static constexpr const char* CallsFile = "sdk/calls.jsonl";

    void AddSecret(const std::string& secret);
    std::string Redact(std::string_view text) const;
    // Arguments that always hold secrets, whatever their value.
    static bool IsSecretArgument(std::string_view name);

    void Record(std::string name, SdkArgs args = {});
    // The recent calls (a bounded window; the file holds them all).
    const std::deque<SdkCall>& Calls() const noexcept { return _calls.Recent(); }
    size_t DroppedCalls() const noexcept { return _calls.Dropped(); }
    // Calls named `name` whose arguments include every pair of `fields`.
    std::vector<const SdkCall*> Find(std::string_view name, const SdkArgs& fields = {}) const;

    // Appends one JSON line (after redaction) to a file of the data folder; a failure is logged.
    void AppendLine(const std::string& relativeFile, const nlohmann::ordered_json& line) const;
    int64_t Frame() const { return _frame ? _frame() : 0; }
    std::string Utc() const { return _utc ? _utc() : std::string(); }

private:
    void RedactJson(nlohmann::ordered_json& value) const;
    bool HoldsSecret(const nlohmann::ordered_json& value) const;

    std::filesystem::path _folder;
    std::function<int64_t()> _frame;
    std::function<std::string()> _utc;
    std::vector<std::string> _secrets; // longest first
    RecentWindow<SdkCall, 1024> _calls;
    // The appended files, opened once for the run (relative name -> descriptor).
    mutable std::map<std::string, int, std::less<>> _appended;
};

} // namespace Platform
