#pragma once
// Json: a read-only view of a node in a parsed JSON document, with lenient lookups.
// Looking up a missing member, an index out of range, or a member of something that is
// not an object gives a null node instead of failing, and the as*() readers answer their
// default when the node holds another type. Views share the document, so copies are cheap
// and a view keeps its document alive. Members keep their document order.
//
// To build JSON, fill a Json::Value (nlohmann::ordered_json) and wrap it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonError.h"
#include "engine/json/JsonEvents.h"

namespace engine {

class Json {
  public:
    using Value = nlohmann::ordered_json;

    // A null node.
    Json();
    // Takes the value as a document of its own.
    explicit Json(Value value);

    // Arrays and objects nested deeper than this are refused before anything is built, so
    // no reader of outside text (nor dump()) ever recurses deeper.
    static constexpr std::size_t kMaxDepth = 64;

    // Reads a JSON text. Throws JsonError naming what is wrong and where: malformed text,
    // nesting deeper than kMaxDepth, or a number out of the range of a double. The message
    // quotes at most a short prefix of the text. Takes time linear in the text's length;
    // of repeated members of an object the last one counts.
    static Json Parse(std::string_view text);
    // Reads a JSON text; empty when Parse would throw, with the reason in `error` if given.
    static std::optional<Json> TryParse(std::string_view text, std::string* error = nullptr);
    // Hands the document's parts to `events` in document order, without building the document,
    // for a document read once into a structure of the caller's own. Answers false, having handed
    // over some parts or none, when an event answered false, when the text is malformed, and
    // also for well-formed text that only Parse reads (a byte-order mark, \u escapes, a NUL
    // character): the caller then starts again from Parse, which explains any fault.
    static bool ReadEvents(std::string_view text, JsonEvents& events);

    // The member of that name; null when missing or when this is not an object.
    Json operator[](std::string_view key) const;
    // The element at that position; null when out of range or when this is not an array.
    Json operator[](std::size_t index) const;
    bool has(std::string_view key) const;
    // Number of members of an object or elements of an array; 0 for anything else.
    std::size_t size() const;

    bool isNull() const { return _node->is_null(); }
    bool isObject() const { return _node->is_object(); }
    bool isArray() const { return _node->is_array(); }
    bool isString() const { return _node->is_string(); }
    bool isNumber() const { return _node->is_number(); }
    bool isBool() const { return _node->is_boolean(); }

    // The node's value when it has that type; integers also accept whole floating-point
    // numbers (3.0), and any number reads as a floating-point value.
    std::optional<std::string> tryString() const;
    std::optional<long long> tryLongLong() const;
    std::optional<int> tryInt() const;
    std::optional<double> tryDouble() const;
    std::optional<bool> tryBool() const;

    std::string asString(std::string def = "") const { return tryString().value_or(std::move(def)); }
    long long asLongLong(long long def = 0) const { return tryLongLong().value_or(def); }
    int asInt(int def = 0) const { return tryInt().value_or(def); }
    double asDouble(double def = 0) const { return tryDouble().value_or(def); }
    float asFloat(float def = 0) const { return static_cast<float>(tryDouble().value_or(def)); }
    bool asBool(bool def = false) const { return tryBool().value_or(def); }

    // The members of an object in document order; empty for anything else.
    std::vector<std::pair<std::string, Json>> members() const;
    // The elements of an array; empty for anything else.
    std::vector<Json> elements() const;

    // Compact JSON text, or indented by `indent` spaces per level.
    std::string dump() const { return _node->dump(); }
    std::string dump(int indent) const { return _node->dump(indent); }
    // The compact text, cut after at most `maxBytes` bytes and "..." when longer: for quoting
    // outside data in a message.
    std::string excerpt(std::size_t maxBytes = 40) const;

    const Value& value() const { return *_node; }

    // A float as the JSON number with the fewest digits that reads back as the same float
    // (0.1f writes as 0.1, not 0.10000000149011612).
    static Value FloatValue(float value);

  private:
    Json(std::shared_ptr<const Value> document, const Value* node);
    Json child(const Value* node) const;

    std::shared_ptr<const Value> _document;
    const Value* _node;
};

}  // namespace engine
