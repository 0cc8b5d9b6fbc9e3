/*
 * A cover is erased by stamping a brush into a temporary render target, while a coarse bit grid
 * records which cells the finger crossed. Enabling or resizing rebuilds the grid, target and brush
 * copy through Reload; drag events then stamp along the path and mark cells. A newly marked cell
 * publishes the visited share, and the dissolve component listens for the crossing of the reveal
 * threshold to fade the image out. Progress comes from the grid alone, not from the pixels erased.
 */
#include "economy/shop/ScratchCard.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ScratchCard {

// With a brush scale of 0.25 and gridScale 2, a 300x100 rect gives 1/0.25*2 = 8 rows and 3*8 = 24
// columns. The height limit matches the 64 bits of a column's word.
ScratchCardGrid ScratchCardGrid::Generate(const Platform::Rect& rect, glm::vec2 brushScale, int gridScale,
                                          const ScratchCardGrid& previous) {
    ScratchCardGrid grid;
    const float height = std::clamp((1.0f / brushScale.y) * static_cast<float>(gridScale), 1.0f, static_cast<float>(MaxHeight));
    const float width =
        std::clamp((rect.width / rect.height) * (1.0f / brushScale.x) * static_cast<float>(gridScale), 1.0f, static_cast<float>(MaxWidth));
    grid.Height = static_cast<int>(height);
    grid.Width = static_cast<int>(width);
    // A different size starts with no cell visited, since old bits would stand for other places on
    // the card.
    if (grid.Width == previous.Width && grid.Height == previous.Height) {
        grid.cells = previous.cells;
    }
    return grid;
}

bool ScratchCardGrid::GetVisited(int x, int y) const noexcept {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        return false;
    }
    return ((cells[static_cast<size_t>(x)] >> y) & 1u) != 0;
}

bool ScratchCardGrid::SetVisited(int x, int y, bool value) noexcept {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        return false;
    }
    uint64_t& word = cells[static_cast<size_t>(x)];
    // The one must be 64 bits wide before the shift, as y can reach 63.
    const uint64_t bit = uint64_t{1} << y;
    const uint64_t before = word;
    word = value ? (word | bit) : (word & ~bit);
    return word != before;
}

float ScratchCardGrid::GetVisitedPercent() const noexcept {
    if (!Valid()) {
        return 0.0f;
    }
    int visited = 0;
    for (int x = 0; x < Width; ++x) {
        // Whole words can be counted without a mask because SetVisited refuses rows at or above
        // Height.
        visited += std::popcount(cells[static_cast<size_t>(x)]);
    }
    return static_cast<float>(visited) / static_cast<float>(Width * Height);
}

std::pair<int, int> ScratchCardGrid::LocalPointToCell(const Platform::Rect& rect, glm::vec2 point, int width, int height) noexcept {
    // Floor, not a plain cast, keeps a point just left of the rect out: -0.5 becomes cell -1,
    // where a cast would give 0. For a rect from -50 to 50 with 8 columns, a cell is 12.5 wide and
    // x = 0 falls in column 4.
    const float x = std::floor((point.x - rect.x) / (rect.width / static_cast<float>(width)));
    const float y = std::floor((point.y - rect.y) / (rect.height / static_cast<float>(height)));
    // Far outside points stay outside the grid without overflowing an int.
    const auto clampCell = [](float v) { return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(MaxWidth + 1))); };
    return {clampCell(x), clampCell(y)};
}

void ScratchCardMask::OnRevealProgressChanged() {
    const float progress = GetRevealProgress();
    _revealProgressChanged.OnNext(RevealProgress{progress, progress >= revealedAt});
}

const uint32_t ScratchCardMaskUI::OffsetScalePropertyId = Platform::Material::PropertyId("_OffsetScale");

void ScratchCardMaskUI::RegisterDefaultBrush(Platform::MaterialLibrary& materials) {
    if (materials.Find(DefaultBrushPath) != nullptr) {
        return;
    }
    // A soft disc: opaque in the middle, fading out over the outer third.
    constexpr int Size = 64;
    auto disc = Platform::Texture::Create(Size, Size, "ScratchCard_DefaultBrushDisc");
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Samples the pixel's centre, mapped to -1..1 across the texture, so the disc is
            // symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / Size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / Size * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Full alpha up to a radius of 0.66, then a linear fall to zero at 1, which leaves the
            // corners transparent.
            const float alpha = std::clamp((1.0f - r) / 0.34f, 0.0f, 1.0f);
            disc->SetPixel(x, y, {1.0f, 1.0f, 1.0f, alpha});
        }
    }
    auto material = Platform::Material::Create("ScratchCard/Brush", "ScratchCard_DefaultBrush");
    material->SetMainTexture(std::move(disc));
    materials.Register(std::string(DefaultBrushPath), std::move(material));
}

void ScratchCardMaskUI::Awake() {
    rectTransform = GetGameObject().GetComponent<Platform::RectTransform>();
    rawImage = GetGameObject().GetComponent<Platform::RawImage>();
    if (rectTransform != nullptr) {
        rectTransform->AddRectListener(this);
        _listening = true;
    }
    SaveBaseTexture();
}

