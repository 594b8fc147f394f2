#pragma once
// BaseMutilVO: every JSON table of a resource folder under "Data/", by table name (the file
// name without extension), with the reads of BaseVO addressed by table name. Asking for a
// table that was not loaded throws std::out_of_range, except in GetDatasByName(file_name).
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/BaseVO.h"
#include "engine/resources/Resources.h"

namespace game {

class BaseMutilVO {
  public:
    virtual ~BaseMutilVO() = default;

    template <engine::JsonRecord T>
    T GetData(const std::string& type, int level) const {
        return Table(type).GetData<T>(level);
    }
    template <engine::JsonRecord T>
    T GetDataByName(const std::string& file_name) const {
        return Table(file_name).GetData<T>();
    }
    std::vector<int> GetDataIntArray(const std::string& file_name) const {
        return Table(file_name).GetDataIntArray();
    }
    // Nothing when no table has that name.
    template <engine::JsonRecord T>
    std::optional<std::vector<T>> GetDatasByName(const std::string& file_name) const {
        const auto found = dic_Data.find(file_name);
        if (found == dic_Data.end()) return std::nullopt;
        return found->second->GetDatas<T>();
    }
    template <engine::JsonRecord T>
    T GetDataByName(const std::string& file_name, const std::string& key) const {
        return Table(file_name).GetData<T>(key);
    }
    std::string GetDataByName(const std::string& file_name, const std::string& key) const {
        return Table(file_name).GetData(key);
    }
    template <engine::JsonRecord T>
    std::vector<T> GetDatasByName(const std::string& file_name, const std::string& key) const {
        return Table(file_name).GetDatas<T>(key);
    }
    template <engine::JsonRecord T>
    std::vector<T> GetDatasByName(const std::string& file_name, const std::string& key_parent,
                                  const std::string& key) const {
        return Table(file_name).GetDatas<T>(key_parent, key);
    }
    std::vector<std::string> GetKeys(const std::string& file_name) const {
        return Table(file_name).GetKeys();
    }
    std::vector<std::string> GetKeys(const std::string& file_name, const std::string& key) const {
        return Table(file_name).GetKeys(key);
    }

  protected:
    // Loads every text resource below "Data/" + dataName as a table of type VO. A name met
    // twice throws std::invalid_argument; a text that is not JSON throws engine::JsonError.
    template <class VO>
    void LoadData(const std::string& dataName) {
        for (const std::string& resourceName :
             engine::Resources::List("Data/" + dataName, engine::ResourceKind::Text)) {
            const std::optional<engine::TextAsset> resource = engine::Resources::LoadText(resourceName);
            if (!resource) continue;
            auto table = std::make_unique<VO>();
            table->LoadData(*resource);
            Add(resource->name, std::move(table));
        }
    }
    template <class VO>
    void LoadDataByDirectories(const std::string& dataName) {
        LoadData<VO>(dataName);
    }

    const BaseVO& Table(const std::string& name) const;
    void Add(const std::string& name, std::unique_ptr<BaseVO> table);

    std::map<std::string, std::unique_ptr<BaseVO>> dic_Data;
};

}  // namespace game
