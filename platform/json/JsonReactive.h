#pragma once

#include "platform/json/JsonCodec.h"

// Reactive values of platform/reactive as {"Value": v}, set in place through SetValue so their
// subscribers hear the read value (an equal value publishes nothing).
#if __has_include("platform/reactive/ReactiveProperty.h")
#include "platform/reactive/ReactiveProperty.h"

namespace Platform::Json {

template <class T>
struct ReactiveAdapter<::Platform::ReactiveProperty<T>> {
    using ValueType = T;
    static const T& Get(const ::Platform::ReactiveProperty<T>& property) { return property.Value(); }
    static void Set(::Platform::ReactiveProperty<T>& property, const T& value) { property.SetValue(value); }
};

} // namespace Platform::Json
#endif
