#pragma once

#include "platform/render/Material.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The stand-in shapes a MeshRenderer part is drawn as (shaded sprites made by the RenderSystem).
enum class MeshShape : uint8_t { Quad, Box, Sphere, Capsule, Cylinder };

namespace Detail {
// One world-space drawing a renderer asks for; the RenderSystem projects it through a camera.
struct WorldDraw {
    // Given, not defaulted: a defaulted one would have every new draw cleared to zero before its
    // fields are set, each frame for each draw.
    WorldDraw() noexcept {}

    // Centre and half-extent axes in world space (planar sprites), or a billboard of
    // `halfSize` world units facing the camera.
    glm::vec3 center{0.0f};
    glm::vec3 right{0.5f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 0.5f, 0.0f};
    bool billboard = false;
    glm::vec2 halfSize{0.5f};
    // The sprite's texture handle (the sprite's own, which outlives the frame's drawing) and
    // region; with none, the shape's built-in sprite (or flat colour).
    const std::shared_ptr<Texture>* texture = nullptr;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    MeshShape shape = MeshShape::Quad;
    bool useShape = false;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    glm::vec2 tiles{1.0f};
    glm::vec4 border{0.0f};
    // World units per border pixel (sliced sprites).
    float borderUnits = 0.0f;
    const Material* material = nullptr;
};
} // namespace Detail

// A component that draws its object in the world through the scene's cameras. Drawn when it is
// enabled on an active object whose layer the camera's culling mask has; ordered by sorting layer,
// then sorting order, then distance (far first).
//
// Materials: SharedMaterials() are the ones assigned (possibly shared by many renderers).
// GetMaterial()/GetMaterials() give the renderer instance copies of its own, made on the first
// such call (once per slot) and kept - changing them changes only this renderer.
class Renderer : public Component {
public:
    const std::string& SortingLayerName() const noexcept { return _sortingLayer; }
    void SetSortingLayerName(std::string name) {
        _sortingLayer = std::move(name);
        _sortingRankStamp = 0;
    }
    int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }

    size_t MaterialCount() const noexcept { return _materials.size(); }
    // Null when there is none.
    std::shared_ptr<Material> SharedMaterial() const noexcept;
    // Sets slot 0 (adding it when there are no materials).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const noexcept { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own copy of slot 0 (made at the first call); null when there is no material.
    std::shared_ptr<Material> GetMaterial();
    // Own copies of every slot (made where not made yet).
    std::vector<std::shared_ptr<Material>> GetMaterials();
    // Assigning makes the given materials the renderer's (no copy is made).
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }
    // Whether slot `index` holds a copy made by GetMaterial(s).
    bool IsInstanceMaterial(size_t index) const noexcept;

    // Drawn by some camera in the last frame (and not culled).
    bool IsVisible() const;

    // The drawings of this renderer (RenderSystem use).
    virtual void AppendWorldDraws(std::vector<Detail::WorldDraw>& out) const = 0;
    // Asks for the memory its drawings read beyond the renderer itself, a few renderers before
    // the drawing comes to it (RenderSystem use).
    virtual void PrefetchDraw() const noexcept { __builtin_prefetch(_materials.data()); }

    // Every renderer alive in the process, pooled, disabled and destroyed-not-freed ones too, in no
    // set order: the drawing picks what to draw from these rather than from every object.
    static const std::vector<Renderer*>& Live() noexcept;

    ~Renderer() override;

protected:
    Renderer();

    void OnNameOrLayerChanged() override { _objectKnown = false; }

private:
    friend class RenderSystem;
    // The object's name and layer as last read: the drawing reads these, not the object, which is
    // one cache miss fewer for each renderer in each frame.
    std::string _objectName;
    int _objectLayer = 0;
    bool _objectKnown = false;
    size_t _liveSlot = 0;
    // The drawing's last collection that took this renderer (its stamp), and its place there.
    uint64_t _collectedIn = 0;
    size_t _collectedSlot = 0;
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
    // The layer's rank in the table whose stamp is _sortingRankStamp (0: not looked up).
    int _sortingRank = 0;
    uint64_t _sortingRankStamp = 0;
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _instanced;
    bool _visible = false;
    // Its first draw's place in the last draw order whose stamp it carries: the camera's next
    // sort starts from where its draws stood.
    uint32_t _orderedAt = 0;
    uint64_t _orderedIn = 0;
};

