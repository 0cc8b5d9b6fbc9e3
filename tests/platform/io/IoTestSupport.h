/*
 * Gives the file tests a fixture whose root is a folder of their own and whose log can be searched
 * for messages, with helpers that write and name files relative to that root.
 */
#pragma once

#include "platform/base/LogService.h"
#include "platform/io/Files.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// A fresh temporary folder per test and a recording log installed for the test.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<Platform::RecordingLogSink>();
        logService.AddSink(log);
        logScope = std::make_unique<Platform::LogService::Scope>(logService);
    }
    // The scope ends here, before the members it refers to are destroyed.
    void TearDown() override { logScope.reset(); }
    void Write(const std::filesystem::path& relative, const std::string& text) {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        Platform::Files::WriteText(path, text);
    }
    // Paths relative to root let a test compare against fixed names, although the temporary folder
    // differs from run to run.
    std::vector<std::string> Names(const std::vector<std::filesystem::path>& paths) const {
        std::vector<std::string> names;
        for (const auto& p : paths) {
            names.push_back(std::filesystem::relative(p, root).generic_string());
        }
        return names;
    }

    Platform::Testing::TempFolder folder{"mossgate-io"};
    // Initialised from folder, so it must stay declared after it.
    const std::filesystem::path root = folder.Path();
    Platform::LogService logService;
    std::shared_ptr<Platform::RecordingLogSink> log;
    std::unique_ptr<Platform::LogService::Scope> logScope;
};
