#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/io/AssetLoader.h"
#include "platform/json/JsonCodec.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/TemplateAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Veltrane::App {

template <class T>
struct ConfigAssetKind;
template <>
struct ConfigAssetKind<Platform::TemplateAsset> {
    static constexpr std::string_view Kind = Platform::AssetLoader::TemplateKind;
};
template <>
struct ConfigAssetKind<Platform::Sprite> {
    static constexpr std::string_view Kind = Platform::AssetLoader::SpriteKind;
};
template <>
struct ConfigAssetKind<Platform::Material> {
    static constexpr std::string_view Kind = Platform::AssetLoader::MaterialKind;
};
template <>
struct ConfigAssetKind<Platform::AnimationCurve> {
    static constexpr std::string_view Kind = Platform::AssetLoader::CurveKind;
};

// A template, sprite, material or curve of a config, kept as its loader key and resolved when it
// is first needed, so a config loads before the battle's assets exist. An empty key is unset.
template <class T>
class ConfigAsset {
public:
    using Asset = T;
    static constexpr std::string_view Kind = ConfigAssetKind<T>::Kind;

    ConfigAsset() = default;
    explicit ConfigAsset(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const noexcept { return _key; }
    bool IsSet() const noexcept { return !_key.empty(); }

    // The asset from `loader`; null when unset, without a loader, or when no finder of the kind
    // knows the key.
    std::shared_ptr<T> Resolve(Platform::AssetLoader* loader) const {
        if (loader == nullptr || _key.empty()) {
            return nullptr;
        }
        return loader->Load<T>(_key);
    }

    bool operator==(const ConfigAsset&) const = default;

private:
    std::string _key;
};

using TemplateKey = ConfigAsset<Platform::TemplateAsset>;
using SpriteKey = ConfigAsset<Platform::Sprite>;
using MaterialKey = ConfigAsset<Platform::Material>;
using CurveKey = ConfigAsset<Platform::AnimationCurve>;

template <class T>
inline constexpr bool IsConfigAsset = false;
template <class T>
inline constexpr bool IsConfigAsset<ConfigAsset<T>> = true;

} // namespace Veltrane::App

// Written as the bare key text.
template <class T>
struct Platform::Json::JsonAdapter<Veltrane::App::ConfigAsset<T>> {
    static void Write(const Veltrane::App::ConfigAsset<T>& value, Value& out, WriteContext&) { out = value.Key(); }
    static void Read(const Value& in, Veltrane::App::ConfigAsset<T>& value, ReadContext& ctx) {
        if (in.is_null()) {
            value = {};
        } else if (in.is_string()) {
            value = Veltrane::App::ConfigAsset<T>(in.template get<std::string>());
        } else {
            ctx.Fail(std::string("expected an asset key text, found ") + Detail::KindName(in));
        }
    }
};
