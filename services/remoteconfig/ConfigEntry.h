#pragma once

#include <string_view>

namespace Veltrane::Core {

// Base of a remote-configuration entry record; Name is the record's own class name.
class ConfigEntry {
public:
    virtual ~ConfigEntry() = default;
    virtual std::string_view Name() const = 0;
};

// Gives a record its class name: `struct Speeds final : ConfigEntryOf<Speeds> { MG_TYPE_NAME(...) };`
template <class Self>
class ConfigEntryOf : public ConfigEntry {
public:
    std::string_view Name() const override { return Self::ClassName; }
};

} // namespace Veltrane::Core
