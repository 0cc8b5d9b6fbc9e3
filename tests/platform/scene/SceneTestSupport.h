/*
 * Gives a scene test a running engine with one empty scene, and components that append their
 * lifecycle callbacks to a string list. A test can hand the fixture's list to its probes, drive
 * the engine and compare the list with the order it expects. The probes keep that list by
 * reference, so it has to outlive them; the fixture's destructor therefore resets the engine in
 * its body, before the members, the list among them, are destroyed.
 */
#pragma once

#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform::SceneTests {

// A fresh engine (headless), scheduler and recording log per test, with one empty scene.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        log.AddSink(sink);
        scene = engine->Scenes().CreateScene("Test");
    }

    ~SceneFixture() override {
        // Tear the world down while the services are still installed.
        engine.reset();
    }

    // Members are built in declaration order, and that order is needed: logScope takes log and
    // engineScope dereferences engine, so both must follow what they are built from.
    LogService log;
    LogService::Scope logScope{log};
    std::shared_ptr<RecordingLogSink> sink = std::make_shared<RecordingLogSink>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Engine::Scope engineScope{*engine};
    Scene scene;
    std::vector<std::string> events;
};

// Writes "<name>.<Callback>" into a shared list for every lifecycle callback.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& events, std::string name) : _events(events), _name(std::move(name)) {}

    int updates = 0;
    int lateUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override {
        ++lateUpdates;
        Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // The list is shared, so the name tells probes apart: one named "A" adds "A.Awake".
    void Note(const char* what) { _events.push_back(_name + "." + what); }

private:
    std::vector<std::string>& _events;
    std::string _name;
};

// Only the once-per-life callbacks; no per-frame work.
class QuietProbe : public Component {
public:
    QuietProbe(std::vector<std::string>& events, std::string name) : _events(events), _name(std::move(name)) {}

protected:
    void Awake() override { _events.push_back(_name + ".Awake"); }
    void OnEnable() override { _events.push_back(_name + ".OnEnable"); }
    void Start() override { _events.push_back(_name + ".Start"); }
    void OnDisable() override { _events.push_back(_name + ".OnDisable"); }
    void OnDestroy() override { _events.push_back(_name + ".OnDestroy"); }

private:
    std::vector<std::string>& _events;
    std::string _name;
};

using Events = std::vector<std::string>;

} // namespace Platform::SceneTests
