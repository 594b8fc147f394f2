#pragma once
// The field visitor of records: declare a struct's fields once, next to the struct, in its
// namespace,
//
//     struct GunSubInfo { std::string gunId; std::string gunName; int bulletTape = 0; };
//     ENGINE_RECORD(GunSubInfo, gunId, gunName, bulletTape)
//
// and EngineVisitRecordFields(record, visit) calls visit(name, field) for each field in declared
// order. It needs no JSON: a header that declares a record includes this one, and only the code
// that reads or writes the record as JSON includes engine/json/JsonRecord.h.
#include <concepts>
#include <type_traits>

// Calls macro(f) for every further argument; the nested expansions allow up to 256 fields.
#define ENGINE_RECORD_PARENS ()
#define ENGINE_RECORD_EXPAND(...) \
    ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND3(...) \
    ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND2(...) \
    ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND1(...) __VA_ARGS__
#define ENGINE_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(ENGINE_RECORD_EXPAND(ENGINE_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_RECORD_FOR_EACH_STEP(macro, field, ...) \
    macro(field) __VA_OPT__(ENGINE_RECORD_FOR_EACH_AGAIN ENGINE_RECORD_PARENS(macro, __VA_ARGS__))
#define ENGINE_RECORD_FOR_EACH_AGAIN() ENGINE_RECORD_FOR_EACH_STEP
#define ENGINE_RECORD_VISIT_FIELD(field) visit(#field, record.field);

// Declares the fields of Type, in order. Place it after the struct, in the same namespace.
#define ENGINE_RECORD(Type, ...)                                       \
    template <class Record, class Visitor>                             \
    requires std::same_as<std::remove_const_t<Record>, Type>           \
    void EngineVisitRecordFields(Record& record, Visitor&& visit) {    \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_VISIT_FIELD, __VA_ARGS__) \
    }

namespace engine {

// A struct whose fields were declared with ENGINE_RECORD.
template <class T>
concept FieldRecord = requires(T& record) {
    EngineVisitRecordFields(record, [](const char*, auto&) {});
};

}  // namespace engine
