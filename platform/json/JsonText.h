#pragma once

#include "platform/json/JsonOptions.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Json {

using Value = nlohmann::ordered_json;

// A number kept as its JSON text (decimals keep their scale, floats their shortest form).
// Lives in a Value as a tagged binary node; only the typed readers and Dump understand it, so
// Parse and ToValue never hand such nodes out.
Value RawNumber(std::string_view text);
std::optional<std::string_view> RawNumberText(const Value& value);

// Parses untrusted text with the caps; a failure or a cap throws JsonReadException (and logs
// a warning for caps). Floats become doubles, as with nlohmann.
Value Parse(std::string_view text, const JsonCaps& caps = {});
// As Parse, but numbers with a fraction or exponent stay RawNumber nodes (for typed reads).
Value ParseKeepingNumberText(std::string_view text, const JsonCaps& caps = {});

// JSON text of a Value: compact, or indented with two spaces and "\n". RawNumber nodes are
// written verbatim; invalid UTF-8 in strings becomes U+FFFD so the output always parses.
std::string Dump(const Value& value, bool indented = false);
void DumpTo(const Value& value, bool indented, std::string& out);

} // namespace Platform::Json
