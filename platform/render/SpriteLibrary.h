#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/SpriteShapes.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The sprites of a run, by key ("Icons/Coin", "Units/Default_1", ...). Owned by the RenderSystem
// (RenderSystem::Current().Sprites()); the game fills it at start from shape descriptions.
class SpriteLibrary {
public:
    // Keeps the description, painted on the sprite's first use, and keeps the sprite under `key` (a second registration of a key
    // replaces the first; sprites handed out before stay as they were).
    std::shared_ptr<Sprite> Register(const std::string& key, const SpriteDescription& description);
    // Keeps a sprite made elsewhere (a render texture, a surface drawn at run time).
    void Add(const std::string& key, std::shared_ptr<Sprite> sprite);

    // Null when there is none.
    std::shared_ptr<Sprite> Find(std::string_view key) const;
    // Throws KeyNotFoundException naming the key when there is none.
    std::shared_ptr<Sprite> Get(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key);
    size_t Count() const noexcept { return _sprites.size(); }
    // In key order.
    std::vector<std::string> Keys() const;

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
};

} // namespace Platform