void ScratchCardMaskUI::OnDestroy() {
    if (_listening && rectTransform != nullptr) {
        rectTransform->RemoveRectListener(this);
    }
    ReleaseTarget();
}

void ScratchCardMaskUI::SaveBaseTexture() {
    // The art is taken once. Reload later puts the target on this same raw image, so reading it
    // again would capture the scratched mask as the art.
    if (baseTextureSaved || rawImage == nullptr) {
        return;
    }
    if (rawImage->GetTexture()) {
        baseTexture = rawImage->GetTexture();
        baseTextureSaved = true;
    }
}

void ScratchCardMaskUI::OnEnable() { Reload(); }

void ScratchCardMaskUI::OnRectTransformDimensionsChange() {
    // An inactive card holds no target; OnEnable reloads with whatever size the rect has by then.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    SaveBaseTexture();
    Reload();
}

void ScratchCardMaskUI::OnDisable() {
    // Released for good: the next enabling takes a new target and draws the cover again.
    ReleaseTarget();
    brush.reset();
    // Progress falls back to 0 here without a report to subscribers.
    if (grid.Valid()) {
        grid.ClearVisited();
    }
}

void ScratchCardMaskUI::ReleaseTarget() {
    if (targetTexture && _pool != nullptr) {
        _pool->ReleaseTemporary(targetTexture);
    }
    targetTexture.reset();
}

void ScratchCardMaskUI::Reload() {
    if (rectTransform == nullptr) {
        return;
    }
    // Pending layout is applied first, so the rect read next has its current size.
    Platform::Canvas::ForceUpdateCanvases();
    const Platform::Rect rect = rectTransform->GetRect();
    if (!(rect.width > 0.0f && rect.height > 0.0f)) {
        return;
    }
    grid = ScratchCardGrid::Generate(rect, brushScale, std::max(gridScale, 1), grid);
    // The width is capped and the height follows from the aspect: a 1000x500 rect at scale 1 with
    // a cap of 512 gives a 512x256 target.
    const int w = static_cast<int>(std::min(maxMaskTextureSize, rect.width * maskTextureScale));
    const int h = static_cast<int>(rect.height / rect.width * static_cast<float>(w));
    // A target that still fits is kept along with what has been scratched off it.
    if (targetTexture && (targetTexture->Width() != w || targetTexture->Height() != h)) {
        ReleaseTarget();
    }
    if (!targetTexture && _pool != nullptr && w > 0 && h > 0) {
        targetTexture = _pool->GetTemporary(w, h);
        if (rawImage != nullptr) {
            rawImage->SetTexture(targetTexture);
        }
        ClearTexture();
    }
    if (!brushMaterial && _materials != nullptr) {
        brushMaterial = _materials->Find(DefaultBrushPath);
    }
    // A private copy, because DrawAt writes the stamp's placement into it and the library's
    // material may serve other cards.
    brush = brushMaterial ? std::make_shared<Platform::Material>(*brushMaterial) : nullptr;
}

void ScratchCardMaskUI::ClearTexture() {
    if (!targetTexture) {
        return;
    }
    if (!baseTexture) {
        Platform::Graphics::Clear(*targetTexture, {1.0f, 1.0f, 1.0f, 1.0f});
        return;
    }
    // Cleared to transparent before the art is drawn, so no leftover content of a pooled texture
    // shows through.
    Platform::Graphics::Clear(*targetTexture, {0.0f, 0.0f, 0.0f, 0.0f});
    Platform::Graphics::Blit(baseTexture.get(), *targetTexture, rawImage != nullptr ? rawImage->GetMaterial().get() : nullptr);
}

void ScratchCardMaskUI::Restore() {
    grid.ClearVisited();
    ClearTexture();
    // Reported even if nothing was scratched; a dissolve that had faded the cover out shows it
    // again on this report.
    OnRevealProgressChanged();
}

// Only records where the stroke starts; nothing is erased until the first drag event.
void ScratchCardMaskUI::OnBeginDrag(Platform::PointerEventData& data) { prevDrawPosition = data.position; }

void ScratchCardMaskUI::OnDrag(Platform::PointerEventData& data) {
    _lastDragStamps = 0;
    if (!targetTexture || !brush) {
        return;
    }
    const glm::vec2 p = data.position;
    const glm::vec2 d = p - prevDrawPosition;
    bool marked = false;
    // A previous position of exactly (0, 0) counts as none, so only the end point is stamped.
    if (prevDrawPosition != glm::vec2(0.0f)) {
        const int distance = static_cast<int>(glm::length(d));
        // Fills the gap between two events. With the defaults a 40 pixel move gives 40/8 = 5,
        // capped to 4: stamps at 1/4, 1/2 and 3/4, then the end point. A 10 pixel move gives 1 and
        // stamps the end point alone.
        const int k = std::min(interpolationMaxCount, interpolationMinDistance > 0 ? distance / interpolationMinDistance : 0);
        if (k >= 2) {
            for (int i = 1; i < k; ++i) {
                marked |= DrawAt(prevDrawPosition + d * (static_cast<float>(i) / static_cast<float>(k)));
            }
        }
    }
    marked |= DrawAt(p);
    prevDrawPosition = p;
    // Passing over cells already visited still erases pixels but sends no report.
    if (marked) {
        OnRevealProgressChanged();
    }
}

