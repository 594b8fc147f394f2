#pragma once
// The record mapper: for a struct whose fields were declared with ENGINE_RECORD
// (engine/json/RecordFields.h), FromJson<GunSubInfo>(node) fills each field from the member of
// the same name, while ToJson(record) writes the fields back in declared order. A member that is
// missing or of another type leaves its field at its empty value; other members are ignored.
//
// Field types: std::string, int, long long, float, double, bool, enumerations (as their
// numbers), other records, and std::vector of any of these.
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/RecordFields.h"

namespace engine {

// A record that can be read from and written to JSON: any struct whose fields were declared
// with ENGINE_RECORD.
template <class T>
concept JsonRecord = FieldRecord<T>;

template <JsonRecord T>
T FromJson(const Json& node);
template <JsonRecord T>
Json ToJson(const T& record);

namespace json_detail {

inline void Read(const Json& node, std::string& out) {
    if (auto v = node.tryString()) out = std::move(*v);
}
inline void Read(const Json& node, int& out) {
    if (auto v = node.tryInt()) out = *v;
}
inline void Read(const Json& node, long long& out) {
    if (auto v = node.tryLongLong()) out = *v;
}
inline void Read(const Json& node, double& out) {
    if (auto v = node.tryDouble()) out = *v;
}
inline void Read(const Json& node, float& out) {
    if (auto v = node.tryDouble()) out = static_cast<float>(*v);
}
inline void Read(const Json& node, bool& out) {
    if (auto v = node.tryBool()) out = *v;
}
// Enumerations are stored as their numbers.
template <class E>
requires std::is_enum_v<E>
void Read(const Json& node, E& out) {
    if (auto v = node.tryLongLong()) out = static_cast<E>(*v);
}
template <JsonRecord T>
void Read(const Json& node, T& out) {
    if (node.isObject()) out = FromJson<T>(node);
}
// An element of another type reads as an empty element, so positions stay aligned.
template <class E>
void Read(const Json& node, std::vector<E>& out) {
    if (!node.isArray()) return;
    out.clear();
    for (const Json& item : node.elements()) {
        E element{};
        Read(item, element);
        out.push_back(std::move(element));
    }
}

template <class T>
requires std::is_arithmetic_v<T> || std::same_as<T, std::string> Json::Value Write(const T& value) {
    return Json::Value(value);
}
inline Json::Value Write(float value) {
    return Json::FloatValue(value);
}
template <class E>
requires std::is_enum_v<E> Json::Value Write(E value) {
    return Json::Value(static_cast<std::underlying_type_t<E>>(value));
}
template <JsonRecord T>
Json::Value Write(const T& record) {
    return ToJson(record).value();
}
template <class E>
Json::Value Write(const std::vector<E>& items) {
    Json::Value array = Json::Value::array();
    for (const E& item : items)
        array.push_back(Write(item));
    return array;
}

}  // namespace json_detail

template <JsonRecord T>
T FromJson(const Json& node) {
    T record{};
    if (!node.isObject()) return record;
    EngineVisitRecordFields(record,
                            [&](const char* name, auto& field) { json_detail::Read(node[name], field); });
    return record;
}

template <JsonRecord T>
Json ToJson(const T& record) {
    Json::Value object = Json::Value::object();
    EngineVisitRecordFields(
        record, [&](const char* name, const auto& field) { object[name] = json_detail::Write(field); });
    return Json(std::move(object));
}

}  // namespace engine
