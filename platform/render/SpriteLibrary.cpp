/*
 * Maps keys to shared sprites, either built from shape descriptions or handed in ready-made. Null
 * sprites never get into the map, so a null from Find means the key is missing, which Get and
 * Contains rely on.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/base/Exceptions.h"

namespace Platform {

// The paint callback captures its own copy of the description, since it can run after the caller's
// is gone.
std::shared_ptr<Sprite> SpriteLibrary::Register(const std::string& key, const SpriteDescription& description) {
    // Painted when first drawn or read.
    auto texture = Texture::CreatePainted(description.width, description.height, key,
                                          [description](Texture& target) { PaintShapes(target, description); });
    auto sprite = Sprite::Create(key, std::move(texture), description.pivot, description.pixelsPerUnit, description.border);
    _sprites[key] = sprite;
    return sprite;
}

void SpriteLibrary::Add(const std::string& key, std::shared_ptr<Sprite> sprite) {
    if (!sprite) {
        throw ArgumentNullException("SpriteLibrary::Add needs a sprite for key '" + key + "'");
    }
    _sprites[key] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteLibrary::Find(std::string_view key) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    auto it = _sprites.find(key);
    return it == _sprites.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view key) const {
    auto sprite = Find(key);
    if (!sprite) {
        throw KeyNotFoundException("No sprite is registered under '" + std::string(key) + "'");
    }
    return sprite;
}

bool SpriteLibrary::Remove(std::string_view key) {
    auto it = _sprites.find(key);
    if (it == _sprites.end()) {
        return false;
    }
    // Drops only the library's reference; a sprite still held elsewhere lives on.
    _sprites.erase(it);
    return true;
}

std::vector<std::string> SpriteLibrary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_sprites.size());
    for (const auto& [k, v] : _sprites) {
        keys.push_back(k);
    }
    return keys;
}

} // namespace Platform
