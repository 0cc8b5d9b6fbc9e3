#pragma once

#include <cstddef>
#include <vector>

namespace Platform {

// Every live object of one kind in the process, in no set order: the constructor Add()s it and the
// destructor Remove()s it. Each item keeps its own place in the list (the member `Slot`), so taking
// one out costs the same however many there are.
template <class T, size_t T::*Slot>
class LiveList {
public:
    static void Add(T* item) {
        std::vector<T*>& items = Items();
        item->*Slot = items.size();
        items.push_back(item);
    }
    static void Remove(T* item) noexcept {
        std::vector<T*>& items = Items();
        const size_t at = item->*Slot;
        if (at < items.size() && items[at] == item) {
            items[at] = items.back();
            items[at]->*Slot = at;
            items.pop_back();
        }
    }
    static const std::vector<T*>& Live() noexcept { return Items(); }

private:
    static std::vector<T*>& Items() noexcept {
        // Never destroyed: an object of a static owner may leave after the statics have gone.
        static auto* items = new std::vector<T*>();
        return *items;
    }
};

} // namespace Platform
