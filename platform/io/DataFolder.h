#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Where the game keeps what it writes: settings.json, the preference store, "datas" (saved
// sections) and "levels" (downloaded and edited levels). Owned by the run.
class DataFolder {
public:
    using Path = std::filesystem::path;

    static constexpr const char* SettingsFileName = "settings.json";
    static constexpr const char* PreferencesFileName = "preferences.json";

    explicit DataFolder(Path root) : _root(std::move(root)) {}

    // `--data-dir` when given, else $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else
    // ./<app>-data (no home at all); <app> is the program's folder name ("mossgate").
    static DataFolder Resolve(const std::optional<std::string>& dataDir, std::string_view app = "mossgate");
    static Path DefaultRoot(std::string_view app = "mossgate");

    const Path& Root() const { return _root; }
    Path Datas() const { return _root / "datas"; }
    Path Levels() const { return _root / "levels"; }
    Path SettingsFile() const { return _root / SettingsFileName; }
    Path PreferencesFile() const { return _root / PreferencesFileName; }

    // "/", "//", "/tmp/.." and the like; a folder that does not exist yet is not.
    static bool IsFileSystemRoot(const Path& folder);
    // Creates the root, "datas" and "levels" when missing (IoException on failure, and for the
    // file-system root itself).
    void EnsureCreated() const;

private:
    Path _root;
};

} // namespace Platform
