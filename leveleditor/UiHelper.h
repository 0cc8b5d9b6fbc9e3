#pragma once

#include "gamedata/levels/LevelData.h"
#include "platform/base/EnumInfo.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace LevelEditor::Scripts::Core::Utils {

// The editor's field helpers. Numbers are read in the invariant form, whatever the machine's.
struct UiHelper {
    // A whole number clamped to [min, max]; false (value 0, unclamped) for text that is none.
    static bool TryParseValue(std::string_view text, int32_t min, int32_t max, int32_t& value);
    static bool TryParseValue(const Platform::InputField& field, int32_t min, int32_t max, int32_t& value) {
        return TryParseValue(field.GetText(), min, max, value);
    }
    // The same for a floating-point number.
    static bool TryParseValue(std::string_view text, float min, float max, float& value);
    static bool TryParseValue(const Platform::InputField& field, float min, float max, float& value) {
        return TryParseValue(field.GetText(), min, max, value);
    }

    // The drop-down's options become the items' texts, in order.
    template <class T>
    static void InitDropDown(Platform::Dropdown& dropdown, const std::vector<T>& items) {
        std::vector<std::string> texts;
        texts.reserve(items.size());
        for (const T& item : items) {
            if constexpr (std::is_convertible_v<const T&, std::string_view>) {
                texts.emplace_back(std::string_view(item));
            } else {
                std::ostringstream text;
                text << item;
                texts.push_back(text.str());
            }
        }
        dropdown.ClearOptions();
        dropdown.AddOptions(texts);
    }
    // The options become the enumeration's member names, in value order.
    template <class E>
    static void InitDropDownWithEnum(Platform::Dropdown& dropdown) {
        std::vector<std::string> names;
        for (const auto& member : Platform::EnumInfo<E>::Members) {
            names.emplace_back(member.name);
        }
        InitDropDown(dropdown, names);
    }
};

// The member whose name is `name` (the option texts of the editor's drop-downs).
template <class E>
std::optional<E> MemberNamed(std::string_view name) {
    for (const auto& member : Platform::EnumInfo<E>::Members) {
        if (member.name == name) {
            return member.value;
        }
    }
    return std::nullopt;
}

// The member's place in the member list (its drop-down option); -1 for none.
template <class E>
int OptionOf(E value) {
    int i = 0;
    for (const auto& member : Platform::EnumInfo<E>::Members) {
        if (member.value == value) {
            return i;
        }
        ++i;
    }
    return -1;
}

struct GridUtils {
    // An empty level: no units, no pacing, no experience data, no weights.
    static Veltrane::App::LevelData GetDefaultLevelData() { return Veltrane::App::LevelData{}; }
};

} // namespace LevelEditor::Scripts::Core::Utils
