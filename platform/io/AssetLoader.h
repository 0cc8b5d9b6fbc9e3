#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/ServiceSlot.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Platform {

class AssetLoader;

namespace Detail {

// One loaded asset in the loader's cache.
struct AssetEntry {
    std::string key;
    std::string kind;
    std::shared_ptr<void> value;
    std::type_index type = typeid(void);
    // Live handles that hold this asset (one per handle, however often the handle lists it).
    int references = 0;
};

struct AssetHandleState {
    uint64_t id = 0;
    // What the handle was made for: the key, "label:<name>" or "many:<n>".
    std::string description;
    std::vector<std::string> keys;
    std::vector<std::shared_ptr<AssetEntry>> entries;
    WeakRef<AssetLoader> loader;
    bool released = false;
};

} // namespace Detail

// What one load gave: a single asset (LoadAsync), several (LoadManyAsync, LoadAllByLabelAsync).
// Move-only: the handle releases what it holds when it is destroyed or assigned over, so the
// assets stay held exactly as long as the handle (a member, a local, a lambda capture) lives.
// Release() gives them back earlier. A default handle is empty.
class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(AssetHandle&& other) noexcept = default;
    AssetHandle& operator=(AssetHandle&& other) noexcept {
        if (this != &other) {
            Release();
            _state = std::move(other._state);
        }
        return *this;
    }
    AssetHandle(const AssetHandle&) = delete;
    AssetHandle& operator=(const AssetHandle&) = delete;
    ~AssetHandle() { Release(); }

    // Made by a loader and not released yet.
    bool IsValid() const noexcept { return _state && !_state->released; }
    bool IsReleased() const noexcept { return _state && _state->released; }
    uint64_t Id() const noexcept { return _state ? _state->id : 0; }
    // The key of a single load; "label:<label>" or "many:<count>" for the others.
    std::string_view Description() const noexcept { return _state ? std::string_view(_state->description) : ""; }

    // The keys of the handle, in load order (empty once released).
    size_t Count() const noexcept { return IsValid() ? _state->entries.size() : 0; }
    const std::string& KeyAt(size_t index) const;
    // The first key (empty for an empty handle).
    std::string_view Key() const noexcept { return Count() ? std::string_view(_state->keys.front()) : ""; }

    // The asset at `index` as a T: null when the handle is released, the index is out of range or
    // the asset is not exactly a T. Assets are shared by every holder: treat them as read-only
    // unless the kind's module says otherwise.
    template <class T>
    std::shared_ptr<T> Get(size_t index = 0) const {
        if (!IsValid() || index >= _state->entries.size()) {
            return nullptr;
        }
        const auto& entry = *_state->entries[index];
        if (entry.type != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(entry.value);
    }
    // Every asset of the handle that is a T, in load order.
    template <class T>
    std::vector<std::shared_ptr<T>> All() const {
        std::vector<std::shared_ptr<T>> result;
        for (size_t i = 0; i < Count(); ++i) {
            if (auto value = Get<T>(i)) {
                result.push_back(std::move(value));
            }
        }
        return result;
    }

    // Releases the handle now, through the loader that made it (AssetLoader::Release); false when
    // it is empty, already released or its loader is gone.
    bool Release() noexcept;

    bool operator==(const AssetHandle& other) const noexcept { return _state == other._state; }

private:
    friend class AssetLoader;
    explicit AssetHandle(std::shared_ptr<Detail::AssetHandleState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::AssetHandleState> _state;
};

// Catalog data of a key: its kind (empty: whichever kind knows the key), its asset name (empty:
// the last "/" segment of the key without its extension) and its labels.
struct AssetInfo {
    std::string kind;
    std::string name;
    std::vector<std::string> labels;
};

// Loads assets by string key - sprites, clips, templates, materials, curves - with handles.
//
// The loader knows no kind of asset itself: each module registers a finder per kind
// ("Sprite", "AudioClip", "Template", "Material", "Curve", ...) that returns the asset of a key or
// null. A key is looked up in the kind its catalog entry names, else in every kind in the order
// they were registered (the first that knows it wins).
//
// Loaded assets are cached. Each handle counts once on every asset it holds; Release gives the
// count back. An asset whose count is 0 stays cached (a load of it is at once the same object)
// until ReleaseUnused, which the run calls after a scene is unloaded. Loads complete after
// LoadLatencyFrames frames, as an asset bundle would (0: inside the call). Main thread only.
class AssetLoader {
public:
    static constexpr std::string_view SpriteKind = "Sprite";
    static constexpr std::string_view ClipKind = "AudioClip";
    static constexpr std::string_view TemplateKind = "Template";
    static constexpr std::string_view MaterialKind = "Material";
    static constexpr std::string_view CurveKind = "Curve";

    AssetLoader();
    // Reports the handles still live (debug builds log each one as a warning).
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    static AssetLoader* TryCurrent() noexcept { return ServiceSlot<AssetLoader>::Get(); }
    static AssetLoader& Current() { return ServiceSlot<AssetLoader>::Require("asset loader"); }
    using Scope = ServiceSlot<AssetLoader>::Scope;

    // --- kinds
    // Registers (or replaces) the finder of a kind. `find` returns the asset of a key, or null when
    // it has none; it may throw for a damaged asset (the load then fails with that error).
    template <class T>
    void RegisterKind(std::string kind, std::function<std::shared_ptr<T>(std::string_view key)> find) {
        static_assert(!std::is_const_v<T>, "Register the asset type itself; handles hand out shared pointers to it");
        if (!find) {
            ThrowNoFinder(kind);
        }
        RegisterErased(std::move(kind), typeid(T),
                       [find = std::move(find)](std::string_view key) -> std::shared_ptr<void> { return find(key); });
    }
    // Removes a kind (its module is going away); assets of it already cached stay cached.
    bool UnregisterKind(std::string_view kind);
    bool HasKind(std::string_view kind) const;
    std::vector<std::string> Kinds() const;

    // --- catalog
    // Adds or replaces the catalog entry of a key.
    void AddEntry(std::string key, AssetInfo info);
    bool HasEntry(std::string_view key) const;
    // The catalog's name of the key, else its last "/" segment without the extension
    // ("UI/Panels/FailWindow.prefab" -> "FailWindow").
    std::string AssetName(std::string_view key) const;
    // Catalog keys with the label, in the order they were added.
    std::vector<std::string> KeysWithLabel(std::string_view label) const;
    // Whether some kind has an asset for the key (the finders are asked; nothing is cached).
    bool Exists(std::string_view key) const;

    // --- loading
    // A handle on the asset of `key`. Ends with KeyNotFoundException when no kind has it and with
    // OperationCanceledException when `token` is (or gets) cancelled before it completes; a load
    // that did not complete holds nothing.
    Task<AssetHandle> LoadAsync(std::string key, CancellationToken token = {});
    // One handle on every key (in the given order; a key listed twice is held once). Nothing is
    // held unless every key is found.
    Task<AssetHandle> LoadManyAsync(std::vector<std::string> keys, CancellationToken token = {});
    // One handle on every catalog key with the label (an unknown label gives an empty handle).
    Task<AssetHandle> LoadAllByLabelAsync(std::string label, CancellationToken token = {});

    // The asset now, without a handle: cached, but not counted, so ReleaseUnused may drop it from
    // the cache (the returned pointer keeps it alive for its holder). Null when no kind has the
    // key or it is not a T.
    template <class T>
    std::shared_ptr<T> Load(std::string_view key) {
        auto entry = Acquire(key, /*throwIfMissing*/ false);
        if (!entry || entry->type != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(entry->value);
    }

    // Gives back what the handle holds. False (and nothing changes) for an empty handle, one
    // already released or one of another loader.
    bool Release(AssetHandle& handle) noexcept;

    // Drops cached assets that no live handle holds; returns how many.
    size_t ReleaseUnused();

    // --- state (tests, the exit report)
    // Handles made and not released.
    size_t LiveHandleCount() const noexcept { return _live.size(); }
    size_t CachedCount() const noexcept { return _cache.size(); }
    bool IsCached(std::string_view key) const;
    // Live handles holding the asset of `key`.
    int ReferenceCount(std::string_view key) const;
    // One line per live handle, oldest first: "#<id> <description>: <key>, <key>...".
    std::vector<std::string> UnreleasedReport() const;

    void SetLoadLatencyFrames(int frames) noexcept { _latencyFrames = frames < 0 ? 0 : frames; }
    int LoadLatencyFrames() const noexcept { return _latencyFrames; }

private:
    struct Kind {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::shared_ptr<void>(std::string_view key)> find;
    };
    struct CatalogEntry {
        std::string key;
        AssetInfo info;
    };

    void RegisterErased(std::string kind, const std::type_info& type, std::function<std::shared_ptr<void>(std::string_view key)> find);
    [[noreturn]] static void ThrowNoFinder(const std::string& kind);
    const Kind* FindKind(std::string_view name) const;
    const CatalogEntry* FindEntry(std::string_view key) const;
    // The cached entry of `key`, loaded now when it is not cached. Null (or KeyNotFoundException)
    // when no kind has it.
    std::shared_ptr<Detail::AssetEntry> Acquire(std::string_view key, bool throwIfMissing);
    AssetHandle MakeHandle(std::string description, const std::vector<std::string>& keys);
    static Task<AssetHandle> LoadKeys(WeakRef<AssetLoader> self, std::string description, std::vector<std::string> keys,
                                      CancellationToken token);

    // Ended first in the destructor: handles released later do nothing, loads in flight fail.
    Lifetime _life;
    std::vector<Kind> _kinds;
    std::vector<CatalogEntry> _catalog;
    std::map<std::string, std::shared_ptr<Detail::AssetEntry>, std::less<>> _cache;
    // Live handles by id (ids grow, so the map is oldest first).
    std::map<uint64_t, std::shared_ptr<Detail::AssetHandleState>> _live;
    uint64_t _nextHandle = 1;
    int _latencyFrames = 1;
};

} // namespace Platform