enum class SpriteDrawMode : uint8_t {
    // The sprite at its own size (pixels / pixels per unit) times the object's scale.
    Simple,
    // Nine-sliced to Size().
    Sliced,
    // Repeated at its own size to fill Size() (partial tiles at the right and top edge).
    Tiled,
};

// Draws a sprite on the object's XY plane (facing -Z, the way the camera looks at it by default),
// centred by the sprite's pivot.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    const glm::vec4& Color() const noexcept { return _color; }
    void SetColor(const glm::vec4& color) noexcept { _color = color; }
    float Alpha() const noexcept { return _color.a; }
    void SetAlpha(float alpha) noexcept { _color.a = alpha; }
    bool FlipX() const noexcept { return _flipX; }
    void SetFlipX(bool flip) noexcept { _flipX = flip; }
    bool FlipY() const noexcept { return _flipY; }
    void SetFlipY(bool flip) noexcept { _flipY = flip; }
    SpriteDrawMode DrawMode() const noexcept { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) noexcept { _drawMode = mode; }
    // World size used by Sliced and Tiled (default 1x1).
    glm::vec2 Size() const noexcept { return _size; }
    void SetSize(glm::vec2 size) noexcept { _size = size; }
    // Local size before the object's scale: the sprite's world size (Simple) or Size().
    glm::vec2 LocalSize() const noexcept;

    void AppendWorldDraws(std::vector<Detail::WorldDraw>& out) const override;

private:
    std::shared_ptr<Sprite> _sprite;
    glm::vec4 _color{1.0f};
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    glm::vec2 _size{1.0f};
};

// A piece of a mesh stand-in: a shape at a local offset and size, drawn with one material slot.
struct MeshPart {
    std::string name;
    MeshShape shape = MeshShape::Box;
    glm::vec3 offset{0.0f};
    glm::vec3 size{1.0f};
    int materialIndex = 0;
    bool active = true;
};

// Stands in for a 3D mesh: each active part is drawn as a shaded shape facing the camera, sized by
// its local size times the object's scale, coloured by its material ("_AlbedoColor", else
// "_Color") times Color(). Materials beyond the parts' slots are drawn over the last part too,
// one drawing per material (as an engine draws extra materials over the last sub-mesh).
class MeshRenderer : public Renderer {
public:
    // One part, "Body", a unit box on slot 0.
    MeshRenderer();

    const std::vector<MeshPart>& Parts() const noexcept { return _parts; }
    void SetParts(std::vector<MeshPart> parts) { _parts = std::move(parts); }
    MeshPart& AddPart(MeshPart part);
    // False when there is no such part.
    bool SetPartActive(std::string_view name, bool active);
    bool SetPartActive(size_t index, bool active);
    bool IsPartActive(std::string_view name) const;

    // Draws this sprite instead of the parts' shapes (a picture of the model).
    const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    const glm::vec4& Color() const noexcept { return _color; }
    void SetColor(const glm::vec4& color) noexcept { _color = color; }

    void AppendWorldDraws(std::vector<Detail::WorldDraw>& out) const override;
    void PrefetchDraw() const noexcept override {
        Renderer::PrefetchDraw();
        __builtin_prefetch(_parts.data());
    }

private:
    std::vector<MeshPart> _parts;
    std::shared_ptr<Sprite> _sprite;
    glm::vec4 _color{1.0f};
};

// The skinned variant (bodies and clothes of units and the hero); drawn the same way.
class SkinnedMeshRenderer final : public MeshRenderer {};

} // namespace Platform
