#pragma once

#include "platform/scene/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class GameObject;
class Engine;
} // namespace Platform

namespace Platform::Detail {

// The storage of one loaded scene; the public face is the Scene handle.
class SceneData {
public:
    SceneData(Engine& engine, std::string name, int buildIndex, uint32_t id);
    ~SceneData();
    SceneData(const SceneData&) = delete;
    SceneData& operator=(const SceneData&) = delete;

    Engine& engine;
    std::string name;
    int buildIndex;
    uint32_t id;
    HandleBlock* handle;
    std::vector<std::unique_ptr<GameObject>> roots;
    // While the builder runs, nothing in the scene wakes.
    bool building = false;
    bool loaded = false;
    bool unloading = false;
    // Internal scenes (the one that keeps objects across loads) are not counted or listed.
    bool hidden = false;
};

} // namespace Platform::Detail
