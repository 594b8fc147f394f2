/*
 * Parses a text resource into a JSON tree and reads integers, elements and member names from it.
 * Both loading paths store their result in the same member, which the reads then use, so a table
 * must be loaded first.
 */
#include "data/BaseVO.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/resources/Resources.h"

namespace game {

engine::Json BaseVO::LoadData(const std::string& dataName) {
    const std::string name = "Data/" + dataName;
    const std::optional<engine::TextAsset> resource = engine::Resources::LoadText(name);
    if (!resource) throw std::runtime_error("no text resource " + name);
    return engine::Json::Parse(resource->text);
}

void BaseVO::LoadData(const engine::TextAsset& resource) {
    const engine::Json root = engine::Json::Parse(resource.text);
    const engine::Json table = root["data"];
    data = table.isNull() ? root : table;
}

std::vector<int> BaseVO::GetDataIntArray() const {
    std::vector<int> numbers;
    for (const engine::Json& element : data.elements()) {
        const std::string text = element.dump();
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // Both checks are needed: a quoted number fails at its first character, while 1.5 parses
        // as 1 but stops at the point, short of the end.
        if (error != std::errc() || end != text.data() + text.size()) {
            throw std::invalid_argument("not a 32-bit integer: " + element.excerpt());
        }
        numbers.push_back(number);
    }
    return numbers;
}

engine::Json BaseVO::GetData(int level) const {
    CheckLevel(level);
    // Level 1 is index 0. The check comes first because level 0 would turn into a huge unsigned
    // index. Unlike the typed read, this one does not clamp to the last element.
    return data[static_cast<std::size_t>(level - 1)];
}

void BaseVO::LoadDataLocal(const std::string& dataName) {
    data = LoadData(dataName)["data"];
}

std::vector<std::string> BaseVO::KeysOf(const engine::Json& object) {
    std::vector<std::string> keys;
    for (auto& [name, value] : object.members()) {
        std::string key = name;
        std::erase(key, '"');
        keys.push_back(std::move(key));
    }
    return keys;
}

void BaseVO::CheckLevel(int level) {
    if (level < 1) throw std::out_of_range("table levels count from 1, not " + std::to_string(level));
}

}  // namespace game
