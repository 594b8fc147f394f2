#include "engine/json/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

const Json::Value& NullValue() {
    static const Json::Value null;
    return null;
}

JsonError MakeError(const nlohmann::json::parse_error& error, std::string_view text) {
    // nlohmann counts the byte where reading stopped from 1.
    std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest already reads well.
    std::string message = error.what();
    if (auto tagEnd = message.find("] ");
        message.starts_with("[json.exception") && tagEnd != std::string::npos) {
        message.erase(0, tagEnd + 2);
    }
    return JsonError(message, line, offset - lineStart + 1, offset);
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
    try {
        return Json(Value::parse(text));
    } catch (const nlohmann::json::parse_error& error) {
        throw MakeError(error, text);
    }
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

Json::Value Json::FloatValue(float value) {
    if (!std::isfinite(value)) return Value(nullptr);
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return Value(shortest);
}

}  // namespace engine
