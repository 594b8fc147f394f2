#pragma once
// BaseVO: one JSON table loaded from a text resource under "Data/", with typed reads of its
// records. A document is either the table itself or an object whose "data" member holds it.
// Records are mapped on every read; the parsed tree is kept.
#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/resources/TextAsset.h"

namespace game {

class BaseVO {
  public:
    virtual ~BaseVO() = default;

    const engine::Json& Data() const { return data; }

    // The parsed root of the text resource "Data/" + dataName, as it stands.
    static engine::Json LoadData(const std::string& dataName);
    // Takes the resource's table: its "data" member when that is present and not null,
    // else the whole document. Throws engine::JsonError when the text is not JSON.
    void LoadData(const engine::TextAsset& resource);

    // The whole table as one record.
    template <engine::JsonRecord T>
    T GetData() const {
        return engine::FromJson<T>(data);
    }
    // The table as an array of integers; throws std::invalid_argument on an element that is
    // not a 32-bit integer (a quoted number included).
    std::vector<int> GetDataIntArray() const;
    // The table as an array of records, in document order.
    template <engine::JsonRecord T>
    std::vector<T> GetDatas() const {
        return Records<T>(data);
    }
    template <engine::JsonRecord T>
    T GetData(const std::string& key) const {
        return engine::FromJson<T>(data[key]);
    }
    // The member's JSON text; a string keeps its double quotes.
    std::string GetData(const std::string& key) const { return data[key].dump(); }
    template <engine::JsonRecord T>
    std::vector<T> GetDatas(const std::string& key) const {
        return Records<T>(data[key]);
    }
    template <engine::JsonRecord T>
    std::vector<T> GetDatas(const std::string& key_parent, const std::string& key) const {
        return Records<T>(data[key_parent][key]);
    }
    // Element `level` of the table, counted from 1; a level past the end reads the last.
    // Throws std::out_of_range for a level below 1.
    template <engine::JsonRecord T>
    T GetData(int level) const {
        CheckLevel(level);
        const std::size_t count = data.size();
        const std::size_t position = std::min(static_cast<std::size_t>(level), count);
        return engine::FromJson<T>(data[position - 1]);
    }
    // Nothing when the member holds JSON null; otherwise the member as a record of type T.
    template <engine::JsonRecord T>
    std::optional<T> GetData(const std::string& key, std::type_identity<T>) const {
        const engine::Json member = data[key];
        if (member.isNull()) return std::nullopt;
        return engine::FromJson<T>(member);
    }
    // Element `level` - 1 of the table as it stands (null past the end).
    engine::Json GetData(int level) const;
    // The table's member names in document order, every double quote removed.
    std::vector<std::string> GetKeys() const { return KeysOf(data); }
    std::vector<std::string> GetKeys(const std::string& key) const { return KeysOf(data[key]); }

  protected:
    // The "data" member of the resource "Data/" + dataName, with no fallback to the whole
    // document: a document without it gives a null table.
    void LoadDataLocal(const std::string& dataName);

    engine::Json data;

  private:
    template <engine::JsonRecord T>
    static std::vector<T> Records(const engine::Json& array) {
        std::vector<T> records;
        for (const engine::Json& element : array.elements())
            records.push_back(engine::FromJson<T>(element));
        return records;
    }
    static std::vector<std::string> KeysOf(const engine::Json& object);
    static void CheckLevel(int level);
};

}  // namespace game
