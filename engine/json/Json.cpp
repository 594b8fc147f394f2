#include "engine/json/Json.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include <rapidjson/reader.h>

#include "engine/core/DecimalText.h"

namespace engine {
namespace {

const Json::Value& NullValue() {
    static const Json::Value null;
    return null;
}

// Longest piece of outside text an error message quotes.
constexpr std::size_t kQuotedBytes = 32;
// Objects with more members than this find a repeated name through an index.
constexpr std::size_t kIndexedMembers = 16;

// The longest prefix of `text` of at most `maxBytes` bytes that does not split a UTF-8 character.
std::string_view CharacterPrefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

JsonError ErrorAt(std::string_view text, std::size_t offset, const std::string& reason) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    const std::size_t column = offset - lineStart + 1;
    return JsonError(
        "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason,
        line, column, offset);
}

// Offset of the bracket that opens level kMaxDepth + 1, or of the end of the text.
std::size_t TooDeepOffset(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > Json::kMaxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

// Builds the document from the reader's events, without recursion, refusing to open a level
// past Json::kMaxDepth. The first failure is kept instead of thrown.
class DocumentBuilder {
  public:
    using Value = Json::Value;

    explicit DocumentBuilder(Value& root) : _root(root) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Value::number_integer_t value) { return put(value); }
    bool number_unsigned(Value::number_unsigned_t value) { return put(value); }
    bool number_float(Value::number_float_t value, const Value::string_t&) { return put(value); }
    bool string(Value::string_t& value) { return put(std::move(value)); }
    bool binary(Value::binary_t& value) { return put(Value::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(Value::object()); }
    bool start_array(std::size_t) { return open(Value::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Value::string_t& name) {
        Level& level = _levels.back();
        Value::object_t& members = level.node->get_ref<Value::object_t&>();
        std::size_t found = members.size();
        if (!level.index.empty()) {
            if (auto it = level.index.find(name); it != level.index.end()) found = it->second;
        } else {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if ((members.begin() + static_cast<std::ptrdiff_t>(i))->first == name) found = i;
            }
        }
        if (found == members.size()) {
            if (!level.index.empty()) level.index.emplace(name, found);
            if (members.size() == members.capacity()) Grow(members);
            members.emplace_back(std::move(name), nullptr);
            if (level.index.empty() && members.size() > kIndexedMembers) {
                for (std::size_t i = 0; i < members.size(); ++i)
                    level.index.emplace((members.begin() + static_cast<std::ptrdiff_t>(i))->first, i);
            }
        }
        _member = &(members.begin() + static_cast<std::ptrdiff_t>(found))->second;
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        _failure =
            Failure{position, token, error.what(), std::is_base_of_v<nlohmann::json::parse_error, Exception>};
        return false;
    }

    bool tooDeep() const { return _tooDeep; }

    // What the reader reported, as a message quoting at most a short part of the text.
    JsonError error(std::string_view text) const {
        if (_tooDeep || !_failure) {
            return ErrorAt(text, TooDeepOffset(text),
                           "nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels");
        }
        std::string message = _failure->message;
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest already reads well.
        if (auto tagEnd = message.find("] ");
            message.starts_with("[json.exception") && tagEnd != std::string::npos) {
            message.erase(0, tagEnd + 2);
        }
        const std::string& token = _failure->token;
        if (token.size() > kQuotedBytes) {
            if (auto at = message.find(token); at != std::string::npos)
                message.replace(at, token.size(), std::string(CharacterPrefix(token, kQuotedBytes)) + "...");
        }
        // The reader counts the characters read; a syntax error stops at the character it
        // could not take, a number out of range is placed where it starts.
        const std::size_t read = _failure->position;
        const bool syntax = _failure->syntax;
        const std::size_t offset = syntax ? (read > 0 ? read - 1 : 0) : read - std::min(read, token.size());
        JsonError located = ErrorAt(text, offset, message);
        if (!syntax) return located;
        return JsonError(message, located.line(), located.column(), located.byteOffset());
    }

  private:
    // Makes room for more members, moving the values: the vector's own growth would copy each
    // member's whole document, as a member's name is const.
    static void Grow(Value::object_t& members) {
        Value::object_t grown;
        grown.reserve(std::max<std::size_t>(8, members.capacity() * 2));
        for (auto& member : members)
            grown.emplace_back(member.first, std::move(member.second));
        members.swap(grown);
    }

    struct Level {
        Value* node;
        std::unordered_map<std::string, std::size_t> index;
    };
    struct Failure {
        std::size_t position;
        std::string token;
        std::string message;
        bool syntax;
    };

    // Where the next value goes: the root, a new element, or the member just named.
    Value* slot() {
        if (_levels.empty()) return &_root;
        Value& container = *_levels.back().node;
        if (container.is_array()) {
            container.get_ref<Value::array_t&>().emplace_back();
            return &container.get_ref<Value::array_t&>().back();
        }
        return _member;
    }
    template <class T>
    bool put(T&& value) {
        *slot() = Value(std::forward<T>(value));
        return true;
    }
    bool open(Value container) {
        if (_levels.size() >= Json::kMaxDepth) {
            _tooDeep = true;
            return false;
        }
        Value* node = slot();
        *node = std::move(container);
        _levels.push_back(Level{node, {}});
        return true;
    }
    bool close() {
        _levels.pop_back();
        return true;
    }

    Value& _root;
    std::vector<Level> _levels;
    Value* _member = nullptr;
    bool _tooDeep = false;
    std::optional<Failure> _failure;
};

// The double that the decimal text [begin, end) names, rounded to nearest; empty when it is out
// of range or not a number.
std::optional<double> ToDouble(const char* begin, const char* end) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
#else
    // The C library's reader, in the "C" locale these builds never leave; the text stops at a
    // character that is not part of a number (the reader has checked the number).
    errno = 0;
    char* stop = nullptr;
    const double value = std::strtod(begin, &stop);
    if (errno == ERANGE || stop != end) return std::nullopt;
    return value;
#endif
}

// Hands the events of RapidJSON's reader to a receiver that takes the reader events of the
// document type (the document builder, or the adapter of JsonEvents). RapidJSON reads a
// document several times faster than the reader behind the document type.
template <class Receiver>
class FastEvents {
  public:
    explicit FastEvents(Receiver& receiver) : _receiver(receiver) {}

