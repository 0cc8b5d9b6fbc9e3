/*
 * Turns JSON text into a Value tree and back, and reads strings, booleans and integers straight
 * out of text without a tree. Parsing runs through ParseWith, which feeds the library's events to
 * DomBuilder; a limit that is passed stops the parse, is logged and thrown. Writing walks the tree
 * recursively in Write and appends to one string. The TextCursor methods move a shared position
 * through the text and throw NeedsGeneralPath for input they leave to the tree parser. Both
 * directions share the plain byte table and the UTF-8 check.
 */
#include "platform/json/JsonText.h"

#include "platform/json/JsonDirect.h"

#include "platform/base/Hex.h"
#include "platform/base/Log.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace Platform::Json {

namespace {

// Tells the nodes made by RawNumber from other binary values. The parser refuses binary, so a
// binary node with another subtype can only have been put into a Value by code, and Write rejects
// it.
constexpr std::uint8_t RawNumberSubtype = 0x4D;
// Objects up to this size are searched linearly for duplicate keys while parsing.
constexpr size_t LinearKeyLimit = 16;

// Logs before throwing, so a refused document leaves a trace even when a caller swallows the
// exception. Plain syntax errors are thrown by ParseWith without a log line.
[[noreturn]] void CapFailure(const std::string& message) {
    Log::Warning("JSON rejected: " + message);
    throw JsonReadException(message);
}

// Builds an ordered_json DOM from nlohmann's SAX events, enforcing the caps.
class DomBuilder {
public:
    using string_t = Value::string_t;
    using binary_t = Value::binary_t;

