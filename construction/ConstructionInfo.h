/*
 * Keeps how far one construction has been built, behind an interface of getters and setters with
 * one plain implementation that goes to and from JSON. LocationsData lets its list and its current
 * construction share one such object, so a change through either is seen by both.
 */
#pragma once

#include "construction/ConstructionType.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>

namespace Veltrane::Meta {

// The progress of one construction.
class ConstructionInfo {
public:
    virtual ~ConstructionInfo() = default;
    virtual ::Veltrane::Meta::ConstructionType GetConstructionType() const = 0;
    virtual void SetConstructionType(::Veltrane::Meta::ConstructionType type) = 0;
    virtual int32_t GetFullness() const = 0;
    virtual void SetFullness(int32_t fullness) = 0;
};

class MetaConstructionInfo final : public ConstructionInfo {
public:
    MetaConstructionInfo() = default;
    MetaConstructionInfo(::Veltrane::Meta::ConstructionType type, int32_t fullness) : ConstructionType(type), Fullness(fullness) {}

    ::Veltrane::Meta::ConstructionType ConstructionType = ::Veltrane::Meta::ConstructionType::None;
    // Building points spent on it so far.
    int32_t Fullness = 0;

    ::Veltrane::Meta::ConstructionType GetConstructionType() const override { return ConstructionType; }
    void SetConstructionType(::Veltrane::Meta::ConstructionType type) override { ConstructionType = type; }
    int32_t GetFullness() const override { return Fullness; }
    // Takes the value as given; LocationsData turns a negative fullness into 0 when a save is
    // loaded.
    void SetFullness(int32_t fullness) override { Fullness = fullness; }

    MG_JSON_MEMBERS(MetaConstructionInfo, ConstructionType, Fullness)
};

} // namespace Veltrane::Meta
