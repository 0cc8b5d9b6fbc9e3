#pragma once

#include "platform/async/Lifetime.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/reactive/Subject.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace Platform {
class Tween;
}

// A cover the player scratches away: the brush erases it along the finger's path, a coarse grid
// of the cells passed over gives the scratched share.
namespace ScratchCard {

// The visited cells, one bit each, a 64-bit word per column.
struct ScratchCardGrid {
    static constexpr int MaxWidth = 256;
    static constexpr int MaxHeight = 64;

    int Width = 0;
    int Height = 0;
    std::array<uint64_t, MaxWidth> cells{};

    bool Valid() const noexcept { return Width > 0 && Height > 0; }

    // Brush-sized cells, `gridScale` to a brush; a grid of the previous size keeps its cells.
    static ScratchCardGrid Generate(const Platform::Rect& rect, glm::vec2 brushScale, int gridScale, const ScratchCardGrid& previous);
    bool GetVisited(int x, int y) const noexcept;
    // Whether the bit changed; false outside the grid.
    bool SetVisited(int x, int y, bool value) noexcept;
    void ClearVisited() noexcept { cells.fill(0); }
    float GetVisitedPercent() const noexcept;
    static std::pair<int, int> LocalPointToCell(const Platform::Rect& rect, glm::vec2 point, int width, int height) noexcept;
    std::pair<int, int> LocalPointToCell(const Platform::Rect& rect, glm::vec2 point) const noexcept {
        return LocalPointToCell(rect, point, Width, Height);
    }
};

struct RevealProgress {
    float progress = 0.0f;
    bool revealed = false;
};

// A scratchable cover: reveal progress from 0 to 1, revealed at `revealedAt`.
class ScratchCardMask : public Platform::Component {
public:
    MG_TYPE_NAME(ScratchCardMask, "ScratchCard");

    float revealedAt = 0.75f;

    Platform::Observable<RevealProgress> RevealProgressChanged() const { return _revealProgressChanged.AsObservable(); }
    virtual float GetRevealProgress() const = 0;
    bool IsRevealed() const { return GetRevealProgress() >= revealedAt; }

protected:
    void OnRevealProgressChanged();

private:
    Platform::Subject<RevealProgress> _revealProgressChanged;
};

// The cover drawn on a raw image: a temporary target shows the cover art (or white), each stamp
// of the brush erases it under the finger.
class ScratchCardMaskUI final : public ScratchCardMask,
                                public Platform::IInjectable,
                                public Platform::IRectChangeListener,
                                public Platform::IBeginDragHandler,
                                public Platform::IDragHandler {
    MG_INJECTABLE(ScratchCardMaskUI)
    MG_TYPE_NAME(ScratchCardMaskUI, "ScratchCard");

    static constexpr std::string_view DefaultBrushPath = "Materials/ScratchCard_DefaultBrush";
    static const uint32_t OffsetScalePropertyId;

    // Without a render system (a tool) the mask draws nothing and counts nothing.
    void Construct(std::optional<Platform::RenderTexturePool*> renderTexturePool, std::optional<Platform::MaterialLibrary*> materials) {
        _pool = renderTexturePool.value_or(nullptr);
        _materials = materials.value_or(nullptr);
    }

    // Authored.
    std::shared_ptr<Platform::Material> brushMaterial;
    glm::vec2 brushScale{0.25f, 0.25f};
    int interpolationMaxCount = 4;
    int interpolationMinDistance = 8;
    float maskTextureScale = 1.0f;
    float maxMaskTextureSize = 512.0f;
    int gridScale = 2;

    float GetRevealProgress() const override { return grid.GetVisitedPercent(); }
    void Restore();
    const ScratchCardGrid& Grid() const noexcept { return grid; }
    const std::shared_ptr<Platform::Texture>& TargetTexture() const noexcept { return targetTexture; }
    // The stamps the last drag event drew.
    int LastDragStamps() const noexcept { return _lastDragStamps; }

    void OnBeginDrag(Platform::PointerEventData& data) override;
    void OnDrag(Platform::PointerEventData& data) override;
    void OnRectTransformDimensionsChange() override;

    static glm::vec4 CalculateOffsetScale(const Platform::RectTransform& rt, glm::vec2 local, glm::vec2 scale);
    // The brush at start: a "Brush" shader over a generated soft disc.
    static void RegisterDefaultBrush(Platform::MaterialLibrary& materials);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SaveBaseTexture();
    void Reload();
    void ReleaseTarget();
    void ClearTexture();
    bool DrawAt(glm::vec2 screenPoint);
    const Platform::Camera* EventCamera() const;

    bool baseTextureSaved = false;
    std::shared_ptr<Platform::Material> brush;
    ScratchCardGrid grid;
    Platform::RectTransform* rectTransform = nullptr;
    std::shared_ptr<Platform::Texture> targetTexture;
    std::shared_ptr<Platform::Texture> baseTexture;
    Platform::RawImage* rawImage = nullptr;
    glm::vec2 prevDrawPosition{0.0f};
    Platform::RenderTexturePool* _pool = nullptr;
    Platform::MaterialLibrary* _materials = nullptr;
    int _lastDragStamps = 0;
    bool _listening = false;
};

// Fades the cover out once its mask is revealed.
class ScratchCardMaskUIDissolve final : public Platform::Component {
public:
    MG_TYPE_NAME(ScratchCardMaskUIDissolve, "ScratchCard");

    float duration = 0.5f;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnProgress(const RevealProgress& report);
    void SetAlpha(float alpha);

    Platform::RawImage* rawImage = nullptr;
    ScratchCardMask* mask = nullptr;
    std::optional<float> fadeElapsed;
    bool wasRevealed = false;
    std::optional<Platform::Lifetime> _listening;
};

} // namespace ScratchCard
