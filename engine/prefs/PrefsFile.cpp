#include "engine/prefs/PrefsFile.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/json/Json.h"

namespace engine {
namespace {

// Halfway between the largest float and the next power of two: doubles from here on round
// to an infinite float.
constexpr double kFloatOverflow = 0x1.ffffffp127;

std::optional<PrefsFile::Value> EntryValue(const Json& entry) {
    if (entry.size() != 1) return std::nullopt;
    if (entry.has("int")) {
        if (auto value = entry["int"].tryInt()) return *value;
    } else if (entry.has("float")) {
        const auto value = entry["float"].tryDouble();
        if (value && std::abs(*value) < kFloatOverflow) return static_cast<float>(*value);
    } else if (entry.has("string")) {
        if (auto value = entry["string"].tryString()) return std::move(*value);
    }
    return std::nullopt;
}

}  // namespace

PrefsFile::Contents PrefsFile::Read(std::string_view text) {
    const Json root = Json::Parse(text);
    if (!root.isObject()) throw std::runtime_error("the top level is not an object");
    Contents contents;
    for (auto& [key, entry] : root.members()) {
        if (std::optional<Value> value = EntryValue(entry)) {
            // The file is written in key order, so the hint is right for all but damaged files.
            contents.values.emplace_hint(contents.values.end(), std::move(key), std::move(*value));
        } else {
            contents.badEntries.push_back("key " + Json(Json::Value(key)).excerpt() + " holds " +
                                          entry.excerpt() +
                                          R"(, not {"int": N}, {"float": X} or {"string": "..."} in range)");
        }
    }
    return contents;
}

std::string PrefsFile::Write(const Values& values) {
    Json::Value root = Json::Value::object();
    // Keys of a map are unique and sorted, so members are appended without looking them up.
    auto& members = root.get_ref<Json::Value::object_t&>();
    members.reserve(values.size());
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            members.emplace_back(key, Json::Value{{"int", *i}});
        } else if (const float* f = std::get_if<float>(&value)) {
            if (std::isfinite(*f)) members.emplace_back(key, Json::Value{{"float", Json::FloatValue(*f)}});
        } else {
            members.emplace_back(key, Json::Value{{"string", std::get<std::string>(value)}});
        }
    }
    return root.dump(2) + "\n";
}

}  // namespace engine
