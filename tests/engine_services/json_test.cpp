/*
 * Checks the Json reader and the record mapping built on it. Lookups are lenient and answer null
 * or a default, whereas parsing is strict and reports a line, column and byte offset. Well-formed
 * documents are read twice, by Json::Parse and by the library's own parser, and compared value by
 * value. The record tests go from text through FromJson into a struct and back through ToJson, so
 * a single string comparison covers all the fields, including those left at their defaults.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"

namespace engine {
namespace {

// Each accessor answers only for a value that fits its type. 3.0 reads as the int 3 because it is
// whole, 0.5 gives the default, and 5000000000 is above the largest int (2147483647) but fits a
// long long.
TEST(Json, LenientLookupsGiveNullOrDefault) {
    Json doc = Json::Parse(R"({"name": "Glock", "count": 12, "ratio": 0.5, "whole": 3.0, "on": true,
                               "list": [1, "two"], "big": 5000000000, "inner": {"x": 1}})");
    EXPECT_EQ(doc["name"].asString(), "Glock");
    EXPECT_EQ(doc["count"].asInt(), 12);
    EXPECT_FLOAT_EQ(doc["ratio"].asFloat(), 0.5f);
    EXPECT_FLOAT_EQ(doc["count"].asFloat(), 12.f);
    EXPECT_EQ(doc["whole"].asInt(), 3);
    EXPECT_TRUE(doc["on"].asBool());
    EXPECT_EQ(doc["list"][1].asString(), "two");
    EXPECT_EQ(doc["inner"]["x"].asInt(), 1);
    EXPECT_EQ(doc["big"].asLongLong(), 5000000000LL);

    // Missing members, members of non-objects, indexes out of range, wrong types.
    EXPECT_TRUE(doc["missing"].isNull());
    // A lookup on null gives null again, so a chain of any length needs no checks on the way.
    EXPECT_TRUE(doc["missing"]["deeper"][3].isNull());
    EXPECT_TRUE(doc["name"]["x"].isNull());
    EXPECT_TRUE(doc["list"][2].isNull());
    // A numeric index on an object is null, not its first member.
    EXPECT_TRUE(doc[0].isNull());
    EXPECT_EQ(doc["name"].asInt(-1), -1);
    EXPECT_EQ(doc["ratio"].asInt(-1), -1);
    EXPECT_EQ(doc["big"].asInt(-1), -1);
    EXPECT_EQ(doc["count"].asString("none"), "none");
    // Numbers are not turned into truth values: 12 is not true.
    EXPECT_FALSE(doc["count"].asBool());
    EXPECT_EQ(doc["missing"].asString(), "");
    EXPECT_FALSE(doc.has("missing"));
    EXPECT_TRUE(doc.has("inner"));
}

TEST(Json, MembersKeepDocumentOrderAndViewsOutliveDocument) {
    Json inner;
    {
        Json doc = Json::Parse(R"({"z": 1, "a": 2, "m": {"k": "v"}})");
        std::vector<std::string> keys;
        for (const auto& [key, value] : doc.members())
            keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
        EXPECT_EQ(doc.dump(), R"({"z":1,"a":2,"m":{"k":"v"}})");
        // Kept past the end of the block, where doc is destroyed. The nested value must hold on to
        // whatever storage it needs, or the read after the block would touch freed memory.
        inner = doc["m"];
    }
    EXPECT_EQ(inner["k"].asString(), "v");

    // An object that grows well past its first room keeps every member's nested document, in
    // order; a repeated name, before and after the names are indexed, replaces in place.
    for (int count : {9, 40}) {
        SCOPED_TRACE(count);
        std::string text = "{";
        std::string expected = "{";
        for (int i = 0; i < count; ++i) {
            const std::string member = "\"k" + std::to_string(i) + "\":";
            text += member + "{\"v\":[" + std::to_string(i) + "]},";
            // Member 3 is expected to hold -3 at its first position, although the text gives 3
            // there and repeats the name at the end. The text keeps its last comma for that repeat
            // to follow; the expected string must not have one.
            expected +=
                member + "{\"v\":[" + std::to_string(i == 3 ? -3 : i) + "]}" + (i + 1 < count ? "," : "");
        }
        text += "\"k3\":{\"v\":[-3]}}";
        EXPECT_EQ(Json::Parse(text).dump(), expected + "}");
    }
    // A null value has an empty member list, so callers can loop without testing the type first.
    EXPECT_TRUE(Json().members().empty());
    EXPECT_EQ(Json::Parse("[1,2,3]").elements().size(), 3u);
}

TEST(Json, MalformedTextNamesWhatAndWhere) {
    try {
        // Lines and columns count from 1. On the third line two spaces, "b", a colon and a space
        // fill columns 1 to 7, which puts the brace at column 8.
        Json::Parse("{\n  \"a\": 1,\n  \"b\": }");
        FAIL() << "expected a JsonError";
    } catch (const JsonError& error) {
        EXPECT_EQ(error.line(), 3u);
        EXPECT_EQ(error.column(), 8u);
        std::string message = error.what();
        EXPECT_NE(message.find("line 3"), std::string::npos) << message;
        EXPECT_NE(message.find("unexpected '}'"), std::string::npos) << message;
    }
    std::string reason;
    EXPECT_FALSE(Json::TryParse("", &reason));
    EXPECT_NE(reason.find("unexpected end of input"), std::string::npos) << reason;
    // The text null is a success, so an empty result from TryParse means failure and not a null
    // document.
    EXPECT_TRUE(Json::TryParse("null"));
}

// Outside text may be hostile: nesting, numbers and long tokens are refused with a short
// message and a position, never a crash or an exception of another type.
TEST(Json, HostileTextIsRefusedWithAShortMessage) {
    // Wraps a 0 in depth pairs of brackets: nested(2, "[", "]") gives [[0]].
    const auto nested = [](std::size_t depth, const std::string& open, const std::string& close) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i)
            text += open;
        text += "0";
        for (std::size_t i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    // Exactly kMaxDepth levels are still accepted; the cases below go one further.
    EXPECT_TRUE(Json::TryParse(nested(Json::kMaxDepth, "[", "]")));
    EXPECT_TRUE(Json::TryParse(nested(Json::kMaxDepth, R"({"a":)", "}")));
    // Brackets inside strings do not count.
    EXPECT_TRUE(Json::TryParse("[\"" + std::string(1000, '[') + "\\\"{\"]"));

    // The offset counts bytes from 0.
    struct Case {
        std::string text;
        std::string reason;
        std::size_t offset;
    };
    // The opening quote is byte 0 and the x's fill bytes 1 to 100000, so the control character
    // sits at 100001.
    const std::string longString = "\"" + std::string(100000, 'x') + "\x01\"";
    // Depth errors point at the first bracket too many. With 64 levels allowed, that is byte 64
    // for plain brackets and byte 5 * 64 = 320 for objects, as each {"a": takes five bytes. In the
    // first overflow row, 1e400 begins at byte 7 after the bracket, two line breaks, two spaces,
    // the 1 and its comma.
    const Case cases[] = {
        {nested(Json::kMaxDepth + 1, "[", "]"), "nesting deeper than 64", Json::kMaxDepth},
        {nested(100000, R"({"a":)", "}"), "nesting deeper than 64", 5 * Json::kMaxDepth},
        {std::string(100000, '['), "nesting deeper than 64", Json::kMaxDepth},
        // A number out of range is placed at its start.
        {"[\n 1,\n 1e400]", "number overflow", 7},
        {"-1e400", "number overflow", 0},
        {"[1" + std::string(100000, '0') + "e999]", "number overflow", 1},
        {longString, "control character", 100001},
    };
    for (const Case& c : cases) {
        // Some texts run to hundreds of thousands of bytes, so the trace shows just their start.
        SCOPED_TRACE(c.text.substr(0, 40));
        try {
            Json::Parse(c.text);
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << "expected a JsonError";
        } catch (const JsonError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            // Holds even for the number of 100001 digits, so a message must not quote the
            // offending token whole.
            EXPECT_LT(message.size(), 200u) << message;
            EXPECT_EQ(error.byteOffset(), c.offset) << message;
        }
        std::string reason;
        EXPECT_FALSE(Json::TryParse(c.text, &reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

// The same value, member order and kind of number (signed, unsigned, float) as the library's
// own reader gives.
void ExpectSameDocument(const Json::Value& read, const Json::Value& expected, const std::string& where) {
    // Comes first because the branches below read both values by the type of one. A failed ASSERT
    // leaves only this call; the callers go on with their other members.
    ASSERT_EQ(read.type(), expected.type()) << where << ": " << read.dump() << " vs " << expected.dump();
    if (read.is_object()) {
        // The loop below is bounded by the expected side alone, so without equal sizes the other
        // iterator could run past its end.
        ASSERT_EQ(read.size(), expected.size()) << where;
        // Both sides are walked in step, so the same members in another order fail on the key.
        auto a = read.begin();
        for (auto b = expected.begin(); b != expected.end(); ++a, ++b) {
            ASSERT_EQ(a.key(), b.key()) << where;
            ExpectSameDocument(*a, *b, where + "." + b.key());
        }
    } else if (read.is_array()) {
        ASSERT_EQ(read.size(), expected.size()) << where;
        for (std::size_t i = 0; i < read.size(); ++i)
            ExpectSameDocument(read[i], expected[i], where + "[" + std::to_string(i) + "]");
    } else if (read.is_number_float()) {
        // Bit for bit: both round the decimal text to the nearest double.
        EXPECT_EQ(
            std::memcmp(&read.get_ref<const double&>(), &expected.get_ref<const double&>(), sizeof(double)),
            0)
            << where << ": " << read.dump() << " vs " << expected.dump();
    } else {
        // Signed and unsigned numbers of equal value have already been told apart by the type
        // check at the top.
        EXPECT_EQ(read, expected) << where;
    }
}

TEST(Json, ReadsEveryWellFormedDocumentAsTheLibraryDoes) {
    // The integers sit on both sides of the limits where the kind of number changes:
    // 18446744073709551615 is the largest unsigned 64-bit value, and the next one up no longer
    // fits an integer. -0.0 needs the bitwise comparison, since == finds it equal to 0.0.
    const std::vector<std::string> documents = {
        R"({"a": 1, "b": -1, "c": 0, "d": -0, "e": 1.5, "f": -0.0, "g": 1e2, "h": 1E-2, "i": 0.1})",
        R"([18446744073709551615, 18446744073709551616, 9223372036854775807, -9223372036854775808,
            -9223372036854775809, 4294967295, 4294967296, -2147483648, -2147483649])",
        R"([1e-400, 2.2250738585072011e-308, 1.7976931348623157e308, 0.30000000000000004,
            123456789012345678901234567890, 3.141592653589793238462643383279])",
        R"({"dup": 1, "other": [true, false, null], "dup": {"x": "y"}})",
        R"({"text": "plain \"quoted\" \\ \/ \b\f\n\r\t", "hindi": "लोड हो रहा है...", "é": "ação"})",
        // Declined by the fast reader, read by the general one.
        R"({"escaped": "\u00e9\ud83d\ude00", "nul": "a\u0000b"})",
        "\xEF\xBB\xBF{\"after a byte-order mark\": 1}",
        "  \n\t[ ]  ",
        "{}",
        "\"just a string\"",
        "42",
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text.substr(0, 60));
        ExpectSameDocument(Json::Parse(text).value(), Json::Value::parse(text), "$");
    }
    // A document of more than sixteen members (found by name through an index while read).
    std::string wide = "{";
    // The names start over after 30, so members 30 to 39 replace k0 to k9: thirty remain, and k0
    // ends up holding 30.
    for (int i = 0; i < 40; ++i)
        wide += (i ? ",\"k" : "\"k") + std::to_string(i % 30) + "\": " + std::to_string(i);
    wide += "}";
    ExpectSameDocument(Json::Parse(wide).value(), Json::Value::parse(wide), "$");
    // Malformed text, including bytes that are not UTF-8, is refused either way.
    for (const std::string text : {"{\"a\": \"\xC0\xAF\"}", "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]",
                                   "[\"\xE2\x82\"]", "{\"a\" 1}", "[1,]", "[01]", "{} {}", "[\"a\x01\"]"}) {
        SCOPED_TRACE(text);
        // The byte rows break UTF-8 in different ways: an overlong form, a surrogate, a code point
        // above U+10FFFF and a sequence cut short.
        EXPECT_FALSE(Json::TryParse(text));
    }
}

// The limit counts bytes of compact text and leaves out the dots. With a limit of 4, the quote and
// one é take three bytes and a second é would end at five, so the cut falls after the first.
TEST(Json, ExcerptQuotesAShortPrefix) {
    EXPECT_EQ(Json::Parse(R"({"a": [1, 2]})").excerpt(), R"({"a":[1,2]})");
    const std::string excerpt = Json::Parse("[\"" + std::string(100000, 'x') + "\"]").excerpt(10);
    // Ten bytes are kept: the bracket, the quote and eight x's.
    EXPECT_EQ(excerpt, "[\"xxxxxxxx...");
    // A cut never splits a character: "é" is two bytes.
    EXPECT_EQ(Json::Parse("\"ééééé\"").excerpt(4), "\"é...");
}

struct Part {
    std::string id;
    // The initializer matters: it is what a reader sees when the member is absent or has the wrong
    // type.
    int size = 0;
};
// Names the fields that FromJson fills and ToJson writes; the expected strings below have them in
// this order.
ENGINE_RECORD(Part, id, size)

struct Sample {
    std::string text;
    int count = 0;
    long long big = 0;
    float ratio = 0;
    double precise = 0;
    bool flag = false;
    std::vector<int> numbers;
    std::vector<std::string> names;
    Part main;
    std::vector<Part> parts;
};
// Sample has text, numbers of several widths, a flag, lists, a nested record and a list of
// records, so each kind of field goes through both directions.
ENGINE_RECORD(Sample, text, count, big, ratio, precise, flag, numbers, names, main, parts)

TEST(JsonRecord, FillsFieldsByNameAndLeavesTheRestEmpty) {
    // What a default Sample writes. An empty object must give it, and so must a document that is
    // not an object at all.
    const std::string empty =
        R"({"text":"","count":0,"big":0,"ratio":0.0,"precise":0.0,"flag":false,"numbers":[],"names":[],)"
        R"("main":{"id":"","size":0},"parts":[]})";
    struct Case {
        const char* json;
        std::string expected;
    };
    // A list keeps its length when elements do not fit: [1, "b", 2.5] becomes [1,0,0], and a 7
    // among the parts becomes one empty Part. A field that should be a list but holds text stays
    // empty. Unknown members such as "ignored" are dropped.
    const Case cases[] = {
        {R"({"text": "a", "count": 3, "big": 9000000000, "ratio": 0.25, "precise": 0.1, "flag": true,
             "numbers": [1, 2], "names": ["x"], "main": {"id": "m", "size": 4},
             "parts": [{"id": "p"}, {"size": 2}], "ignored": 1})",
         R"({"text":"a","count":3,"big":9000000000,"ratio":0.25,"precise":0.1,"flag":true,"numbers":[1,2],)"
         R"("names":["x"],"main":{"id":"m","size":4},"parts":[{"id":"p","size":0},{"id":"","size":2}]})"},
        {R"({})", empty},
        {R"({"count": 2, "main": {"size": 1}})",
         R"({"text":"","count":2,"big":0,"ratio":0.0,"precise":0.0,"flag":false,"numbers":[],"names":[],)"
         R"("main":{"id":"","size":1},"parts":[]})"},
        // Wrong types leave the field empty; wrong-typed elements read as empty elements.
        {R"({"text": 5, "count": "3", "big": 1.5, "ratio": "x", "flag": 1, "numbers": [1, "b", 2.5],
             "names": "x", "main": [1], "parts": [7]})",
         R"({"text":"","count":0,"big":0,"ratio":0.0,"precise":0.0,"flag":false,"numbers":[1,0,0],)"
         R"("names":[],"main":{"id":"","size":0},"parts":[{"id":"","size":0}]})"},
        {R"([1, 2])", empty},
        {R"("text")", empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ToJson(FromJson<Sample>(Json::Parse(c.json))).dump(), c.expected);
    }
}

TEST(JsonRecord, WritesFieldsInDeclaredOrderAndReadsBack) {
    // Plain aggregate initialization, so the values must follow the order in which Sample declares
    // its fields.
    Sample sample{"t", 1, 2, 0.1f, 0.5, true, {3}, {"n"}, {"m", 5}, {{"p", 6}}};
    std::string text = ToJson(sample).dump();
    // The float is expected as 0.1, not as the longer decimal that widening it to a double would
    // give.
    EXPECT_EQ(text, R"({"text":"t","count":1,"big":2,"ratio":0.1,"precise":0.5,"flag":true,"numbers":[3],)"
                    R"("names":["n"],"main":{"id":"m","size":5},"parts":[{"id":"p","size":6}]})");
    Sample back = FromJson<Sample>(Json::Parse(text));
    // Compared exactly and not within a tolerance: the short decimal must read back as the very
    // same float.
    EXPECT_EQ(back.ratio, 0.1f);
    EXPECT_EQ(ToJson(back).dump(), text);
}

}  // namespace
}  // namespace engine
