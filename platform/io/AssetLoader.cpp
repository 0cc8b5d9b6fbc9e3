/*
 * Finds assets through registered finder functions, caches them by key and counts the handles that
 * hold them. A load runs from LoadKeys, after an optional delay, to MakeHandle, which calls
 * Acquire for each distinct key and then raises the counts. Release lowers them again, and while
 * the loader lives only ReleaseUnused removes cache entries. A handle's state is shared between
 * the handle and the loader's table of live handles, so either side can empty it. The state refers
 * back to the loader weakly, which lets handles and waiting loads outlive it.
 */
#include "platform/io/AssetLoader.h"

#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace Platform {

const std::string& AssetHandle::KeyAt(size_t index) const {
    // Count is 0 for an empty or released handle, so this check also keeps the line below from
    // using a null state.
    if (index >= Count()) {
        throw ArgumentOutOfRangeException("Asset handle index " + std::to_string(index) + " is out of range (" + std::to_string(Count()) +
                                          " assets)");
    }
    return _state->keys[index];
}

// Leaves the work to the loader, because the reference counts and the table of live handles have
// to change together.
bool AssetHandle::Release() noexcept {
    if (!_state || _state->released) {
        return false;
    }
    AssetLoader* owner = _state->loader.Get();
    return owner != nullptr && owner->Release(*this);
}

AssetLoader::AssetLoader() = default;

AssetLoader::~AssetLoader() {
    _life.End();
#ifndef NDEBUG
    if (!_live.empty()) {
        Log::Warning("Asset handles not released at exit: " + std::to_string(_live.size()));
        for (const std::string& line : UnreleasedReport()) {
            Log::Warning("  " + line);
        }
    }
#endif
    // Outstanding handles still share these states, so they are emptied and marked, not just
    // dropped: such a handle then reports itself released and no longer keeps assets alive. The
    // counts need no update because the cache goes as well.
    for (auto& [id, state] : _live) {
        state->entries.clear();
        state->released = true;
    }
    _live.clear();
    _cache.clear();
}

void AssetLoader::ThrowNoFinder(const std::string& kind) { throw ArgumentNullException("The asset kind '" + kind + "' needs a finder"); }

// A finder's result is held as a void pointer, so the type is stored beside it; AssetHandle::Get
// and Load compare that type before they cast back.
void AssetLoader::RegisterErased(std::string kind, const std::type_info& type,
                                 std::function<std::shared_ptr<void>(std::string_view key)> find) {
    if (kind.empty()) {
        throw ArgumentException("An asset kind needs a name");
    }
    if (!find) {
        throw ArgumentNullException("The asset kind '" + kind + "' needs a finder");
    }
    // Replacing in place keeps the kind's position in the search order. Entries already cached
    // keep the asset and type the old finder gave them.
    for (Kind& k : _kinds) {
        if (k.name == kind) {
            k.type = type;
            k.find = std::move(find);
            return;
        }
    }
    _kinds.push_back(Kind{std::move(kind), type, std::move(find)});
}

bool AssetLoader::UnregisterKind(std::string_view kind) {
    auto it = std::find_if(_kinds.begin(), _kinds.end(), [&](const Kind& k) { return k.name == kind; });
    if (it == _kinds.end()) {
        return false;
    }
    _kinds.erase(it);
    return true;
}

bool AssetLoader::HasKind(std::string_view kind) const { return FindKind(kind) != nullptr; }

std::vector<std::string> AssetLoader::Kinds() const {
    std::vector<std::string> names;
    names.reserve(_kinds.size());
    for (const Kind& k : _kinds) {
        names.push_back(k.name);
    }
    return names;
}

const AssetLoader::Kind* AssetLoader::FindKind(std::string_view name) const {
    for (const Kind& k : _kinds) {
        if (k.name == name) {
            return &k;
        }
    }
    return nullptr;
}

void AssetLoader::AddEntry(std::string key, AssetInfo info) {
    if (key.empty()) {
        throw ArgumentException("An asset key can't be empty");
    }
    for (CatalogEntry& e : _catalog) {
        if (e.key == key) {
            // The key keeps its place in the catalog, and so in label loads. An asset already
            // cached under it is not looked up again, even if the new info names another kind.
            e.info = std::move(info);
            return;
        }
    }
    _catalog.push_back(CatalogEntry{std::move(key), std::move(info)});
}

