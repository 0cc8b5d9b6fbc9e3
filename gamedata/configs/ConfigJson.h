/*
 * Converts colours and easing kinds between their platform types and the JSON that configs store.
 * Both readers check the JSON kind first, report a mismatch through the read context, and assign
 * the target as their last step.
 */
#pragma once

#include "platform/anim/Ease.h"
#include "platform/base/Color.h"
#include "platform/json/JsonCodec.h"

#include <string>

// The JSON forms of platform values that configs hold: colours as {r, g, b, a}, easing kinds by
// name. A channel the file leaves out keeps its value.
template <>
struct Platform::Json::JsonAdapter<Platform::Color> {
    static void Write(const Platform::Color& value, Value& out, WriteContext&) {
        out = Value::object();
        Detail::WriteFloat(value.r, out["r"]);
        Detail::WriteFloat(value.g, out["g"]);
        Detail::WriteFloat(value.b, out["b"]);
        Detail::WriteFloat(value.a, out["a"]);
    }
    static void Read(const Value& in, Platform::Color& value, ReadContext& ctx) {
        if (!in.is_object()) {
            ctx.Fail(std::string("expected a colour object, found ") + Detail::KindName(in));
        }
        // The copy starts from the current value, so {"r": 0.5} changes red and carries the other
        // three channels over. A channel read that throws midway leaves the target untouched.
        Platform::Color read = value;
        ReadChannel(in, "r", read.r, ctx);
        ReadChannel(in, "g", read.g, ctx);
        ReadChannel(in, "b", read.b, ctx);
        ReadChannel(in, "a", read.a, ctx);
        value = read;
    }

private:
    // The name is on the context's path only while the channel is read, so an error there can be
    // placed. An absent member returns before anything is pushed.
    static void ReadChannel(const Value& in, const char* name, float& channel, ReadContext& ctx) {
        if (const Value* item = Detail::FindMember(in, name)) {
            ctx.PushName(name);
            channel = Detail::ReadFloat(*item, ctx);
            ctx.Pop();
        }
    }
};

template <>
struct Platform::Json::JsonAdapter<Platform::Ease> {
    static void Write(const Platform::Ease& value, Value& out, WriteContext&) { out = std::string(Platform::EaseName(value)); }
    static void Read(const Value& in, Platform::Ease& value, ReadContext& ctx) {
        if (!in.is_string()) {
            ctx.Fail(std::string("expected an easing name, found ") + Detail::KindName(in));
        }
        // get_ref needs a string and the dereference below needs a parsed kind, so both rely on
        // Fail not returning.
        const auto ease = Platform::TryParseEase(in.template get_ref<const std::string&>());
        if (!ease) {
            ctx.Fail("\"" + in.template get<std::string>() + "\" is not an easing kind");
        }
        value = *ease;
    }
};
