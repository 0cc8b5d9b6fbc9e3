/*
 * Holds one config's reference to another as a name plus a shared pointer to the loaded record.
 * Reading JSON fills in the name alone and Link supplies the record later; writing uses only the
 * name, so linking does not change the JSON.
 */
#pragma once

#include "platform/json/JsonCodec.h"

#include <memory>
#include <string>
#include <utility>

namespace Veltrane::App {

// A config that another config holds: written as the held asset's name ("reward_table_config"),
// linked to the loaded record by the config loader.
template <class T>
class ConfigLink {
public:
    ConfigLink() = default;
    explicit ConfigLink(std::string name, std::shared_ptr<const T> asset = nullptr) : _name(std::move(name)), _asset(std::move(asset)) {}

    const std::string& Name() const noexcept { return _name; }
    // Null until linked.
    const std::shared_ptr<const T>& Asset() const noexcept { return _asset; }
    void Link(std::shared_ptr<const T> asset) { _asset = std::move(asset); }

    // Both dereferences need a linked record. The bool test looks at the record, not the name, so
    // a link just read from JSON is false even though it has a name.
    const T* operator->() const noexcept { return _asset.get(); }
    const T& operator*() const noexcept { return *_asset; }
    explicit operator bool() const noexcept { return _asset != nullptr; }

private:
    std::string _name;
    std::shared_ptr<const T> _asset;
};

template <class T>
inline constexpr bool IsConfigLink = false;
template <class T>
inline constexpr bool IsConfigLink<ConfigLink<T>> = true;

} // namespace Veltrane::App

template <class T>
struct Platform::Json::JsonAdapter<Veltrane::App::ConfigLink<T>> {
    static void Write(const Veltrane::App::ConfigLink<T>& value, Value& out, WriteContext&) {
        // An empty name becomes null, and null reads back as an empty link.
        if (value.Name().empty()) {
            out = nullptr;
        } else {
            out = value.Name();
        }
    }
    static void Read(const Value& in, Veltrane::App::ConfigLink<T>& value, ReadContext& ctx) {
        if (in.is_null()) {
            value = {};
        } else if (in.is_string()) {
            // A fresh link replaces the old one whole, so a record linked before the read is
            // dropped along with its name.
            value = Veltrane::App::ConfigLink<T>(in.template get<std::string>());
        } else {
            ctx.Fail(std::string("expected the name of a config asset, found ") + Detail::KindName(in));
        }
    }
};
