#pragma once

#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Named shader parameters of a drawing: floats ("_Amount", "_Width"), vectors ("_OffsetScale",
// "_ScrollOffset", "_Center"), colours ("_AlbedoColor", "_Color", "_Shade") and textures
// ("_MainTex"). Materials are shared through std::shared_ptr: a renderer's shared material is
// the same object for every renderer that uses it; Copy() makes an instance of its own.
//
// There are no shaders; the drawing reads a few well-known properties (see MaterialEffect in
// DrawList.h): "_AlbedoColor" (else "_Color") tints; with a shader name containing "Dissolve",
// "_Amount" (0..1) is the visible share - as alpha, or, when the name also contains "Clip", as
// the part kept from the bottom; "_ScrollOffset" (x, y) times "_ScrollMultiplier" (default 1)
// scrolls a tiled texture, and a shader whose name contains "EllipseMask" (or a material with
// "_Shade") draws "_Shade" over the rect except the soft ellipse at "_Center" with half-axes
// "_Width", "_Height" (fractions of the rect) and border "_Softness". A shader whose name
// contains "Erase" or "Brush" erases the target under the brush when blitted (see Graphics.h).
class Material {
public:
    explicit Material(std::string shaderName = "Default", std::string name = {});
    static std::shared_ptr<Material> Create(std::string shaderName = "Default", std::string name = {});

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& ShaderName() const noexcept { return _shader; }
    void SetShaderName(std::string shaderName);
    // Case-sensitive substring test ("ScrollSync").
    bool ShaderNameContains(std::string_view part) const noexcept { return _shader.find(part) != std::string::npos; }

    // A stable id of a property name (32-bit FNV-1a of its UTF-8 bytes), for hot paths.
    static constexpr uint32_t PropertyId(std::string_view name) noexcept {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return h;
    }

    // Getters of a property that was never set return 0 (zero vector, transparent black colour).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const noexcept { return GetFloat(PropertyId(name)); }
    float GetFloat(uint32_t id) const noexcept;
    bool HasFloat(std::string_view name) const noexcept;

    void SetVector(std::string_view name, const glm::vec4& value);
    glm::vec4 GetVector(std::string_view name) const noexcept { return GetVector(PropertyId(name)); }
    glm::vec4 GetVector(uint32_t id) const noexcept;
    bool HasVector(std::string_view name) const noexcept;

    void SetColor(std::string_view name, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view name) const noexcept { return GetColor(PropertyId(name)); }
    glm::vec4 GetColor(uint32_t id) const noexcept;
    bool HasColor(std::string_view name) const noexcept;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const noexcept;
    // "_MainTex".
    std::shared_ptr<Texture> MainTexture() const noexcept { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    // "_Color" (white when unset).
    glm::vec4 Color() const noexcept;
    void SetColor(const glm::vec4& value) { SetColor("_Color", value); }

    // Names of the properties set so far, by kind, in the order they were first set.
    std::vector<std::string> FloatNames() const;
    std::vector<std::string> VectorNames() const;
    std::vector<std::string> ColorNames() const;

    // A new material with the same shader and properties (textures shared), named
    // "<name> (Instance)".
    std::shared_ptr<Material> Copy() const;
    // Takes the shader and every property of `other` (used to reset a pooled instance).
    void CopyPropertiesFrom(const Material& other);

    // Counts changes (drawing caches key on it).
    uint64_t Version() const noexcept { return _version; }

    // What the drawing made of this material at Version() (null when it changed since): the
    // drawing reads its properties once per change rather than by name on every draw.
    const std::shared_ptr<const void>& DrawCache() const noexcept { return _drawCacheVersion == _version ? _drawCache : NoCache; }
    void SetDrawCache(std::shared_ptr<const void> cache) const noexcept {
        _drawCache = std::move(cache);
        _drawCacheVersion = _version;
    }

private:
    enum class Kind : uint8_t { Float, Vector, Color };
    struct Property {
        uint32_t id;
        Kind kind;
        std::string name;
        glm::vec4 value;
    };
    struct TextureProperty {
        uint32_t id;
        std::string name;
        std::shared_ptr<Texture> texture;
    };
    void Set(Kind kind, std::string_view name, const glm::vec4& value);
    const Property* Find(Kind kind, uint32_t id) const noexcept;
    std::vector<std::string> NamesOf(Kind kind) const;

    std::string _shader;
    std::string _name;
    std::vector<Property> _properties;
    std::vector<TextureProperty> _textures;
    uint64_t _version = 1;
    static inline const std::shared_ptr<const void> NoCache;
    mutable std::shared_ptr<const void> _drawCache;
    mutable uint64_t _drawCacheVersion = 0;
};

// Materials loaded by resource path ("Materials/ScratchCard_DefaultBrush"), registered by the
// game at start. Owned by the RenderSystem.
class MaterialLibrary {
public:
    void Register(const std::string& path, std::shared_ptr<Material> material);
    // Null when there is none.
    std::shared_ptr<Material> Find(std::string_view path) const;
    // Throws KeyNotFoundException naming the path.
    std::shared_ptr<Material> Get(std::string_view path) const;
    size_t Count() const noexcept { return _materials.size(); }

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> _materials;
};

} // namespace Platform
