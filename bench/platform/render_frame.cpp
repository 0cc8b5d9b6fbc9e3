// Drawing cost of a frame: 300 sprites and 100 texts with SDL's software renderer into the
// offscreen video driver (goal: under 8 ms in Release), and the same through the render system's
// whole path (scene walk, projection, sorting, drawing).
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;

// Fills the library with four 64 x 64 sprites, circles at even indexes and rounded shapes at odd
// ones. Callers keep the returned pointers for the whole run, since frames are filled from
// references to these sprites.
std::vector<std::shared_ptr<Sprite>> MakeSprites(SpriteLibrary& lib) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    const glm::vec4 colors[] = {{0.9f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.8f, 0.3f, 1.0f}, {0.2f, 0.4f, 0.9f, 1.0f}, {0.9f, 0.8f, 0.2f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        SpriteDescription d;
        d.width = d.height = 64;
        d.shapes.push_back(i % 2 == 0 ? Shape::Circle(colors[i]) : Shape::Rounded(colors[i], 10.0f));
        sprites.push_back(lib.Register("Bench/" + std::to_string(i), d));
    }
    return sprites;
}

const char* Texts[] = {"Play", "Score 1200", "Level 12", "Играть", "Coins: 350", "Wave 3/10", "Upgrade", "Shop"};

// Clears the list before filling it, so a call per iteration gives the same 400 items and not a
// growing list. Places and sizes come from the index and not from a random source, so runs can be
// compared.
void FillFrame(FrameData& frame, const std::vector<std::shared_ptr<Sprite>>& sprites) {
    frame.screen.Clear();
    for (int i = 0; i < 300; ++i) {
        // The factors share no divisor with the moduli, which spreads the sprites without
        // repeating a column: item 14 lands at x = 518 % 500 = 18 and y = 742. Sizes run from 24
        // to 56.
        float x = static_cast<float>((i * 37) % 500);
        float y = static_cast<float>((i * 53) % 920);
        float size = 24.0f + static_cast<float>(i % 5) * 8.0f;
        // The returned reference is the entry in the list, so the rotation set below reaches the
        // frame. Item 0 is a multiple of seven too but gets angle 0, and item 91 gets 91 % 90 = 1.
        DrawItem& item = frame.screen.AddSprite(Rect(x, y, size, size), *sprites[static_cast<size_t>(i) % sprites.size()]);
        // One in seven turned (drawn as triangles).
        item.rotation = (i % 7 == 0) ? static_cast<float>(i % 90) : 0.0f;
    }
    TextStyle style;
    style.fontSize = 22.0f;
    style.color = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 100; ++i) {
        float x = static_cast<float>((i * 41) % 400);
        float y = static_cast<float>((i * 29) % 900);
        frame.screen.AddText(Rect(x, y, 140, 30), Texts[i % 8], style);
    }
}

// Times filling and presenting one frame, with no scene involved. The driver variable is set
// before the backend is made because SDL chooses its video driver when video starts.
void BM_SdlSoftwareFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Declared before the backend, which is given a reference to it, so it is destroyed after the
    // backend.
    FontLibrary fonts;
    SdlBackendOptions o;
    o.software = true;
    o.hidden = true;
    std::unique_ptr<SdlBackend> backend;
    // Where no window or renderer can be made, the benchmark is reported as skipped with the
    // reason and returns before the loop.
    try {
        backend = std::make_unique<SdlBackend>(o, fonts);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    SpriteLibrary lib;
    auto sprites = MakeSprites(lib);
    FrameData frame;
    FillFrame(frame, sprites);
    backend->Present(frame); // uploads and text cache warm
    for (auto _ : state) {
        // Refilling is inside the loop, so the reported time includes building the list as well as
        // drawing it.
        FillFrame(frame, sprites);
        backend->Present(frame);
    }
    state.SetLabel(backend->RendererName());
}
BENCHMARK(BM_SdlSoftwareFrame)->Unit(benchmark::kMillisecond);

// The whole path: 300 sprite renderers in a scene seen by a perspective camera, 100 texts from an
// overlay drawer. `headless` skips the drawing to show the collection cost alone.
void RenderSystemFrame(benchmark::State& state, bool headless) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RenderOptions options;
    options.headless = headless;
    options.softwareRenderer = true;
    // Declared outside the try block so that it lives on through the loop; only its creation may
    // end in a skip.
    std::unique_ptr<RenderSystem> render;
    try {
        render = std::make_unique<RenderSystem>(options);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    // Opened before the engine and its scene exist, so it is still open while they are torn down
    // at the end.
    RenderSystem::Scope renderScope(*render);
    Engine engine;
    Engine::Scope engineScope(engine);
    Scene scene = engine.Scenes().CreateScene("Bench");
    GameObject& camObj = scene.CreateGameObject("Camera");
    camObj.GetTransform().SetPosition({0.0f, 12.0f, -12.0f});
    camObj.GetTransform().SetEulerAngles({40.0f, 0.0f, 0.0f});
    camObj.AddComponent<Camera>();
    auto sprites = MakeSprites(render->Sprites());
    for (int i = 0; i < 300; ++i) {
        GameObject& o = scene.CreateGameObject("Unit");
        // A grid of 15 columns and 20 rows: item 0 stands at (-7, 0, 0) and item 299 at (7, 0,
        // 28.5), as 299 % 15 = 14 and 299 / 15 = 19.
        o.GetTransform().SetPosition({static_cast<float>(i % 15) - 7.0f, 0.0f, static_cast<float>(i / 15) * 1.5f});
        o.AddComponent<SpriteRenderer>().SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
    }
    TextStyle style;
    style.fontSize = 22.0f;
    style.color = {1.0f, 1.0f, 1.0f, 1.0f};
    // The drawer captures the style by reference and runs in later frames, so the style has to be
    // declared before this handle and outlive it.
    auto drawer = render->AddOverlayDrawer([&](DrawList& list) {
        for (int i = 0; i < 100; ++i) {
            list.AddText(Rect(static_cast<float>((i * 41) % 400), static_cast<float>((i * 29) % 900), 140, 30), Texts[i % 8], style);
        }
    });
    // One frame outside the timing, so that first-time work does not count.
    render->RenderFrame(engine);
    // Each frame is like the last: have the window backend draw it all the same.
    auto* sdl = dynamic_cast<SdlBackend*>(&render->Backend());
    for (auto _ : state) {
        // Null when the backend is of another type, as in the headless run; there is then no
        // window content to invalidate.
        if (sdl) {
            sdl->Invalidate();
        }
        render->RenderFrame(engine);
    }
}

void BM_RenderSystemFrameSdlSoftware(benchmark::State& state) { RenderSystemFrame(state, false); }
BENCHMARK(BM_RenderSystemFrameSdlSoftware)->Unit(benchmark::kMillisecond);

// The same scene and texts without the drawing; the gap to the software run is roughly what
// drawing costs. Mind the unit, microseconds here against milliseconds there.
void BM_RenderSystemFrameHeadless(benchmark::State& state) { RenderSystemFrame(state, true); }
BENCHMARK(BM_RenderSystemFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