bool AssetLoader::HasEntry(std::string_view key) const { return FindEntry(key) != nullptr; }

const AssetLoader::CatalogEntry* AssetLoader::FindEntry(std::string_view key) const {
    for (const CatalogEntry& e : _catalog) {
        if (e.key == key) {
            return &e;
        }
    }
    return nullptr;
}

std::string AssetLoader::AssetName(std::string_view key) const {
    if (const CatalogEntry* e = FindEntry(key); e && !e->info.name.empty()) {
        return e->info.name;
    }
    std::string_view name = key;
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) {
        name = name.substr(slash + 1);
    }
    // Only the last extension goes, and a leading dot is part of the name: "a/b.tar.gz" gives
    // "b.tar", while "a/.config" stays ".config".
    if (auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

std::vector<std::string> AssetLoader::KeysWithLabel(std::string_view label) const {
    std::vector<std::string> keys;
    for (const CatalogEntry& e : _catalog) {
        if (std::find(e.info.labels.begin(), e.info.labels.end(), label) != e.info.labels.end()) {
            keys.push_back(e.key);
        }
    }
    return keys;
}

bool AssetLoader::Exists(std::string_view key) const {
    // A cached asset counts as existing even after its kind was unregistered, just as Acquire
    // would still return it.
    if (_cache.find(key) != _cache.end()) {
        return true;
    }
    const CatalogEntry* entry = FindEntry(key);
    // A kind named in the catalog is binding: if it is not registered or does not know the key,
    // the other kinds are not asked.
    if (entry && !entry->info.kind.empty()) {
        const Kind* kind = FindKind(entry->info.kind);
        return kind && kind->find(key) != nullptr;
    }
    for (const Kind& k : _kinds) {
        if (k.find(key)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<Detail::AssetEntry> AssetLoader::Acquire(std::string_view key, bool throwIfMissing) {
    // The cache comes before the catalog and the finders, so repeated loads share one object until
    // ReleaseUnused drops it.
    if (auto it = _cache.find(key); it != _cache.end()) {
        return it->second;
    }
    // Copies the kind's name and type into the entry, so the entry stays usable after the kind is
    // unregistered. It starts with no references; MakeHandle adds them.
    auto make = [&](size_t kindIndex, std::shared_ptr<void> value) {
        auto entry = std::make_shared<Detail::AssetEntry>();
        entry->key = std::string(key);
        entry->kind = _kinds[kindIndex].name;
        entry->value = std::move(value);
        entry->type = _kinds[kindIndex].type;
        _cache.emplace(entry->key, entry);
        return entry;
    };
    const CatalogEntry* catalog = FindEntry(key);
    if (catalog && !catalog->info.kind.empty()) {
        for (size_t i = 0; i < _kinds.size(); ++i) {
            if (_kinds[i].name == catalog->info.kind) {
                if (auto value = _kinds[i].find(key)) {
                    return make(i, std::move(value));
                }
                // Kind names are unique, so no later kind can match; the search ends here and the
                // key counts as missing.
                break;
            }
        }
    } else {
        for (size_t i = 0; i < _kinds.size(); ++i) {
            if (auto value = _kinds[i].find(key)) {
                return make(i, std::move(value));
            }
        }
    }
    if (throwIfMissing) {
        throw KeyNotFoundException("No asset has the key '" + std::string(key) + "'");
    }
    return nullptr;
}

AssetHandle AssetLoader::MakeHandle(std::string description, const std::vector<std::string>& keys) {
    // Find everything first, so that a missing key leaves no count behind.
    std::vector<std::shared_ptr<Detail::AssetEntry>> entries;
    std::vector<std::string> held;
    entries.reserve(keys.size());
    for (const std::string& key : keys) {
        // Keeps one entry per key, so a handle adds and later removes exactly one reference: the
        // keys a, b, a give a handle on a and b, each counted once.
        if (std::find(held.begin(), held.end(), key) != held.end()) {
            continue;
        }
        // If this throws, the assets found so far stay cached with their counts unchanged, and
        // ReleaseUnused can drop those that nobody holds.
        entries.push_back(Acquire(key, /*throwIfMissing*/ true));
        held.push_back(key);
    }
    auto state = std::make_shared<Detail::AssetHandleState>();
    state->id = _nextHandle++;
    state->description = std::move(description);
    state->keys = std::move(held);
    state->entries = std::move(entries);
    state->loader = _life.Weak(this);
    for (auto& entry : state->entries) {
        ++entry->references;
    }
    // The table shares the state with the handle, so the loader can report it and can empty it on
    // destruction.
    _live.emplace(state->id, state);
    return AssetHandle(std::move(state));
}

// Static, with a weak reference and its own copies of the arguments, because the coroutine may
// still be waiting when the loader or the caller's strings are gone.
Task<AssetHandle> AssetLoader::LoadKeys(WeakRef<AssetLoader> self, std::string description, std::vector<std::string> keys,
                                        CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Without a current scheduler there are no frames to wait for, so the load goes straight on.
    if (self->_latencyFrames > 0 && Scheduler::Current()) {
        co_await DelayFrames(self->_latencyFrames, token);
    }
    // The loader may have been destroyed during the wait, so it has to be checked again before
    // use.
    if (!self) {
        throw OperationCanceledException("The asset loader is gone.");
    }
    // Keys are looked up only now, so a kind registered during the wait is found.
    co_return self->MakeHandle(std::move(description), keys);
}

Task<AssetHandle> AssetLoader::LoadAsync(std::string key, CancellationToken token) {
    // Copied before the key is moved into the list below.
    std::string description = key;
    std::vector<std::string> keys{std::move(key)};
    return LoadKeys(_life.Weak(this), std::move(description), std::move(keys), std::move(token));
}

Task<AssetHandle> AssetLoader::LoadManyAsync(std::vector<std::string> keys, CancellationToken token) {
    // Counts the keys as given, duplicates included: a, b, a is described as "many:3" although the
    // handle holds two assets.
    std::string description = "many:" + std::to_string(keys.size());
    return LoadKeys(_life.Weak(this), std::move(description), std::move(keys), std::move(token));
}

Task<AssetHandle> AssetLoader::LoadAllByLabelAsync(std::string label, CancellationToken token) {
    // The label is resolved at the time of the call; entries added during the latency wait are not
    // part of this load.
    std::vector<std::string> keys = KeysWithLabel(label);
    return LoadKeys(_life.Weak(this), "label:" + label, std::move(keys), std::move(token));
}

bool AssetLoader::Release(AssetHandle& handle) noexcept {
    // A handle of another loader is refused, since its id could match an unrelated handle in this
    // loader's table.
    if (!handle._state || handle._state->released || handle._state->loader.Get() != this) {
        return false;
    }
    auto& state = *handle._state;
    for (auto& entry : state.entries) {
        --entry->references;
    }
    state.entries.clear();
    state.keys.clear();
    state.released = true;
    // The caller's handle still owns the state, so erasing the table's share does not destroy what
    // the reference above points to.
    _live.erase(state.id);
    return true;
}

size_t AssetLoader::ReleaseUnused() {
    size_t dropped = 0;
    for (auto it = _cache.begin(); it != _cache.end();) {
        if (it->second->references <= 0) {
            // Erasing gives the next valid iterator. Only the cache's share of the asset goes;
            // pointers handed out earlier keep it alive.
            it = _cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

bool AssetLoader::IsCached(std::string_view key) const { return _cache.find(key) != _cache.end(); }

int AssetLoader::ReferenceCount(std::string_view key) const {
    auto it = _cache.find(key);
    // 0 means either not cached or cached without a handle; IsCached tells the two apart.
    return it == _cache.end() ? 0 : it->second->references;
}

std::vector<std::string> AssetLoader::UnreleasedReport() const {
    std::vector<std::string> lines;
    lines.reserve(_live.size());
    for (const auto& [id, state] : _live) {
        // Handle 3 on the keys a and b, made by a load of two keys, reads "#3 many:2: a, b".
        std::string line = "#" + std::to_string(id) + " " + state->description + ":";
        for (size_t i = 0; i < state->keys.size(); ++i) {
            line += (i == 0 ? " " : ", ") + state->keys[i];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace Platform
