#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/Random.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <queue>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Veltrane::Core {

// Generic helpers over the standard containers. A "pair list" is a vector of key-value pairs used
// as a small ordered map. Random draws come from the run's random service (Shuffle without a
// generator) or from the caller's generator; nothing here seeds anything.
struct ListExtensions {
    template <class K, class V>
    using PairList = std::vector<std::pair<K, V>>;

    // Adds every item; returns how many items were taken (repeats and items already present count).
    template <class T, class H, class E, class A, class Items>
    static int32_t AddRange(std::unordered_set<T, H, E, A>& source, const Items& items) {
        int32_t taken = 0;
        for (const auto& item : items) {
            source.insert(item);
            ++taken;
        }
        return taken;
    }
    template <class T, class A, class Items>
    static void AddRange(std::vector<T, A>& source, const Items& items) {
        for (const auto& item : items) {
            source.push_back(item);
        }
    }
    template <class T, class C, class Items>
    static void AddRange(std::queue<T, C>& source, const Items& items) {
        for (const auto& item : items) {
            source.push(item);
        }
    }

    template <class K, class V, class Key>
    static bool ContainsKey(const PairList<K, V>& list, const Key& key) {
        for (const auto& pair : list) {
            if (pair.first == key) {
                return true;
            }
        }
        return false;
    }

