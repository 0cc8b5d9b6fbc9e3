#pragma once

#include "core/data/AppData.h"
#include "core/data/CryptoUtils.h"
#include "core/data/DataServant.h"
#include "core/data/DataSettings.h"
#include "core/data/UserDataServant.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/LogService.h"
#include "platform/io/Files.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace DataTest {

namespace fs = std::filesystem;

// A fresh data folder per test, a recording log, a fake clock and a scheduler for servant loads.
class DataFolderTest : public ::testing::Test {
protected:
    static Platform::DateTime Now() { return Platform::DateTime(2025, 3, 1, 9, 30, 0, Platform::DateTimeKind::Utc); }

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mossgate-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        log = std::make_shared<Platform::RecordingLogSink>();
        logService.AddSink(log);
        logScope = std::make_unique<Platform::LogService::Scope>(logService);
    }
    void TearDown() override {
        logScope.reset();
        std::error_code ec;
        fs::permissions(root, fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }

    fs::path Datas() const { return root / "datas"; }
    fs::path File(const std::string& section) const { return Datas() / (section + ".json"); }

    std::shared_ptr<Veltrane::Core::DataSettings> Settings(std::string buildVersion = "1.0.0", bool encrypt = true) const {
        auto settings = std::make_shared<Veltrane::Core::DataSettings>();
        settings->dataDirectory = Datas();
        settings->buildVersion = std::move(buildVersion);
        settings->encryptContent = encrypt;
        settings->json.write.indented = false;
        return settings;
    }

    void Write(const fs::path& path, const std::string& text) const {
        fs::create_directories(path.parent_path());
        Platform::Files::WriteText(path, text);
    }
    std::string Read(const fs::path& path) const { return Platform::Files::ReadText(path); }
    // The JSON inside a section file (deciphered when it is a Base64 line).
    Platform::Json::Value Open(const fs::path& path, std::string_view key = Veltrane::Core::CryptoUtils::DefaultKeyText) const {
        const std::string text = Read(path);
        const std::string json = Veltrane::Core::CryptoUtils::LooksLikeBase64(text)
                                     ? Veltrane::Core::CryptoUtils::Decrypt(text, Veltrane::Core::CryptoUtils::KeyBytes(key))
                                     : text;
        return Platform::Json::Parse(json);
    }
    // The moved-aside copies of a section, sorted by name.
    std::vector<fs::path> Asides(const std::string& section) const { return Platform::Files::ListFiles(Datas(), section + ".json.bad-*"); }
    // The one moved-aside copy of a section (a test failure when there is not exactly one).
    fs::path Aside(const std::string& section) const {
        const auto asides = Asides(section);
        EXPECT_EQ(asides.size(), 1u) << section;
        return asides.empty() ? fs::path() : asides.front();
    }
    // File names directly in a folder, sorted.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& path : Platform::Files::ListFiles(folder)) {
            names.push_back(path.filename().string());
        }
        return names;
    }

    // One frame of the scheduler: what a servant's frame-by-frame waits need.
    void Frame() {
        scheduler.BeginFrame(1.0 / 60);
        scheduler.RunUpdate();
        scheduler.RunContinuations();
        scheduler.RunLateUpdate();
        scheduler.RunEndOfFrame();
    }

    fs::path root;
    Platform::LogService logService;
    std::shared_ptr<Platform::RecordingLogSink> log;
    std::unique_ptr<Platform::LogService::Scope> logScope;
    Platform::FakeClock clock{Now()};
    Platform::IClock::Scope clockScope{clock};
    Platform::Scheduler scheduler;
    Platform::Scheduler::Scope schedulerScope{scheduler};
};

// One start of the data services over a set of sections, as the container would make them.
struct DataStart {
    std::shared_ptr<Veltrane::Core::AppData> app = std::make_shared<Veltrane::Core::AppData>();
    std::vector<std::shared_ptr<Veltrane::Core::DataModule>> sections;
    std::shared_ptr<Veltrane::Core::DataServant> data;
    std::shared_ptr<Veltrane::Core::UserDataServant> user;
    // The run's frame loop and input, when the test has them (saves then wait for the frame's end).
    Platform::Engine* engine = nullptr;
    Platform::Input* input = nullptr;

    template <class T>
    std::shared_ptr<T> Add() {
        auto section = std::make_shared<T>();
        sections.push_back(section);
        return section;
    }

    // Makes the services (sections in binding order, AppData last as the core installer binds
    // it after the game's) and loads them in dependency order.
    void Run(std::shared_ptr<Veltrane::Core::DataSettings> settings) {
        Make(std::move(settings));
        Load();
    }
    void Make(std::shared_ptr<Veltrane::Core::DataSettings> settings) {
        auto all = sections;
        all.push_back(app);
        data = std::make_shared<Veltrane::Core::DataServant>(all, app, std::move(settings), Platform::IClock::Current(),
                                                             Platform::LogService::Current(), engine, input);
        user = std::make_shared<Veltrane::Core::UserDataServant>(data);
    }
    void Load() {
        std::vector<Veltrane::Core::Servant*> servants{data.get(), user.get()};
        for (auto* servant : servants) {
            servant->CollectDependencies(servants);
        }
        auto userLoad = user->Load();
        auto dataLoad = data->Load();
        ASSERT_TRUE(data->IsLoaded());
        ASSERT_TRUE(user->IsLoaded());
    }
};

} // namespace DataTest
