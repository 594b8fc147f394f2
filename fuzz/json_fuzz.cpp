// The JSON reader: every text is either refused or read to the very document that
// nlohmann/json's own reader makes of it, with the same member order, the same kind of each
// number and the same bits of each double. Texts nested past the reader's limit are refused
// without the comparison.
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/json/Json.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Value = engine::Json::Value;

bool Same(const Value& read, const Value& expected) {
    if (read.type() != expected.type() || read.size() != expected.size()) return false;
    if (read.is_object()) {
        auto a = read.begin();
        for (auto b = expected.begin(); b != expected.end(); ++a, ++b) {
            if (a.key() != b.key() || !Same(*a, *b)) return false;
        }
        return true;
    }
    if (read.is_array()) {
        for (std::size_t i = 0; i < read.size(); ++i) {
            if (!Same(read[i], expected[i])) return false;
        }
        return true;
    }
    if (read.is_number_float()) {
        const double a = read.get<double>(), b = expected.get<double>();
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    return read == expected;
}

std::size_t Depth(const Value& value) {
    std::size_t deepest = 0;
    if (value.is_structured()) {
        for (const Value& inner : value)
            deepest = std::max(deepest, Depth(inner));
        return deepest + 1;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = gunsim::fuzz::AsText(data, size);
    const std::optional<engine::Json> read = engine::Json::TryParse(text);
    std::optional<Value> expected;
    try {
        expected = Value::parse(text);
    } catch (const nlohmann::json::exception&) {
    }
    if (read && (!expected || !Same(read->value(), *expected))) __builtin_trap();
    if (!read && expected && Depth(*expected) <= engine::Json::kMaxDepth) __builtin_trap();
    return 0;
}