    DomBuilder(const JsonCaps& caps, bool keepNumberText) : _caps(caps), _keepNumberText(keepNumberText) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(Value::number_integer_t v) { return Add(v); }
    bool number_unsigned(Value::number_unsigned_t v) { return Add(v); }
    // Integers too large for 64 bits arrive here too: 18446744073709551616 is reported as a float.
    // Keeping the text saves the digits a double would lose. Integers that fit take the two
    // integer events and are stored as numbers in both modes.
    bool number_float(Value::number_float_t v, const string_t& text) {
        if (_keepNumberText) {
            return Add(RawNumber(text));
        }
        if (!std::isfinite(v)) {
            return Fail("number out of range: " + text);
        }
        return Add(v);
    }
    bool string(string_t& v) { return Add(std::move(v)); }
    bool binary(binary_t&) { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) {
        if (!Open(Value::object())) {
            return false;
        }
        return true;
    }
    // Finds or creates the slot for this name and leaves _member pointing at it; the value event
    // that follows fills the slot through Place. A new slot holds null until then.
    bool key(string_t& name) {
        Frame& frame = _stack.back();
        auto& object = frame.node->get_ref<Value::object_t&>();
        // Last duplicate wins, in the first one's place.
        if (frame.index) {
            // The index stores positions rather than pointers, because the object is a vector and
            // its entries move when it grows.
            auto it = frame.index->find(name);
            if (it != frame.index->end()) {
                _member = &(object.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
                return true;
            }
        } else {
            for (auto& entry : object) {
                if (entry.first == name) {
                    _member = &entry.second;
                    return true;
                }
            }
        }
        // Checked after the duplicate search, so a repeated name doesn't count towards the limit:
        // with a limit of 2, the names a, b, a pass and a, b, c fail.
        if (object.size() >= _caps.maxObjectMembers) {
            return Fail("an object has more than " + std::to_string(_caps.maxObjectMembers) + " members");
        }
        // Built once, when the 17th distinct name arrives, from the 16 entries already stored.
        // From then on lookups no longer scan the object, which would make large objects
        // quadratic.
        if (!frame.index && object.size() >= LinearKeyLimit) {
            frame.index = std::make_unique<std::unordered_map<std::string, size_t>>();
            for (size_t i = 0; i < object.size(); ++i) {
                frame.index->emplace((object.begin() + static_cast<std::ptrdiff_t>(i))->first, i);
            }
        }
        if (frame.index) {
            // Has to run before the emplace_back below: that call moves name away, and
            // object.size() is still the position the new entry is about to take.
            frame.index->emplace(name, object.size());
        }
        // Straight into the underlying vector: the duplicate check is done above.
        object.Container::emplace_back(std::move(name), nullptr);
        _member = &object.back().second;
        return true;
    }
    bool end_object() {
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(Value::array()); }
    bool end_array() {
        _stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        if (_error.empty()) {
            _error = ex.what();
        }
        return false;
    }

    Value& Root() { return _root; }
    const std::string& Error() const { return _error; }
    bool CapHit() const { return _capHit; }

private:
    // An open object or array. node points into its parent's storage and stays valid because a
    // parent gains no entry while a child is open. index stays null for arrays and for objects
    // within the linear limit.
    struct Frame {
        Value* node;
        std::unique_ptr<std::unordered_map<std::string, size_t>> index;
    };

    // Returning false from an event makes the parser stop, and the flag makes ParseWith report the
    // message through CapFailure instead of as invalid JSON.
    bool Fail(std::string message) {
        _error = std::move(message);
        _capHit = true;
        return false;
    }

    // Puts a value where the parse currently stands: at the root, at the end of the open array, or
    // in the slot chosen by key. Assigning to that slot is what lets a later duplicate replace the
    // earlier value. Null is returned only for a full array.
    template <class V>
    Value* Place(V&& v) {
        if (_stack.empty()) {
            _root = Value(std::forward<V>(v));
            return &_root;
        }
        Value* parent = _stack.back().node;
        if (parent->is_array()) {
            auto& array = parent->get_ref<Value::array_t&>();
            if (array.size() >= _caps.maxArrayLength) {
                return nullptr;
            }
            array.emplace_back(std::forward<V>(v));
            return &array.back();
        }
        *_member = Value(std::forward<V>(v));
        return _member;
    }

    template <class V>
    bool Add(V&& v) {
        if (Place(std::forward<V>(v)) == nullptr) {
            return Fail("an array has more than " + std::to_string(_caps.maxArrayLength) + " items");
        }
        return true;
    }

    // The stack size is the number of containers already open, so with a limit of 64 the 65th
    // nested one fails, even when it is empty. The node is placed before its frame is pushed,
    // since Place takes the parent from the top of the stack.
    bool Open(Value&& container) {
        if (_stack.size() >= _caps.maxDepth) {
            return Fail("nesting deeper than " + std::to_string(_caps.maxDepth));
        }
        Value* node = Place(std::move(container));
        if (node == nullptr) {
            return Fail("an array has more than " + std::to_string(_caps.maxArrayLength) + " items");
        }
        _stack.push_back(Frame{node, nullptr});
        return true;
    }

    // Held by reference, so the caps must outlive the builder.
    const JsonCaps& _caps;
    bool _keepNumberText;
    Value _root;
    // Used by the first Place after key. Nested objects may overwrite it, because the outer slot
    // is filled by then and the outer object's next key sets it again.
    Value* _member = nullptr;
    std::vector<Frame> _stack;
    std::string _error;
    bool _capHit = false;
};

Value ParseWith(std::string_view text, const JsonCaps& caps, bool keepNumberText) {
    if (text.size() > caps.maxTextSize) {
        CapFailure("text of " + std::to_string(text.size()) + " bytes is over the limit of " + std::to_string(caps.maxTextSize));
    }
    DomBuilder builder(caps, keepNumberText);
    // The last argument makes the parse strict: after the first value only whitespace may follow,
    // so "1 2" is an error.
    const bool ok = Value::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
    if (!ok) {
        if (builder.CapHit()) {
            CapFailure(builder.Error());
        }
        throw JsonReadException("Invalid JSON: " + builder.Error());
    }
    // Root returns a reference, so without the move the whole tree would be copied.
    return std::move(builder.Root());
}

// ---- writer ----

void AppendHex4(std::string& out, unsigned value) {
    // The first two digits are fixed, so value must fit in one byte. AppendString passes only
    // control characters below 0x20.
    out += "\\u00";
    Hex::AppendByte(out, static_cast<uint8_t>(value));
}

// Length of a valid UTF-8 sequence starting at s[i], or 0 when it is not valid.
size_t Utf8Length(const unsigned char* s, size_t left) {
    // Read without looking at left, so callers must pass at least one byte.
    const unsigned char c = s[0];
    size_t length;
    uint32_t cp;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (left < length) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((s[k] & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (s[k] & 0x3F);
    }
    // The bit patterns alone let bad code points through. C0 AF decodes to 0x2F, which fits in one
    // byte and so is overlong; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000,
    // past the last code point.
    const bool overlong = (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Bytes written as they are inside a string: printable ASCII other than the quote and backslash.
constexpr auto PlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

// Whether any of the eight bytes at `p` is not a plain byte (eight at a time: most of a save's
// text is plain).
bool HasSpecialByte(const unsigned char* p) {
    // Each test leaves the high bit set in a matching byte. XOR with a repeated quote turns a
    // quote into 0, and 0 - 1 borrows into the high bit; subtracting 0x20 does the same for
    // control characters. A borrow can also mark the byte above a real match, so the result tells
    // that a special byte exists, not where. Byte order doesn't matter for that.
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    uint64_t x;
    // Copied because p may have any alignment.
    std::memcpy(&x, p, sizeof x);
    const uint64_t quote = x ^ (ones * '"');
    const uint64_t backslash = x ^ (ones * '\\');
    const uint64_t below = (x - ones * 0x20) & ~x;
    const uint64_t isQuote = (quote - ones) & ~quote;
    const uint64_t isBackslash = (backslash - ones) & ~backslash;
    return ((x | below | isQuote | isBackslash) & highs) != 0;
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t run = 0; // start of the pending verbatim run
    size_t i = 0;
    // Copies the bytes since run in one append. After each escape or replacement, run has to be
    // set past the handled input, or those bytes would be written a second time.
    auto flush = [&](size_t upTo) { out.append(text.data() + run, upTo - run); };
    while (i < n) {
        const unsigned char c = s[i];
        if (PlainByte[c]) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const size_t length = Utf8Length(s + i, n - i);
            if (length != 0) {
                i += length;
                continue;
            }
            flush(i);
            // U+FFFD takes the place of one bad byte and scanning resumes at the next, so the
            // output is valid UTF-8 for any input. A sequence cut short to E2 82 becomes two
            // replacement characters.
            out += "\xEF\xBF\xBD";
            run = ++i;
            continue;
        }
        flush(i);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: AppendHex4(out, c); break;
        }
        run = ++i;
    }
    flush(n);
    out += '"';
}

void AppendDouble(std::string& out, double v) {
    if (!std::isfinite(v)) {
        throw JsonWriteException("NaN or infinity can't be written as JSON.");
    }
    char buffer[32];
    // Gives the shortest text that reads back as the same double, at most 24 characters, so the
    // buffer can't run out.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    out.append(text);
    // Keeps a whole double a float when read back: 3.0 comes out as "3" and becomes "3.0", while
    // "1e+30" already reads as a float and stays.
    if (text.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

void Newline(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

// Writing holds the parser's nesting cap, so what is written can be read back, and a structure
// nested without end fails with an error instead of overflowing the stack.
void CheckDepth(int depth) {
    // Uses the default caps, not those a caller may have parsed with. Depths 0 to 63 pass, which
    // is 64 nested containers, the same count DomBuilder::Open accepts.
    const size_t cap = JsonCaps{}.maxDepth;
    if (static_cast<size_t>(depth) >= cap) {
        throw JsonWriteException("Nesting deeper than " + std::to_string(cap) + " can't be written as JSON.");
    }
}

// Appends as it goes, so when a nested value throws, out keeps the text written up to that point.
// depth counts the containers around v and drives both the indentation and the nesting check.
void Write(const Value& v, bool indented, int depth, std::string& out) {
    switch (v.type()) {
    case Value::value_t::null: out += "null"; break;
    case Value::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
    case Value::value_t::number_integer: {
        char buffer[24];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v.get<int64_t>()).ptr);
        break;
    }
    case Value::value_t::number_unsigned: {
        char buffer[24];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v.get<uint64_t>()).ptr);
        break;
    }
    case Value::value_t::number_float: AppendDouble(out, v.get<double>()); break;
    case Value::value_t::string: AppendString(out, v.get_ref<const std::string&>()); break;
    case Value::value_t::binary: {
        // Number text kept by the parser is written back unchanged, so 1.50 stays 1.50 instead of
        // becoming 1.5. Nothing checks here that the text is a number.
        const auto raw = RawNumberText(v);
        if (!raw) {
            throw JsonWriteException("Binary values can't be written as JSON text.");
        }
        out.append(*raw);
        break;
    }
    case Value::value_t::array: {
        CheckDepth(depth);
        const auto& array = v.get_ref<const Value::array_t&>();
        if (array.empty()) {
            out += "[]";
            break;
        }
        out += '[';
        bool first = true;
        for (const auto& item : array) {
            if (!first) {
                out += ',';
            }
            first = false;
            if (indented) {
                Newline(out, depth + 1);
            }
            Write(item, indented, depth + 1, out);
        }
        if (indented) {
            Newline(out, depth);
        }
        out += ']';
        break;
    }
    case Value::value_t::object: {
        // Comes before the empty shortcut because the parser counts empty containers towards the
        // depth as well.
        CheckDepth(depth);
        const auto& object = v.get_ref<const Value::object_t&>();
        if (object.empty()) {
            out += "{}";
            break;
        }
        out += '{';
        bool first = true;
        for (const auto& [key, item] : object) {
            if (!first) {
                out += ',';
            }
            first = false;
            if (indented) {
                Newline(out, depth + 1);
            }
            AppendString(out, key);
            out += indented ? ": " : ":";
            Write(item, indented, depth + 1, out);
        }
        if (indented) {
            Newline(out, depth);
        }
        out += '}';
        break;
    }
    case Value::value_t::discarded: throw JsonWriteException("A discarded value can't be written.");
    }
}

} // namespace

Value RawNumber(std::string_view text) {
    return Value::binary(Value::binary_t::container_type(text.begin(), text.end()), RawNumberSubtype);
}

// The view points into the value's own bytes, so it is valid only while that value lives and isn't
// changed.
std::optional<std::string_view> RawNumberText(const Value& value) {
    if (!value.is_binary()) {
        return std::nullopt;
    }
    const auto& binary = value.get_binary();
    if (!binary.has_subtype() || binary.subtype() != RawNumberSubtype) {
        return std::nullopt;
    }
    return std::string_view(reinterpret_cast<const char*>(binary.data()), binary.size());
}

Value Parse(std::string_view text, const JsonCaps& caps) { return ParseWith(text, caps, false); }

Value ParseKeepingNumberText(std::string_view text, const JsonCaps& caps) { return ParseWith(text, caps, true); }

// Adds to what out already holds rather than replacing it.
void DumpTo(const Value& value, bool indented, std::string& out) { Write(value, indented, 0, out); }

namespace Detail {

void AppendText(std::string& out, std::string_view text) { AppendString(out, text); }

void AppendSigned(std::string& out, int64_t value) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void AppendUnsigned(std::string& out, uint64_t value) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Returns a view into the source text when the string has no escapes, and into buffer otherwise.
// The caller must therefore keep both alive, and must not reuse buffer while it still needs the
// result. buffer is left untouched when there was nothing to decode.
std::string_view TextCursor::ReadString(std::string& buffer) {
    Expect('"');
    const auto* s = reinterpret_cast<const unsigned char*>(_text.data());
    const size_t n = _text.size();
    const size_t start = _pos;
    bool escaped = false;
    size_t run = start; // start of the pending verbatim run when escaped
    while (true) {
        // The bound keeps the eight-byte load inside the text. A block with a special byte, and
        // the last few bytes, go through the single-byte steps below.
        while (_pos + 8 <= n && !HasSpecialByte(s + _pos)) {
            _pos += 8;
        }
        if (_pos >= n) {
            // The text ended before the closing quote. As with the other throws here, _pos stays
            // where reading stopped, so a fallback can't simply continue from the cursor.
            throw NeedsGeneralPath{};
        }
        const unsigned char c = s[_pos];
        if (PlainByte[c]) {
            ++_pos;
            continue;
        }
        if (c == '"') {
            break;
        }
        if (c >= 0x80) {
            const size_t length = Utf8Length(s + _pos, n - _pos);
            if (length == 0) {
                throw NeedsGeneralPath{};
            }
            _pos += length;
            continue;
        }
        if (c != '\\' || _pos + 1 >= n) {
            throw NeedsGeneralPath{}; // a control character, or the text ends
        }
        // Cleared at the first escape only; later escapes add to what has been decoded so far.
        if (!escaped) {
            buffer.clear();
            escaped = true;
        }
        buffer.append(_text.data() + run, _pos - run);
        char decoded;
        switch (_text[_pos + 1]) {
        case '"': decoded = '"'; break;
        case '\\': decoded = '\\'; break;
        case '/': decoded = '/'; break;
        case 'b': decoded = '\b'; break;
        case 'f': decoded = '\f'; break;
        case 'n': decoded = '\n'; break;
        case 'r': decoded = '\r'; break;
        case 't': decoded = '\t'; break;
        case 'u': {
            // One code unit outside the surrogates (a pair is the general path's).
            uint32_t unit = 0;
            // The escape takes six characters: backslash, u and four digits.
            if (_pos + 6 > n) {
                throw NeedsGeneralPath{};
            }
            for (size_t k = _pos + 2; k < _pos + 6; ++k) {
                const int digit = Hex::DigitValue(_text[k]);
                if (digit < 0) {
                    throw NeedsGeneralPath{};
                }
                unit = unit * 16 + static_cast<uint32_t>(digit);
            }
            if (unit >= 0xD800 && unit <= 0xDFFF) {
                throw NeedsGeneralPath{};
            }
            if (unit < 0x80) {
                buffer += static_cast<char>(unit);
            } else if (unit < 0x800) {
                buffer += static_cast<char>(0xC0 | (unit >> 6));
                buffer += static_cast<char>(0x80 | (unit & 0x3F));
            } else {
                buffer += static_cast<char>(0xE0 | (unit >> 12));
                buffer += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
                buffer += static_cast<char>(0x80 | (unit & 0x3F));
            }
            _pos += 6;
            run = _pos;
            continue;
        }
        default: throw NeedsGeneralPath{}; // no escape at all
        }
        buffer += decoded;
        _pos += 2;
        run = _pos;
    }
    // Steps over the closing quote while end keeps its position, so the quote is not part of the
    // result.
    const size_t end = _pos++;
    if (!escaped) {
        return _text.substr(start, end - start);
    }
    buffer.append(_text.data() + run, end - run);
    return buffer;
}

bool TextCursor::ReadBool() {
    const char c = Peek();
    if (c == 't' && _text.substr(_pos, 4) == "true") {
        _pos += 4;
        return true;
    }
    if (c == 'f' && _text.substr(_pos, 5) == "false") {
        _pos += 5;
        return false;
    }
    throw NeedsGeneralPath{};
}

// Reads the sign and integer digits, and returns false when a fraction or exponent follows, with
// the cursor left on the '.', 'e' or 'E'. SkipValue carries on from there; the integer readers
// give up.
bool TextCursor::ReadMagnitude(uint64_t& magnitude, bool& negative) {
    SkipSpace();
    negative = _pos < _text.size() && _text[_pos] == '-';
    if (negative) {
        ++_pos;
    }
    magnitude = 0;
    if (_pos >= _text.size() || _text[_pos] < '0' || _text[_pos] > '9') {
        throw NeedsGeneralPath{};
    }
    // JSON allows no digits after a leading zero, so "01" reads as 0 and leaves the cursor on the
    // 1 for the caller to trip over.
    if (_text[_pos] == '0') {
        ++_pos;
    } else {
        while (_pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') {
            const uint64_t digit = static_cast<uint64_t>(_text[_pos] - '0');
            // Tests before multiplying, so the arithmetic never wraps. With 1844674407370955161
            // read so far, a next digit of 5 gives exactly the 64-bit maximum and passes, while 6
            // throws.
            if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
                throw NeedsGeneralPath{}; // read as a float by the general parser
            }
            magnitude = magnitude * 10 + digit;
            ++_pos;
        }
    }
    return !(_pos < _text.size() && (_text[_pos] == '.' || _text[_pos] == 'e' || _text[_pos] == 'E'));
}

int64_t TextCursor::ReadSigned(int64_t min, int64_t max) {
    uint64_t magnitude = 0;
    bool negative = false;
    if (!ReadMagnitude(magnitude, negative)) {
        throw NeedsGeneralPath{};
    }
    if (negative) {
        // Works out the size of min without negating it directly, which would overflow for the
        // lowest int64_t. For min = -128 this is 127 + 1 = 128.
        if (magnitude > static_cast<uint64_t>(-(min + 1)) + 1) {
            throw NeedsGeneralPath{};
        }
        // Subtracting 1 before the cast keeps 2^63 in range: it becomes the int64_t maximum, is
        // negated, and the last - 1 reaches the minimum.
        return magnitude == 0 ? 0 : -static_cast<int64_t>(magnitude - 1) - 1;
    }
    if (magnitude > static_cast<uint64_t>(max)) {
        throw NeedsGeneralPath{};
    }
    return static_cast<int64_t>(magnitude);
}

uint64_t TextCursor::ReadUnsigned(uint64_t max) {
    uint64_t magnitude = 0;
    bool negative = false;
    // "-0" is accepted as 0; other negative numbers are not.
    if (!ReadMagnitude(magnitude, negative) || (negative && magnitude != 0) || magnitude > max) {
        throw NeedsGeneralPath{};
    }
    return magnitude;
}

// Moves past one value of any kind while still checking its form, so broken JSON in a skipped
// member isn't passed over silently. Duplicate names are not looked for.
void TextCursor::SkipValue() {
    const char c = Peek();
    if (c == '"') {
        std::string scratch;
        ReadString(scratch);
    } else if (c == '{') {
        ++_pos;
        Enter();
        if (!TryConsume('}')) {
            size_t count = 0;
            std::string scratch;
            do {
                // Gets the number of members before this one, so the first call passes 0.
                CountMember(count++);
                ReadString(scratch);
                Expect(':');
                SkipValue();
            } while (TryConsume(','));
            Expect('}');
        }
        Leave();
    } else if (c == '[') {
        ++_pos;
        Enter();
        if (!TryConsume(']')) {
            size_t count = 0;
            do {
                CountItem(count++);
                // After a trailing comma, as in "[1,]", this meets the bracket, falls through to
                // the number branch and throws there.
                SkipValue();
            } while (TryConsume(','));
            Expect(']');
        }
        Leave();
    } else if (c == 't' || c == 'f') {
        ReadBool();
    } else if (c == 'n') {
        if (_text.substr(_pos, 4) != "null") {
            throw NeedsGeneralPath{};
        }
        _pos += 4;
    } else {
        uint64_t magnitude = 0;
        bool negative = false;
        // False guarantees that _pos is inside the text, on the '.' or the exponent letter, so the
        // read of _text[_pos] below needs no bounds check.
        if (!ReadMagnitude(magnitude, negative)) {
            auto digits = [&] {
                const size_t first = _pos;
                while (_pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') {
                    ++_pos;
                }
                // At least one digit is required, which turns away "1." and "1e+".
                if (_pos == first) {
                    throw NeedsGeneralPath{};
                }
            };
            if (_text[_pos] == '.') {
                ++_pos;
                digits();
            }
            if (_pos < _text.size() && (_text[_pos] == 'e' || _text[_pos] == 'E')) {
                ++_pos;
                if (_pos < _text.size() && (_text[_pos] == '+' || _text[_pos] == '-')) {
                    ++_pos;
                }
                digits();
            }
        }
    }
}

} // namespace Detail

std::string Dump(const Value& value, bool indented) {
    std::string out;
    DumpTo(value, indented, out);
    return out;
}

} // namespace Platform::Json
