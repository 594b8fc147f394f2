#pragma once
// PrefsFile: the text of the settings store's file, prefs.json. One JSON object mapping each
// key to {"int": N}, {"float": X} or {"string": "..."}, keys in sorted order. Reading and
// writing take time linear in the number of keys (and logarithmic per key at most).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PrefsFile {
  public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    struct Contents {
        Values values;
        // One description for each entry that was left out, naming its key and quoting at
        // most a short prefix of what it holds.
        std::vector<std::string> badEntries;
    };

    // Reads a file's text. Throws JsonError when the text is not JSON (or is nested too
    // deep), std::runtime_error when its top level is not an object. An entry of another
    // form, an "int" out of the range of int, or a "float" out of the range of float is
    // left out and described; every other entry is kept.
    static Contents Read(std::string_view text);

    // The file's text for `values`. A float that is not finite is left out: it could not be
    // read back.
    static std::string Write(const Values& values);
};

}  // namespace engine
