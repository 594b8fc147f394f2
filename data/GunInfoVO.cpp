/*
 * Loads the gun tables on construction and turns one into a map keyed by gunId.
 */
#include "data/GunInfoVO.h"

#include "data/DataController.h"

namespace game {

GunInfoVO::GunInfoVO() {
    LoadData<BaseVO>("GunInfo");
}

std::map<std::string, Common::GunSubInfo> GunInfoVO::GetRecordGunInfo() const {
    // Reads through the shared instance, not this object, so calling it from the constructor would
    // start another construction.
    return DataController::Instance().GunInfo().GetDictDataByName("data_guns_info");
}

std::map<std::string, Common::GunSubInfo> GunInfoVO::GetDictDataByName(const std::string& file_name) const {
    std::map<std::string, Common::GunSubInfo> catalogue;
    const auto table = dic_Data.find(file_name);
    // A missing table gives an empty map, not an exception.
    if (table == dic_Data.end()) return catalogue;
    for (const engine::Json& element : table->second->Data().elements()) {
        if (!element["gunId"].isString()) {
            throw std::invalid_argument("a gun catalogue entry has no gunId: " + element.excerpt());
        }
        Common::GunSubInfo entry = engine::FromJson<Common::GunSubInfo>(element);
        // A later entry with the same gunId replaces the earlier one.
        catalogue.insert_or_assign(entry.gunId, std::move(entry));
    }
    return catalogue;
}

}  // namespace game
