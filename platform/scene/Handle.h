#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace Platform::Detail {

// Control block shared by a scene object (or scene) and every weak handle to it. The object
// clears `object` when it is destroyed; the block itself lives until the last handle lets go,
// so a handle can always be checked without touching freed memory. `generation` moves on when a
// pooled object is spawned again, which turns handles taken earlier stale.
struct HandleBlock {
    void* object = nullptr;
    uint32_t generation = 0;
    std::atomic<uint32_t> refs{1};

    void AddRef() noexcept { refs.fetch_add(1, std::memory_order_relaxed); }
    void Release() noexcept {
        if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
        }
    }
};

// Intrusive owning pointer to a HandleBlock.
class HandlePtr {
public:
    HandlePtr() = default;
    explicit HandlePtr(HandleBlock* block, bool addRef) noexcept : _block(block) {
        if (_block && addRef) {
            _block->AddRef();
        }
    }
    HandlePtr(const HandlePtr& other) noexcept : _block(other._block) {
        if (_block) {
            _block->AddRef();
        }
    }
    HandlePtr(HandlePtr&& other) noexcept : _block(std::exchange(other._block, nullptr)) {}
    HandlePtr& operator=(const HandlePtr& other) noexcept {
        if (this != &other) {
            HandlePtr copy(other);
            std::swap(_block, copy._block);
        }
        return *this;
    }
    HandlePtr& operator=(HandlePtr&& other) noexcept {
        if (this != &other) {
            HandlePtr moved(std::move(other));
            std::swap(_block, moved._block);
        }
        return *this;
    }
    ~HandlePtr() {
        if (_block) {
            _block->Release();
        }
    }

    HandleBlock* Get() const noexcept { return _block; }
    HandleBlock* operator->() const noexcept { return _block; }
    explicit operator bool() const noexcept { return _block != nullptr; }
    void Reset() noexcept { HandlePtr().Swap(*this); }
    void Swap(HandlePtr& other) noexcept { std::swap(_block, other._block); }

private:
    HandleBlock* _block = nullptr;
};

} // namespace Platform::Detail
