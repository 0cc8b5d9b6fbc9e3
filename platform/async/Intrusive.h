#pragma once

#include <cstddef>
#include <utility>

namespace Platform::Detail {

// A node of an intrusive, circular, doubly linked list. A node unlinks itself when destroyed,
// so a waiter that dies (a coroutine frame destroyed at shutdown) never leaves a dangling entry.
struct ListNode {
    ListNode* prev = nullptr;
    ListNode* next = nullptr;

    ListNode() noexcept = default;
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;
    ~ListNode() { Unlink(); }

    bool IsLinked() const noexcept { return next != nullptr; }
    void Unlink() noexcept {
        if (next != nullptr) {
            prev->next = next;
            next->prev = prev;
            prev = nullptr;
            next = nullptr;
        }
    }
};

// List of ListNodes with a sentinel head. Not movable (nodes point at the sentinel).
class IntrusiveList {
public:
    IntrusiveList() noexcept { _head.prev = _head.next = &_head; }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;
    ~IntrusiveList() { Clear(); }

    bool Empty() const noexcept { return _head.next == &_head; }
    ListNode* Begin() noexcept { return _head.next; }
    ListNode* End() noexcept { return &_head; }
    ListNode* Front() noexcept { return Empty() ? nullptr : _head.next; }

    void PushBack(ListNode* node) noexcept { InsertBefore(&_head, node); }

    static void InsertBefore(ListNode* position, ListNode* node) noexcept {
        node->Unlink();
        node->next = position;
        node->prev = position->prev;
        position->prev->next = node;
        position->prev = node;
    }
    static void InsertAfter(ListNode* position, ListNode* node) noexcept { InsertBefore(position->next, node); }

    ListNode* PopFront() noexcept {
        if (Empty()) {
            return nullptr;
        }
        ListNode* node = _head.next;
        node->Unlink();
        return node;
    }

    // Unlinks every node without touching what they belong to.
    void Clear() noexcept {
        while (!Empty()) {
            _head.next->Unlink();
        }
    }

    std::size_t Count() const noexcept {
        std::size_t count = 0;
        for (const ListNode* node = _head.next; node != &_head; node = node->next) {
            count += node != &_passEnd && node != &_passCursor ? 1 : 0;
        }
        return count;
    }

    // Visits the nodes present when the call starts, in order. The visitor may unlink any node
    // (the visited one included) and append new ones; appended nodes are not visited by this pass.
    // Not re-entrant for the same list.
    template <class Visitor>
    void ForEachStable(Visitor&& visit) {
        ForEachStableSkipping([](ListNode*) { return false; }, std::forward<Visitor>(visit));
    }

    // ForEachStable for a pass that leaves most nodes alone: `skip(node)` says so for a node
    // without changing any list (a pure check); the others go to `visit` as in ForEachStable.
    template <class Skip, class Visitor>
    void ForEachStableSkipping(Skip&& skip, Visitor&& visit) {
        // The markers are members (the pass is not re-entrant): no local node ever gets linked.
        PushBack(&_passEnd);
        ListNode* node = _head.next;
        while (node != &_passEnd) {
            if (skip(node)) {
                node = node->next;
                continue;
            }
            InsertAfter(node, &_passCursor);
            visit(node);
            node = _passCursor.next;
            _passCursor.Unlink();
        }
        _passEnd.Unlink();
    }

private:
    ListNode _head;
    ListNode _passEnd;
    ListNode _passCursor;
};

// The reference count RefPtr works with: it starts at one (the creator's, taken with
// RefPtr::Adopt) and the last Release deletes the object as a Derived. Main thread only.
template <class Derived>
class RefCounted {
public:
    void AddRef() noexcept { ++_refs; }
    void Release() noexcept {
        if (--_refs == 0) {
            DestroySelf();
        }
    }
    int RefCount() const noexcept { return _refs; }

protected:
    RefCounted() noexcept = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    ~RefCounted() = default;

private:
    // Out of line: GCC's use-after-free warning misreads inlined reference counting.
    [[gnu::noinline]] void DestroySelf() noexcept { delete static_cast<Derived*>(this); }

    int _refs = 1;
};

// Main-thread reference count helpers: a class with AddRef()/Release().
template <class T>
class RefPtr {
public:
    RefPtr() noexcept = default;
    // Adopts a reference the caller already holds.
    static RefPtr Adopt(T* raw) noexcept {
        RefPtr result;
        result._raw = raw;
        return result;
    }
    // Takes a new reference.
    explicit RefPtr(T* raw) noexcept : _raw(raw) {
        if (_raw != nullptr) {
            _raw->AddRef();
        }
    }
    RefPtr(const RefPtr& other) noexcept : RefPtr(other._raw) {}
    RefPtr(RefPtr&& other) noexcept : _raw(std::exchange(other._raw, nullptr)) {}
    template <class U>
    RefPtr(RefPtr<U>&& other) noexcept : _raw(other.Detach()) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(_raw, other._raw);
        return *this;
    }
    ~RefPtr() { Reset(); }

    void Reset() noexcept {
        if (T* raw = std::exchange(_raw, nullptr)) {
            raw->Release();
        }
    }
    T* Detach() noexcept { return std::exchange(_raw, nullptr); }
    T* Get() const noexcept { return _raw; }
    T* operator->() const noexcept { return _raw; }
    T& operator*() const noexcept { return *_raw; }
    explicit operator bool() const noexcept { return _raw != nullptr; }
    bool operator==(const RefPtr& other) const noexcept { return _raw == other._raw; }

private:
    T* _raw = nullptr;
};

} // namespace Platform::Detail
