#pragma once

#include <algorithm>
#include <vector>

namespace Veltrane::Core {

// Every live object of one kind in the process, in no set order: its constructors add it and its
// destructor takes it out, so the bot asks the few that exist instead of walking the scenes.
template <class T>
class LiveRegistry {
public:
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) noexcept {
        std::vector<T*>& items = Items();
        if (auto it = std::find(items.begin(), items.end(), item); it != items.end()) {
            *it = items.back();
            items.pop_back();
        }
    }
    static const std::vector<T*>& Live() noexcept { return Items(); }

private:
    static std::vector<T*>& Items() noexcept {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace Veltrane::Core