    bool Null() { return _receiver.null(); }
    bool Bool(bool value) { return _receiver.boolean(value); }
    // The reader hands numbers over as text (RawNumber, below); these five only complete the
    // interface its templates are written against.
    bool Int(int value) { return _receiver.number_integer(value); }
    bool Int64(std::int64_t value) { return _receiver.number_integer(value); }
    bool Uint(unsigned value) { return _receiver.number_unsigned(value); }
    bool Uint64(std::uint64_t value) { return _receiver.number_unsigned(value); }
    bool Double(double value) { return _receiver.number_float(value, _noText); }
    // Numbers come as their text (RapidJSON's own conversion is exact only with a flag that has
    // it use its stack) and are taken as the general reader takes them: a whole number that fits
    // is signed when negative and unsigned otherwise, anything else a double. A number out of
    // range answers false, and the general reader decides.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const char* end = text + length;
        if (std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; })) {
            if (*text == '-') {
                std::int64_t value = 0;
                if (auto [stop, error] = std::from_chars(text, end, value);
                    error == std::errc() && stop == end)
                    return _receiver.number_integer(value);
            } else {
                std::uint64_t value = 0;
                if (auto [stop, error] = std::from_chars(text, end, value);
                    error == std::errc() && stop == end)
                    return _receiver.number_unsigned(value);
            }
        }
        const std::optional<double> value = ToDouble(text, end);
        return value && _receiver.number_float(*value, _noText);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        Json::Value::string_t value(text, length);
        return _receiver.string(value);
    }
    bool StartObject() { return _receiver.start_object(std::size_t(-1)); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        Json::Value::string_t name(text, length);
        return _receiver.key(name);
    }
    bool EndObject(rapidjson::SizeType) { return _receiver.end_object(); }
    bool StartArray() { return _receiver.start_array(std::size_t(-1)); }
    bool EndArray(rapidjson::SizeType) { return _receiver.end_array(); }

  private:
    Receiver& _receiver;
    const Json::Value::string_t _noText;
};

// JsonEvents behind the reader events of the document type.
class EventsReceiver {
  public:
    explicit EventsReceiver(JsonEvents& events) : _events(events) {}

    bool null() { return _events.Null(); }
    bool boolean(bool value) { return _events.Boolean(value); }
    bool number_integer(std::int64_t value) { return _events.Integer(value); }
    bool number_unsigned(std::uint64_t value) { return _events.Unsigned(value); }
    bool number_float(double value, const Json::Value::string_t&) { return _events.Float(value); }
    bool string(Json::Value::string_t& value) { return _events.String(value); }
    bool start_object(std::size_t) { return open() && _events.StartObject(); }
    bool key(Json::Value::string_t& name) { return _events.Key(name); }
    bool end_object() { return close() && _events.EndObject(); }
    bool start_array(std::size_t) { return open() && _events.StartArray(); }
    bool end_array() { return close() && _events.EndArray(); }

  private:
    bool open() { return ++_depth <= Json::kMaxDepth; }
    bool close() {
        --_depth;
        return true;
    }

    JsonEvents& _events;
    std::size_t _depth = 0;
};

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF). Runs of ASCII are checked eight bytes at a time.
bool WellFormedUtf8(std::string_view text) {
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = at + text.size();
    while (at < end) {
        if (end - at >= 8) {
            std::uint64_t block;
            std::memcpy(&block, at, sizeof block);
            if ((block & 0x8080808080808080ULL) == 0) {
                at += 8;
                continue;
            }
        }
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - at) < length || at[1] < low || at[1] > high) return false;
        for (std::size_t i = 2; i < length; ++i) {
            if (at[i] < 0x80 || at[i] > 0xBF) return false;
        }
        at += length;
    }
    return true;
}

