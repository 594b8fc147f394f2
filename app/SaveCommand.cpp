#include "app/SaveCommand.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <stdexcept>

#include "data/Security.h"
#include "data/UserDatas.h"
#include "engine/json/Json.h"

namespace game {
namespace {

constexpr const char* Usage = "usage: gunsim save decode|encode [--passphrase P]";

// A problem with the input, reported as one line.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The record's JSON is an object whose "unlockedGunList" is a list of texts.
UserDatas::UserData CheckedRecord(const std::string& text) {
    std::string why;
    const auto json = engine::Json::TryParse(text, &why);
    if (!json) throw BadInput("not the record's JSON: " + why);
    const engine::Json list = (*json)["unlockedGunList"];
    bool listOfTexts = json->isObject() && list.isArray();
    for (const engine::Json& id : list.elements())
        listOfTexts = listOfTexts && id.isString();
    if (!listOfTexts) {
        throw BadInput(
            "not the record's JSON: expected an object whose \"unlockedGunList\" is a list of texts");
    }
    return UserDatas::UserData::FromText(text);
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out) {
    std::string passPhrase = UserDatas::DefaultPassphase;
    if (args.size() == 3 && args[1] == "--passphrase") {
        passPhrase = args[2];
    } else if (args.size() != 1) {
        throw BadInput(Usage);
    }
    // Both readers skip surrounding blanks and line breaks, so the text goes in as it came.
    const std::string input(std::istreambuf_iterator<char>(in), {});
    if (args[0] == "decode") {
        const std::string json = Security::Decrypt(input, passPhrase);
        CheckedRecord(json);
        out << json << '\n';
    } else if (args[0] == "encode") {
        out << Security::Encrypt(CheckedRecord(input).ToText(), passPhrase) << '\n';
    } else {
        throw BadInput(Usage);
    }
    return 0;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    try {
        return Run(args, in, out);
    } catch (const std::exception& problem) {
        err << "gunsim save: " << problem.what() << '\n';
    }
    return 1;
}

}  // namespace game
