/*
 * Runs the save-record tool in memory, with string streams for its input, output and errors, and
 * checks the three results of a run: status, output and error text. Records to decode are sealed
 * by the reference cipher, and records the tool encodes are opened by it, so a mistake made alike
 * in both of the tool's directions would still show. The failing inputs share one table and must
 * all leave the output empty.
 */
#include "app/SaveCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/data/McryptReference.h"

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result RunTool(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = game::RunSaveCommand(args, in, out, err);
    return {status, out.str(), err.str()};
}

// The salt and vector are fixed, so a given text and pass phrase give the same record on each run.
// The default phrase is the one the tool must use when no --passphrase is given.
std::string Sealed(const std::string& plain, const std::string& passPhrase = "plovert") {
    return reference::SealPadded(reference::Pkcs7(plain), passPhrase, reference::Sequence(11, 32),
                                 reference::Sequence(77, 32));
}

TEST(SaveCommand, DecodePrintsTheRecordsJson) {
    const std::string json = R"({"unlockedGunList":["special_4"]})";
    // The record arrives with a line end, as from a text file; the tool must accept it and end its
    // own output with one.
    EXPECT_EQ(RunTool({"decode"}, Sealed(json) + "\n").out, json + "\n");
    const Result other = RunTool({"decode", "--passphrase", "other"}, Sealed(json, "other"));
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.out, json + "\n");
    EXPECT_EQ(other.err, "");
}

TEST(SaveCommand, EncodeWritesTheStoredFormOfTheJson) {
    // The spaces and the line end of the input must not reach the record: the text sealed is the
    // compact JSON.
    const Result result = RunTool({"encode"}, "{ \"unlockedGunList\" : [\"special_1\", \"taser_2\"] }\n");
    ASSERT_EQ(result.status, 0);
    ASSERT_TRUE(result.out.ends_with("\n"));
    const std::string record = result.out.substr(0, result.out.size() - 1);
    EXPECT_EQ(reference::Open(record, "plovert"), R"({"unlockedGunList":["special_1","taser_2"]})");

    const Result other = RunTool({"encode", "--passphrase", "other"}, R"({"unlockedGunList":[]})");
    EXPECT_EQ(reference::Open(other.out.substr(0, other.out.size() - 1), "other"),
              R"({"unlockedGunList":[]})");
}

TEST(SaveCommand, BadInputGivesOneLineAndStatusOne) {
    struct Case {
        std::vector<std::string> args;
        std::string input, error;
    };
    // The Base64 case of 70 bytes leaves 6 after the 32-byte salt and 32-byte vector, which is no
    // whole 32-byte block. 1e400 is beyond the range of a double and is refused even in a field
    // other than the list. The 100000 brackets must end in an error message, not in exhausted
    // stack.
    const Case cases[] = {
        {{"decode"}, "not a record!", "not Base64"},
        {{"decode"}, reference::Base64(reference::Bytes(70, 1)), "wrong length"},
        {{"decode", "--passphrase", "wrong"},
         Sealed(R"({"unlockedGunList":[]})"),
         "bad padding or wrong pass phrase"},
        {{"decode"}, Sealed("hello"), "not the record's JSON"},
        {{"decode"}, Sealed(R"({"unlocked":[]})"), "not the record's JSON"},
        {{"encode"}, "{\"unlockedGunList\":[", "not the record's JSON"},
        {{"encode"}, R"({"unlockedGunList":[1]})", "not the record's JSON"},
        {{"encode"}, R"(["special_1"])", "not the record's JSON"},
        {{"encode"}, R"({"unlockedGunList":[1e400]})", "number overflow"},
        {{"decode"}, Sealed(R"({"unlockedGunList":["a"],"n":-1e400})"), "number overflow"},
        {{"encode"}, std::string(100000, '[') + std::string(100000, ']'), "nesting deeper"},
        {{"show"}, "", "usage: gunsim save decode|encode [--passphrase P]"},
        {{}, "", "usage:"},
        {{"decode", "--passphrase"}, "", "usage:"},
        {{"decode", "--key", "x"}, "", "usage:"},
    };
    for (const Case& c : cases) {
        const Result result = RunTool(c.args, c.input);
        EXPECT_EQ(result.status, 1) << c.error;
        EXPECT_EQ(result.out, "") << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        // One line end in all, together with the check that the text ends in one, proves that the
        // message is exactly one line.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(result.err.ends_with("\n"));
    }
}

}  // namespace
