#pragma once

#include "platform/base/TypeName.h"

#include <nlohmann/ordered_map.hpp>

#include <string>
#include <string_view>

namespace Veltrane::Core {

// An event's parameters: unique keys, iterated in the order each key was first added.
using AnalyticsParams = nlohmann::ordered_map<std::string, std::string>;

// One analytics event: a wire name fixed by its class and ordered text parameters that its
// constructor fills. Used once by its sender and then discarded.
//
// Every concrete class names itself first in its body:
//
//   class LevelFailed final : public AnalyticsEvent {
//   public:
//       MG_ANALYTICS_EVENT(LevelFailed, "Veltrane.Core", "level_failed");
//       explicit LevelFailed(int maxHealth) { AddParam("max_health", AnalyticsValue::Invariant(maxHealth)); }
//   };
//
// The name is a constant of the class, so nothing is looked up or cached per event, and a class
// without one does not compile.
class AnalyticsEvent {
public:
    MG_TYPE_NAME(AnalyticsEvent, "Veltrane.Core");

    virtual ~AnalyticsEvent() = default;
    AnalyticsEvent(const AnalyticsEvent&) = default;
    AnalyticsEvent& operator=(const AnalyticsEvent&) = default;

    // The wire name ("level_failed").
    virtual std::string_view Name() const = 0;
    // The class's simple name ("LevelFailed"), for the text form.
    virtual std::string_view EventClassName() const = 0;

    // A key already present keeps its place and takes the new value.
    void AddParam(std::string_view paramName, std::string paramValue);
    // The live parameters, not a copy.
    const AnalyticsParams& GetParams() const noexcept { return _params; }
    AnalyticsParams& GetParams() noexcept { return _params; }

    // "name (Class) with params:" and one "key: value" line a pair ("Empty" when there are none),
    // each ended by a line feed. Built in a string of its own, so calls from any thread are safe.
    std::string ToString() const;

protected:
    AnalyticsEvent() = default;

private:
    AnalyticsParams _params;
};

// Declares an event class's names: MG_ANALYTICS_EVENT(Type, "Namespace", "wire_name").
// IsUnique is declared false for every event and never read when sending.
#define MG_ANALYTICS_EVENT(Type, Namespace, WireName)            \
    MG_TYPE_NAME(Type, Namespace);                               \
    static constexpr std::string_view EventName = WireName;      \
    static constexpr bool IsUnique = false;                      \
    std::string_view Name() const override { return EventName; } \
    std::string_view EventClassName() const override { return ClassName; }

} // namespace Veltrane::Core