    // Position of the first element that satisfies `predicate`, or -1; stops at the match.
    template <class Sequence, class Predicate>
    static int32_t FindIndex(const Sequence& enumerable, Predicate&& predicate) {
        int32_t index = 0;
        for (const auto& item : enumerable) {
            if (predicate(item)) {
                return index;
            }
            ++index;
        }
        return -1;
    }
    // The same over a list whose count is read again before each step (the test may change it).
    template <class T, class A, class Predicate>
    static int32_t FindIndex(const std::vector<T, A>& source, Predicate&& match) {
        for (std::size_t i = 0; i < source.size(); ++i) {
            if (match(source[i])) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }

    template <class Sequence, class Action>
    static void ForEach(const Sequence& list, Action&& action) {
        for (const auto& item : list) {
            action(item);
        }
    }

    // The element at `index`, or `defaultValue` at or past the end; a negative index throws.
    template <class V, class A>
    static V Get(const std::vector<V, A>& list, int32_t index, std::type_identity_t<V> defaultValue) {
        if (index < 0) {
            throw Platform::ArgumentOutOfRangeException("index must not be negative: " + std::to_string(index));
        }
        return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : std::move(defaultValue);
    }
    // The value of the first pair with `key`, or `defaultValue`.
    template <class K, class V, class Key>
    static V Get(const PairList<K, V>& list, const Key& key, std::type_identity_t<V> defaultValue) {
        for (const auto& pair : list) {
            if (pair.first == key) {
                return pair.second;
            }
        }
        return defaultValue;
    }

    // A uniformly chosen element of a sequence (walked once); an empty one gives T's default and
    // draws nothing.
    template <class Sequence>
    static auto GetRandom(const Sequence& enumerable, Platform::Random& sequence) {
        using T = std::decay_t<decltype(*std::begin(enumerable))>;
        std::vector<T> copy(std::begin(enumerable), std::end(enumerable));
        if (copy.empty()) {
            return T{};
        }
        return copy[static_cast<std::size_t>(sequence.Next(static_cast<int32_t>(copy.size())))];
    }
    // The element at a drawn position; an empty list throws.
    template <class T, class A>
    static T GetRandom(const std::vector<T, A>& list, Platform::Random& sequence) {
        if (list.empty()) {
            throw Platform::ArgumentOutOfRangeException("GetRandom of an empty list");
        }
        return list[static_cast<std::size_t>(sequence.Next(static_cast<int32_t>(list.size())))];
    }

    // -1 for an empty sequence (nothing drawn), else a drawn position.
    template <class Sequence>
    static int32_t GetRandomIndex(const Sequence& enumerable, Platform::Random& sequence) {
        const auto count = static_cast<int32_t>(std::distance(std::begin(enumerable), std::end(enumerable)));
        if (count == 0) {
            return -1;
        }
        return sequence.Next(count);
    }

    template <class T, class A, class Item>
    static int32_t IndexOf(const std::vector<T, A>& list, const Item& item) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == item) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }

    // Takes the element at `oldIndex` out and inserts it at `newIndex` of the shortened list.
    // Invalid positions throw before anything moves.
    template <class T, class A>
    static void Move(std::vector<T, A>& list, int32_t oldIndex, int32_t newIndex) {
        const auto count = static_cast<int32_t>(list.size());
        if (oldIndex < 0 || oldIndex >= count) {
            throw Platform::ArgumentOutOfRangeException("oldIndex out of range: " + std::to_string(oldIndex));
        }
        if (newIndex < 0 || newIndex > count - 1) {
            throw Platform::ArgumentOutOfRangeException("newIndex out of range: " + std::to_string(newIndex));
        }
        T item = std::move(list[static_cast<std::size_t>(oldIndex)]);
        list.erase(list.begin() + oldIndex);
        list.insert(list.begin() + newIndex, std::move(item));
    }

    template <class K, class V, class Key>
    static bool Remove(PairList<K, V>& list, const Key& key) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->first == key) {
                list.erase(it);
                return true;
            }
        }
        return false;
    }

    template <class T, class H, class E, class A, class Items>
    static void RemoveRange(std::unordered_set<T, H, E, A>& source, const Items& items) {
        for (const auto& item : items) {
            source.erase(item);
        }
    }

    // Replaces the first pair with an equal key in its place (with the key given here), else appends.
    template <class K, class V>
    static void Set(PairList<K, V>& list, std::type_identity_t<K> key, std::type_identity_t<V> value) {
        for (auto& pair : list) {
            if (pair.first == key) {
                pair = std::pair<K, V>(std::move(key), std::move(value));
                return;
            }
        }
        list.emplace_back(std::move(key), std::move(value));
    }
    // Writes `value` at `index`; past the end the list is padded first with one fresh
    // `defaultValue()` per missing slot (T's default when there is no factory). A negative index
    // throws.
    template <class V, class A>
    static void Set(std::vector<V, A>& list, int32_t index, std::type_identity_t<V> value,
                    const std::function<std::type_identity_t<V>()>& defaultValue) {
        if (index < 0) {
            throw Platform::ArgumentOutOfRangeException("index must not be negative: " + std::to_string(index));
        }
        const auto at = static_cast<std::size_t>(index);
        if (at < list.size()) {
            list[at] = std::move(value);
            return;
        }
        while (list.size() < at) {
            list.push_back(defaultValue ? defaultValue() : V{});
        }
        list.push_back(std::move(value));
    }

    // Exactly `count` elements: new ones are copies of `defaultValue` (for a pointer, the same
    // object in every slot); 0 or less empties the list.
    template <class T, class A>
    static void SetSize(std::vector<T, A>& source, int32_t count, const std::type_identity_t<T>& defaultValue) {
        if (count <= 0) {
            source.clear();
            return;
        }
        const auto wanted = static_cast<std::size_t>(count);
        while (source.size() < wanted) {
            source.push_back(defaultValue);
        }
        while (source.size() > wanted) {
            source.pop_back();
        }
    }

    // Fisher-Yates from the end with the run's random service: for n from the count down to 2,
    // swap n - 1 with a draw from [0, n).
    template <class T, class A>
    static void Shuffle(std::vector<T, A>& list) {
        Platform::Random& random = Platform::Random::Current();
        for (std::size_t n = list.size(); n >= 2; --n) {
            SwapDrawn(list, n, static_cast<std::size_t>(random.Next(0, static_cast<int32_t>(n))));
        }
    }
    // The same with the caller's generator (upper bounds count, count - 1, ..., 2).
    template <class T, class A>
    static void Shuffle(std::vector<T, A>& list, Platform::Random& sequence) {
        for (std::size_t n = list.size(); n >= 2; --n) {
            SwapDrawn(list, n, static_cast<std::size_t>(sequence.Next(static_cast<int32_t>(n))));
        }
    }

    template <class T, class A>
    static std::vector<T, A>& SwapElements(std::vector<T, A>& list, int32_t indexA, int32_t indexB) {
        using std::swap;
        swap(list.at(CheckedIndex(indexA)), list.at(CheckedIndex(indexB)));
        return list;
    }

    template <class Sequence>
    static auto ToHashSet(const Sequence& source) {
        using T = std::decay_t<decltype(*std::begin(source))>;
        return std::unordered_set<T>(std::begin(source), std::end(source));
    }

    // When `count` is below the list's count, `list` becomes a new list of its first `count`
    // elements; otherwise nothing happens. A negative count throws.
    template <class T, class A>
    static void TrimList(std::vector<T, A>& list, int32_t count) {
        if (count < 0) {
            throw Platform::ArgumentOutOfRangeException("count must not be negative: " + std::to_string(count));
        }
        if (static_cast<std::size_t>(count) < list.size()) {
            list = std::vector<T, A>(list.begin(), list.begin() + count);
        }
    }

private:
    static std::size_t CheckedIndex(int32_t index) {
        if (index < 0) {
            throw Platform::ArgumentOutOfRangeException("index must not be negative: " + std::to_string(index));
        }
        return static_cast<std::size_t>(index);
    }
    template <class T, class A>
    static void SwapDrawn(std::vector<T, A>& list, std::size_t n, std::size_t k) {
        if (k != n - 1) {
            using std::swap;
            swap(list[k], list[n - 1]);
        }
    }
};

} // namespace Veltrane::Core