const Platform::Camera* ScratchCardMaskUI::EventCamera() const {
    auto* canvas = GetGameObject().GetComponentInParent<Platform::Canvas>();
    if (canvas == nullptr) {
        return nullptr;
    }
    Platform::Canvas& root = canvas->RootCanvas();
    // An overlay canvas is laid out directly in screen space, so its points are converted without
    // a camera.
    return root.EffectiveRenderMode() == Platform::CanvasRenderMode::ScreenSpaceOverlay ? nullptr : root.WorldCamera();
}

bool ScratchCardMaskUI::DrawAt(glm::vec2 screenPoint) {
    ++_lastDragStamps;
    glm::vec2 local{0.0f};
    if (!Platform::RectUtility::ScreenPointToLocalPointInRectangle(*rectTransform, screenPoint, EventCamera(), local)) {
        // No point on the card: no phantom scratch at its centre.
        return false;
    }
    // The rect in its own local space (the pivot at the origin).
    const Platform::Rect rect = rectTransform->GetRect();
    const auto [x, y] = grid.LocalPointToCell(rect, local);
    // A point beside the rect marks no cell, yet the stamp below is still drawn, as the brush's
    // edge may overlap the cover.
    const bool marked = grid.SetVisited(x, y, true);
    brush->SetVector("_OffsetScale", CalculateOffsetScale(*rectTransform, local, brushScale));
    Platform::Graphics::Blit(brush->MainTexture().get(), *targetTexture, brush.get());
    return marked;
}

// Packs the stamp's lower left corner, as a fraction of the rect, and the inverse of its size. The
// x scale is corrected by the aspect to keep the brush square: for a 200x100 rect with a centred
// pivot, local (0, 0) and scale 0.25, sx is 0.125 and the result (0.4375, 0.375, 8, 4).
glm::vec4 ScratchCardMaskUI::CalculateOffsetScale(const Platform::RectTransform& rt, glm::vec2 local, glm::vec2 scale) {
    const Platform::Rect r = rt.GetRect();
    const glm::vec2 pivot = rt.Pivot();
    const float sx = scale.x * r.height / r.width;
    return {(local.x + r.width * pivot.x) / r.width - sx / 2.0f, (local.y + r.height * pivot.y) / r.height - scale.y / 2.0f, 1.0f / sx,
            1.0f / scale.y};
}

void ScratchCardMaskUIDissolve::OnEnable() {
    rawImage = GetGameObject().GetComponent<Platform::RawImage>();
    mask = GetGameObject().GetComponent<ScratchCardMask>();
    if (mask == nullptr) {
        return;
    }
    _listening.emplace();
    mask->RevealProgressChanged().Subscribe(*_listening, [this](const RevealProgress& report) { OnProgress(report); });
    // The present state is applied at once, without a fade; only a later change is animated.
    wasRevealed = mask->IsRevealed();
    SetAlpha(wasRevealed ? 0.0f : 1.0f);
}

void ScratchCardMaskUIDissolve::OnDisable() {
    _listening.reset();
    // A fade cut short is not resumed; the next enabling sets the alpha from the mask's state.
    fadeElapsed.reset();
}

void ScratchCardMaskUIDissolve::OnProgress(const RevealProgress& report) {
    // Reports arrive for each newly marked cell, so those that don't cross the threshold are
    // dropped, or the fade would restart with every scratch.
    if (report.revealed == wasRevealed) {
        return;
    }
    if (report.revealed) {
        fadeElapsed = 0.0f;
    } else {
        fadeElapsed.reset();
        SetAlpha(1.0f);
    }
    wasRevealed = report.revealed;
}

void ScratchCardMaskUIDissolve::Update() {
    if (!fadeElapsed) {
        return;
    }
    if (*fadeElapsed >= 1.0f) {
        fadeElapsed.reset();
        return;
    }
    const float dt = static_cast<float>(GetGameObject().GetEngine().Time().DeltaTime());
    // Elapsed time is a fraction of the duration: at 0.5 s a 0.1 s frame adds 0.2. The lower bound
    // keeps a zero duration from dividing by zero.
    fadeElapsed = std::clamp(*fadeElapsed + dt / std::max(duration, 0.001f), 0.0f, 1.0f);
    SetAlpha(1.0f - *fadeElapsed);
}

void ScratchCardMaskUIDissolve::SetAlpha(float alpha) {
    if (rawImage != nullptr) {
        Platform::Color color = rawImage->GetColor();
        color.a = alpha;
        rawImage->SetColor(color);
    }
}

} // namespace ScratchCard
