/*
 * Gives the tests a log kept in memory and a throwaway copy of the game's content. A test makes a
 * TempFolder, copies the content into it with CopyContent and damages files there, so the source
 * tree stays as it was.
 */
#pragma once

#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/io/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace GameDataTest {

// The log of one test, kept in memory.
struct LogCapture {
    Platform::LogService service;
    std::shared_ptr<Platform::RecordingLogSink> sink = std::make_shared<Platform::RecordingLogSink>();
    // Declared after `service`, so it is set up on a finished service and is gone before that
    // service is destroyed.
    Platform::LogService::Scope scope{service};

    LogCapture() { service.AddSink(sink); }
    std::vector<std::string> Texts() const { return sink->Texts(); }
};

// A fresh folder, removed afterwards.
struct TempFolder {
    std::filesystem::path path;

    TempFolder() {
        std::random_device device;
        path = std::filesystem::temp_directory_path() / ("mossgate-gamedata-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

inline std::filesystem::path SourceContent() {
    // Without the variable, content/ is looked for in the working directory.
    const char* source = std::getenv("MOSSGATE_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// A copy of the game's content/ (configs and resources) under `folder`.
inline std::filesystem::path CopyContent(const std::filesystem::path& folder) {
    const auto target = folder / "content";
    std::filesystem::copy(SourceContent(), target, std::filesystem::copy_options::recursive);
    return target;
}

} // namespace GameDataTest
