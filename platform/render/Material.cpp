/*
 * Stores shader parameters in small lists searched by hashed name, and keeps a registry of
 * materials by path. Each change to the shader, a property or a texture raises the version, which
 * is what makes a stored draw cache stale. Any new code that alters those must raise it too, or
 * drawing would go on using old values.
 */
#include "platform/render/Material.h"

#include "platform/base/Exceptions.h"

namespace Platform {

Material::Material(std::string shaderName, std::string name) : _shader(std::move(shaderName)), _name(std::move(name)) {
    if (_name.empty()) {
        // Reads the member, since the shaderName parameter has already been moved from.
        _name = _shader;
    }
}

std::shared_ptr<Material> Material::Create(std::string shaderName, std::string name) {
    return std::make_shared<Material>(std::move(shaderName), std::move(name));
}

void Material::SetShaderName(std::string shaderName) {
    _shader = std::move(shaderName);
    ++_version;
}

const Material::Property* Material::Find(Kind kind, uint32_t id) const noexcept {
    for (const Property& p : _properties) {
        // The kind is part of the key, so a float and a colour may share a name without
        // overwriting each other.
        if (p.id == id && p.kind == kind) {
            return &p;
        }
    }
    return nullptr;
}

void Material::Set(Kind kind, std::string_view name, const glm::vec4& value) {
    uint32_t id = PropertyId(name);
    for (Property& p : _properties) {
        if (p.id == id && p.kind == kind) {
            // Updating in place keeps the order of first setting, which the name lists report. The
            // version rises even when the value is equal.
            p.value = value;
            ++_version;
            return;
        }
    }
    _properties.push_back(Property{id, kind, std::string(name), value});
    ++_version;
}

// The float travels in x of the shared vector storage, where GetFloat reads it back.
void Material::SetFloat(std::string_view name, float value) { Set(Kind::Float, name, glm::vec4(value, 0.0f, 0.0f, 0.0f)); }

float Material::GetFloat(uint32_t id) const noexcept {
    const Property* p = Find(Kind::Float, id);
    return p ? p->value.x : 0.0f;
}

bool Material::HasFloat(std::string_view name) const noexcept { return Find(Kind::Float, PropertyId(name)) != nullptr; }

void Material::SetVector(std::string_view name, const glm::vec4& value) { Set(Kind::Vector, name, value); }

glm::vec4 Material::GetVector(uint32_t id) const noexcept {
    const Property* p = Find(Kind::Vector, id);
    return p ? p->value : glm::vec4(0.0f);
}

bool Material::HasVector(std::string_view name) const noexcept { return Find(Kind::Vector, PropertyId(name)) != nullptr; }

void Material::SetColor(std::string_view name, const glm::vec4& value) { Set(Kind::Color, name, value); }

glm::vec4 Material::GetColor(uint32_t id) const noexcept {
    const Property* p = Find(Kind::Color, id);
    return p ? p->value : glm::vec4(0.0f);
}

bool Material::HasColor(std::string_view name) const noexcept { return Find(Kind::Color, PropertyId(name)) != nullptr; }

glm::vec4 Material::Color() const noexcept {
    const Property* p = Find(Kind::Color, PropertyId("_Color"));
    // White leaves a tint unchanged, whereas GetColor would give transparent black for an unset
    // property.
    return p ? p->value : glm::vec4(1.0f);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    uint32_t id = PropertyId(name);
    for (TextureProperty& t : _textures) {
        if (t.id == id) {
            // Setting null keeps the entry with an empty pointer, so GetTexture returns null just
            // as for a name never set.
            t.texture = std::move(texture);
            ++_version;
            return;
        }
    }
    _textures.push_back(TextureProperty{id, std::string(name), std::move(texture)});
    ++_version;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const noexcept {
    uint32_t id = PropertyId(name);
    for (const TextureProperty& t : _textures) {
        if (t.id == id) {
            return t.texture;
        }
    }
    return nullptr;
}

std::vector<std::string> Material::NamesOf(Kind kind) const {
    std::vector<std::string> names;
    for (const Property& p : _properties) {
        if (p.kind == kind) {
            names.push_back(p.name);
        }
    }
    return names;
}

std::vector<std::string> Material::FloatNames() const { return NamesOf(Kind::Float); }
std::vector<std::string> Material::VectorNames() const { return NamesOf(Kind::Vector); }
std::vector<std::string> Material::ColorNames() const { return NamesOf(Kind::Color); }

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    copy->_name = _name + " (Instance)";
    copy->_version = 1;
    // The member-wise copy brought the source's cache along. If that was made at version 5, the
    // copy, restarted at 1, would match it again after four changes and draw from stale data. This
    // must follow the version reset, because SetDrawCache records the current version.
    copy->SetDrawCache(nullptr);
    return copy;
}

void Material::CopyPropertiesFrom(const Material& other) {
    if (&other == this) {
        return;
    }
    _shader = other._shader;
    _properties = other._properties;
    _textures = other._textures;
    // The name stays as it was. The version counts on from this material's own value instead of
    // taking the other's, which could equal the version of the cache held here and make it look
    // current.
    ++_version;
}

void MaterialLibrary::Register(const std::string& path, std::shared_ptr<Material> material) {
    if (!material) {
        throw ArgumentNullException("MaterialLibrary::Register needs a material for '" + path + "'");
    }
    // Registering a path again replaces its material; holders of the earlier one keep it through
    // their shared pointer.
    _materials[path] = std::move(material);
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view path) const {
    // The map's transparent comparator allows the lookup by string_view without building a string.
    auto it = _materials.find(path);
    return it == _materials.end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view path) const {
    auto m = Find(path);
    if (!m) {
        throw KeyNotFoundException("No material is registered under '" + std::string(path) + "'");
    }
    return m;
}

} // namespace Platform
