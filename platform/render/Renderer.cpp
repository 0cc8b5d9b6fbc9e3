#include "platform/render/Renderer.h"

#include "platform/base/LiveList.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Platform {

Renderer::Renderer() { LiveList<Renderer, &Renderer::_liveSlot>::Add(this); }

Renderer::~Renderer() { LiveList<Renderer, &Renderer::_liveSlot>::Remove(this); }

const std::vector<Renderer*>& Renderer::Live() noexcept { return LiveList<Renderer, &Renderer::_liveSlot>::Live(); }

// A headless frame is built only when read, so the due one is flushed first; otherwise _visible
// would still describe an earlier frame.
bool Renderer::IsVisible() const {
    if (RenderSystem* system = RenderSystem::TryCurrent()) {
        system->Flush();
    }
    return _visible;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const noexcept { return _materials.empty() ? nullptr : _materials.front(); }

// The new material counts as shared, so the next GetMaterial() copies it; slots after the first
// keep their materials and flags.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _instanced.push_back(false);
    } else {
        _materials[0] = std::move(material);
        _instanced[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _instanced.assign(_materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (_materials.empty() || !_materials[0]) {
        return nullptr;
    }
    if (!_instanced[0]) {
        // The copy replaces the shared material in the slot, so drawing uses it and later calls
        // return the same one.
        _materials[0] = _materials[0]->Copy();
        _instanced[0] = true;
    }
    return _materials[0];
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (_materials[i] && !_instanced[i]) {
            _materials[i] = _materials[i]->Copy();
            _instanced[i] = true;
        }
    }
    return _materials;
}

bool Renderer::IsInstanceMaterial(size_t index) const noexcept { return index < _instanced.size() && _instanced[index]; }

glm::vec2 SpriteRenderer::LocalSize() const noexcept {
    if (_drawMode == SpriteDrawMode::Simple) {
        return _sprite ? _sprite->WorldSize() : glm::vec2(0.0f);
    }
    return _size;
}

void SpriteRenderer::AppendWorldDraws(std::vector<Detail::WorldDraw>& out) const {
    if (!_sprite) {
        return;
    }
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    glm::vec2 size = LocalSize();
    glm::vec2 pivot = _sprite->Pivot();
    // Offset from the pivot to the middle: a 2x4 sprite with pivot (0.5, 0) gets (0, 2).
    glm::vec3 localCenter((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f);
    Detail::WorldDraw& d = out.emplace_back();
    d.center = glm::vec3(m * glm::vec4(localCenter, 1.0f));
    // A w of 0 drops the translation, so right and up carry only rotation and scale.
    d.right = glm::vec3(m * glm::vec4(size.x * 0.5f, 0.0f, 0.0f, 0.0f));
    d.up = glm::vec3(m * glm::vec4(0.0f, size.y * 0.5f, 0.0f, 0.0f));
    d.texture = &_sprite->GetTexture();
    d.uv = _sprite->UvRect();
    d.color = _color;
    d.flipX = _flipX;
    d.flipY = _flipY;
    if (_drawMode == SpriteDrawMode::Tiled) {
        glm::vec2 tile = _sprite->WorldSize();
        // A width of 5 over a 2-wide tile gives 2.5 repeats; a tile without size counts as one
        // repeat, which avoids dividing by zero.
        d.tiles = glm::vec2(tile.x > 0.0f ? size.x / tile.x : 1.0f, tile.y > 0.0f ? size.y / tile.y : 1.0f);
    } else if (_drawMode == SpriteDrawMode::Sliced && _sprite->HasBorder()) {
        d.border = _sprite->Border();
        d.borderUnits = 1.0f / _sprite->PixelsPerUnit();
    }
    d.material = SharedMaterials().empty() ? nullptr : SharedMaterials().front().get();
}

MeshRenderer::MeshRenderer() { _parts.push_back(MeshPart{"Body", MeshShape::Box, glm::vec3(0.0f), glm::vec3(1.0f), 0, true}); }

// The returned reference holds only until _parts grows again or is replaced.
MeshPart& MeshRenderer::AddPart(MeshPart part) {
    _parts.push_back(std::move(part));
    return _parts.back();
}

// Switches every part with this name, whereas IsPartActive() answers for the first match alone.
bool MeshRenderer::SetPartActive(std::string_view name, bool active) {
    bool found = false;
    for (MeshPart& p : _parts) {
        if (p.name == name) {
            p.active = active;
            found = true;
        }
    }
    return found;
}

bool MeshRenderer::SetPartActive(size_t index, bool active) {
    if (index >= _parts.size()) {
        return false;
    }
    _parts[index].active = active;
    return true;
}

bool MeshRenderer::IsPartActive(std::string_view name) const {
    for (const MeshPart& p : _parts) {
        if (p.name == name) {
            return p.active;
        }
    }
    return false;
}

void MeshRenderer::AppendWorldDraws(std::vector<Detail::WorldDraw>& out) const {
    if (_parts.empty()) {
        return;
    }
    const Transform& t = GetTransform();
    const glm::mat4& m = t.LocalToWorldMatrix();
    glm::vec3 scale = glm::abs(t.LossyScale());
    const auto& materials = SharedMaterials();
    // Hidden parts count too, so switching one off does not turn its material into an extra one.
    int slots = 0;
    for (const MeshPart& p : _parts) {
        slots = std::max(slots, p.materialIndex + 1);
    }
    auto emit = [&](const MeshPart& part, const Material* material) {
        Detail::WorldDraw& d = out.emplace_back();
        d.center = glm::vec3(m * glm::vec4(part.offset, 1.0f));
        d.billboard = true;
        glm::vec3 s = part.size * scale;
        // A billboard has no depth, so the larger of x and z becomes its width: size (1, 2, 3) at
        // scale 1 gives half extents (1.5, 1).
        d.halfSize = glm::vec2(std::max(s.x, s.z), s.y) * 0.5f;
        if (_sprite) {
            d.texture = &_sprite->GetTexture();
            d.uv = _sprite->UvRect();
        } else {
            d.useShape = true;
            d.shape = part.shape;
        }
        d.color = _color;
        d.material = material;
    };
    const MeshPart* last = nullptr;
    for (const MeshPart& part : _parts) {
        if (!part.active) {
            continue;
        }
        last = &part;
        size_t slot = static_cast<size_t>(std::max(part.materialIndex, 0));
        emit(part, slot < materials.size() ? materials[slot].get() : nullptr);
    }
    if (last) {
        // With parts on slots 0 and 1 and four materials, slots 2 and 3 are drawn over the last
        // active part; with no active part they are skipped.
        for (size_t k = static_cast<size_t>(slots); k < materials.size(); ++k) {
            emit(*last, materials[k].get());
        }
    }
}

} // namespace Platform