// Reads a well-formed document with RapidJSON. It answers false, leaving the text to the
// general reader and its located messages, for anything that reader might take differently: a
// failure of any kind, text that is not UTF-8, a NUL byte (where RapidJSON would stop as if the
// text ended) and \u escapes (RapidJSON writes a lone low surrogate that the general reader
// refuses).
template <class Receiver>
bool FastRead(std::string_view text, Receiver& receiver) {
    if (text.find('\0') != std::string_view::npos || text.find("\\u") != std::string_view::npos ||
        !WellFormedUtf8(text)) {
        return false;
    }
    // Read in place, from a copy: RapidJSON writes each string over the text it was read from,
    // and the reader never needs a stack of its own. Nesting is bounded by the receiver, which
    // refuses a level past Json::kMaxDepth before the reader goes down into it.
    std::string buffer(text);
    FastEvents<Receiver> events(receiver);
    rapidjson::InsituStringStream stream(buffer.data());
    rapidjson::Reader reader;
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    return !reader.Parse<kFlags>(stream, events).IsError();
}

}  // namespace

Json::Json() : _node(&NullValue()) {}

Json::Json(Value value)
    : _document(std::make_shared<const Value>(std::move(value))), _node(_document.get()) {}

Json::Json(std::shared_ptr<const Value> document, const Value* node)
    : _document(std::move(document)), _node(node) {}

Json Json::child(const Value* node) const {
    return node != nullptr ? Json(_document, node) : Json();
}

Json Json::Parse(std::string_view text) {
    Value root;
    {
        DocumentBuilder fast(root);
        if (FastRead(text, fast)) return Json(std::move(root));
    }
    root = Value();
    DocumentBuilder builder(root);
    if (!Value::sax_parse(text.begin(), text.end(), &builder)) throw builder.error(text);
    return Json(std::move(root));
}

bool Json::ReadEvents(std::string_view text, JsonEvents& events) {
    EventsReceiver receiver(events);
    return FastRead(text, receiver);
}

std::optional<Json> Json::TryParse(std::string_view text, std::string* error) {
    try {
        return Parse(text);
    } catch (const JsonError& e) {
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
}

Json Json::operator[](std::string_view key) const {
    if (!_node->is_object()) return Json();
    auto it = _node->find(key);
    return child(it != _node->end() ? &*it : nullptr);
}

Json Json::operator[](std::size_t index) const {
    if (!_node->is_array() || index >= _node->size()) return Json();
    return child(&(*_node)[index]);
}

bool Json::has(std::string_view key) const {
    return _node->is_object() && _node->contains(key);
}

std::size_t Json::size() const {
    return _node->is_object() || _node->is_array() ? _node->size() : 0;
}

std::optional<std::string> Json::tryString() const {
    if (!_node->is_string()) return std::nullopt;
    return _node->get<std::string>();
}

std::optional<long long> Json::tryLongLong() const {
    if (_node->is_number_integer()) return _node->get<long long>();
    if (_node->is_number_unsigned()) {
        auto value = _node->get<unsigned long long>();
        if (value > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(value);
    }
    if (_node->is_number_float()) {
        double value = _node->get<double>();
        // 2^63 is the first double past the range of long long.
        if (std::trunc(value) != value || value < -9223372036854775808.0 || value >= 9223372036854775808.0) {
            return std::nullopt;
        }
        return static_cast<long long>(value);
    }
    return std::nullopt;
}

std::optional<int> Json::tryInt() const {
    auto value = tryLongLong();
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<double> Json::tryDouble() const {
    if (!_node->is_number()) return std::nullopt;
    return _node->get<double>();
}

std::optional<bool> Json::tryBool() const {
    if (!_node->is_boolean()) return std::nullopt;
    return _node->get<bool>();
}

std::vector<std::pair<std::string, Json>> Json::members() const {
    std::vector<std::pair<std::string, Json>> result;
    if (!_node->is_object()) return result;
    for (auto it = _node->begin(); it != _node->end(); ++it)
        result.emplace_back(it.key(), child(&it.value()));
    return result;
}

std::vector<Json> Json::elements() const {
    std::vector<Json> result;
    if (!_node->is_array()) return result;
    for (const auto& element : *_node)
        result.push_back(child(&element));
    return result;
}

std::string Json::excerpt(std::size_t maxBytes) const {
    // Strings of a built document may hold bytes that are not UTF-8; they must not throw here.
    const std::string text = _node->dump(-1, ' ', false, Value::error_handler_t::replace);
    if (text.size() <= maxBytes) return text;
    return std::string(CharacterPrefix(text, maxBytes)) + "...";
}

Json::Value Json::FloatValue(float value) {
    if (!std::isfinite(value)) return Value(nullptr);
    // The double nearest the float's shortest decimal form, so 0.1f is written as 0.1.
    return Value(*ParseDecimal(DecimalText(value)));
}

}  // namespace engine
