#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/configs/ConfigLink.h"
#include "platform/json/JsonCodec.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Veltrane::App {

// Every asset key a config holds, found through its member lists, with where it sits.
struct ConfigAssetKeys {
    struct Entry {
        std::string path; // "$._fxSettingsList[0]._fxObject"
        std::string_view kind;
        std::string key;
        bool resolves = false;
    };

    // Set keys only; `resolves` asks `loader` (never resolves without one).
    template <class T>
    static std::vector<Entry> Collect(const T& record, Platform::AssetLoader* loader) {
        std::vector<Entry> entries;
        Walk(record, "$", loader, entries);
        return entries;
    }

private:
    template <class T>
    static void Walk(const T& value, const std::string& path, Platform::AssetLoader* loader, std::vector<Entry>& out) {
        if constexpr (IsConfigAsset<T>) {
            if (value.IsSet()) {
                out.push_back({path, T::Kind, value.Key(), value.Resolve(loader) != nullptr});
            }
        } else if constexpr (IsConfigLink<T>) {
            // The held config is walked as its own file.
        } else if constexpr (Platform::Json::Detail::IsSequence<T>::value) {
            size_t index = 0;
            for (const auto& item : value) {
                Walk(item, path + "[" + std::to_string(index++) + "]", loader, out);
            }
        } else if constexpr (Platform::Json::Detail::IsSharedPtr<T>::value) {
            if (value) {
                Walk(*value, path, loader, out);
            }
        } else if constexpr (Platform::Json::Record<T>) {
            std::apply(
                [&](const auto&... member) { (Walk(value.*(member.pointer), path + "." + std::string(member.name), loader, out), ...); },
                Platform::Json::Access::Members<T>());
        }
    }
};

} // namespace Veltrane::App
