// The free cards' scratch cover and the shop's carousel in a headless run: a drag event of four
// brush stamps on a 512 x 256 cover (goal: under 0.5 ms in Release), the recount of a full
// 256 x 64 grid (goal: under 10 us), and a carousel drag event over ten pages (goal: under 0.2 ms).
#include "core/widgets/UiKit.h"
#include "economy/shop/HorizontalSwipeOffers.h"
#include "economy/shop/ScratchCard.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using namespace Platform;
using Veltrane::Core::UiKit;

// Members go in reverse order: the scope ends before the UI system it refers to, and the runtime
// goes last.
struct UiRun {
    std::unique_ptr<Runtime> run;
    std::unique_ptr<UiSystem> ownUi;
    std::optional<UiSystem::Scope> uiScope;
    Scene scene;
    GameObject* canvas = nullptr;

    UiRun() {
        RuntimeOptions options;
        options.headless = true;
        options.virtualTime = true;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.logToFile = false;
        run = std::make_unique<Runtime>(options);
        // A UI system is made only when none is current, and its scope opens before the canvas is
        // created, so the canvas finds a current system in either case.
        if (UiSystem::TryCurrent() == nullptr) {
            ownUi = std::make_unique<UiSystem>(run->GetEngine());
            uiScope.emplace(*ownUi);
        }
        scene = run->GetEngine().Scenes().CreateScene("Bench");
        canvas = &scene.CreateGameObject("Canvas");
        UiKit::MakeCanvas(*canvas, 0);
    }
    ~UiRun() { run->Quit(); }
};

// The least a shop item can be: it carries a product id, and its purchase completes at once. The
// drag benchmark never buys.
class Page final : public Veltrane::App::ShopItem {
    MG_CLASS(Page, "Bench");
    void Sell(const std::string& id) { _purchaseProduct = Product(id, StoreProductType::Consumable, {}, {}); }

protected:
    Task<> OnBuy() override { co_return; }
};

void BM_ScratchDragOfFourStamps(benchmark::State& state) {
    UiRun ui;
    RenderSystem& render = ui.run->Render();
    // The default brush is registered before the mask is created and switched on.
    ScratchCard::ScratchCardMaskUI::RegisterDefaultBrush(render.Materials());
    auto& rect = UiKit::MakeRect(*ui.canvas, "Cover", {600.0f, 300.0f});
    // The object is off while its components are added and the mask receives its render targets
    // and materials. Switching it on only after Construct keeps the mask from becoming active half
    // set up.
    rect.GetGameObject().SetActive(false);
    rect.GetGameObject().AddComponent<RawImage>();
    auto& mask = rect.GetGameObject().AddComponent<ScratchCard::ScratchCardMaskUI>();
    mask.Construct(&render.TemporaryTargets(), &render.Materials());
    rect.GetGameObject().SetActive(true);
    const glm::vec2 centre = RectUtility::ScreenCenter(rect, nullptr);
    PointerEventData data;
    data.position = centre;
    // The drag begins at the centre, so the first timed event already has a full 40 px stroke
    // behind it.
    mask.OnBeginDrag(data);
    float dx = 40.0f;
    for (auto _ : state) {
        // 40 px to and fro across the middle: three stamps between, one at the pointer.
        data.position += glm::vec2(dx, 0.0f);
        mask.OnDrag(data);
        // Turning back each time makes the pointer alternate between the centre and 40 px to its
        // right, so it stays on the 600 px wide cover for any number of iterations.
        dx = -dx;
    }
    // Checks the last event only, after the timing. The texture is tested for null before its
    // width is read.
    if (mask.LastDragStamps() != 4 || !mask.TargetTexture() || mask.TargetTexture()->Width() != 512) {
        state.SkipWithError("not four stamps on a 512 x 256 cover");
    }
}
BENCHMARK(BM_ScratchDragOfFourStamps)->Unit(benchmark::kMicrosecond);

void BM_ScratchRecountOfAFullGrid(benchmark::State& state) {
    ScratchCard::ScratchCardGrid grid;
    grid.Width = ScratchCard::ScratchCardGrid::MaxWidth;
    grid.Height = ScratchCard::ScratchCardGrid::MaxHeight;
    // Marks one cell in every third column, 86 of the 16,384 cells, with the row wrapping at the
    // height: column 66 marks row 2. The grid is full in size, not in visited cells.
    for (int x = 0; x < grid.Width; x += 3) {
        grid.SetVisited(x, x % grid.Height, true);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.GetVisitedPercent());
        // Makes the compiler assume that memory may have changed, so the count isn't taken once
        // and reused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScratchRecountOfAFullGrid)->Unit(benchmark::kNanosecond);

void BM_CarouselDragOverTenPages(benchmark::State& state) {
    UiRun ui;
    auto& area = UiKit::MakeRect(*ui.canvas, "Offers", {1080.0f, 600.0f});
    auto& carousel = area.GetGameObject().AddComponent<Veltrane::App::HorizontalSwipeOffers>();
    auto& viewport = UiKit::MakeRect(area.GetGameObject(), "Viewport", {1080.0f, 600.0f});
    auto& strip = UiKit::MakeRect(viewport.GetGameObject(), "Container", {1080.0f, 600.0f});
    // The viewport, the strip and all ten pages must be in place before Initialize, which receives
    // only the ids.
    carousel.viewport = &viewport;
    carousel.container = &strip;
    std::vector<std::string> ids;
    for (int i = 0; i < 10; ++i) {
        ids.push_back("page_" + std::to_string(i));
        auto& page = UiKit::MakeRect(strip.GetGameObject(), ids.back(), {400.0f, 500.0f});
        auto& item = page.GetGameObject().AddComponent<Page>();
        // The page sells the same id that goes into `ids`, and both lists are filled in the same
        // order, so ids and offers match one to one.
        item.Sell(ids.back());
        item.Root = &page;
        carousel.offers.push_back(&item);
    }
    carousel.Initialize(ids);
    PointerEventData data;
    data.position = {540.0f, 900.0f};
    carousel.OnBeginDrag(data);
    float x = 0.0f;
    for (auto _ : state) {
        // Moves 7 px left per event. After 429 events x is -3003, below the limit, so the next
        // event jumps back to 0 and the cycle repeats; the drag sweeps many pages yet stays
        // bounded however long the benchmark runs.
        x = x < -3000.0f ? 0.0f : x - 7.0f;
        data.position = {540.0f + x, 900.0f};
        carousel.OnDrag(data);
    }
    // Closes the drag outside the timing, so the release is not counted.
    carousel.OnEndDrag(data);
}
BENCHMARK(BM_CarouselDragOverTenPages)->Unit(benchmark::kMicrosecond);

} // namespace
